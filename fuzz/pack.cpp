// Resource packs: mounted from the disk, every entry served and released.
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput("input.pak", data, size)) return 0;
  PackReport report;
  MountPack("input.pak", &report);
  for (int f = 0; f < g_FileCount; f++) {
    int32_t entrySize = 0;
    LoadFile(g_Files[f]->name, &entrySize, false);
  }
  ReleaseInputs();
  return 0;
}
