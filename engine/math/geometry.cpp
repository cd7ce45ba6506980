/*
 * Intersects rays with segments and tests quads for overlap by their corners. The 2D and 3D ray
 * functions share one template; the 3D one first refuses rays by their side of the plane.
 */
#include "engine/math/geometry.h"

#include <cmath>

namespace {

// Shared steps of the 2D and 3D ray-segment intersections.
template <typename Vec>
float IntersectRaySegment(Vec& hit, const Vec& a, const Vec& b, const Vec& origin, const Vec& dir) {
  Vec edge = b - a;
  float length = edge.Length();
  edge /= length;  // true division here; the normal below takes the reciprocal once
  // The foot of the perpendicular from the origin to the line. For A (-1, 2), B (1, 2) and origin
  // (0, 0) it is (0, 2), so direction (0, 1) returns 2.
  Vec foot = a + edge * (origin - a).Dot(edge);
  Vec normal = foot - origin;
  float distance = normal.Length();
  normal = normal / distance;
  float d = dir.Dot(normal);
  // Written as a negation so that NaN, from a zero-length segment or an origin exactly on the
  // line, also counts as a miss.
  if (!(d >= 0.0001f)) return -1;
  float t = distance / d;
  if (t <= 0) return -1;
  hit = origin + dir * t;
  float s = (hit - a).Dot(edge);
  return (s >= 0 && s <= length) ? t : -1;
}

}  // namespace

float IntersectRaySegment2D(CVec2& hit, const CVec2& a, const CVec2& b, const CVec2& origin, const CVec2& dir) {
  return IntersectRaySegment(hit, a, b, origin, dir);
}

float IntersectRaySegment3D(CVec3& hit, const CVec3& a, const CVec3& b, const CVec3& origin, const CVec3& dir) {
  CVec3 side = (b - a).Cross(origin - a);
  if (side.Dot(dir) > 0.001f) return -1;
  return IntersectRaySegment(hit, a, b, origin, dir);
}

bool IsPointInQuad(CVec3 point, const CVec3 corners[4]) {
  CVec3 w[4];
  for (int k = 0; k < 4; k++) {
    w[k] = corners[k] - point;
    w[k].Normalize();
  }
  float sum = 0;
  for (int k = 0; k < 4; k++) sum += acosf(w[k].Dot(w[(k + 1) % 4]));
  return fabsf(sum - 6.2831855f) <= 0.0001f;
}

// One-way: when B lies wholly inside A the result is false, so swap the arguments to test that
// case.
bool IsAnyCornerInQuad(const CVec3 a[4], const CVec3 b[4]) {
  for (int k = 0; k < 4; k++)
    if (IsPointInQuad(a[k], b)) return true;
  return false;
}
