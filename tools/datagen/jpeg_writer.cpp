#include "tools/datagen/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

Bytes EncodeJpeg(const Picture& picture, int quality) {
  jpeg_compress_struct codec;
  jpeg_error_mgr errors;
  codec.err = jpeg_std_error(&errors);
  jpeg_create_compress(&codec);
  unsigned char* output = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&codec, &output, &size);
  codec.image_width = (JDIMENSION)picture.width;
  codec.image_height = (JDIMENSION)picture.height;
  codec.input_components = 3;
  codec.in_color_space = JCS_RGB;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  // A plain JFIF stream: no thumbnail that would carry an end marker of its own.
  jpeg_start_compress(&codec, TRUE);
  Bytes row((size_t)picture.width * 3);
  while (codec.next_scanline < codec.image_height) {
    for (int x = 0; x < picture.width; x++) {
      uint32_t pixel = picture.argb[(size_t)codec.next_scanline * picture.width + x];
      row[x * 3] = (unsigned char)(pixel >> 16);
      row[x * 3 + 1] = (unsigned char)(pixel >> 8);
      row[x * 3 + 2] = (unsigned char)pixel;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&codec, rows, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  Bytes bytes(output, output + size);
  free(output);
  return bytes;
}

Bytes EncodeAlphaPlaneJpeg(const Picture& picture, int quality) {
  Bytes file = EncodeJpeg(picture, quality);
  for (size_t i = 0; i + 3 < file.size(); i++)
    if (file[i] == 0xFF && file[i + 1] == 0xD9) FailGeneration("an alpha-plane JPEG holds an early end marker");
  for (uint32_t pixel : picture.argb) file.push_back((unsigned char)(pixel >> 24));
  return file;
}
