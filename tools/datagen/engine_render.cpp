#include "tools/datagen/engine_render.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/jpeg_writer.h"

namespace {

// A round, warm glow that fades out towards its rim: the alpha-plane
// picture that a ".tga" request for "sample.tga" finds as "_a_sample.jpg".
Picture DrawGlow() {
  Picture picture(128, 128);
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++) {
      float dx = (x + 0.5f - 64) / 64, dy = (y + 0.5f - 64) / 64;
      float distance = sqrtf(dx * dx + dy * dy);
      float opacity = distance < 0.5f ? 1.0f : distance > 1.0f ? 0.0f : (1.0f - distance) * 2;
      uint32_t alpha = (uint32_t)lroundf(opacity * 255);
      uint32_t green = (uint32_t)std::max(0L, lroundf(200 - 80 * distance));
      uint32_t blue = (uint32_t)std::max(0L, lroundf(80 - 60 * distance));
      picture.At(x, y) = alpha << 24 | 0xFF0000u | green << 8 | blue;
    }
  return picture;
}

Picture DrawWhite() {
  Picture picture(32, 32);
  for (uint32_t& pixel : picture.argb) pixel = 0xFFFFFFFF;
  return picture;
}

}  // namespace

void GenerateEngineRenderPictures() {
  AddPackedFile("jpeg.dat", "white.jpg", EncodeJpeg(DrawWhite(), 95));
  AddDataFile("_a_sample.jpg", EncodeAlphaPlaneJpeg(DrawGlow(), 90));
}
