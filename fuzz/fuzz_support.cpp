#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/render/device.h"
#include "engine/math/random.h"

namespace {

void RemoveFuzzFolder() {
  std::error_code error;
  std::filesystem::remove_all(FuzzFolder(), error);
}

}  // namespace

bool RegisterInput(const char* name, const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return false;
  char* buffer = AllocateFileBuffer(size);
  if (!buffer) return false;
  if (size) memcpy(buffer, data, size);
  if (RegisterFile(name, (int32_t)size, buffer, true)) return true;
  free(buffer);
  return false;
}

void ReleaseInputs() {
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
}

const std::string& FuzzFolder() {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/glimmer-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
      perror("glimmer fuzz folder");
      abort();
    }
    folder = std::string(pattern) + "/";
    chdir(pattern);
    atexit(RemoveFuzzFolder);
  }
  return folder;
}

bool WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::string path = FuzzFolder() + name;
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && written;
}

std::string InputText(const uint8_t* data, size_t size) { return std::string((const char*)data, size); }

bool StartFuzzDevice() {
  static int started = -1;
  if (started >= 0) return started == 1;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  BuildSqrtTable();
  g_Fullscreen = 0;
  started = CreateMainWindow() && InitDirect3D(g_Window) ? 1 : 0;
  return started == 1;
}
