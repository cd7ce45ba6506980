// Weak stand-ins for the units the rules call before their owners land.
#include "game/play/pending_calls_rules.h"

#include "engine/math/geometry.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"

// The rectangles of the head-up display's table, so flights and clicks land
// where the display will put them.
__attribute__((weak)) CRectF g_HudTipRect(-380, 296, -320, 280), g_HudNumberRect(-240, 296, -180, 280),
    g_HudTimeRect(-81, 296, 79, 280), g_HudTargetRect(180, 296, 240, 280), g_HudMenuRect(321, 296, 381, 280),
    g_HudSkipRect(-380, 296, -260, 280);

__attribute__((weak)) void ShowHint() {}
__attribute__((weak)) void ShowMiniGameHint() {}

__attribute__((weak)) void ShowFloatingText(const char16_t*, float, float, float, float) {}
__attribute__((weak)) void ClearFloatingTexts() {}
__attribute__((weak)) void ClearFlyingLetters() {}
__attribute__((weak)) void ShowTipBalloon(float, float, const char16_t*, float, bool) {}
__attribute__((weak)) void UpdateTipBalloon(bool) {}
__attribute__((weak)) void DropTipBalloon() {}

__attribute__((weak)) CVec2 g_MouseScenePos;
