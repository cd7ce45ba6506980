// The Color and Layers windows opened from Configure over the real view and
// its panels: a click in the view fills both, a recolouring then Ctrl+Z
// brings the sliders back with the object, and a reorder keeps the selection.
#include <gtest/gtest.h>

#include "editor/color_window.h"
#include "editor/layers_window.h"
#include "editor/panels/panels.h"
#include "tests/editor/view_fixture.h"

namespace {

class WindowsFlow : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    g_ColorDialog = ColorDialog();
    g_LayersDialog = LayersDialog();
    OpenToolPanels();
    CreateConfigureDialog();
    g_ConfigureDialog.OnCommand(1064);  // color dlg
    g_ConfigureDialog.OnCommand(1065);  // layer dlg
    Frame();
  }
  void TearDown() override {
    CloseToolPanels();
    g_ColorDialog = ColorDialog();
    g_LayersDialog = LayersDialog();
    EditorViewTest::TearDown();
  }
};

TEST_F(WindowsFlow, RecolourThenUndoAndReorderKeepTheWindowsWithTheLevel) {
  ASSERT_TRUE(IsColorDialogOpen() && IsLayersDialogOpen());
  Add("apple", CVec2(100, -100));
  CLevelObject* ball = Add("ball", CVec2(200, -150));
  ball->color = CColor32(200, 100, 50, 255);
  RefreshLayerList();
  Click(200, -150);
  ASSERT_EQ(g_Level.GetSelectedIndex(), 1);
  EXPECT_EQ(g_ColorDialog.position1043, 200);
  EXPECT_EQ(g_LayersDialog.selection1047, 1);
  Drag(CVec2(200, -150), CVec2(230, -150));  // one undo step
  g_ColorDialog.OnHScroll(kRedTrackBar, 0);
  g_ColorDialog.OnHScroll(kAlphaTrackBar, 128);
  Frame();
  EXPECT_EQ(ball->color.argb, CColor32(0, 100, 50, 128).argb);
  EXPECT_EQ(g_LevelModified, 1);
  CtrlKey('Z');
  EXPECT_NEAR(ball->position.x, 200, 0.5f);
  EXPECT_EQ(ball->color.argb, CColor32(200, 100, 50, 255).argb);
  EXPECT_EQ(g_ColorDialog.position1043, 200);
  EXPECT_EQ(g_ColorDialog.position1046, 255);
  g_LayersDialog.OnCommand(kLayerUpButton);
  Frame();
  EXPECT_EQ(g_Level.objects[0], ball);
  EXPECT_EQ(g_LayersDialog.selection1047, 0);
  Click(200, -150);  // the ball, now at the back, is still found under the cursor
  EXPECT_EQ(g_Level.GetSelectedIndex(), 0);
  g_ToolWindowFlags[kColorWindow] = 0;
  SyncToolWindows();
  Frame();
  EXPECT_FALSE(IsColorDialogOpen());
  EXPECT_FALSE(g_ConfigureDialog.checked1064);
}

}  // namespace
