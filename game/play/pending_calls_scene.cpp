#include "game/play/pending_calls_scene.h"

#include "engine/app/gameplay_state.h"
#include "engine/render/draw.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"

__attribute__((weak)) CColor32 g_SceneColor;
__attribute__((weak)) float g_ListSlideTimer = -1;
__attribute__((weak)) bool g_ComicsBeforeLevel;

__attribute__((weak)) bool PlayRuns() {
  return g_CompleteTimer < 0 && g_DefeatTimer < 0 && g_RetryTimer < 0 && g_ComicsTimer < 0 && g_ReadyGoTimer < 0 &&
         g_PauseTimer < 0 && !g_GameDialogOpen;
}

__attribute__((weak)) TargetSlot g_TargetList[kMaxTargetSlots];
__attribute__((weak)) int32_t g_TargetCount, g_TargetWindowFirst, g_TargetWindowLast = -1;

// The object drawing stand-ins draw what the owner's operations draw: one
// quad of a vertex set with the corner texture coordinates.
__attribute__((weak)) void DrawVertexSetColored(CLevelObject* object, int32_t vertexSet, CColor32 color) {
  if (vertexSet < World || vertexSet > RightHalf) return;
  const CVec3* v = object->vertices[vertexSet];
  const CVec2* uv = object->cornerUv;
  DrawQuad(v[0], v[1], v[2], v[3], uv[0], uv[1], uv[2], uv[3], color);
}

__attribute__((weak)) void DrawVertexSet(CLevelObject* object, int32_t vertexSet) {
  DrawVertexSetColored(object, vertexSet, object->color);
}

__attribute__((weak)) void DrawInflatedColored(CLevelObject* object, float distance, int32_t vertexSet,
                                               CColor32 color) {
  object->Inflate(distance);
  DrawVertexSetColored(object, vertexSet, color);
  object->ResetCorners();
}

namespace {

int32_t ShownHalf(const CLevelObject* object) { return object->targetLeft ? LeftHalf : RightHalf; }

}  // namespace

__attribute__((weak)) void DrawForMode(CLevelObject* object) {
  int32_t mode = g_Level.gamemode;
  if (mode == MiniGame || mode < 0 || mode > Solitaire) return;
  BindTexture(object->texture);
  DrawVertexSet(object, mode == Differences ? ShownHalf(object) : World);
}

__attribute__((weak)) void DrawWhiteForMode(CLevelObject* object) {
  int32_t mode = g_Level.gamemode;
  if (mode != FindGroup && mode != PictureList && mode != Differences) return;
  BindTexture(object->whiteTexture);
  DrawVertexSet(object, mode == Differences ? ShownHalf(object) : World);
}

__attribute__((weak)) CVec2 g_MouseScenePos;

__attribute__((weak)) void DrawHud() {}
__attribute__((weak)) void DrawKeyPrompt() {}
__attribute__((weak)) void DrawFloatingTexts() {}
__attribute__((weak)) void DrawFlyingLetters() {}
__attribute__((weak)) void DrawBanner() {}
__attribute__((weak)) void DrawComics() {}
__attribute__((weak)) void DrawMiniGame() {}
