// Calls of the front-end screens into the game-play scene, built alongside
// them; each stands in weakly until it lands.
#pragma once

#include "engine/math/rect.h"
#include "engine/render/texture_host.h"

extern TextureEntry* g_LevelBackground;
void SetLevelBackground(const char* name);
void SetClipRect(const CRectF* rect);
