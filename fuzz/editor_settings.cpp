// "settings/lesettings.dat", the editor's start-up file: any bytes give a
// level index from 0 and the level file name made from it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "engine/app/folders.h"
#include "engine/files/resource_pack.h"
#include "fuzz/fuzz_support.h"

namespace {

bool Start() {
  if (!StartFuzzDevice() || !UseDemoDataFolder({"targa.dat"})) return false;
  std::error_code error;
  // This folder belongs to the target and is no link, so the settings file written for each input
  // leaves the demo data alone.
  std::filesystem::create_directory(std::string(g_DataDir) + "settings", error);
  return !error && MountPack("targa.dat") == PackStatus::Whole;  // the palette's tick mark
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = Start();
  std::string path = std::string(g_DataDir) + "settings/lesettings.dat";
  FILE* file = started ? fopen(path.c_str(), "wb") : nullptr;
  if (!file) return 0;
  bool written = fwrite(data, 1, size, file) == size;
  if (fclose(file) != 0 || !written) return 0;
  // No level has index -1, so a load that leaves the index untouched fails the check below instead
  // of passing with the previous input's value.
  g_EditorLevelIndex = -1;
  LoadEditorSettings();
  char expected[sizeof g_EditorLevelFile];
  // File names count from one: index 0 must give "level_01.lev". The buffer matches
  // g_EditorLevelFile in size, so both names have the same room.
  snprintf(expected, sizeof expected, "level_%.2i.lev", (int)(g_EditorLevelIndex + 1));
  if (g_EditorLevelIndex < 0 || strcmp(expected, g_EditorLevelFile) != 0) {
    fprintf(stderr, "Level index %d, file \"%s\"\n", (int)g_EditorLevelIndex, g_EditorLevelFile);
    abort();
  }
  return 0;
}
