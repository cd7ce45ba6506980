// A level file as play reads it: started on the game-play screen behind its
// "target" dialog (the mode's targets, the target list, the scene cache, the
// mini-game board), played for a few frames with clicks on its first objects
// and on the first whose corners reach far off the scene or are not numbers,
// and in a corner of the scene, then solved and played to its end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/text/font.h"
#include "engine/ui/menu_skin.h"
#include "frontend/menu/menu.h"
#include "fuzz/fuzz_support.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "platform/win32/files.h"

namespace {

constexpr int kClickedObjects = 4;

// A corner a damaged level file gives: far beyond the scene, infinite or NaN.
bool HasWildCorner(const CLevelObject* object) {
  for (const CVec2& corner : object->corners)
    if (!(fabsf(corner.x) < 10000 && fabsf(corner.y) < 10000)) return true;
  return false;
}

// The scene corner, the first objects and the first objects with a wild corner.
int ChooseClickPoints(CVec2* points) {
  int count = 0;
  points[count++] = CVec2(-390, -290);
  for (int i = 0; i < g_Level.objectCount && i < kClickedObjects; i++) points[count++] = g_Level.objects[i]->position;
  for (int i = kClickedObjects, wild = 0; i < g_Level.objectCount && wild < kClickedObjects; i++) {
    if (!HasWildCorner(g_Level.objects[i])) continue;
    points[count++] = g_Level.objects[i]->position;
    wild++;
  }
  return count;
}

bool Start() {
  if (!StartFuzzDevice() ||
      !UseDemoDataFolder({"targa.dat", "jpeg.dat", "texts.dat", "tree.txt", "gameobjs.txt", "objects", "minigames",
                          "effects", "menu.txt"}) ||
      !StubDemoFolder("backs"))
    return false;
  SetupProjection();
  for (const char* pack : {"targa.dat", "jpeg.dat", "texts.dat"})
    if (MountPack(pack) != PackStatus::Whole) return false;
  LoadDemoCatalogue();
  LoadSceneTextures();
  g_FontCount = 0;
  if (!LoadFont("font", 0.9f, 1.2f)) return false;
  SetCurrentFont(0);
  LoadEffects();
  InitMenu();
  LoadMenuTextures();
  InitHudRects();
  LoadFolderTextures("minigames");
  KeepTextures();
  // A player who has seen the first-run tips: clicks count from the start.
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  g_CurrentScreen = &g_GameplayScreen;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = Start();
  // The input is level 2 too: the second file of the modes that read a pair.
  if (!started || !WriteStageLevel("level_01.lev", data, size) || !WriteStageLevel("level_02.lev", data, size))
    return 0;
  g_StageIndex = g_LevelIndex = 0;
  SeedRandom(1);
  SetCurrentDirectoryA(g_LevelsDir);
  SetCurrentDirectoryA("stage01");
  g_Level.Load("level_01.lev");
  if (LevelPicturesLoad()) {
    g_PairFileLoaded = 0;
    StartLevelWithTargetDialog();
    g_GameDialogOpen = false;  // the "target" dialog's "ok"
    RunScreenFrames(2, 40);
    CVec2 points[2 * kClickedObjects + 1];
    int count = ChooseClickPoints(points);
    for (int i = 0; i < count; i++) ClickScene(points[i], 40);
    SolveLevel();
    RunScreenFrames(4, 40);
  }
  g_GameDialogOpen = false;
  g_Level.Clear();
  SetLevelBackground("");
  ReleaseNewTextures();
  ReturnToDataDir();
  return 0;
}
