// The game-play scene on one window, in one run: the bare clear-and-present
// loop (the floor), the frame of the busiest first-stage level over its
// cache, a full cache rebuild, one tile, the pick of one candidate both
// ways, and last the whole game-play screen's frame (update, scene, HUD and
// the open "target" dialog drawn by the menu). The data folder is
// GLIMMER_DATA, else the build's "data" folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "frontend/menu/menu.h"
#include "game/play/front_end_services.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "platform/win32/files.h"

namespace {

// The object the picks test and the point they test: the topmost object
// whose picture covers its own middle.
int32_t g_PickIndex = -1;
CVec2 g_PickPoint;
// The busiest level's number in stage01, from 1.
int g_BusiestNumber = 0;

std::string DataFolder() {
  if (const char* data = getenv("GLIMMER_DATA")) return data;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data").string();
}

bool SetUpScene() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  g_Fullscreen = 0;
  BuildSqrtTable();
  if (!CreateMainWindow() || !InitDirect3D(g_Window)) return false;
  SetupProjection();
  snprintf(g_DataDir, sizeof g_DataDir, "%s/", DataFolder().c_str());
  if (!SetCurrentDirectoryA(g_DataDir)) return false;
  if (snprintf(g_LevelsDir, sizeof g_LevelsDir, "%slevels/", g_DataDir) >= (int)sizeof g_LevelsDir) return false;
  for (const char* pack : {"targa.dat", "jpeg.dat", "texts.dat"}) MountPack(pack);
  LoadTextFile("txt/2/strings.txt");
  LoadEffects();
  LoadMenuTextures();
  LoadSceneTextures();
  LoadFont("font", 0.9f, 1.2f);
  LoadObjectTree();
  LoadGameObjects();

  // The busiest level of the first stage.
  std::string stage = std::string(g_DataDir) + "/levels/stage01";
  char busiest[32] = {};
  int most = -1;
  for (int number = 1; number <= 8; number++) {
    char name[32];
    snprintf(name, sizeof name, "level_%.2i.lev", number);
    SetCurrentDirectoryA(stage.c_str());
    if (g_Level.Load(name) && g_Level.objectCount > most) {
      most = g_Level.objectCount;
      g_BusiestNumber = number;
      snprintf(busiest, sizeof busiest, "%s", name);
    }
  }
  SetCurrentDirectoryA(stage.c_str());
  if (most <= 0 || !g_Level.Load(busiest)) return false;
  fprintf(stderr, "busiest level: %s, %d objects\n", busiest, g_Level.objectCount);
  SetLevelBackground(g_Level.levelbackname);
  if (g_Level.gamemode == Differences) g_Level.ChooseDifferences();
  g_MouseScenePos = CVec2(-120, 60);
  RebuildSceneCache();
  for (g_PickIndex = g_Level.objectCount - 1; g_PickIndex > 0; g_PickIndex--) {
    g_PickPoint = g_Level.objects[g_PickIndex]->position;
    if (PickHitsCpu(g_PickIndex, g_PickPoint, 8)) break;
  }
  return true;
}

void PresentBareFrame() {
  BeginRender();
  ClearTarget(0xFF000000);
  EndRender();
  PresentFrame();
}

void BM_FloorClearAndPresent(benchmark::State& state) {
  for (auto _ : state) PresentBareFrame();
}

void BM_GameplayFrame(benchmark::State& state) {
  for (auto _ : state) {
    BeginRender();
    ClearTarget(0xFF000000);
    RenderGameplayFrame();
    EndRender();
    PresentFrame();
  }
}

// The screen's own frame as the shell runs it, with the level started for
// play behind its "target" dialog: game play's update, the scene, the HUD,
// and the dialog page drawn over them. Set up on the first run; it replaces
// the level the other cases use, so it runs last.
void BM_FullGameplayFrame(benchmark::State& state) {
  static bool started = false;
  if (!started) {
    SetCurrentDirectoryA(g_DataDir);
    InitMenu();
    InitHudRects();
    g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
    g_StageIndex = 0;
    g_LevelIndex = g_BusiestNumber - 1;
    StartLevelWithTargetDialog();
    g_CurrentScreen = &g_GameplayScreen;
    started = true;
  }
  if (!g_GameDialogOpen) state.SkipWithError("the \"target\" dialog is not open");
  for (auto _ : state) {
    g_FrameTimeMs = 16;
    BeginRender();
    ClearTarget(0xFF000000);
    g_Gameplay.Render();
    EndRender();
    PresentFrame();
  }
}

void BM_RebuildSceneCache(benchmark::State& state) {
  for (auto _ : state) RebuildSceneCache();
}

void BM_RedrawSceneTile(benchmark::State& state) {
  for (auto _ : state) RedrawSceneTile(g_PickPoint.x, g_PickPoint.y);
}

// One candidate as the click's pick tests it: the camera on the point, the
// object rendered into the 8 x 8 target and read back.
void BM_PickRendered(benchmark::State& state) {
  bool hit = false;
  for (auto _ : state) {
    g_SceneViewMatrix.SetIdentity();
    g_SceneViewMatrix.Translate(-g_PickPoint.x, -g_PickPoint.y, 150);
    SetViewMatrix(&g_SceneViewMatrix);
    SetOrthoProjection(8, 8, 1, 300);
    SetDeviceRenderState(D3DRS_ALPHAREF, 1);
    DisableState(AlphaBlend);
    SetRenderTexture(g_PickTargetTexture);
    RenderObjectForPick(g_PickIndex);
    hit = ReadPickHit();
    SetRenderTexture(nullptr);
    EnableState(AlphaBlend);
    SetDeviceRenderState(D3DRS_ALPHAREF, 0);
    benchmark::DoNotOptimize(hit);
  }
  if (!hit) state.SkipWithError("the rendered pick missed the object");
}

void BM_PickCpu(benchmark::State& state) {
  bool hit = false;
  for (auto _ : state) {
    hit = PickHitsCpu(g_PickIndex, g_PickPoint, 8);
    benchmark::DoNotOptimize(hit);
  }
  if (!hit) state.SkipWithError("the processor pick missed the object");
}

// The longer case: the top-left corner of the same picture, where its
// transparent margin makes the test look at most of the 64 samples.
void BM_PickCpuCorner(benchmark::State& state) {
  const CVec3& corner = g_Level.objects[g_PickIndex]->vertices[World][0];
  CVec2 point(corner.x + 3, corner.y - 3);
  for (auto _ : state) benchmark::DoNotOptimize(PickHitsCpu(g_PickIndex, point, 8));
}

void Register(const char* name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUpScene()) {
    fprintf(stderr, "scene_bench: no window, device or demo data\n");
    return 1;
  }
  Register("FloorClearAndPresent", BM_FloorClearAndPresent);
  Register("GameplayFrame", BM_GameplayFrame);
  Register("RebuildSceneCache", BM_RebuildSceneCache);
  Register("RedrawSceneTile", BM_RedrawSceneTile);
  Register("PickRendered", BM_PickRendered);
  Register("PickCpu", BM_PickCpu);
  Register("PickCpuCorner", BM_PickCpuCorner);
  Register("FullGameplayFrame", BM_FullGameplayFrame);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_CurrentScreen = &g_IdleScreen;
  ResetMenu();
  FreeTexts();
  g_Level.Clear();
  g_TextureHost.ReleaseAll();
  ShutdownApp();
  return 0;
}
