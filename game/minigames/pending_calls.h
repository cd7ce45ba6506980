// Calls of the mini-games into game-play units still being built beside
// them: the game-play screen's cursor, the head-up display's tip button and
// the tip balloon. Each has a weak stand-in in pending_calls.cpp that the
// owner's definition replaces at link time.
#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"

// The cursor in scene units, refreshed at the start of every game-play update.
extern CVec2 g_MouseScenePos;
// The head-up display's tip button.
extern CRectF g_HudTipRect;
// The tip balloon with the text of `textKey`, shown after `delayMs`.
void ShowTipBalloon(float x, float y, const char16_t* textKey, float delayMs, bool withButton);
