/*
 * Encodes a Picture as an 18-byte TGA header followed by its pixels in stored order.
 */
#include "tools/datagen/tga_writer.h"

Bytes EncodeTga(const Picture& picture) {
  Bytes out(18, 0);
  out[2] = 2;  // uncompressed true colour
  // Sizes are stored low byte first in 16 bits: a width of 300 gives 0x2C, 0x01.
  out[12] = (unsigned char)(picture.width & 0xFF);
  out[13] = (unsigned char)(picture.width >> 8);
  out[14] = (unsigned char)(picture.height & 0xFF);
  out[15] = (unsigned char)(picture.height >> 8);
  out[16] = 32;
  out[17] = 0x28;  // 8 alpha bits, rows from the top
  out.reserve(out.size() + picture.argb.size() * 4);
  for (uint32_t pixel : picture.argb) {
    // 0xAARRGGBB goes out as blue, green, red, alpha.
    out.push_back((unsigned char)(pixel & 0xFF));
    out.push_back((unsigned char)((pixel >> 8) & 0xFF));
    out.push_back((unsigned char)((pixel >> 16) & 0xFF));
    out.push_back((unsigned char)(pixel >> 24));
  }
  return out;
}
