/*
 * Runs a timed screen transition by rewriting a vertex grid for the chosen kind and drawing it
 * with the copied picture as texture. StartTransition sets the time to 0, AdvanceTransition turns
 * the time into progress, and DrawTransition has FillTransitionGrid place the vertices before
 * drawing them. An update must come between start and draw: the first one yields a progress of
 * exactly 0, on which the kinds with state set themselves up. Shatter and melt move their pieces
 * while the grid is filled, so drawing belongs once in a frame. A negative time means that nothing
 * is running.
 */
#include "engine/effects/transitions.h"

#include <cmath>

#include "engine/app/shell.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"

int32_t g_TransitionKind;
float g_TransitionTime = -1.0f;
float g_TransitionProgress;
WarpVertex g_TransitionGrid[kTransitionGridSize];
CColorF g_SceneTint(1, 1, 1, 1);
TextureEntry* g_ScreenCopyTexture;

namespace {

// Column 40 gives 0.78125 = 800 / 1024 and row 30 gives 0.5859375 = 600 / 1024, the far edges of
// the picture.
constexpr float kTexelStep = 0.01953125f;  // 20 / 1024: the 800 x 600 picture in a 1024 texture
constexpr int kPointColumns = kTransitionColumns + 1;
constexpr int kPointRows = kTransitionRows + 1;

// Corner k of a cell stands for grid point (c + kCornerColumn[k], r + kCornerRow[k]).
constexpr int kCornerColumn[6] = {0, 1, 0, 0, 1, 1};
// The corners form two triangles that share the diagonal from the cell's upper right to its lower
// left. Both setters and the triangle list depend on this order.
constexpr int kCornerRow[6] = {0, 0, 1, 1, 0, 1};

const CColor32 kOpaqueWhite(255, 255, 255, 255);

// Chosen at progress 0 and kept for the whole transition; drawing new random values per frame
// would make the curl jump.
struct CurlState {
  float radiusBase;
  CVec3 direction;
  CVec3 start;
  CVec3 axis;
  bool side;
};

// Position and velocity carry over from frame to frame. The delay is measured in progress from 0
// to 1, not in ms.
struct FallingPiece {
  CVec3 position;
  CVec3 velocity;
  float delay;
};

struct WaveState {
  float frequency, amplitude, speed1, speed2, phase1, phase2;
};

CurlState g_Curl;
FallingPiece g_ShatterCells[kTransitionColumns * kTransitionRows];
FallingPiece g_MeltPoints[kPointColumns * kPointRows];
CVec3 g_FallGravity;
WaveState g_Wave;

CColor32 Grey(float g, float alpha) { return CColor32((int)(g * 255), (int)(g * 255), (int)(g * 255), (int)(alpha * 255)); }

// Alpha is passed through, so the tint cannot disturb a fade.
CColor32 Tinted(CColor32 colour) {
  return CColor32((int)((float)colour.Red() * g_SceneTint.r), (int)((float)colour.Green() * g_SceneTint.g),
                  (int)((float)colour.Blue() * g_SceneTint.b), colour.Alpha());
}

// Texture coordinates come from the grid point and not from the position, which is why the picture
// bends and breaks along with the grid.
void WriteCorner(WarpVertex& vertex, const CVec3& position, CColor32 colour, int pointColumn, int pointRow) {
  vertex.position = position;
  vertex.normal = CVec3(0, 0, 1);
  vertex.color = colour;
  vertex.texCoord = CVec2((float)pointColumn * kTexelStep, (float)pointRow * kTexelStep);
}

float SignedPi() { return RandomInt(2) ? kPi : -kPi; }

// Each kind writes every grid point (or cell) for progress t.

void FillRipple(float t) {
  // 0 at both ends and at most 0.25 halfway, so the waves swell from a flat picture and die down
  // again.
  float a = t * (1 - t);
  for (int i = 0; i < kPointRows; i++)
    for (int j = 0; j < kPointColumns; j++) {
      CVec3 q = TransitionRestPosition(j, i);
      float r = CVec2(q.x, q.y).Length();
      // Rings are 24 units apart, since 24 / 120 * 10 pi = 2 pi, and they run outward through 8
      // cycles during the transition.
      float c = sinf(r / 120 * kPi * 10 - t * 2 * kPi * 8);
      // The alpha equals (1 - t) * (1 + 0.5 * c * t), which stays within 0 and 1 and needs no
      // clamp.
      SetTransitionGridPoint(j, i, CVec3(q.x, q.y, 12 * c * a - 20 * t),
                             CColor32(255, 255, 255, (int)((1 - t + 0.5f * c * a) * 255)));
    }
}

void StartCurl() {
  g_Curl.radiusBase = RandomFloat(5) + 15;
  float s = RandomInt(2) ? 1.0f : -1.0f;
  // The 0.1 keeps both components away from 0, and FillCurl relies on that when it divides by
  // axis.x. The opposite signs leave two cases: from the top left down to the right, or from the
  // bottom right up to the left.
  float dx = (RandomFloat(1) + 0.1f) * s;
  float dy = -(RandomFloat(1) + 0.1f) * s;
  g_Curl.direction = CVec3(dx, dy, 0);
  g_Curl.direction.Normalize();
  g_Curl.side = g_Curl.direction.y < 0;
  g_Curl.start = CVec3(g_Curl.direction.x >= 0 ? -80.0f : 80.0f, g_Curl.direction.y > 0 ? -60.0f : 60.0f, 0);
  g_Curl.axis = g_Curl.direction.Cross(CVec3(0, 0, 1));
  g_Curl.axis.Normalize();
}

void FillCurl(float t) {
  if (t == 0) StartCurl();
  const CVec3& D = g_Curl.direction;
  // The fold line travels 208 units, a little more than the grid's diagonal of 200, so it passes
  // the far corner by the end.
  CVec3 P = g_Curl.start + D * (208 * t);
  float m = g_Curl.axis.y / g_Curl.axis.x;
  float b = P.y - P.x * m;
  for (int i = 0; i < kPointRows; i++)
    for (int j = 0; j < kPointColumns; j++) {
      CVec3 q = TransitionRestPosition(j, i);
      float line = m * q.x + b;
      // Picks the points the line has already passed, which lie above it when the curl moves down
      // and below it when it moves up.
      bool curled = g_Curl.side ? q.y >= line : q.y < line;
      if (!curled) {
        SetTransitionGridPoint(j, i, q, kOpaqueWhite);
        continue;
      }
      // The radius changes by up to about 5 units across the grid but stays well above 0, so the
      // division below is defined.
      float rad = CVec3(q.x + 80, q.y - 60, 0).Dot(D) / 208 * 5 + g_Curl.radiusBase;
      float d = (P - q).Dot(D);
      float angle = d / rad;
      // Wraps the distance d round a cylinder. At d = 0 nothing moves, so the curl joins the flat
      // part without a gap; at d = pi * rad the point is back over the fold line, 2 * rad nearer
      // to the viewer.
      CVec3 position = q + D * (d - rad * sinf(angle)) + CVec3(0, 0, rad * (cosf(angle) - 1));
      SetTransitionGridPoint(j, i, position, Grey(fabsf(cosf(angle)) * 0.8f + 0.2f, 1));
    }
}

// Where the ray from the centre through q meets the border, or q itself at the centre.
CVec3 IrisBorderPoint(const CVec3& q) {
  // Listed in order round the border, so corner k and corner (k + 1) % 4 bound one side.
  const CVec3 corners[4] = {CVec3(-80, 60, 0), CVec3(80, 60, 0), CVec3(80, -60, 0), CVec3(-80, -60, 0)};
  CVec3 dir = q;
  dir.Normalize();
  CVec3 hit;
  for (int side = 0; side < 4; side++)  // top, right, bottom, left
    if (IntersectRaySegment3D(hit, corners[side], corners[(side + 1) % 4], CVec3(), dir) >= 0) return hit;
  return q;
}

void FillIris(float t) {
  // The half diagonal is 100. At t = 1 the inner radius is 112 * 0.9 = 100.8, so even the corners
  // have faded out.
  float root = FastSqrt(t);
  float outer = 112 * root;
  float inner = root >= 0.1f ? 112 * (root - 0.1f) : 0.0f;
  for (int i = 0; i < kPointRows; i++)
    for (int j = 0; j < kPointColumns; j++) {
      CVec3 q = TransitionRestPosition(j, i);
      CVec3 position = q.Lerp(IrisBorderPoint(q), 0.75f * t);
      float v = position.Length();
      // At t = 0 both radii are 0 and the first case takes every point, so the picture starts
      // opaque and 0 / 0 is never reached.
      float alpha = v >= outer ? 1.0f : v > inner ? (v - inner) / (outer - inner) : 0.0f;
      SetTransitionGridPoint(j, i, position, CColor32(255, 255, 255, (int)(alpha * 255)));
    }
}

// Shatter and melt: pieces start falling from the edges inward.
void StartFalling(FallingPiece& piece, const CVec3& position) {
  piece.position = position;
  // A corner at distance 100 starts at (1 - 100 / 192) * 0.4, about 0.19 or 575 ms; the centre
  // waits until 0.4, or 1200 ms.
  piece.delay = (1 - position.Length() / 192) * 0.4f;
  // Up and towards the viewer at first, before gravity turns the piece downward.
  piece.velocity = CVec3(0, 5, -3);
}

void AdvanceFalling(FallingPiece& piece, float t, float frameMs) {
  if (!(piece.delay < t)) return;
  piece.position += piece.velocity * (frameMs * 0.005f);
  piece.velocity += g_FallGravity * (frameMs * 0.005f);
}

void FillShatter(float t, float frameMs) {
  // Progress is exactly 0 on the first update after a start. Without this reset the pieces would
  // go on from where the last shatter left them.
  if (t == 0) {
    g_FallGravity = CVec3(0, -3, 0);
    for (int r = 0; r < kTransitionRows; r++)
      for (int c = 0; c < kTransitionColumns; c++)
        StartFalling(g_ShatterCells[r * kTransitionColumns + c], CVec3(4.0f * c - 80 + 2, 60 - 4.0f * r - 2, 0));
  }
  for (int r = 0; r < kTransitionRows; r++)
    for (int c = 0; c < kTransitionColumns; c++) {
      FallingPiece& cell = g_ShatterCells[r * kTransitionColumns + c];
      AdvanceFalling(cell, t, frameMs);
      // Cells own their four corners, so gaps open between them as they fall at different times.
      SetTransitionCellQuad(c, r, cell.position, kOpaqueWhite);
    }
}

void FillWave(float t) {
  WaveState& w = g_Wave;
  if (t == 0) {
    w.frequency = RandomFloat(4) + 1;
    w.frequency *= SignedPi();
    w.amplitude = RandomFloat(20) + 20;
    w.speed1 = RandomFloat(6) + 1;
    w.speed1 *= SignedPi();
    w.speed2 = RandomFloat(6) + 1;
    w.speed2 *= SignedPi();
    w.phase1 = RandomFloat(kPi);
    w.phase2 = RandomFloat(kPi);
  }
  // Limits the waves as in the ripple: an amplitude of 40 moves a point by at most 10 units.
  float f = t * (1 - t);
  float sink = 20 * FastSqrt(t);
  for (int i = 0; i < kPointRows; i++)
    for (int j = 0; j < kPointColumns; j++) {
      CVec3 q = TransitionRestPosition(j, i);
      float along = w.frequency * q.x / 160 + t * w.speed1;
      float across = w.frequency * q.y / 120 + t * w.speed2;
      float A = along + w.phase1, B = across + w.phase2;
      float C = along + w.phase2 + kPi / 2, E = across + w.phase2 + kPi / 2;
      // The bracket lies between 0 and 2, so the darkest grey is 1 - 0.25 * 2 * 0.7 = 0.65.
      float g = 1 - f * (sinf(C) * cosf(E) + 1) * 0.7f;
      // The fade begins slowly: halfway through, the alpha is still 0.75.
      SetTransitionGridPoint(j, i, CVec3(q.x, q.y, sinf(A) * cosf(B) * w.amplitude * f - sink), Grey(g, 1 - t * t));
    }
}

// Moves grid points where shatter moves cells. Neighbouring cells share their points, so the
// picture stretches and does not come apart.
void FillMelt(float t, float frameMs) {
  if (t == 0) {
    g_FallGravity = CVec3(0, -3, 0);
    for (int i = 0; i < kPointRows; i++)
      for (int j = 0; j < kPointColumns; j++) StartFalling(g_MeltPoints[i * kPointColumns + j], TransitionRestPosition(j, i));
  }
  for (int i = 0; i < kPointRows; i++)
    for (int j = 0; j < kPointColumns; j++) {
      FallingPiece& point = g_MeltPoints[i * kPointColumns + j];
      AdvanceFalling(point, t, frameMs);
      SetTransitionGridPoint(j, i, point.position, kOpaqueWhite);
    }
}

}  // namespace

