// Two- and three-component float vectors and the degree trigonometry that
// every angle of the drawing and the animations goes through.
#pragma once

constexpr float kPi = 3.14159265f;

float SinDeg(float degrees);
float CosDeg(float degrees);

// Declared early because CVec2 converts from and to CVec3 before that class is defined.
class CVec3;

class CVec2 {
 public:
  float x, y;

  CVec2() : x(0), y(0) {}
  CVec2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z. Being explicit, it keeps a 3D vector from silently turning into a 2D argument.
  explicit CVec2(const CVec3& v);

  void Set(float x_, float y_) { x = x_; y = y_; }
  // Allows plain assignment from a 3D vector, also dropping z, although construction must be
  // spelled out.
  CVec2& operator=(const CVec3& v);

  CVec2 operator+(const CVec2& o) const { return CVec2(x + o.x, y + o.y); }
  CVec2 operator-(const CVec2& o) const { return CVec2(x - o.x, y - o.y); }
  CVec2 operator-() const { return Negated(); }
  CVec2 Negated() const { return CVec2(-x, -y); }
  CVec2 operator*(float s) const { return CVec2(x * s, y * s); }
  // Multiplies by one reciprocal, so the last bit can differ from operator/=, which divides each
  // component. A zero divisor is not caught and yields infinities or NaN.
  CVec2 operator/(float s) const {
    float r = 1.0f / s;
    return CVec2(x * r, y * r);
  }
  // Component by component, as for scaling each axis separately; Dot is the scalar product.
  CVec2& operator*=(const CVec2& o) { x *= o.x; y *= o.y; return *this; }
  CVec2& operator*=(float s) { x *= s; y *= s; return *this; }
  CVec2& operator+=(const CVec2& o) { x += o.x; y += o.y; return *this; }
  CVec2& operator/=(float s) { x /= s; y /= s; return *this; }

  float Length() const;
  void Normalize();
  float Dot(const CVec2& o) const { return x * o.x + y * o.y; }
  // Direction in degrees, from 0 up to 360, counter-clockwise from +x.
  float AngleDegrees() const;
  // Turns in place, counter-clockwise in the y-up scene.
  void Rotate(float degrees);
  // t is not clamped: 0 gives this vector, 1 gives o, and values outside that range extrapolate.
  CVec2 Lerp(const CVec2& o, float t) const {
    float u = 1.0f - t;
    return CVec2(x * u + o.x * t, y * u + o.y * t);
  }
  CVec3 ToVec3() const;
  // Exposes x and y as two consecutive floats, so their declaration order matters; the pointer
  // lasts only as long as the vector.
  float* GetFloats() { return &x; }
};

class CVec3 {
 public:
  float x, y, z;

  CVec3() : x(0), y(0), z(0) {}
  CVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Reads three consecutive floats, so p must point to at least that many.
  explicit CVec3(const float* p) : x(p[0]), y(p[1]), z(p[2]) {}

  // The arguments are references read one after another, so passing this vector's own components
  // in another order would pick up values already overwritten.
  void Set(const float& x_, const float& y_, const float& z_) { x = x_; y = y_; z = z_; }

  CVec3 operator+(const CVec3& o) const { return CVec3(x + o.x, y + o.y, z + o.z); }
  CVec3 operator-(const CVec3& o) const { return CVec3(x - o.x, y - o.y, z - o.z); }
  CVec3 operator*(float s) const { return CVec3(x * s, y * s, z * s); }
  CVec3 operator/(float s) const {
    float r = 1.0f / s;
    return CVec3(x * r, y * r, z * r);
  }
  CVec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  CVec3& operator+=(const CVec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  CVec3& operator-=(const CVec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  CVec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  float Length() const;
  void Normalize();
  // Perpendicular to both vectors, and the order sets the sign: (1, 0, 0) x (0, 1, 0) is (0, 0,
  // 1). Parallel vectors give zero.
  CVec3 Cross(const CVec3& o) const { return CVec3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x); }
  float Dot(const CVec3& o) const { return x * o.x + y * o.y + z * o.z; }
  CVec3 Lerp(const CVec3& o, float t) const {
    float u = 1.0f - t;
    return CVec3(x * u + o.x * t, y * u + o.y * t, z * u + o.z * t);
  }
};

// These bodies need CVec3's members, so they follow its definition; inline lets several source
// files include them.
inline CVec2::CVec2(const CVec3& v) : x(v.x), y(v.y) {}
inline CVec2& CVec2::operator=(const CVec3& v) { x = v.x; y = v.y; return *this; }
inline CVec3 CVec2::ToVec3() const { return CVec3(x, y, 0); }
