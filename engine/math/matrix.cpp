/*
 * Builds and combines transforms in one flat array, where element row x 4 + column holds each
 * entry. The partial setters leave other elements alone, so they expect an identity matrix or one
 * whose remaining elements should stay.
 */
#include "engine/math/matrix.h"

#include <cmath>

void CMatrix4::SetIdentity() {
  for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void CMatrix4::SetScale(float sx, float sy, float sz) {
  m[0] = sx;
  m[5] = sy;
  m[10] = sz;
}

void CMatrix4::SetRotationZ(float degrees) {
  float c = CosDeg(degrees), s = SinDeg(degrees);
  m[0] = c;
  m[1] = s;
  m[4] = -s;
  m[5] = c;
}

void CMatrix4::Translate(float x, float y, float z) {
  // Only row 3 changes, so rows 0 to 2 can be read in place. After a scale of 2, a move of x = 3
  // adds 6 to m[12].
  for (int j = 0; j < 4; j++) m[12 + j] += x * m[j] + y * m[4 + j] + z * m[8 + j];
}

CMatrix4 CMatrix4::PreMultiplied(const CMatrix4& o) const {
  CMatrix4 result;
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      float sum = 0;
      for (int k = 0; k < 4; k++) sum += o.m[i * 4 + k] * m[k * 4 + j];
      result.m[i * 4 + j] = sum;
    }
  }
  return result;
}

CMatrix4& CMatrix4::PreMultiply(const CMatrix4& o) {
  *this = PreMultiplied(o);
  return *this;
}

CVec3 CMatrix4::GetEyePosition() const {
  // Solves eye x M = 0 by using the transpose as the inverse, which holds only for a rotation
  // without scale.
  return CVec3(-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]), -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
               -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]));
}

void CMatrix4::SetPerspective(float fieldOfView, float aspect, float nearZ, float farZ) {
  float yScale = cosf(fieldOfView / 2) / sinf(fieldOfView / 2);
  for (float& element : m) element = 0;
  m[0] = yScale / aspect;
  m[5] = yScale;
  m[10] = farZ / (farZ - nearZ);
  m[11] = 1;
  // With m[11] copying z into w, depth after the divide is 0 at nearZ and 1 at farZ.
  m[14] = nearZ * farZ / (nearZ - farZ);
}

void CMatrix4::SetOrtho(float width, float height, float nearZ, float farZ) {
  for (float& element : m) element = 0;
  m[0] = 2 / width;
  m[5] = 2 / height;
  m[10] = 1 / (farZ - nearZ);
  m[14] = nearZ / (nearZ - farZ);
  m[15] = 1;
}
