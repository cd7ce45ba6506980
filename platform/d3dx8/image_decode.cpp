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

#include "platform/d3d8/d3d8.h"
#include "platform/d3dx8/d3dx8.h"

namespace {

bool FitsTheDevice(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf escape;
};

void OnJpegError(j_common_ptr codec) { longjmp(((JpegErrors*)codec->err)->escape, 1); }
void OnJpegMessage(j_common_ptr) {}

// Decoded straight into the destination: blue, green, red and an alpha of
// 255 are the bytes of an opaque 0xAARRGGBB pixel.
bool DecodeJpeg(const unsigned char* data, size_t size, PixelDestination destination, void* context,
                ImageInfo* info) {
  jpeg_decompress_struct codec;
  JpegErrors errors;
  codec.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = OnJpegMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&codec);
    return false;
  }
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, data, (unsigned long)size);
  jpeg_read_header(&codec, TRUE);
  codec.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&codec);
  unsigned char* first = nullptr;
  size_t pitch = 0;
  if (FitsTheDevice(codec.output_width, codec.output_height) && codec.output_components == 4) {
    *info = ImageInfo{(int)codec.output_width, (int)codec.output_height, false, D3DXIFF_JPG};
    first = (unsigned char*)destination(context, *info, &pitch);
  }
  if (!first) {
    jpeg_destroy_decompress(&codec);
    return false;
  }
  while (codec.output_scanline < codec.output_height) {
    JSAMPROW row = first + (size_t)codec.output_scanline * pitch;
    jpeg_read_scanlines(&codec, &row, 1);
  }
  jpeg_finish_decompress(&codec);
  jpeg_destroy_decompress(&codec);
  return true;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
uint32_t LittleEndian16(const unsigned char* p) { return (uint32_t)(p[0] | p[1] << 8); }
uint32_t LittleEndian32(const unsigned char* p) { return LittleEndian16(p) | LittleEndian16(p + 2) << 16; }

// Deflate makes at most 1032 bytes of each byte it reads.
constexpr uint64_t kMaxDeflateRatio = 1032;

// The PNG as a run of whole chunks up to its end chunk, without its empty
// data chunks: the PNG decoder copies every data chunk into a buffer it makes
// on the first chunk with data, and copies an empty one before that into no
// buffer at all. False when a chunk runs past the end of the file, when there
// is no header chunk first, or when the declared picture is larger than the
// device takes or than its data chunks can inflate to.
bool CheckedPngChunks(const unsigned char* data, size_t size, std::vector<unsigned char>* kept) {
  if (size < 8 + 12 + 13) return false;
  kept->assign(data, data + 8);
  uint64_t width = 0, height = 0, bitsPerPixel = 0, packed = 0;
  for (size_t pos = 8;;) {
    if (size - pos < 12) return false;
    uint32_t length = BigEndian32(data + pos);
    if (length > size - pos - 12) return false;
    const unsigned char* type = data + pos + 4;
    if (pos == 8) {
      if (memcmp(type, "IHDR", 4) != 0 || length < 13) return false;
      const unsigned char* header = data + pos + 8;
      width = BigEndian32(header);
      height = BigEndian32(header + 4);
      const int channelsOf[7] = {1, 0, 3, 1, 2, 0, 4};
      int colourType = header[9];
      bitsPerPixel = (uint64_t)header[8] * (colourType <= 6 ? channelsOf[colourType] : 0);
      if (!FitsTheDevice(width, height) || bitsPerPixel == 0) return false;
    }
    bool dataChunk = memcmp(type, "IDAT", 4) == 0;
    if (dataChunk) packed += length;
    if (length != 0 || !dataChunk) kept->insert(kept->end(), data + pos, data + pos + 12 + length);
    pos += 12 + length;
    if (memcmp(type, "IEND", 4) == 0) break;
  }
  uint64_t rowBytes = (width * bitsPerPixel + 7) / 8;
  return rowBytes * height <= packed * kMaxDeflateRatio;
}

