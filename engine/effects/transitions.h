// Screen transitions: for 3000 ms the picture of the screen being left (the
// screen-copy texture) is drawn over the new screen as a 40 x 30 cell grid in
// perspective, deformed, broken up or faded away in one of six ways.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/math/warp_vertex.h"

enum class TransitionKind : int32_t {
  Ripple = 1,
  Curl = 2,
  Iris = 3,
  Shatter = 4,
  Wave = 5,
  Melt = 6,
};

constexpr int kTransitionColumns = 40;
constexpr int kTransitionRows = 30;
constexpr int kTransitionCellVertices = kTransitionColumns * kTransitionRows * 6;  // 7200
constexpr int kTransitionGridSize = 7626;
constexpr float kTransitionLengthMs = 3000.0f;

extern int32_t g_TransitionKind;
extern float g_TransitionTime;      // ms since the start; -1 while none runs
extern float g_TransitionProgress;  // time of the last update / 3000
extern WarpVertex g_TransitionGrid[kTransitionGridSize];
struct TextureEntry;
// The picture being left: the cached scene in the top-left 800 x 600 pixels
// of a 1024 x 1024 render target.
extern TextureEntry* g_ScreenCopyTexture;
// Red, green and blue multipliers of the scene's moving objects and of the
// transition grid.
extern CColorF g_SceneTint;

void StartTransition(int32_t kind);
void StopTransition();
// Once a frame from the caller's update, by g_FrameTimeMs.
void UpdateTransition();
// The same by a given frame time.
void AdvanceTransition(float frameMs);
// Draws the running transition at the end of the caller's rendering.
void DrawTransition();

// Fills the grid for the current kind at g_TransitionProgress, moving the
// falling pieces of the kinds with state by `frameMs`; false for a kind that
// draws nothing.
bool FillTransitionGrid(float frameMs);

// The rest position of grid point (column, row): x from -80 to 80, y from 60 to -60.
CVec3 TransitionRestPosition(int column, int row);
// Writes a grid point into every cell corner that stands for it.
void SetTransitionGridPoint(int column, int row, const CVec3& position, CColor32 colour);
// Writes a cell as a separate 4 x 4 square round `centre`.
void SetTransitionCellQuad(int column, int row, const CVec3& centre, CColor32 colour);
