/*
 * Encodes pictures to JPEG in memory and, for pictures with transparency, appends the opacity that
 * JPEG cannot hold. Any failure goes to FailGeneration.
 */
#include "tools/datagen/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/image/jpeg_codec.h"
#include "tools/datagen/data_writer.h"

// Written with the game's own in-memory codec.
Bytes EncodeJpeg(const Picture& picture, int quality) {
  // The buffer starts at the estimated size and is cut to the encoder's reported size afterwards.
  Bytes out((size_t)EstimateJpegBufferSize(picture.width, picture.height, quality));
  int32_t size = 0;
  if (!EncodeJpegToMemory(picture.argb.data(), picture.width, picture.height, (int32_t)out.size(), out.data(), &size,
                          kJpegFormatArgb, kJpegKindColour, kJpegAccurate, quality))
    FailGeneration("JPEG encoding failed");
  out.resize((size_t)size);
  return out;
}

Bytes EncodeAlphaPlaneJpeg(const Picture& picture, int quality) {
  Bytes file = EncodeJpeg(picture, quality);
  // The bound leaves out the closing marker: in a 10-byte stream the last pair tested starts at 6,
  // the marker at 8.
  for (size_t i = 0; i + 3 < file.size(); i++)
    if (file[i] == 0xFF && file[i + 1] == 0xD9) FailGeneration("an alpha-plane JPEG holds an early end marker");
  for (uint32_t pixel : picture.argb) file.push_back((unsigned char)(pixel >> 24));
  return file;
}
