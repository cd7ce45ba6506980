// A 4 x 4 float matrix, row-major, in the row-vector convention: a point
// transforms as v x M, the translation lives in row 3, and A x B applies A
// first.
#pragma once

#include "engine/math/vector.h"

class CMatrix4 {
 public:
  float m[16];

  CMatrix4() { SetIdentity(); }

  void SetIdentity();
  float* GetFloats() { return m; }
  const float* GetFloats() const { return m; }
  float* ElementAt(int i) { return &m[i]; }

  // Writes elements 0, 5 and 10 only.
  void SetScale(float sx, float sy, float sz);
  // Writes elements 0, 1, 4 and 5 only.
  void SetRotationZ(float degrees);
  // this := T(x, y, z) x this: a move in the matrix's own space.
  void Translate(float x, float y, float z);
  void TranslateVec(const CVec3& v) { Translate(v.x, v.y, v.z); }

  // Left-handed projections of Direct3D: a perspective of a vertical field
  // of view (radians) and an orthographic one centred on the origin.
  void SetPerspective(float fieldOfView, float aspect, float nearZ, float farZ);
  void SetOrtho(float width, float height, float nearZ, float farZ);

  // o x this
  CMatrix4 PreMultiplied(const CMatrix4& o) const;
  CMatrix4& PreMultiply(const CMatrix4& o);

  CVec3 GetColumn0() const { return CVec3(m[0], m[4], m[8]); }
  CVec3 GetColumn1() const { return CVec3(m[1], m[5], m[9]); }
  CVec3 GetColumn2() const { return CVec3(m[2], m[6], m[10]); }
  // The camera position of a view matrix.
  CVec3 GetEyePosition() const;
};
