// The quad drawings of one level object: a vertex set with the object's own
// or a given colour, grown, or chosen by the game mode.
#include "engine/render/draw.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"

// An unknown set draws nothing, which keeps the index inside vertices. No texture is bound here,
// so the caller binds one first.
void CLevelObject::DrawVertexSetColored(int vertexSet, CColor32 colour) {
  if (vertexSet < World || vertexSet > RightHalf) return;
  const CVec3* v = vertices[vertexSet];
  DrawQuad(v[0], v[1], v[2], v[3], cornerUv[0], cornerUv[1], cornerUv[2], cornerUv[3], colour);
}

void CLevelObject::DrawVertexSet(int vertexSet) { DrawVertexSetColored(vertexSet, color); }

// Inflate alters the object itself, so the draw has to sit between it and ResetCorners; otherwise
// the growth would stay.
void CLevelObject::DrawInflatedColored(float distance, int vertexSet, CColor32 colour) {
  Inflate(distance);
  DrawVertexSetColored(vertexSet, colour);
  ResetCorners();
}

void CLevelObject::DrawInflated(float distance, int vertexSet) { DrawInflatedColored(distance, vertexSet, color); }

namespace {

// The same targetLeft choice picks the half that StepDifferences moves, so the flying picture is
// the one drawn.
int DifferencesHalf(const CLevelObject& object) { return object.targetLeft ? LeftHalf : RightHalf; }

}  // namespace

void CLevelObject::DrawForMode() {
  int mode = g_Level.gamemode;
  if (mode == MiniGame || mode > Solitaire) return;
  BindTexture(texture);
  DrawVertexSet(mode == Differences ? DifferencesHalf(*this) : World);
}

// Pairs, NameList, SwapSides and Solitaire draw no white shape.
void CLevelObject::DrawWhiteForMode() {
  int mode = g_Level.gamemode;
  if (mode != FindGroup && mode != PictureList && mode != Differences) return;
  BindTexture(whiteTexture);
  DrawVertexSet(mode == Differences ? DifferencesHalf(*this) : World);
}
