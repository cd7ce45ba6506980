/*
 * Bends a textured square grid into a ripple or a wave, or leaves it flat, and draws it with
 * g_PortraitTexture. SetWarpMode picks the motion and rewinds the timer; SetWarpTransform gives
 * the matrix and tint. DrawWarp rebuilds the vertices through UpdateWarpGrid, which also advances
 * the timer, so each draw moves the animation on by one frame time.
 */
#include "game/comics/portrait_warp.h"

#include <cmath>

#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "game/comics/comics_run.h"

WarpVertex g_WarpGrid[kWarpGridVertices];
int32_t g_WarpMode;
float g_WarpTimer;
float g_WarpProgress;
CMatrix4 g_WarpMatrix;
CColorF g_WarpColor(1, 1, 1, 1);
WarpWave g_WarpWave;

namespace {

constexpr float kWarpViewDistance = 144.0f;
constexpr float kSceneViewDistance = 150.0f;

// Cells are stored row by row, six vertices each for two triangles, so neighbouring cells hold
// their own copies of a shared corner.
WarpVertex* Cell(int a, int b) { return &g_WarpGrid[(b * kWarpCells + a) * 6]; }

bool IsCell(int a, int b) { return a >= 0 && a < kWarpCells && b >= 0 && b < kWarpCells; }

// 0 to 255: a value outside would wrap round in the colour word.
int ClampedAlpha(float value) {
  int alpha = (int)value;
  return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

float Sign(bool positive) { return positive ? 1.0f : -1.0f; }

void StartWave() {
  float sign1 = Sign(RandomInt(2) == 1);
  g_WarpWave.k = (1 + RandomFloat(4)) * sign1 * kPi;
  g_WarpWave.amplitude = RandomFloat(10) + 20;
  float sign2 = Sign(RandomInt(2) == 1);
  g_WarpWave.speedX = (1 + RandomFloat(6)) * sign2 * kPi;
  float sign3 = Sign(RandomInt(2) == 1);
  g_WarpWave.speedY = (1 + RandomFloat(6)) * sign3 * kPi;
  g_WarpWave.phaseX = RandomFloat(kPi);
  g_WarpWave.phaseY = RandomFloat(kPi);
}

// Rings travel outward because t is subtracted from the distance term. At t = 0.5, s is 0.25, so a
// crest (g = 1) rises 2 units and, when entering, gets alpha (0.5 + 0.125) * 255, cut to 159.
void SetRipplePoint(int a, int b, const CVec3& rest, float t, float s, bool entering) {
  float d = CVec2(rest.x, rest.y).Length();
  float g = sinf(d / kWarpSize * kPi * 10 - t * 2 * kPi * 8);
  float alpha = entering ? (t + 0.5f * g * s) * 255 : (1 - t - 0.5f * g * s) * 255;
  SetWarpPoint(a, b, CVec3(rest.x, rest.y, 8 * g * s), CColor32(255, 255, 255, ClampedAlpha(alpha)));
}

void SetWavePoint(int a, int b, const CVec3& rest, float t, float s, bool entering) {
  const WarpWave& w = g_WarpWave;
  float u = rest.x / kWarpSize, v = rest.y / kWarpSize;
  float z = sinf(u * w.k + t * w.speedX + w.phaseX) * cosf(v * w.k + t * w.speedY + w.phaseY) * w.amplitude * s;
  float light = sinf(u * w.k + t * w.speedX + w.phaseY + kPi / 2) * cosf(v * w.k + t * w.speedY + w.phaseY + kPi / 2);
  // Where light is 1 at half time, s = 0.25 gives 1 - 2 * 0.7 * 0.25 = 0.65, a shade of 165; at t
  // = 0 and t = 1 the picture keeps full brightness.
  int shade = ClampedAlpha((1 - (light + 1) * 0.7f * s) * 255);
  float root = FastSqrt(t > 0 ? t : 0);
  int alpha = ClampedAlpha(entering ? 255 * root : 255 * (1 - root));
  SetWarpPoint(a, b, CVec3(rest.x, rest.y, z), CColor32(shade, shade, shade, alpha));
}

}  // namespace

void SetWarpMode(int32_t mode) {
  g_WarpMode = mode;
  g_WarpTimer = 0;
}

void SetWarpTransform(const CMatrix4& matrix, const CColorF& color) {
  g_WarpMatrix = matrix;
  g_WarpColor = color;
}

CVec3 WarpRestPosition(int a, int b) {
  return CVec3((float)a * kWarpSize / kWarpCells - kWarpSize / 2, kWarpSize / 2 - (float)b * kWarpSize / kWarpCells, 0);
}

void SetWarpPoint(int a, int b, const CVec3& position, CColor32 color) {
  WarpVertex vertex;
  vertex.position = position;
  vertex.normal = CVec3(0, 0, 1);
  // The tint multiplies after the clamps, so its components must stay within 0 to 1 to keep the
  // channels within 0 to 255.
  vertex.color = CColor32((int)(color.Red() * g_WarpColor.r), (int)(color.Green() * g_WarpColor.g),
                          (int)(color.Blue() * g_WarpColor.b), (int)(color.Alpha() * g_WarpColor.a));
  vertex.texCoord = CVec2((float)a / kWarpCells, (float)b / kWarpCells);
  // Only the cells in use are written; the point is a corner of up to four.
  if (IsCell(a, b)) Cell(a, b)[0] = vertex;
  // Corner order in a cell is 0 top left, 1 and 4 top right, 2 and 3 bottom left, 5 bottom right.
  if (IsCell(a - 1, b - 1)) Cell(a - 1, b - 1)[5] = vertex;
  if (IsCell(a - 1, b)) Cell(a - 1, b)[1] = Cell(a - 1, b)[4] = vertex;
  if (IsCell(a, b - 1)) Cell(a, b - 1)[2] = Cell(a, b - 1)[3] = vertex;
}

void BuildFlatWarp() {
  for (int b = 0; b <= kWarpCells; b++)
    for (int a = 0; a <= kWarpCells; a++) SetWarpPoint(a, b, WarpRestPosition(a, b), CColor32(255, 255, 255, 255));
}

void UpdateWarpGrid() {
  float t = g_WarpTimer / kWarpLengthMs;
  g_WarpProgress = t;
  // Zero at both ends with a peak of 0.25 halfway, so the grid starts and finishes flat.
  float s = t * (1 - t);
  bool wave = g_WarpMode == WarpWaveIn || g_WarpMode == WarpWaveOut;
  bool ripple = g_WarpMode == WarpRippleIn || g_WarpMode == WarpRippleOut;
  // The exact test works because SetWarpMode stores 0 and the timer moves only after the build.
  // The random constants must then hold for the whole run, or the surface would jump.
  if (wave && t == 0) StartWave();
  if (!wave && !ripple) {
    BuildFlatWarp();
  } else {
    for (int b = 0; b <= kWarpCells; b++)
      for (int a = 0; a <= kWarpCells; a++) {
        CVec3 rest = WarpRestPosition(a, b);
        if (ripple)
          SetRipplePoint(a, b, rest, t, s, g_WarpMode == WarpRippleIn);
        else
          SetWavePoint(a, b, rest, t, s, g_WarpMode == WarpWaveIn);
      }
  }
  g_WarpTimer += g_FrameTimeMs;
}

namespace {

void SetWarpDrawStates() {
  SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  SetDeviceRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  DisableState(DepthWrite);
  DisableState(DepthTest);
}

}  // namespace

void DrawWarp() {
  SetWarpDrawStates();
  g_ViewMatrix.SetIdentity();
  g_ViewMatrix.Translate(0, 0, kWarpViewDistance);
  SetViewMatrix(&g_ViewMatrix);
  SetWorldMatrix(&g_WarpMatrix);
  SetProjectionMatrix(&g_ProjectionMatrix);
  UpdateWarpGrid();
  BindTexture(g_PortraitTexture);
  DrawUserPrimitives(g_WarpGrid, kWarpTriangles, kWarpVertexFormat, D3DPT_TRIANGLELIST);
  // Puts the view back to distance 150 and clears the world matrix, so later drawing does not
  // inherit the warp's placement.
  g_ViewMatrix.SetIdentity();
  g_ViewMatrix.Translate(0, 0, kSceneViewDistance);
  SetViewMatrix(&g_ViewMatrix);
  SetWorldMatrix(nullptr);
  SetOrthoProjection(800, 600, 1, 300);
  SetWarpDrawStates();
}
