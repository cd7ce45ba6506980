/*
 * Implements vector lengths, normalizing and angles. Length and Normalize go through the
 * square-root table, so it must be built first; AngleDegrees uses the library root in double
 * precision instead.
 */
#include "engine/math/vector.h"

#include <cmath>

#include "engine/math/random.h"

namespace {
const float kDegreesToRadians = 0.017453292f;
}

float SinDeg(float degrees) { return sinf(degrees * kDegreesToRadians); }
float CosDeg(float degrees) { return cosf(degrees * kDegreesToRadians); }

float CVec2::Length() const { return FastSqrt(x * x + y * y); }

void CVec2::Normalize() {
  float length = Length();
  if (length == 0) return;
  float r = 1.0f / length;
  x *= r;
  y *= r;
}

float CVec2::AngleDegrees() const {
  double dx = x, dy = y;
  double length = sqrt(dx * dx + dy * dy);
  if (length == 0) return 0;
  double c = dx / length, s = dy / length;
  // Rounding could push the ratio just past 1, where acos gives NaN.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  float a = (float)(acos(c) * 57.295776);
  // acos covers only 0 to 180, so the sign of y picks the half: (0, -1) gives 360 - 90 = 270.
  return s < 0 ? 360.0f - a : a;
}

void CVec2::Rotate(float degrees) {
  float c = CosDeg(degrees), s = SinDeg(degrees);
  float nx = x * c - y * s;
  float ny = x * s + y * c;
  x = nx;
  y = ny;
}

float CVec3::Length() const { return FastSqrt(x * x + y * y + z * z); }

void CVec3::Normalize() {
  float length = Length();
  if (length == 0) return;
  float r = 1.0f / length;
  x *= r;
  y *= r;
  z *= r;
}
