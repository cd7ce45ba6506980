// The Layers window: the rows, the moves over a 20-object level, the group
// filter, and undo after a move.
#include <algorithm>

#include "tests/editor2a/windows_fixture.h"

namespace {

using LayersWindow = WindowsTest;

struct MoveCase {
  int control;
  int row;
  int to;  // where the object ends; `row` when nothing moves
};

TEST_F(LayersWindow, MovesTakeTheObjectToItsRowAndShiftTheOthers) {
  const MoveCase cases[] = {
      {kLayerUpButton, 0, 0},       {kLayerDownButton, 19, 19},  {kLayerUpButton, 7, 6},
      {kLayerDownButton, 7, 8},     {kLayerPgUpButton, 10, 0},   {kLayerPgDownButton, 5, 19},
      {kLayerPgUpButton, 0, 0},     {kLayerPgDownButton, 19, 19},
  };
  Fill(20);
  CreateLayersDialog();
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.control << " on row " << c.row);
    g_LevelModified = 0;
    std::vector<CLevelObject*> expected = Order();
    CLevelObject* moved = expected[c.row];
    expected.erase(expected.begin() + c.row);
    expected.insert(expected.begin() + c.to, moved);
    g_LayersDialog.OnSelect(c.row);
    g_LayersDialog.OnCommand(c.control);
    EXPECT_EQ(Order(), expected);
    EXPECT_EQ(g_Level.GetSelectedIndex(), c.to);
    EXPECT_EQ(g_LayersDialog.selection1047, c.to);
    EXPECT_EQ(g_LevelModified, c.to != c.row ? 1 : 0);
  }
}

TEST_F(LayersWindow, RowsFollowTheLevelAndAChosenRowSelectsItsObject) {
  Fill(3);
  g_EditorMode = Move;
  g_LayersDialog.OnSelect(0);  // no window: nothing listed
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
  CreateLayersDialog();
  ASSERT_EQ(g_LayersDialog.rowCount1047, 3);
  EXPECT_EQ(g_LayersDialog.selection1047, -1);
  EXPECT_FALSE(g_LayersDialog.enabled1048);
  g_Level.objects[2]->color = CColor32(1, 2, 3, 4);
  CreateColorDialog();
  g_LayersDialog.OnSelect(2);
  EXPECT_EQ(g_Level.GetSelectedIndex(), 2);
  EXPECT_EQ(g_EditorMode, Select);
  EXPECT_TRUE(g_LayersDialog.enabled1048 && g_LayersDialog.enabled1051);
  EXPECT_EQ(g_ColorDialog.position1043, 1);  // the sliders follow the list
  // An object taken out behind the list's back: its row selects nothing.
  CLevelObject* gone = g_Level.objects[2];
  g_Level.RemoveObject(gone);
  delete gone;
  g_LayersDialog.OnSelect(2);
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
  RefreshLayerList();
  EXPECT_EQ(g_LayersDialog.rowCount1047, 2);
}

// Groups: food > fruit (apple, pear); toys (ball) > fruit (kite).
TEST_F(LayersWindow, SortListsTheChosenGroupWithItsSubGroupsWithoutMoves) {
  Fill(8);
  CreateToolsDialog();
  CreateLayersDialog();
  g_LayersDialog.OnCommand(kLayerSortBox);
  EXPECT_EQ(g_LayersDialog.rowCount1047, 0);  // no group chosen
  g_ToolsDialog.OnTreeSelect(0);  // food
  ASSERT_EQ(g_LayersDialog.rowCount1047, 4);
  for (int row = 0; row < 4; row++) {
    const char* name = g_Level.objects[g_LayersDialog.rows1047[row]]->name;
    EXPECT_TRUE(strcmp(name, "apple") == 0 || strcmp(name, "pear") == 0) << name;
  }
  g_LayersDialog.OnSelect(1);
  EXPECT_EQ(g_Level.GetSelectedIndex(), 2);  // the second listed: pear at 2
  EXPECT_EQ(g_LayersDialog.selection1047, 1);
  EXPECT_FALSE(g_LayersDialog.enabled1048 || g_LayersDialog.enabled1049 || g_LayersDialog.enabled1050 ||
               g_LayersDialog.enabled1051);
  std::vector<CLevelObject*> before = Order();
  g_LayersDialog.OnCommand(kLayerUpButton);
  EXPECT_EQ(Order(), before);
  g_ToolsDialog.OnTreeSelect(2);  // toys: ball and the kite of its "fruit"
  EXPECT_EQ(g_LayersDialog.rowCount1047, 4);
  g_LayersDialog.OnCommand(kLayerSortBox);
  EXPECT_EQ(g_LayersDialog.rowCount1047, 8);
  EXPECT_EQ(g_LayersDialog.selection1047, 2);
  EXPECT_TRUE(g_LayersDialog.enabled1048);
}

// An added object paged to the back, then the addition undone: the added
// object goes and every other one stays.
TEST_F(LayersWindow, UndoAfterAMoveActsOnTheObjectsItWasRecordedFor) {
  Fill(5);
  CLevelObject* pattern = CreateLevelObject(FindGameObject("ball"));
  CLevelObject* added = g_Level.AddObjectLike(pattern);
  delete pattern;
  ASSERT_NE(added, nullptr);
  std::vector<CLevelObject*> others = Order();
  others.pop_back();
  CreateLayersDialog();
  SelectOnly(5);
  RefreshLayerList();
  g_LayersDialog.OnCommand(kLayerPgUpButton);
  ASSERT_EQ(g_Level.objects[0], added);
  g_Level.Undo();
  EXPECT_EQ(Order(), others);
  g_Level.Redo();
  ASSERT_EQ(g_Level.objectCount, 6);
  EXPECT_EQ(std::count(g_Level.objects, g_Level.objects + 6, added), 1);
}

}  // namespace
