#include "game/comics/pending_calls.h"

#include "engine/audio/sound.h"

__attribute__((weak)) void StartLevelWithTargetDialog() {}

__attribute__((weak)) void EndStage() {}

__attribute__((weak)) void PlayComicsClickSound() { PlaySoundEffectAtVolume("menu2.ogg", 1.0f); }

__attribute__((weak)) CVec2 g_MouseScenePos;

