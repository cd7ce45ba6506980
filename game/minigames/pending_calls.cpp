#include "game/minigames/pending_calls.h"

#include "engine/app/gameplay_state.h"
#include "engine/audio/sound.h"
#include "game/play/play_position.h"

__attribute__((weak)) float g_ElapsedMs = 0;
__attribute__((weak)) float g_TipMeterMs = 80000;
__attribute__((weak)) bool g_FirstTipWaiting = false;
__attribute__((weak)) CVec2 g_MouseScenePos;
__attribute__((weak)) CRectF g_HudTipRect(-380, 296, -320, 280);

// The part of the level end the mini-games see: the dialog takes the input
// and the next level is the current one.
__attribute__((weak)) void FinishLevel() {
  g_GameDialogOpen = 1;
  g_LevelIndex++;
}

__attribute__((weak)) void SubmitRecord(int32_t timeMs) {}

namespace {

void PlayCue(const char* name) { PlaySoundEffect(name, CVec3(0, 0, 0), false, 44100, 50.0f, 1.0f); }

}  // namespace

__attribute__((weak)) void PlayFindSound() { PlayCue("find.ogg"); }
__attribute__((weak)) void PlayMenuClickSound() { PlayCue("menu2.ogg"); }
__attribute__((weak)) void PlayLevelCompleteSound() { PlayCue("levelcomplete.ogg"); }

__attribute__((weak)) void ShowTipBalloon(float x, float y, const char16_t* textKey, float delayMs, bool withButton) {}
