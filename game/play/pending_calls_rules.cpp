// Weak stand-ins for the units the rules call before their owners land. The
// pick stand-in tests the pick point against the quad the pick would draw,
// so click tests stay pixel-honest for untransparent pictures.
#include "game/play/pending_calls_rules.h"

#include "engine/math/geometry.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"

__attribute__((weak)) CMatrix4 g_SceneViewMatrix;
__attribute__((weak)) TextureEntry* g_PickTargetTexture;
__attribute__((weak)) void RebuildSceneCache() {}
__attribute__((weak)) void RedrawSceneTile(float, float) {}

namespace {
int32_t g_PickStandInIndex = -1;
}

__attribute__((weak)) void RenderObjectForPick(int32_t index) { g_PickStandInIndex = index; }

// The view centres the pick on its point: the translation's negative.
__attribute__((weak)) bool ReadPickHit() {
  if (g_PickStandInIndex < 0 || g_PickStandInIndex >= g_Level.objectCount) return false;
  const CLevelObject* object = g_Level.objects[g_PickStandInIndex];
  int set = g_Level.gamemode == Differences && !g_EditorViewActive ? LeftHalf : World;
  CVec3 point(-g_SceneViewMatrix.m[12], -g_SceneViewMatrix.m[13], object->vertices[set][0].z);
  return IsPointInQuad(point, object->vertices[set]);
}

__attribute__((weak)) void SetLevelBackground(const char*) {}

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
