// The Level Params window beside the editing view: a deleted object leaves
// the target list at once.
#include <gtest/gtest.h>

#include "editor/level_params_window.h"
#include "game/level/game_mode.h"
#include "platform/win32/keys.h"
#include "tests/editor/view_fixture.h"
#include "tests/editor3/level_params_fixture.h"

namespace {

// Checks that deleting an object in the editing view with the Delete key also takes its row out of
// the open params window and lowers the target count.
class LevelParamsViewTest : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    ResetLevelParams();
  }
  void TearDown() override {
    DestroyLevelParamsDialog();
    ResetLevelParams();
    EditorViewTest::TearDown();
  }
};

TEST_F(LevelParamsViewTest, ADeletedObjectLeavesTheGroupList) {
  Add("apple", CVec2(-100, 0));
  Add("pear", CVec2(100, 0));
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "fruit");
  g_Level.targetnumber = 2;
  CreateLevelParamsDialog();
  ASSERT_EQ(g_LevelParamsDialog.rowCount1047, 2);
  g_LevelParamsDialog.OnTargetListSelect(1);
  ASSERT_EQ(g_Level.GetSelectedIndex(), 1);
  // Picking row 1 selected the pear as object 1, so the key deletes that one. After a frame the
  // count of 2 no longer fits the one object left in the group and is cut to 1.
  Key(VK_DELETE);
  Frame();
  ASSERT_EQ(g_Level.objectCount, 1);
  ASSERT_EQ(g_LevelParamsDialog.rowCount1047, 1);
  EXPECT_STREQ(g_LevelParamsDialog.rows1047[0], "apple");
  EXPECT_EQ(g_Level.targetnumber, 1);
  EXPECT_STREQ(g_LevelParamsDialog.text1007, "1");
}

}  // namespace