// Whether a TGA's bytes can hold the picture its header declares, and the
// device can take it: an uncompressed picture (types 1 to 3) holds every
// pixel, a run-length one (types 9 to 11) at least one packet of a count byte
// and one pixel for each 128 pixels; a colour map comes before the pixels.
// Other types are left to the decoder, which refuses them.
bool TgaHoldsItsPicture(const unsigned char* data, size_t size) {
  constexpr size_t kHeaderSize = 18;
  if (size < kHeaderSize) return false;
  int type = data[2];
  bool runLength = type >= 9 && type <= 11;
  if (!runLength && (type < 1 || type > 3)) return true;
  uint64_t width = LittleEndian16(data + 12), height = LittleEndian16(data + 14);
  if (!FitsTheDevice(width, height)) return false;
  uint64_t mapBytes = data[1] ? (uint64_t)LittleEndian16(data + 5) * ((data[7] + 7) / 8) : 0;
  uint64_t pixelBytes = ((uint64_t)data[16] + 7) / 8;
  uint64_t pixels = width * height;
  uint64_t needed = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
  return size - kHeaderSize >= data[0] + mapBytes + needed;
}

// Whether a BMP's bytes hold the rows its header declares (uncompressed and
// bit-field files; the decoder refuses the run-length ones).
bool BmpHoldsItsPicture(const unsigned char* data, size_t size) {
  if (size < 30) return false;
  uint64_t offset = LittleEndian32(data + 10);
  uint32_t infoSize = LittleEndian32(data + 14);
  uint64_t width, height, bits;
  if (infoSize == 12) {
    width = LittleEndian16(data + 18);
    height = LittleEndian16(data + 20);
    bits = LittleEndian16(data + 24);
  } else {
    if (size < 54) return false;
    int32_t signedHeight = (int32_t)LittleEndian32(data + 22);
    width = LittleEndian32(data + 18);
    height = signedHeight < 0 ? (uint64_t)(-(int64_t)signedHeight) : (uint64_t)signedHeight;
    bits = LittleEndian16(data + 28);
  }
  if (!FitsTheDevice(width, height)) return false;
  uint64_t stride = (width * bits + 31) / 32 * 4;
  return offset + stride * height <= size;
}

int FileFormatOf(const unsigned char* data, size_t size) {
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return D3DXIFF_BMP;
  if (size >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return D3DXIFF_PNG;
  return D3DXIFF_TGA;
}

uint32_t* IntoOwnPixels(void* context, const ImageInfo& info, size_t* pitch) {
  DecodedImage* image = (DecodedImage*)context;
  image->argb.resize((size_t)info.width * info.height);
  *pitch = (size_t)info.width * 4;
  return image->argb.data();
}

}  // namespace

bool DecodeImageInto(const void* data, size_t size, PixelDestination destination, void* context, ImageInfo* info) {
  const unsigned char* bytes = (const unsigned char*)data;
  if (!data || size < 4 || size > 0x7FFFFFFF) return false;
  if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, size, destination, context, info);
  int format = FileFormatOf(bytes, size);
  // Every picture is checked against its bytes and the device before the
  // decoder is asked to make room for it.
  std::vector<unsigned char> png;
  if (format == D3DXIFF_TGA && !TgaHoldsItsPicture(bytes, size)) return false;
  if (format == D3DXIFF_BMP && !BmpHoldsItsPicture(bytes, size)) return false;
  if (format == D3DXIFF_PNG) {
    if (!CheckedPngChunks(bytes, size, &png)) return false;
    bytes = png.data();
    size = png.size();
  }
  int width, height, channels;
  if (!stbi_info_from_memory(bytes, (int)size, &width, &height, &channels) || width <= 0 || height <= 0 ||
      !FitsTheDevice((uint64_t)width, (uint64_t)height))
    return false;
  stbi_uc* pixels = stbi_load_from_memory(bytes, (int)size, &width, &height, &channels, 4);
  if (!pixels) return false;
  *info = ImageInfo{width, height, channels == 2 || channels == 4, format};
  size_t pitch = 0;
  unsigned char* first = (unsigned char*)destination(context, *info, &pitch);
  // Red, green, blue, alpha bytes read as one word: red and blue change places.
  for (int y = 0; first && y < height; y++) {
    uint32_t* row = (uint32_t*)(first + (size_t)y * pitch);
    const stbi_uc* from = pixels + (size_t)y * width * 4;
    for (int x = 0; x < width; x++) {
      uint32_t rgba;
      memcpy(&rgba, from + (size_t)x * 4, 4);
      row[x] = (rgba & 0xFF00FF00u) | (rgba & 0xFFu) << 16 | (rgba >> 16 & 0xFFu);
    }
  }
  stbi_image_free(pixels);
  return first != nullptr;
}

bool DecodeImage(const void* data, size_t size, DecodedImage* image) {
  return DecodeImageInto(data, size, IntoOwnPixels, image, image);
}
