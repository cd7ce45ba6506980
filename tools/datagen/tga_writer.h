// Pictures of the generator and their TGA encoding (32-bit, top-left origin,
// 8 alpha bits), the format the game's texture loader reads.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/data_writer.h"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // rows from the top

  Picture(int w, int h) : width(w), height(h), argb((size_t)w * h, 0) {}
  uint32_t& At(int x, int y) { return argb[(size_t)y * width + x]; }
};

Bytes EncodeTga(const Picture& picture);
