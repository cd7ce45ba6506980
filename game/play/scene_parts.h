// Drawing steps shared by the frame and the cache of the game-play scene.
#pragma once

#include "engine/math/color.h"

class CLevelObject;

// The colour with red, green and blue multiplied by g_SceneTint (truncated),
// alpha kept.
CColor32 TintedColor(CColor32 color);
// A selected object: tinted, a yellow rim of its white mask 2 units wider,
// then the object itself; its colour is restored afterwards.
void DrawSelectedObject(CLevelObject* object);
// The live level object at `index`, or null for an index outside the level.
CLevelObject* LevelObjectAt(int index);