CVec3 TransitionRestPosition(int column, int row) { return CVec3(4.0f * column - 80, 60 - 4.0f * row, 0); }

void SetTransitionGridPoint(int column, int row, const CVec3& position, CColor32 colour) {
  CColor32 tinted = Tinted(colour);
  for (int k = 0; k < 6; k++) {
    // Works back from the point to the cell that has it as corner k. An inner point is written six
    // times, into four cells, which keeps the mesh closed; point (0, 0) passes the range test for
    // k = 0 alone.
    int c = column - kCornerColumn[k], r = row - kCornerRow[k];
    if (c < 0 || c >= kTransitionColumns || r < 0 || r >= kTransitionRows) continue;
    WriteCorner(g_TransitionGrid[6 * (kTransitionColumns * r + c) + k], position, tinted, column, row);
  }
}

void SetTransitionCellQuad(int column, int row, const CVec3& centre, CColor32 colour) {
  if (column < 0 || column >= kTransitionColumns || row < 0 || row >= kTransitionRows) return;
  CColor32 tinted = Tinted(colour);
  WarpVertex* cell = &g_TransitionGrid[6 * (kTransitionColumns * row + column)];
  for (int k = 0; k < 6; k++) {
    // Half a cell is 2 units. Rows count downward while y points up, hence the opposite sign.
    CVec3 corner = centre + CVec3(kCornerColumn[k] ? 2.0f : -2.0f, kCornerRow[k] ? -2.0f : 2.0f, 0);
    WriteCorner(cell[k], corner, tinted, column + kCornerColumn[k], row + kCornerRow[k]);
  }
}

