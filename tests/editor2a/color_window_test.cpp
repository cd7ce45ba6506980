// The Color window's sliders and the selected object's colour.
#include "tests/editor2a/windows_fixture.h"

namespace {

using ColorWindow = WindowsTest;

// One bar and the colour it should leave. The value has alpha in the top byte, then red, green and
// blue.
struct ChannelCase {
  int control;
  uint32_t argb;  // white with the channel set to 0x40
};

TEST_F(ColorWindow, EachBarSetsItsOwnChannelOfTheSelectedObjectOnly) {
  const ChannelCase cases[] = {
      {kRedTrackBar, 0xFF40FFFFu},
      {kGreenTrackBar, 0xFFFF40FFu},
      {kBlueTrackBar, 0xFFFFFF40u},
      {kAlphaTrackBar, 0x40FFFFFFu},
  };
  Fill(2);
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.control);
    // A default colour is opaque white, so each case starts with all channels at 0xFF and shows a
    // change to any other one.
    for (int i = 0; i < 2; i++) g_Level.objects[i]->color = CColor32();
    g_LevelModified = 0;
    SelectOnly(1);
    CreateColorDialog();
    g_ColorDialog.OnHScroll(c.control, 0x40);
    EXPECT_EQ(*ColorTrackBar(&g_ColorDialog, c.control), 0x40);
    EXPECT_EQ(g_Level.objects[1]->color.argb, c.argb);
    EXPECT_EQ(g_Level.objects[0]->color.argb, 0xFFFFFFFFu);
    EXPECT_EQ(g_LevelModified, 1);  // a recolouring is an edit to ask about
    // Recolouring marks the level as modified but records no undo step.
    EXPECT_FALSE(g_Level.CanUndo());
  }
}

TEST_F(ColorWindow, WithNothingSelectedTheBarMovesButTheLevelStaysAsItWas) {
  Fill(1);
  CreateColorDialog();
  // Positions are kept within 0 to 255: 300 becomes 255, and -5 below becomes 0.
  g_ColorDialog.OnHScroll(kGreenTrackBar, 300);  // beyond the range
  EXPECT_EQ(g_ColorDialog.position1044, 255);
  g_ColorDialog.OnHScroll(kGreenTrackBar, -5);
  EXPECT_EQ(g_ColorDialog.position1044, 0);
  EXPECT_EQ(g_Level.objects[0]->color.argb, 0xFFFFFFFFu);
  EXPECT_EQ(g_LevelModified, 0);
}

TEST_F(ColorWindow, BarsShowTheSelectedColourAndWhiteWithoutSelection) {
  Fill(2);
  // The arguments are red, green, blue and alpha, and four different values would reveal swapped
  // bars.
  g_Level.objects[0]->color = CColor32(10, 20, 30, 40);
  SelectOnly(0);
  g_ToolWindowFlags[kColorWindow] = 1;
  SyncToolWindows();  // opened by its flag, filled from the selection
  ASSERT_TRUE(IsColorDialogOpen());
  EXPECT_EQ(g_ColorDialog.position1043, 10);
  EXPECT_EQ(g_ColorDialog.position1044, 20);
  EXPECT_EQ(g_ColorDialog.position1045, 30);
  EXPECT_EQ(g_ColorDialog.position1046, 40);
  g_Level.DeselectAll();
  // The bars are filled again explicitly after the selection is dropped.
  LoadColorTrackbars();
  for (int bar : {kRedTrackBar, kGreenTrackBar, kBlueTrackBar, kAlphaTrackBar})
    EXPECT_EQ(*ColorTrackBar(&g_ColorDialog, bar), 255);
  g_ColorDialog.OnClose();
  EXPECT_FALSE(IsColorDialogOpen());
  // Closing clears the flag too, since a set flag makes SyncToolWindows open the window.
  EXPECT_EQ(g_ToolWindowFlags[kColorWindow], 0);
}

}  // namespace
