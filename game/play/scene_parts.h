// Drawing steps shared by the frame and the cache of the game-play scene.
#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"

class CLevelObject;

// The 800 x 600 scene and the two Differences pictures.
inline const CRectF kScreenRect(-400, 300, 400, -300);
inline const CRectF kLeftPicture(-400, 300, 0, -300);
inline const CRectF kRightPicture(0, 300, 400, -300);

// The colour with red, green and blue multiplied by g_SceneTint (truncated),
// alpha kept.
CColor32 TintedColor(CColor32 color);
// A selected object: tinted, a yellow rim of its white mask 2 units wider,
// then the object itself; its colour is restored afterwards.
void DrawSelectedObject(CLevelObject* object);
// The live level object at `index`, or null for an index outside the level.
CLevelObject* LevelObjectAt(int index);
