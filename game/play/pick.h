// The pixel-exact pick: whether one object's drawn pixels cover the 8 x 8
// test area around a point. Two equal ways: the render-and-read pick draws
// the object's white mask white on black into the 8 x 8 target and reads it
// back; the processor pick samples the same 64 points of the mask's alpha.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

// Renders object `index` white on black into the pick target (which the
// caller has made current, with its camera centred on the point) and copies
// it into the read-back texture. An index outside the level leaves the
// target black.
void RenderObjectForPick(int32_t index);
// True when any of the 8 x 8 read-back pixels is not black.
bool ReadPickHit();

// The same answer on the processor: `point` is where the camera of the pick
// is centred (the left picture's point on a Differences level), `zoom` the
// width of the tested square in scene units (clamped to 1 .. 8). The mask is
// sampled as the current texture filter and addressing would sample it.
// False for an index outside the level; an object without a mask hits
// wherever its quad covers the tested square, as its untextured quad would.
bool PickHitsCpu(int32_t index, CVec2 point, float zoom);

// The pick the game uses, one candidate at a time: the processor pick, which
// the benchmark measures well ahead of rendering and reading back.
bool ObjectHitsPick(int32_t index, CVec2 point, float zoom);
