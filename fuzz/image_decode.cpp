// Image decoding of JPEG, TGA, BMP and PNG files held in memory.
#include "fuzz/fuzz_support.h"
#include "platform/d3dx8/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage image;
  DecodeImage(data, size, &image);
  return 0;
}
