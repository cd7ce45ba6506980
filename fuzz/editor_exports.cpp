// The editor's batch tools over a levels folder whose one level file is the
// input: the resource optimiser, and the two text exports, "mgstings.txt"
// (phrases) and "classicnames.txt" (captions), which must come out as
// UTF-16LE after a byte-order mark, each line a key or empty.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "engine/app/folders.h"
#include "fuzz/fuzz_support.h"
#include "game/level/level.h"
#include "platform/win32/files.h"

namespace {

bool Start() {
  if (!StartFuzzDevice() || !UseDemoDataFolder({"backs", "minigames", "tree.txt", "gameobjs.txt", "objects"}))
    return false;
  LoadDemoCatalogue();
  // The edited level, read again after each walk, is one of a stage without
  // a folder: an empty level.
  g_EditorStageIndex = 1;
  g_EditorLevelIndex = 0;
  return true;
}

// Every line (LF-ended) of the text after the mark is empty or starts with `key`.
void CheckExport(const char* fileName, const char16_t* key) {
  std::string bytes = ReadWholeFile(std::string(g_DataDir) + fileName);
  bool whole = bytes.size() >= 2 && bytes.size() % 2 == 0 && (uint8_t)bytes[0] == 0xFF && (uint8_t)bytes[1] == 0xFE;
  std::u16string text;
  for (size_t i = 2; whole && i < bytes.size(); i += 2)
    text += (char16_t)((uint8_t)bytes[i] | (uint8_t)bytes[i + 1] << 8);
  for (size_t line = 0; whole && line < text.size();) {
    size_t end = text.find(u'\n', line);
    if (end == std::u16string::npos) {
      whole = false;
      break;
    }
    whole = end == line || text.compare(line, std::char_traits<char16_t>::length(key), key) == 0;
    line = end + 1;
  }
  if (!whole) {
    fprintf(stderr, "%s is not an export: %zu bytes\n", fileName, bytes.size());
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = Start();
  if (!started || !WriteStageLevel("level_01.lev", data, size)) return 0;
  g_LevelModified = 0;
  OptimizeResources();
  if (ExportMiniGameStrings()) CheckExport("mgstings.txt", u"mgs_00_00=");
  if (ExportClassicNames()) CheckExport("classicnames.txt", u"cname_00_00_");
  g_Level.Clear();
  return 0;
}
