// Catalogue entries and level objects made by hand, for the tests of the
// level and its rules: the entries' pictures are texture records of known
// sizes with no device behind them.
#pragma once

#include "engine/math/vector.h"

struct TextureEntry;
class CLevelObject;

// Adds the catalogue entry `name` ("<name>.tga") with `picture` set to
// width x height as its picture; a width of 0 leaves it without one.
void AddHandMadeEntry(const char* name, int width, int height, TextureEntry* picture);

// Places an object of the entry `name` at `position` with its picture's
// corners; the level's new object, null when the level refused it.
CLevelObject* PlaceHandMadeObject(const char* name, CVec2 position);

// The n-th point (0 first) of a 20-unit grid over the scene that no object
// of the level covers and that lies over 10 units from `avoid`; a test
// failure and the origin when there is none.
CVec2 EmptyScenePoint(int n, CVec2 avoid);
