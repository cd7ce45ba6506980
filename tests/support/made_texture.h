// Textures made in memory from known texels, for tests that draw them and
// read the pixels back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture_host.h"

// A managed A8R8G8B8 texture filled from rows of ARGB words, top row first,
// entered in the texture manager under `name`.
TextureEntry* MakeTexture(const char* name, int width, int height, const uint32_t* argb);
// A level's texels, rows packed, through a read-only lock; empty when the
// level does not lock.
std::vector<uint32_t> LevelTexels(IDirect3DTexture8* texture, UINT level);
