// Game play and front-end calls the mini-games make whose owners are being
// built alongside. Each has a weak stand-in in pending_calls.cpp doing the
// least the mini-games rely on; the owners' real definitions replace them.
#pragma once

#include <cstdint>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

// Play state of the level start: the level's play time (the submitted best
// time), the hint meter (full at 80000) and the first-run tip wait that holds
// the level clock.
extern float g_ElapsedMs;
extern float g_TipMeterMs;
extern bool g_FirstTipWaiting;

// The game-play screen: the cursor in scene units, refreshed every update.
extern CVec2 g_MouseScenePos;

// The head-up display's tip button.
extern CRectF g_HudTipRect;

// Level start: ends a completed level; opens the "levelcomplete" page and
// advances the level index.
void FinishLevel();

// Player data: offers a finished level's time in whole milliseconds to the
// best-time table.
void SubmitRecord(int32_t timeMs);

// The sound cues of game play: "find.ogg", "menu2.ogg", "levelcomplete.ogg".
void PlayFindSound();
void PlayMenuClickSound();
void PlayLevelCompleteSound();

// The tip balloon: the text-table entry of `textKey` at (x, y) after
// `delayMs`, with or without its button; ignored while a balloon is active.
void ShowTipBalloon(float x, float y, const char16_t* textKey, float delayMs, bool withButton);
