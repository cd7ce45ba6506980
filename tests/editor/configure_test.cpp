// The tool-window flags and the "Configure" window's model without a display.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace {

class ConfigureTest : public ::testing::Test {
 protected:
  // The global object table points into this member's pictures, so TearDown has to empty the table
  // before the fixture is destroyed.
  SmallCatalogue m_catalogue;

  void SetUp() override {
    m_catalogue.Fill();
    ResetEditorState();
  }
  void TearDown() override {
    // The reset deletes a leftover place candidate while the catalogue is still filled; only then
    // are the level and the tables emptied.
    ResetEditorState();
    SmallCatalogue::Empty();
  }
};

TEST_F(ConfigureTest, OpeningConfigureCreatesTheWindowsWhoseFlagsAreSet) {
  CreateConfigureDialog();
  EXPECT_TRUE(IsToolWindowOpen(kConfigureWindow));
  EXPECT_TRUE(IsToolWindowOpen(kEditorWindow));
  EXPECT_FALSE(IsToolWindowOpen(kLayersWindow));
  const ConfigureDialog& c = g_ConfigureDialog;
  // The boxes mirror the flags that ResetEditorState put in place, not a default of the dialog.
  EXPECT_TRUE(c.checked1062 && c.checked1063);
  EXPECT_FALSE(c.checked1064 || c.checked1065 || c.checked1066 || c.checked1067);
}

TEST_F(ConfigureTest, ABoxFlipsItsWindowAndAFreshWindowIsFilledAnew) {
  CreateConfigureDialog();
  g_ToolsDialog.OnTreeSelect(1);
  g_ToolsDialog.treeCount = 0;  // spoiled, to see the fresh fill
  g_ConfigureDialog.OnCommand(1063);
  EXPECT_FALSE(IsToolWindowOpen(kEditorWindow));
  EXPECT_FALSE(g_ConfigureDialog.checked1063);
  EXPECT_EQ(g_ToolWindowFlags[kEditorWindow], 0);
  g_ConfigureDialog.OnCommand(1063);
  EXPECT_TRUE(IsToolWindowOpen(kEditorWindow));
  EXPECT_TRUE(g_ConfigureDialog.checked1063);
  // With the count spoiled to 0 above, 4 can only come from a new fill; it matches the catalogue's
  // four groups. The selection made before closing is there again too.
  EXPECT_EQ(g_ToolsDialog.treeCount, 4);
  EXPECT_EQ(g_ToolsDialog.selection1042, 1);
  g_ConfigureDialog.OnCommand(1065);
  EXPECT_TRUE(g_ConfigureDialog.checked1065);
  EXPECT_EQ(g_ToolWindowFlags[kLayersWindow], 1);
  // An id that belongs to no box must leave the flag set by 1065 alone.
  g_ConfigureDialog.OnCommand(1099);
  EXPECT_EQ(g_ToolWindowFlags[kLayersWindow], 1);
}

TEST_F(ConfigureTest, ClosingAToolWindowUnchecksItsBox) {
  CreateConfigureDialog();
  // Closing the window directly, without going through its box, has to update both the open state
  // and the box.
  g_ToolsDialog.OnClose();
  EXPECT_FALSE(IsToolWindowOpen(kEditorWindow));
  EXPECT_FALSE(g_ConfigureDialog.checked1063);
  EXPECT_TRUE(IsToolWindowOpen(kConfigureWindow));
}

TEST_F(ConfigureTest, F1ShowsAndHidesConfigureAndShowsItAgainAfterItsCloseBox) {
  CreateConfigureDialog();
  ToggleConfigureDialog();
  EXPECT_FALSE(IsToolWindowOpen(kConfigureWindow));
  ToggleConfigureDialog();
  EXPECT_TRUE(IsToolWindowOpen(kConfigureWindow));
  // The close box bypasses the toggle, so the next toggle must go by whether the window is open:
  // it shows Configure instead of hiding it a second time.
  g_ConfigureDialog.OnClose();
  EXPECT_FALSE(IsToolWindowOpen(kConfigureWindow));
  EXPECT_TRUE(IsToolWindowOpen(kEditorWindow));
  ToggleConfigureDialog();
  EXPECT_TRUE(IsToolWindowOpen(kConfigureWindow));
}

}  // namespace
