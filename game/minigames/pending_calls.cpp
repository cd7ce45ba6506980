/*
 * Weak fallback definitions: the tip button gets a fixed rectangle and the balloon call does
 * nothing.
 */
#include "game/minigames/pending_calls.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"

__attribute__((weak)) CVec2 g_MouseScenePos;
__attribute__((weak)) CRectF g_HudTipRect(-380, 296, -320, 280);
__attribute__((weak)) void ShowTipBalloon(float, float, const char16_t*, float, bool) {}
