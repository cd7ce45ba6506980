// The textures of a catalogue entry: its picture from the current folder and
// the picture's white mask "<file>_wt"; in editor mode also its thumbnail.
#pragma once

#include "game/catalog/game_objects.h"

// Leaves `image` null when the picture cannot be loaded; the entry then has
// no mask or thumbnail either.
void LoadCataloguePicture(GameObjectInfo* entry);
