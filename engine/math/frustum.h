// The six clipping planes of the current camera; a point is inside a plane
// when a x + b y + c z + d > 0. Planes: right, left, top, bottom, far, near.
#pragma once

#include "engine/math/matrix.h"

class CFrustum {
 public:
  float planes[6][4] = {};

  virtual ~CFrustum() {}

  // Rebuilds the planes from a view and a projection matrix (view x projection).
  void SetFromMatrices(const CMatrix4& view, const CMatrix4& projection);
  // The same from the view and projection transforms set on the device.
  void Calculate();
  bool PointInFrustum(float x, float y, float z) const;
  bool SphereInFrustum(float x, float y, float z, float radius) const;
  void NormalizePlane(int index);

 private:
  float PlaneValue(int index, float x, float y, float z) const {
    return planes[index][0] * x + planes[index][1] * y + planes[index][2] * z + planes[index][3];
  }
};

extern CFrustum g_Frustum;
