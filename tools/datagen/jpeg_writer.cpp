#include "tools/datagen/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

Bytes EncodeJpeg(const Picture& picture, int quality) {
  jpeg_compress_struct compressor;
  jpeg_error_mgr errors;
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = (JDIMENSION)picture.width;
  compressor.image_height = (JDIMENSION)picture.height;
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  std::vector<unsigned char> row((size_t)picture.width * 3);
  for (int y = 0; y < picture.height; y++) {
    for (int x = 0; x < picture.width; x++) {
      uint32_t p = picture.argb[(size_t)y * picture.width + x];
      row[x * 3] = (unsigned char)(p >> 16);
      row[x * 3 + 1] = (unsigned char)(p >> 8);
      row[x * 3 + 2] = (unsigned char)p;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  Bytes out(buffer, buffer + size);
  free(buffer);
  return out;
}
