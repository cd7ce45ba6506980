// A level file as the editor opens it: loaded into the level with every tool
// window shown (Levels, Editor, Layers, Color, Level Params, MiniGames read
// the level's keys into their fields, and the mini-game preview is set up),
// saved, and loaded and saved again: the second save must equal the first,
// so that opening and saving a level changes nothing more than once.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/level_files.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "fuzz/fuzz_support.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/scene.h"
#include "platform/win32/files.h"

namespace {

bool Start() {
  if (!StartFuzzDevice() || !UseDemoDataFolder({"tree.txt", "gameobjs.txt", "objects", "minigames"}) ||
      !StubDemoFolder("backs"))
    return false;
  LoadDemoCatalogue();
  LoadFolderTextures("minigames");
  InitMiniGame();
  for (int i = 0; i < kToolWindowCount; i++) g_ToolWindowFlags[i] = 1;
  CreateConfigureDialog();
  KeepTextures();
  return true;
}

// Keys are found anywhere in the text, as the file format has it, so a value
// holding "=" may hold a key too and be read in its place: the saves of such
// levels are not compared.
bool ValuesHoldNoKeys(const std::string& saved) {
  for (size_t line = 0; line < saved.size();) {
    size_t end = saved.find_first_of("\r\n", line);
    if (end == std::string::npos) end = saved.size();
    size_t equals = saved.find('=', line);
    if (equals < end && saved.find('=', equals + 1) < end) return false;
    line = end + 1;
  }
  return true;
}

std::string LoadAndSave(const std::string& path) {
  LoadEditedLevel();
  if (!SaveEditedLevel()) return std::string();
  return ReadWholeFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = Start();
  if (!started) return 0;
  if (!WriteStageLevel("level_01.lev", data, size)) return 0;
  std::string path = std::string(g_LevelsDir) + "stage01/level_01.lev";
  g_EditorStageIndex = g_EditorLevelIndex = 0;
  SeedRandom(1);
  SetCurrentDirectoryA(g_LevelsDir);
  SetCurrentDirectoryA("stage01");
  g_Level.Load("level_01.lev");
  if (LevelPicturesLoad()) {
    std::string first = LoadAndSave(path);
    std::string second = LoadAndSave(path);
    if (ValuesHoldNoKeys(first) && first != second) {
      fprintf(stderr, "A saved level reads back differently:\n--- first save\n%s\n--- second save\n%s\n",
              first.c_str(), second.c_str());
      abort();
    }
  }
  g_Level.Clear();
  g_LevelModified = 0;
  SetLevelBackground("");
  ReleaseNewTextures();
  return 0;
}
