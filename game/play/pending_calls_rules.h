// Calls from the game-play rules into units other streams are building now,
// each with its owner. Weak stand-ins (pending_calls_rules.cpp) keep the rules
// linkable and testable until the owners' definitions replace them.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

// Head-up display: the button rectangles.
extern CRectF g_HudTipRect, g_HudNumberRect, g_HudTimeRect, g_HudTargetRect, g_HudMenuRect, g_HudSkipRect;

// Timers and hints.
void ShowHint();
void ShowMiniGameHint();

// Text effects and the tip balloon. DropTipBalloon stands for clearing
// g_TipBalloon.active.
void ShowFloatingText(const char16_t* text, float x, float y, float size, float durationMs);
void ClearFloatingTexts();
void ClearFlyingLetters();
void ShowTipBalloon(float x, float y, const char16_t* textKey, float delayMs, bool withButton);
void UpdateTipBalloon(bool closeRequest);
void DropTipBalloon();

// Game-play screen: the cursor in scene units, refreshed every frame.
extern CVec2 g_MouseScenePos;
