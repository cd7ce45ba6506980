// "comics.txt" as play runs it: the input replaces the demo script, then the
// first stage's first two parts are played on the game-play screen over the
// whole demo data: frames, clicks that advance, an answer key, and the skip.
#include <cstdio>
#include <string>

#include "app/composition.h"
#include "app/global_resources.h"
#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/math/random.h"
#include "fuzz/fuzz_support.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/level/level.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"

namespace {

constexpr int kClicks = 8;

bool Start() {
  if (!StartFuzzDevice() ||
      !UseDemoDataFolder({"Sounds", "_a_sample.jpg", "backs", "effects", "gameobjs.txt", "jpeg.dat", "loadbar.jpg",
                          "loadscreen.jpg", "menu.txt", "menuback", "minigames", "music", "objects", "pers",
                          "pers.txt", "settings.txt", "splash1.jpg", "splash2.jpg", "targa.dat", "texts.dat",
                          "tree.txt", "txt"}))
    return false;
  snprintf(g_UserDir, sizeof g_UserDir, "%suser", FuzzFolder().c_str());
  ComposeProgram();
  if (!LoadGlobalResources()) return false;
  InitHudRects();
  KeepTextures();
  // A player who has seen the first-run tips: clicks count from the start.
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  g_CurrentScreen = &g_GameplayScreen;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = Start();
  if (!started || size > 0x7FFFFFF0) return 0;
  std::string text((const char*)data, size);
  text.append(2, '\0');
  FreeComicsSteps();
  FreeComicsLines();
  ReadComicsLines(text.data(), (int32_t)size);
  ParseComicsLines();
  SeedRandom(1);
  g_StageIndex = 0;
  for (int level = 0; level < 2; level++) {
    g_LevelIndex = level;
    g_GameDialogOpen = false;
    StartComics();
    for (int i = 0; i < kClicks && g_ComicsStep >= 0; i++) {
      RunScreenFrames(3, 250);  // past the time a click needs to advance
      ComicsClick();
      if (i == kClicks / 2) OnGameplayKey('1');  // the first answer
    }
    SkipComics();
    RunScreenFrames(2, 250);
    StopComics();
  }
  g_GameDialogOpen = false;
  g_CurrentScreen = &g_GameplayScreen;
  g_Level.Clear();
  ReleaseNewTextures();
  return 0;
}
