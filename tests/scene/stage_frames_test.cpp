// Every demo level of the first stage loaded, its cache built and one frame
// rendered. With GLIMMER_SCENE_FRAMES naming a folder the frames are written
// there as pictures to be looked at (slow under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/app/folders.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/comics/comics_drawing.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/scene.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "tests/scene/scene_fixture.h"

namespace {

// The list modes' slots as the level start fills them.
void FillTargetList() {
  g_TargetCount = std::min(g_Level.numselect, kMaxSelect);
  g_TargetFirst = 0;
  g_TargetLast = std::min(g_Level.gamemode == PictureList ? 2 : 4, g_TargetCount - 1);
  for (int i = 0; i < g_TargetCount; i++) {
    g_TargetList[i].objectIndex = std::max(g_Level.FindObjectByName(g_Level.select[i]), 0);
    std::copy(std::begin(g_Level.caption[i]), std::end(g_Level.caption[i]), g_TargetList[i].caption);
  }
}

class StageFramesTest : public SceneTest {};

TEST_F(StageFramesTest, EveryFirstStageLevelShowsItsScene) {
  ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
  LoadObjectTree();
  LoadGameObjects();
  ASSERT_GT(g_GameObjectCount, 0);
  const char* folder = getenv("GLIMMER_SCENE_FRAMES");
  if (folder) CreateDirectoryA(folder, nullptr);
  // The eight levels, then the first again as a dark level.
  for (int number = 1; number <= 9; number++) {
    char name[32];
    snprintf(name, sizeof name, "level_%.2i.lev", number == 9 ? 1 : number);
    SCOPED_TRACE(name);
    ASSERT_TRUE(SetCurrentDirectoryA((std::string(GLIMMER_TEST_DATA) + "/levels/stage01").c_str()));
    ASSERT_TRUE(g_Level.Load(name));
    SetLevelBackground(g_Level.levelbackname);
    g_Level.dark = g_Level.dark || number == 9;
    if (g_Level.gamemode == Differences) g_Level.ChooseDifferences();
    FillTargetList();
    g_ListSlideTimer = 1000;
    g_MouseScenePos = CVec2(-150, 40);
    RebuildSceneCache();
    ClearTarget(0xFF000000);
    RenderGameplayFrame();
    std::vector<uint32_t> frame(800 * 600);
    ReadBackBuffer(frame.data());
    std::set<uint32_t> colours;
    for (uint32_t pixel : frame) colours.insert(pixel & 0xF0F0F0);
    EXPECT_GT(colours.size(), 60u);
    if (!folder) continue;
    char path[512];
    snprintf(path, sizeof path, number == 9 ? "%s/level_01_dark.png" : "%s/level_%.2i.png", folder, number);
    EXPECT_TRUE(SaveBackBufferPng(g_Device, path));
  }
  g_ListSlideTimer = -1;
  g_TargetCount = 0;
  g_TargetLast = -1;
  g_MouseScenePos = CVec2(0, 0);
}

}  // namespace
