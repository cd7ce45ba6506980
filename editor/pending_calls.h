// Calls of the editor into game-play units still being built beside it: the
// game-play screen's cursor and the head-up display's bar. Each has a weak
// stand-in (pending_calls.cpp) that the owner's definition replaces.
#pragma once

#include "engine/math/vector.h"

struct TextureEntry;

extern CVec2 g_MouseScenePos;
extern TextureEntry* g_GamebarTexture;
