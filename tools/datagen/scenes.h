// The background scenes of "backs".
#pragma once

void GenerateBackgrounds();

// The centres (scene units, y up) of the garden's two hedge planters, each the
// size of the depth-mask picture "zcut.tga": the group level lays its depth
// masks over them, so that what stands behind a planter is hidden.
struct ScenePoint {
  float x, y;
};
extern const ScenePoint kGardenPlanters[2];
