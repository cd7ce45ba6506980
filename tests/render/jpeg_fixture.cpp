/*
 * Turns ARGB pixels into JPEG bytes in memory and places byte buffers in the file registry, so
 * that tests can load pictures without files on disk.
 */
#include "tests/render/jpeg_fixture.h"

#include <cstring>

#include <stb/stb_image_write.h>

#include "engine/files/file_registry.h"

namespace {

// The encoder may deliver its output in several pieces, so each is added at the end.
void Append(void* context, void* data, int size) {
  Bytes* out = (Bytes*)context;
  out->insert(out->end(), (unsigned char*)data, (unsigned char*)data + size);
}

}  // namespace

Bytes EncodeJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality) {
  // JPEG has no alpha, so the top byte of each pixel is dropped.
  std::vector<unsigned char> rgb;
  for (uint32_t pixel : argb) {
    rgb.push_back((unsigned char)(pixel >> 16));
    rgb.push_back((unsigned char)(pixel >> 8));
    rgb.push_back((unsigned char)pixel);
  }
  Bytes out;
  stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), quality);
  return out;
}

void RegisterTestFile(const char* name, const Bytes& data) {
  char* buffer = AllocateFileBuffer(data.size());
  memcpy(buffer, data.data(), data.size());
  RegisterFile(name, (int32_t)data.size(), buffer, true);
}
