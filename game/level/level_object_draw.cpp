// The editor's handles of a selected object and the white glow over an object.
#include <cmath>

#include "engine/app/screen.h"
#include "engine/render/draw.h"
#include "game/level/editor_state.h"
#include "game/level/level_object.h"

namespace {

const CColor32 kWhite(255, 255, 255, 255);
const CColor32 kGrabbed(255, 0, 0, 255);

// A square outline of half-size 2 units around `center`.
void DrawHandleSquare(const CVec3& center, float halfWidth, CColor32 color) {
  const CVec3 corners[4] = {center + CVec3(-2, 2, 0), center + CVec3(2, 2, 0), center + CVec3(2, -2, 0),
                            center + CVec3(-2, -2, 0)};
  for (int i = 0; i < 4; i++) DrawBeam(corners[i], corners[(i + 1) % 4], halfWidth, color);
}

}  // namespace

// Beams are drawn untextured: no bound texture reads as white.
void CLevelObject::DrawEditorHandles() const {
  if (!selected) return;
  BindTexture(nullptr);
  EnableState(LinearFilter);
  DisableState(AlphaBlend);
  float w = g_EditorScale * 0.8f;
  const CVec3* world = vertices[World];
  if (g_EditorMode == Select) {
    DrawHandleSquare(position.ToVec3(), g_EditorScale, g_EditorGrip == 0 ? kGrabbed : kWhite);
    for (int i = 0; i < 4; i++) DrawHandleSquare(world[i], g_EditorScale, g_EditorGrip == i + 1 ? kGrabbed : kWhite);
    DrawBeam(world[0], world[2], w * 0.5f, kWhite);
  }
  for (int i = 0; i < 4; i++) DrawBeam(world[i], world[(i + 1) % 4], w, g_SelectionColor);
  EnableState(AlphaBlend);
}

void CLevelObject::DrawGlow(int vertexSet) {
  if (vertexSet < World || vertexSet > RightHalf) return;
  Inflate(2);
  int level = (int)(200 + 55 * sinf(0.008f * g_TotalTimeMs));
  BindTexture(whiteTexture);
  const CVec3* v = vertices[vertexSet];
  DrawQuad(v[0], v[1], v[2], v[3], cornerUv[0], cornerUv[1], cornerUv[2], cornerUv[3], CColor32(level, level, level, 255));
  ResetCorners();
}
