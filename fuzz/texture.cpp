// The texture manager: a picture file becomes a texture with two mip levels,
// or is refused, on the headless device.
#include "engine/render/texture_host.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!StartFuzzDevice() || !RegisterInput("fuzz.tga", data, size)) return 0;
  g_TextureHost.GetTexture("fuzz.tga", false, 2);
  g_TextureHost.ReleaseAll();
  ReleaseInputs();
  return 0;
}
