// Decoding of image files held in memory into 0xAARRGGBB pixels, rows top first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What is known of a picture before its pixels are decoded.
struct ImageInfo {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // without it every alpha byte is 255
  int fileFormat = 0;     // a D3DXIMAGE_FILEFORMAT
};

// Where a picture's pixels go, asked once its size is known: its first row,
// the next rows `*pitch` bytes apart, or null to stop the decode.
using PixelDestination = uint32_t* (*)(void* context, const ImageInfo& info, size_t* pitch);

// False when the data is no image that can be read or the destination gave no
// room. `info` is filled once the header is read.
bool DecodeImageInto(const void* data, size_t size, PixelDestination destination, void* context, ImageInfo* info);

struct DecodedImage : ImageInfo {
  std::vector<uint32_t> argb;
};

// The picture into pixels of its own, rows packed.
bool DecodeImage(const void* data, size_t size, DecodedImage* image);
