// The Level Params target list over the real view: every edit of the
// level's objects, from the view's keys and clicks, the Editor window's
// buttons, the Layers window's moves and the New level request, refills the
// list, and each row then selects the object it names.
#include <functional>
#include <string>
#include <vector>

#include "editor/layers_window.h"
#include "editor/level_params_window.h"
#include "game/level/game_mode.h"
#include "platform/win32/keys.h"
#include "tests/editor/view_fixture.h"
#include "tests/editor3/level_params_fixture.h"

namespace {

class TargetListFlow : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    ResetLevelParams();
    g_LayersDialog = LayersDialog();
    g_Level.gamemode = FindGroup;
    snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "fruit");
    // "fruit" holds apple, pear and kite; the ball is no target.
    Add("apple", CVec2(-200, 100));
    Add("ball", CVec2(-100, 100));
    Add("pear", CVec2(0, 100));
    Add("kite", CVec2(100, 100));
    g_ToolWindowFlags[kLevelParamsWindow] = g_ToolWindowFlags[kLayersWindow] = 1;
    SyncToolWindows();
  }
  void TearDown() override {
    DestroyLevelParamsDialog();
    g_LayersDialog = LayersDialog();
    ResetLevelParams();
    EditorViewTest::TearDown();
  }

  static void SelectNamed(const char* name) {
    g_Level.DeselectAll();
    int index = g_Level.FindObjectByName(name);
    ASSERT_GE(index, 0) << name;
    g_Level.objects[index]->selected = 1;
  }
  static void PressEditorButton(int control) {
    g_ToolsDialog.OnCommand(control);
    Frame();
  }

  // The list shows the names, and a click on each row selects an object of that name.
  static void ExpectRowsSelectTheirObjects(const std::vector<std::string>& names) {
    LevelParamsDialog& dialog = g_LevelParamsDialog;
    ASSERT_EQ(dialog.rowCount1047, (int)names.size());
    for (int row = 0; row < dialog.rowCount1047; row++) {
      SCOPED_TRACE(names[row]);
      EXPECT_EQ(dialog.rows1047[row], names[row]);
      dialog.OnTargetListSelect(row);
      int selected = g_Level.GetSelectedIndex();
      ASSERT_GE(selected, 0);
      EXPECT_EQ(g_Level.objects[selected]->name, names[row]);
    }
  }
};

TEST_F(TargetListFlow, EachEditOfTheObjectsRefillsTheListAndARowSelectsItsObject) {
  struct Step {
    const char* name;
    std::function<void()> edit;
    std::vector<std::string> rows;
  } steps[] = {
      {"Delete in the view", [] { SelectNamed("apple"), Key(VK_DELETE), Frame(); }, {"pear", "kite"}},
      {"Ctrl+Z", [] { CtrlKey('Z'); }, {"pear", "kite", "apple"}},
      {"Ctrl+Y", [] { CtrlKey('Y'); }, {"pear", "kite"}},
      {"the Undo button", [] { PressEditorButton(kUndoButton); }, {"pear", "kite", "apple"}},
      {"the Redo button", [] { PressEditorButton(kRedoButton); }, {"pear", "kite"}},
      {"the Delete button", [] { SelectNamed("pear"), PressEditorButton(kDeleteButton); }, {"kite"}},
      {"a placing click",
       [] {
         g_PaletteGroup = 1;  // the first "fruit": apple, pear
         PickPaletteObject(1);
         Click(-150, -100);
       },
       {"kite", "pear"}},
      {"a Layers move",
       [] {
         SelectNamed("kite");
         RefreshLayerList();
         g_LayersDialog.OnCommand(kLayerDownButton);
       },
       {"pear", "kite"}},
      {"New level", [] { g_ClearLevelRequest = 1, Frame(); }, {}},
  };
  ExpectRowsSelectTheirObjects({"apple", "pear", "kite"});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit();
    ExpectRowsSelectTheirObjects(step.rows);
  }
}

// The row chosen before an edit stays with its object, or is dropped with it.
TEST_F(TargetListFlow, TheChosenRowFollowsItsObject) {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  dialog.OnTargetListSelect(1);  // pear
  SelectNamed("apple");
  Key(VK_DELETE);
  Frame();
  ASSERT_EQ(dialog.selection1047, 0);
  EXPECT_STREQ(dialog.rows1047[0], "pear");
  dialog.OnTargetListSelect(0);
  Key(VK_DELETE);
  Frame();
  EXPECT_EQ(dialog.selection1047, -1);
  EXPECT_EQ(g_Level.FindObjectByName("kite"), 1);  // kept: the pear went
}

}  // namespace
