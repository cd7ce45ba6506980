#include "tools/datagen/shared_textures.h"

#include "tools/datagen/tga_writer.h"

namespace {

// White, fading from opaque at the top to clear at the bottom: the soft
// shading laid over bars and panels.
Picture DrawGradient() {
  Picture picture(64, 256);
  for (int y = 0; y < picture.height; y++) {
    uint32_t alpha = (uint32_t)(255 - y * 255 / (picture.height - 1));
    for (int x = 0; x < picture.width; x++) picture.At(x, y) = (alpha << 24) | 0xFFFFFF;
  }
  return picture;
}

}  // namespace

void GenerateSharedTextures() {
  AddPackedFile("targa.dat", "gradient.tga", EncodeTga(DrawGradient()));
}
