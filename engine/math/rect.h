// A float rectangle: left, top, right, bottom with top above bottom in the
// y-up scene. The same four floats also serve as texture coordinates (v grows
// downward there) and, for panels and buttons, as a box (left, top, width,
// height) read field by field.
#pragma once

#include <cmath>

#include "engine/math/vector.h"

class CRectF {
 public:
  float left, top, right, bottom;

  CRectF() : left(0), top(0), right(0), bottom(0) {}
  CRectF(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

  void Set(float l, float t, float r, float b) { left = l; top = t; right = r; bottom = b; }
  float Width() const { return fabsf(left - right); }
  float Height() const { return fabsf(top - bottom); }
  CVec2 Center() const { return CVec2((left + right) / 2, (top + bottom) / 2); }
  void SetCenterSize(const CVec2& c, float w, float h) {
    left = c.x - w / 2;
    top = c.y + h / 2;
    right = c.x + w / 2;
    bottom = c.y - h / 2;
  }
  void Offset(const CVec2& d) { OffsetXY(d.x, d.y); }
  void OffsetXY(float dx, float dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  // All four edges belong to the rectangle.
  bool Contains(const CVec2& p) const { return left <= p.x && p.x <= right && p.y <= top && bottom <= p.y; }
};
