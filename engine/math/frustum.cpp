/*
 * Derives clipping planes from the camera matrices and tests points and spheres against them. The
 * tests read the stored planes, so the planes must be rebuilt after each camera change.
 */
#include "engine/math/frustum.h"

#include <cmath>

CFrustum g_Frustum;

void CFrustum::SetFromMatrices(const CMatrix4& view, const CMatrix4& projection) {
  CMatrix4 combined = projection.PreMultiplied(view);
  const float* m = combined.m;
  for (int r = 0; r < 3; r++) {
    for (int row = 0; row < 4; row++) {
      float w = m[row * 4 + 3], v = m[row * 4 + r];
      planes[2 * r][row] = w - v;
      planes[2 * r + 1][row] = w + v;
    }
    // Unit normals make plane values true distances, which SphereInFrustum needs to compare them
    // with a radius.
    NormalizePlane(2 * r);
    NormalizePlane(2 * r + 1);
  }
}

bool CFrustum::PointInFrustum(float x, float y, float z) const {
  for (int i = 0; i < 6; i++)
    if (PlaneValue(i, x, y, z) <= 0) return false;
  return true;
}

bool CFrustum::SphereInFrustum(float x, float y, float z, float radius) const {
  // A sphere is rejected once it lies wholly behind one plane, so one just outside a corner can
  // still pass.
  for (int i = 0; i < 6; i++)
    if (PlaneValue(i, x, y, z) <= -radius) return false;
  return true;
}

void CFrustum::NormalizePlane(int index) {
  float* p = planes[index];
  float length = sqrtf(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  if (length == 0) return;
  float r = 1.0f / length;
  for (int i = 0; i < 4; i++) p[i] *= r;
}
