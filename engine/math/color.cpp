#include "engine/math/color.h"

namespace {

// Truncation toward zero for the channel arithmetic; out-of-range products
// wrap to their low 8 bits as the colour word keeps them.
int TruncateChannel(double value) {
  if (!(value > -1e9 && value < 1e9)) return 0;
  return (int)(long long)value;
}

}  // namespace

CColor32 CColor32::Scaled(float fr, float fg, float fb, float fa) const {
  return CColor32(TruncateChannel(Red() * fr), TruncateChannel(Green() * fg), TruncateChannel(Blue() * fb),
                  TruncateChannel(Alpha() * fa));
}

CColor32 CColor32::Modulated(CColor32 o) const {
  return CColor32(TruncateChannel(o.Red() / 255.0 * Red()), TruncateChannel(o.Green() / 255.0 * Green()),
                  TruncateChannel(o.Blue() / 255.0 * Blue()), TruncateChannel(o.Alpha() / 255.0 * Alpha()));
}
