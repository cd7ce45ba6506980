#include "platform/d3dx8/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/d3dx8/d3dx8.h"

namespace {

constexpr int kMaxSide = 8192;

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf escape;
};

void OnJpegError(j_common_ptr codec) { longjmp(((JpegErrors*)codec->err)->escape, 1); }
void OnJpegMessage(j_common_ptr) {}

bool DecodeJpeg(const unsigned char* data, size_t size, DecodedImage* image) {
  jpeg_decompress_struct codec;
  JpegErrors errors;
  codec.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = OnJpegMessage;
  // Kept out of the registers that longjmp may restore.
  std::vector<unsigned char>* volatile row = new std::vector<unsigned char>();
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&codec);
    delete row;
    return false;
  }
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, data, (unsigned long)size);
  jpeg_read_header(&codec, TRUE);
  codec.out_color_space = JCS_RGB;
  jpeg_start_decompress(&codec);
  if (codec.output_width == 0 || codec.output_width > kMaxSide || codec.output_height > kMaxSide ||
      codec.output_components != 3) {
    jpeg_destroy_decompress(&codec);
    delete row;
    return false;
  }
  image->width = (int)codec.output_width;
  image->height = (int)codec.output_height;
  image->argb.assign((size_t)image->width * image->height, 0);
  row->resize((size_t)image->width * 3);
  while (codec.output_scanline < codec.output_height) {
    JSAMPROW rows[1] = {row->data()};
    size_t y = codec.output_scanline;
    jpeg_read_scanlines(&codec, rows, 1);
    for (int x = 0; x < image->width; x++) {
      const unsigned char* rgb = row->data() + x * 3;
      image->argb[y * image->width + x] = 0xFF000000u | (uint32_t)rgb[0] << 16 | (uint32_t)rgb[1] << 8 | rgb[2];
    }
  }
  jpeg_finish_decompress(&codec);
  jpeg_destroy_decompress(&codec);
  delete row;
  image->hasAlpha = false;
  image->fileFormat = D3DXIFF_JPG;
  return true;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The PNG decoder copies every IDAT chunk into a buffer it makes on the first
// chunk with data, and copies an empty one before that into no buffer at all.
// Empty IDAT chunks carry nothing, so the copy handed to it leaves them out.
std::vector<unsigned char> WithoutEmptyPngDataChunks(const unsigned char* data, size_t size) {
  std::vector<unsigned char> kept(data, data + (size < 8 ? size : 8));
  size_t pos = kept.size();
  while (size - pos >= 12) {
    uint32_t length = BigEndian32(data + pos);
    if (length > size - pos - 12) break;
    if (length != 0 || memcmp(data + pos + 4, "IDAT", 4) != 0) kept.insert(kept.end(), data + pos, data + pos + 12 + length);
    pos += 12 + length;
  }
  kept.insert(kept.end(), data + pos, data + size);
  return kept;
}

// The TGA decoder reads the rows of an uncompressed true-colour or grey file
// whole and leaves a row the file does not hold unwritten, so a file shorter
// than its header and pixels is refused rather than shown with garbage.
bool HoldsItsTgaPixels(const unsigned char* data, size_t size) {
  constexpr size_t kHeaderSize = 18;
  if (size < kHeaderSize) return false;
  int type = data[2];
  if (type != 2 && type != 3) return true;
  size_t width = (size_t)(data[12] | data[13] << 8), height = (size_t)(data[14] | data[15] << 8);
  size_t pixelBytes = ((size_t)data[16] + 7) / 8;
  return size - kHeaderSize >= data[0] + width * height * pixelBytes;
}

int FileFormatOf(const unsigned char* data, size_t size) {
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return D3DXIFF_BMP;
  if (size >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return D3DXIFF_PNG;
  return D3DXIFF_TGA;
}

}  // namespace

bool DecodeImage(const void* data, size_t size, DecodedImage* image) {
  const unsigned char* bytes = (const unsigned char*)data;
  if (!data || size < 4 || size > 0x7FFFFFFF) return false;
  if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, size, image);
  int format = FileFormatOf(bytes, size);
  std::vector<unsigned char> png;
  if (format == D3DXIFF_TGA && !HoldsItsTgaPixels(bytes, size)) return false;
  if (format == D3DXIFF_PNG) {
    png = WithoutEmptyPngDataChunks(bytes, size);
    bytes = png.data();
    size = png.size();
  }
  int width, height, channels;
  if (!stbi_info_from_memory(bytes, (int)size, &width, &height, &channels) || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide)
    return false;
  stbi_uc* pixels = stbi_load_from_memory(bytes, (int)size, &width, &height, &channels, 4);
  if (!pixels) return false;
  image->width = width;
  image->height = height;
  image->hasAlpha = channels == 2 || channels == 4;
  image->fileFormat = format;
  image->argb.resize((size_t)width * height);
  for (size_t i = 0; i < image->argb.size(); i++) {
    const stbi_uc* p = pixels + i * 4;
    image->argb[i] = (uint32_t)p[3] << 24 | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
  }
  stbi_image_free(pixels);
  return true;
}
