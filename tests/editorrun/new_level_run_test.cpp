// A new level made in the real editor from nothing: a level number past the
// stage's last file chosen in the Levels window, a background chosen and
// four objects placed from the palette, one recoloured and moved back a
// place, the target group, count and time set in the Level Params window,
// the level saved and test-run on the game-play screen, where its targets are
// found by clicks at their places; the run ends back in the editor, and the
// saved file read back with the level reader holds the level as it was made.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "platform/win32/messagebox.h"
#include "tests/editor3/level_params_places.h"
#include "tests/editorrun/editor_run.h"

namespace editorrun {
namespace {

using namespace level_params_places;

struct Placed {
  const char* name;
  ClientPoint group;
  int row;
  float x, y;  // scene units
  bool target;
};

// Three toys to find and a flower that is no target.
const Placed kPlaced[] = {
    {"beachball", kToysGroup, 0, 100, 100, true},
    {"kite", kToysGroup, 2, 250, -150, true},
    // At the scene's centre, where no tip balloon's button may take the click.
    {"duck", kToysGroup, 5, 0, 0, true},
    {"flower", kNatureGroup, 1, 300, 150, false},
};

// The catalogue entries of the placed objects, with empty picture records,
// so that the level reader takes them by name.
class NewLevelProgramTest : public EditorRunFixture {
 protected:
  void SetUp() override {
    EditorRunFixture::SetUp();
    g_GameObjectCount = 0;
    for (const Placed& placed : kPlaced) {
      GameObjectInfo& entry = g_GameObjects[g_GameObjectCount++];
      memset(&entry, 0, sizeof entry);
      snprintf(entry.name, sizeof entry.name, "%s", placed.name);
      entry.group = -1;
      entry.image = &m_pictures[g_GameObjectCount - 1];
    }
  }
  void TearDown() override {
    g_Level.Clear();
    g_GameObjectCount = 0;
    EditorRunFixture::TearDown();
  }

  TextureEntry m_pictures[4] = {{}, {}, {}, {}};
};

TEST_F(NewLevelProgramTest, ANewLevelIsMadeSavedTestRunAndReadBackAsMade) {
  // Stage 2 has three level files; its fourth is made here. Its comic part
  // is the stage's closing one, with no task: the test run must play the
  // level all the same and come back to the editor.
  const std::string level = Level(2, 4);
  ASSERT_TRUE(fs::exists(Level(2, 3)));
  ASSERT_FALSE(fs::exists(level));

  Script run;
  run.Shot(Shot("editor"));
  run.Click(kNextStage).Click(kNextLevel).Click(kNextLevel).Click(kNextLevel).Shot(Shot("levels"));
  run.Click(kBackgroundCombo).Click(kKitchenBackground);
  for (const Placed& placed : kPlaced)
    run.Click(placed.group).Click(PaletteRow(placed.row)).Click(ClientOf(placed.x, placed.y));
  run.Shot(Shot("placed"));
  // The flower, placed last, is selected: the Color window takes half its
  // red away, the Layers window moves it one place back, before the duck.
  run.Click(kColorBox).Drag(kRedSliderEnd, kRedSliderHalf).Shot(Shot("color")).Click(kColorBox);
  run.Click(kLayersBox).Click(kLayerUp).Shot(Shot("layers")).Click(kLayersBox);
  run.Click(kMiniGamesBox).Shot(Shot("minigames")).Click(kMiniGamesBox);
  // A new level is a FindGroup level: the toys are its group, all three to
  // be found in two minutes.
  run.Click(kParamsBox).Click({kGroupComboX, kGroupComboY}).Click({kListEntryX, kFirstGroupEntryY + 2 * kEntryStep});
  for (int i = 0; i < 3; i++) run.Click({kCountUpX, kCountY});
  run.Click({kTimeEditX, kTimeEditY}).CtrlKey('A').Type("120").Shot(Shot("level_params")).Click(kParamsBox);

  run.Click(kSaveLevel).Click(kRunLevel).Wait(1500).Shot(Shot("run_task"));
  run.Click(kTargetOk).Wait(3000).Shot(Shot("run_play"));
  for (const Placed& placed : kPlaced)
    if (placed.target) run.Click(ClientOf(placed.x, placed.y));
  // The last find flies to the bar, the level completes; a click opens the results.
  run.Wait(6000).Shot(Shot("run_complete")).Click({300, 420}).Wait(3000).Shot(Shot("run_results"));
  // The results page lets the first Enter of a run, a click's too, go by.
  run.Click(kResultsOk).Click(kResultsOk).Wait(1500).Shot(Shot("editor_back")).Close();
  ASSERT_EQ(Run(run, IDNO), 0) << Errors();
  EXPECT_TRUE(NoSanitizerReport(Errors())) << Errors();

  // The results page's "ok" is the only way back to the editor without F5,
  // and it opens only once the level is complete.
  EXPECT_FALSE(ShowsPressedSelectButton(ReadPicture(Shot("run_play"))));
  EXPECT_TRUE(ShowsPressedSelectButton(ReadPicture(Shot("editor_back"))));

  ASSERT_TRUE(g_Level.Load(level.c_str()));
  EXPECT_STREQ(g_Level.levelbackname, "kitchen.jpg");
  EXPECT_EQ(g_Level.gamemode, FindGroup);
  EXPECT_STREQ(g_Level.targetgroup, "toys");
  EXPECT_EQ(g_Level.targetnumber, 3);
  EXPECT_EQ(g_Level.timeLimitMs, 120000);
  ASSERT_EQ(g_Level.objectCount, 4);
  const int order[] = {0, 1, 3, 2};
  for (int i = 0; i < 4; i++) {
    const CLevelObject* object = g_Level.objects[i];
    const Placed& placed = kPlaced[order[i]];
    EXPECT_STREQ(g_GameObjects[object->catalogueIndex].name, placed.name);
    EXPECT_FLOAT_EQ(object->position.x, placed.x) << placed.name;
    EXPECT_FLOAT_EQ(object->position.y, placed.y) << placed.name;
    bool flower = order[i] == 3;
    EXPECT_NEAR(object->color.Red(), flower ? 128 : 255, flower ? 8 : 0) << placed.name;
    EXPECT_EQ(object->color.Green(), 255) << placed.name;
  }
}

}  // namespace
}  // namespace editorrun
