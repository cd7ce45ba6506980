// Input recordings: read from the levels folder into the recording table.
#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/input/direct_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  snprintf(g_DataDir, sizeof g_DataDir, "%s", FuzzFolder().c_str());
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s", FuzzFolder().c_str());
  if (!WriteInput("fuzz.rec", data, size)) return 0;
  memset(&g_InputRecording, 0, sizeof g_InputRecording);
  LoadRecording("fuzz");
  ReleaseInputs();
  return 0;
}
