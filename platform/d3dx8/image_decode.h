// Decoding of image files held in memory into 0xAARRGGBB pixels, rows top first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  int fileFormat = 0;  // a D3DXIMAGE_FILEFORMAT
  std::vector<uint32_t> argb;
};

// False when the data is no image that can be read.
bool DecodeImage(const void* data, size_t size, DecodedImage* image);
