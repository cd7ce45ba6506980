// Geometry on vectors: ray-segment intersections (balloon placement, the iris
// transition) and the point-in-quad test (whether one object still covers
// another).
#pragma once

#include "engine/math/vector.h"

// Distance along the unit direction `dir` from `origin` to segment AB, with
// the hit point in `hit`; -1 when the ray misses.
float IntersectRaySegment2D(CVec2& hit, const CVec2& a, const CVec2& b, const CVec2& origin, const CVec2& dir);
// The same in 3D for a ray in the plane of the segment and the origin; a ray
// leaving that plane on the positive side of (B - A) x (O - A) is refused.
float IntersectRaySegment3D(CVec3& hit, const CVec3& a, const CVec3& b, const CVec3& origin, const CVec3& dir);

// Angle-sum test: the angles from the point to consecutive corners add up to
// a full turn (within 0.0001) only inside a convex quad.
bool IsPointInQuad(CVec3 point, const CVec3 corners[4]);
// True when some corner of quad A lies in quad B.
bool IsAnyCornerInQuad(const CVec3 a[4], const CVec3 b[4]);