// Replaces a running transition. The progress keeps its old value until the next
// AdvanceTransition.
void StartTransition(int32_t kind) {
  g_TransitionKind = kind;
  g_TransitionTime = 0;
}

void StopTransition() { g_TransitionTime = -1; }

void UpdateTransition() { AdvanceTransition(g_FrameTimeMs); }

void DrawTransition() {
  if (g_TransitionTime < 0) return;
  SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  SetDeviceRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  EnableState(AlphaBlend);
  DisableState(AlphaTest);
  // Curling turns parts of the grid over, and their backs have to be drawn as well.
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  EnableState(DepthWrite);
  EnableState(DepthTest);
  // Clears the depth of the new screen so that it cannot hide the grid, while the grid's own parts
  // still cover one another correctly.
  ClearDepth(1.0f);
  // At distance 144 the 160 x 120 grid exactly fills the perspective view.
  g_ViewMatrix.SetIdentity();
  g_ViewMatrix.Translate(0, 0, 144);
  SetViewMatrix(&g_ViewMatrix);
  SetProjectionMatrix(&g_ProjectionMatrix);

  bool blended = g_TransitionKind >= (int32_t)TransitionKind::Iris && g_TransitionKind <= (int32_t)TransitionKind::Melt;
  if (blended) EnableState(AlphaBlend);
  // This call also moves the falling pieces, so a second draw in one frame would make them fall
  // twice as fast.
  if (FillTransitionGrid(g_FrameTimeMs)) {
    if (g_TransitionKind == (int32_t)TransitionKind::Wave) DisableState(DepthTest);
    BindTexture(g_ScreenCopyTexture);
    DrawUserPrimitives(g_TransitionGrid, kTransitionCellVertices / 3, kWarpVertexFormat, D3DPT_TRIANGLELIST);
  }
  if (blended) DisableState(AlphaBlend);

  // Sets up the flat 800 x 600 view and its states for what is drawn next, even if this kind drew
  // nothing.
  g_ViewMatrix.SetIdentity();
  g_ViewMatrix.Translate(0, 0, 150);
  SetViewMatrix(&g_ViewMatrix);
  SetOrthoProjection(800, 600, 1, 300);
  EnableState(AlphaTest);
  EnableState(AlphaBlend);
  SetBlendMode(Alpha);
  DisableState(DepthWrite);
  DisableState(DepthTest);
}

void AdvanceTransition(float frameMs) {
  if (g_TransitionTime < 0) return;
  // Taken before the time moves on. With frames of 15 ms the progress runs 0, 0.005, 0.01 and so
  // on.
  g_TransitionProgress = g_TransitionTime / kTransitionLengthMs;
  g_TransitionTime += frameMs;
  // The update that passes 3000 ms ends the transition at once, so that frame is not drawn.
  if (g_TransitionTime > kTransitionLengthMs) g_TransitionTime = -1;
}

bool FillTransitionGrid(float frameMs) {
  float t = g_TransitionProgress;
  switch ((TransitionKind)g_TransitionKind) {
    case TransitionKind::Ripple: FillRipple(t); return true;
    case TransitionKind::Curl: FillCurl(t); return true;
    case TransitionKind::Iris: FillIris(t); return true;
    case TransitionKind::Shatter: FillShatter(t, frameMs); return true;
    case TransitionKind::Wave: FillWave(t); return true;
    case TransitionKind::Melt: FillMelt(t, frameMs); return true;
  }
  // An unknown kind leaves the grid untouched and draws nothing, though its time still runs out.
  return false;
}
