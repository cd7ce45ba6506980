// The tool-window panels over the view: a press the panels take does not
// reach the view, and the view's keys still work while the panels show.
#include <gtest/gtest.h>

#include "editor/panels/panels.h"
#include "tests/editor/view_fixture.h"

namespace {

class PanelsTest : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    OpenToolPanels();
    CreateConfigureDialog();
    Frame();
  }
  void TearDown() override {
    CloseToolPanels();
    EditorViewTest::TearDown();
  }
};

// The Editor panel covers the left of the view (x -396 to -196).
TEST_F(PanelsTest, APressOnAPanelLeavesTheSceneUnderItAlone) {
  Add("apple", CVec2(-300, 0));
  Add("ball", CVec2(100, 0));
  MoveTo(-300, 0);
  Frame();
  Press();
  Release();
  Frame();
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
  EXPECT_EQ(g_MouseOverToolWindow, 1);
  Frame();  // the panels let go of the mouse a frame after their release
  Click(100, 0);
  EXPECT_EQ(g_Level.GetSelectedIndex(), 1);
  Key('M');
  EXPECT_EQ(g_EditorMode, Move);
  EXPECT_TRUE(g_ToolsDialog.pressed1013);
}

}  // namespace
