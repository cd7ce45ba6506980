// Alpha-plane JPEGs: the file split into its picture and opacity plane, and
// loaded as a texture on the headless device.
#include "engine/render/texture_host.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  SplitAlphaJpeg((const char*)data, (int32_t)size);
  if (!StartFuzzDevice() || !RegisterInput("_a_fuzz.jpg", data, size)) return 0;
  g_TextureHost.GetTexture("_a_fuzz.jpg", false, 2);
  g_TextureHost.ReleaseAll();
  ReleaseInputs();
  return 0;
}
