// The portrait warp: a 30 x 30 grid of textured triangles, 102.1 units wide,
// that ripples or waves a comic portrait in or out in perspective over
// 3000 ms. The grid is rebuilt on the processor every frame it is drawn.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/math/warp_vertex.h"

constexpr int kWarpCells = 30;                                              // cells per row and column
constexpr int kWarpGridVertices = (kWarpCells + 1) * (kWarpCells + 1) * 6;  // room for 31 x 31 cells
constexpr int kWarpTriangles = kWarpCells * kWarpCells * 2;                 // 1800, the cells in use
constexpr float kWarpSize = 102.1f;
constexpr float kWarpLengthMs = 3000.0f;

// 0 flat, 1 ripple in, 2 wave in, 3 ripple out, 4 wave out.
enum WarpMode : int32_t { WarpFlat = 0, WarpRippleIn = 1, WarpWaveIn = 2, WarpRippleOut = 3, WarpWaveOut = 4 };

// The random parameters of the wave modes, drawn when a wave starts.
struct WarpWave {
  float k;  // spatial frequency
  float amplitude;
  float speedX, speedY;
  float phaseX, phaseY;
};

// Cell (a, b), column a from the left and row b from the top, holds vertices
// (b x 30 + a) x 6 to + 5: triangles (a, b) (a+1, b) (a, b+1) and
// (a, b+1) (a+1, b) (a+1, b+1) of grid points.
extern WarpVertex g_WarpGrid[kWarpGridVertices];
extern int32_t g_WarpMode;
extern float g_WarpTimer;      // ms since the mode was set
extern float g_WarpProgress;   // g_WarpTimer / 3000 at the last grid update
extern CMatrix4 g_WarpMatrix;  // world transform of the grid
extern CColorF g_WarpColor;    // channel multipliers of the vertex colours
extern WarpWave g_WarpWave;

void SetWarpMode(int32_t mode);
void SetWarpTransform(const CMatrix4& matrix, const CColorF& color);
// Point (a, b), 0 to 30 each, flat in the plane z = 0.
CVec3 WarpRestPosition(int a, int b);
// Builds the vertex of grid point (a, b) (colour times g_WarpColor) and
// stores it in every cell corner that is this point.
void SetWarpPoint(int a, int b, const CVec3& position, CColor32 color);
// Every point flat and opaque white.
void BuildFlatWarp();
// The grid for the current mode at g_WarpTimer, then the timer advances by g_FrameTimeMs.
void UpdateWarpGrid();
// Draws the grid with the portrait texture in the perspective view 144 units
// back, and returns to the 2D scene.
void DrawWarp();
