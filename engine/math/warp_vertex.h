// The vertex of the deformable picture grids (comic portraits, screen
// transitions): position, normal, ARGB colour, texture coordinate; 36 bytes in
// the vertex format XYZ | NORMAL | DIFFUSE | TEX1.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

constexpr unsigned kWarpVertexFormat = 0x152;

struct WarpVertex {
  CVec3 position;
  CVec3 normal;
  CColor32 color;
  CVec2 texCoord;
};

static_assert(sizeof(WarpVertex) == 36, "WarpVertex must match its vertex format");
