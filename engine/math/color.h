// Colours: CColorF, four float channels (also used as channel multipliers),
// and CColor32, one ARGB word as the vertex records carry it.
#pragma once

#include <cstdint>

class CColorF {
 public:
  float r, g, b, a;

  // Alpha defaults to 0: a default colour used as a tint is invisible.
  CColorF() : r(1), g(1), b(1), a(0) {}
  CColorF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

  void Set(float r_, float g_, float b_, float a_) { r = r_; g = g_; b = b_; a = a_; }
  CColorF Lerp(const CColorF& o, float t) const {
    float u = 1.0f - t;
    return CColorF(r * u + o.r * t, g * u + o.g * t, b * u + o.b * t, a * u + o.a * t);
  }
  CColorF operator+(const CColorF& o) const { return CColorF(r + o.r, g + o.g, b + o.b, a + o.a); }
  CColorF operator*(float s) const { return CColorF(r * s, g * s, b * s, a * s); }
};

class CColor32 {
 public:
  uint32_t argb;  // 0xAARRGGBB

  CColor32() : argb(0xFFFFFFFFu) {}
  CColor32(int r, int g, int b, int a) { Set(r, g, b, a); }

  // Each channel keeps the low 8 bits of its argument.
  void Set(int r, int g, int b, int a) {
    argb = ((uint32_t)(a & 0xFF) << 24) | ((uint32_t)(r & 0xFF) << 16) | ((uint32_t)(g & 0xFF) << 8) |
           (uint32_t)(b & 0xFF);
  }
  int Red() const { return (int)((argb >> 16) & 0xFF); }
  int Green() const { return (int)((argb >> 8) & 0xFF); }
  int Blue() const { return (int)(argb & 0xFF); }
  int Alpha() const { return (int)(argb >> 24); }

  // Channel times factor, truncated, low 8 bits kept: no clamping.
  CColor32 Scaled(float fr, float fg, float fb, float fa) const;
  // Channel c becomes (o.c / 255) x c, truncated.
  CColor32 Modulated(CColor32 o) const;
};
