// The background scenes of "backs".
#pragma once

#include <vector>

void GenerateBackgrounds();

// The centres (scene units, y up) of the garden's two hedge planters, each the
// size of the depth-mask picture "zcut.tga": the group level lays its depth
// masks over them, so that what stands behind a planter is hidden.
struct ScenePoint {
  float x, y;
};
extern const ScenePoint kGardenPlanters[2];

// A piece of scenery drawn in front of the floor of a background: a basket,
// a crate, a planter or a rock. Levels lay a depth mask of the same box over
// it, so that objects standing behind it are partly hidden. Centre and size
// in scene units (y up).
struct SceneCover {
  const char* background;
  float x, y, w, h;
};
const std::vector<SceneCover>& SceneCovers();

// The backgrounds whose halves show two places side by side, for the
// SwapSides levels: each half is the home of one kind of object.
struct SidesScene {
  const char* background;
  const char* leftPlace;   // "scenes" of the two halves, as background names
  const char* rightPlace;
};
const std::vector<SidesScene>& SidesScenes();
