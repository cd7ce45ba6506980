// The in-memory JPEG codec: the header, then a decode into every format when
// the picture is small enough to be worth it.
#include <vector>

#include "engine/image/jpeg_codec.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  int32_t width = 0, height = 0, kind = 0;
  if (!DecodeJpegFromMemory(data, (int32_t)size, nullptr, 0, &width, &height, &kind, 0, 0)) return 0;
  if (width <= 0 || height <= 0 || (int64_t)width * height > 1 << 18) return 0;
  std::vector<uint32_t> pixels((size_t)width * height);
  for (int32_t format : {kJpegFormatArgb, kJpegFormatGrey, kJpegFormatAlpha})
    for (uint32_t options : {kJpegAccurate, kJpegFast})
      DecodeJpegFromMemory(data, (int32_t)size, pixels.data(), pixels.size() * 4, &width, &height, &kind, format,
                           options);
  return 0;
}
