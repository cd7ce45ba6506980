// The "Editor" window's model without a display: its controls filled from
// the catalogue and the level, the palette rows and clicks, the mode
// commands and the Undo and Redo pictures across edits.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/hand_made_levels.h"

namespace {

// Needs no window or device: commands go straight to the dialog's methods and their results are
// read at once from its fields and the editor's globals, with no frame in between.
class ToolsWindowTest : public ::testing::Test {
 protected:
  SmallCatalogue m_catalogue;

  // The catalogue comes first because the dialog fills its tree and palette from it when it is
  // created.
  void SetUp() override {
    m_catalogue.Fill();
    g_Level.Clear();
    ResetEditorState();
    CreateToolsDialog();
  }
  void TearDown() override {
    ResetEditorState();
    SmallCatalogue::Empty();
  }

  // An object of the catalogue in the level.
  static CLevelObject* Add(const char* name, CVec2 position) { return PlaceHandMadeObject(name, position); }
};

TEST_F(ToolsWindowTest, TheTreeHoldsEveryGroupUnderItsParent) {
  // Asserted, so a shorter tree stops the test before the loop reads entries that are not there.
  ASSERT_EQ(g_ToolsDialog.treeCount, 4);
  // -1 marks a top-level group. Groups 1 and 3 sit under 0 and 2, and the tree keeps the
  // catalogue's numbering.
  const int parents[] = {-1, 0, -1, 2};
  const bool children[] = {true, false, true, false};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(g_ToolsDialog.tree[i].group, i);
    EXPECT_EQ(g_ToolsDialog.tree[i].parentItem, parents[i]) << i;
    EXPECT_EQ(g_ToolsDialog.tree[i].hasChildren, children[i]) << i;
  }
}

// Two groups named "fruit" each show their own objects.
TEST_F(ToolsWindowTest, ChoosingAGroupShowsItsObjectsInCatalogueOrder) {
  g_ToolsDialog.OnTreeSelect(1);
  EXPECT_EQ(PaletteObjectCount(), 2);
  EXPECT_EQ(PaletteObject(0), FindGameObject("apple"));
  EXPECT_EQ(PaletteObject(1), FindGameObject("pear"));
  // An index equal to the count is already past the end and gives -1.
  EXPECT_EQ(PaletteObject(2), -1);
  g_ToolsDialog.OnTreeSelect(3);
  EXPECT_EQ(PaletteObjectCount(), 1);
  EXPECT_EQ(PaletteObject(0), FindGameObject("kite"));
  // A parent shows its own objects and not those of its children, so group 0 has an empty palette.
  g_ToolsDialog.OnTreeSelect(0);
  EXPECT_EQ(PaletteObjectCount(), 0);
  // There is no group 9; the choice is ignored and group 0 stays current.
  g_ToolsDialog.OnTreeSelect(9);
  EXPECT_EQ(g_PaletteGroup, 0);
}

TEST_F(ToolsWindowTest, PaletteClicksHitTheThumbnailAndTheTextBeside) {
  g_ToolsDialog.OnTreeSelect(1);
  struct Case {
    int x, y;
    const char* picked;  // null: nothing
  };
  // The hit area runs from x 10 to 70 with both edges included. The apple's row covers y 195 to
  // 225 and the pear's starts 35 lower, at 230; the gap between them, 226 to 229, hits nothing.
  const Case cases[] = {
      {10, 195, "apple"}, {70, 225, "apple"}, {9, 200, nullptr},  {71, 200, nullptr}, {40, 226, nullptr},
      {40, 229, nullptr}, {40, 230, "pear"},  {40, 260, "pear"},  {40, 265, nullptr}, {40, 194, nullptr},
  };
  for (const Case& c : cases) {
    // Scale is neither outcome, so both a hit and a miss must change the mode.
    g_EditorMode = Scale;
    g_ToolsDialog.OnPaletteClick(c.x, c.y);
    if (c.picked) {
      EXPECT_EQ(g_PaletteItem, FindGameObject(c.picked)) << c.x << "," << c.y;
      EXPECT_EQ(g_EditorMode, Place);
      ASSERT_NE(g_PlaceCandidate, nullptr);
      EXPECT_EQ(g_PlaceCandidate->catalogueIndex, g_PaletteItem);
    } else {
      // A miss also drops the earlier choice and goes back to Select, with its button pressed.
      EXPECT_EQ(g_PaletteItem, -1) << c.x << "," << c.y;
      EXPECT_EQ(g_EditorMode, Select);
      EXPECT_TRUE(g_ToolsDialog.pressed1001);
    }
  }
}

TEST_F(ToolsWindowTest, DigitPicksOnlyObjectsTheGroupHas) {
  g_ToolsDialog.OnTreeSelect(1);
  // The index counts from zero, unlike the digit keys, so 2 asks for a third object in a group of
  // two.
  PickPaletteObject(2);
  EXPECT_EQ(g_PaletteItem, -1);
  EXPECT_EQ(g_EditorMode, Select);
  PickPaletteObject(1);
  EXPECT_EQ(g_PaletteItem, FindGameObject("pear"));
  EXPECT_EQ(g_EditorMode, Place);
  // Placing has no button of its own, so all four mode buttons are up.
  EXPECT_FALSE(g_ToolsDialog.pressed1001 || g_ToolsDialog.pressed1013 || g_ToolsDialog.pressed1014 ||
               g_ToolsDialog.pressed1015);
  g_ToolsDialog.OnTreeSelect(0);
  PickPaletteObject(0);
  // The empty group has nothing to pick, and the failed pick leaves the pear chosen before it in
  // place.
  EXPECT_EQ(g_PaletteItem, FindGameObject("pear"));
}

TEST_F(ToolsWindowTest, ModeButtonsPressOneAndLeavingPlacingDropsThePaletteChoice) {
  struct Case {
    int control, mode, grip;
  };
  const Case cases[] = {{kMoveModeButton, Move, 0}, {kRotateModeButton, Rotate, 0}, {kScaleModeButton, Scale, 0},
                        {kSelectModeButton, Select, -1}};
  g_ToolsDialog.OnTreeSelect(1);
  for (const Case& c : cases) {
    // An object is picked anew for every button, so the -1 below shows that the command dropped
    // it.
    PickPaletteObject(0);
    g_ToolsDialog.OnCommand(c.control);
    EXPECT_EQ(g_EditorMode, c.mode);
    // The three dragging modes hold the whole object, grip 0, from the start; Select holds nothing
    // until a handle is pressed.
    EXPECT_EQ(g_EditorGrip, c.grip);
    EXPECT_EQ(g_PaletteItem, -1);
    const bool pressed[] = {g_ToolsDialog.pressed1001, g_ToolsDialog.pressed1013, g_ToolsDialog.pressed1014,
                            g_ToolsDialog.pressed1015};
    // The array is in the order of the mode values, so exactly the entry at the new mode's index
    // may be true.
    for (int m = 0; m < 4; m++) EXPECT_EQ(pressed[m], m == c.mode) << c.control;
  }
  g_EditorScale = 3;
  g_ToolsDialog.OnCommand(kZoomOneButton);
  EXPECT_EQ(g_EditorScale, 1);
}

TEST_F(ToolsWindowTest, UndoAndRedoPicturesFollowTheLevelAcrossEdits) {
  EXPECT_EQ(g_ToolsDialog.bitmap1033, kUndoEmptyBitmap);
  EXPECT_EQ(g_ToolsDialog.bitmap1034, kRedoEmptyBitmap);
  // Added and selected by hand, which records no undo step: the mirroring is the first one.
  Add("apple", CVec2(0, 0))->selected = 1;
  g_ToolsDialog.OnCommand(kMirrorButton);
  EXPECT_EQ(g_ToolsDialog.bitmap1033, kUndoBitmap);
  EXPECT_EQ(g_ToolsDialog.bitmap1034, kRedoEmptyBitmap);
  g_ToolsDialog.OnCommand(kUndoButton);
  EXPECT_EQ(g_ToolsDialog.bitmap1033, kUndoEmptyBitmap);
  EXPECT_EQ(g_ToolsDialog.bitmap1034, kRedoBitmap);
  EXPECT_EQ(g_Level.objects[0]->invertobj, 0);
  g_ToolsDialog.OnCommand(kRedoButton);
  EXPECT_EQ(g_ToolsDialog.bitmap1033, kUndoBitmap);
  EXPECT_EQ(g_ToolsDialog.bitmap1034, kRedoEmptyBitmap);
  EXPECT_EQ(g_Level.objects[0]->invertobj, 1);
  // The object is still selected after the undo and redo, so Delete has something to remove.
  g_ToolsDialog.OnCommand(kDeleteButton);
  EXPECT_EQ(g_Level.objectCount, 0);
  g_ToolsDialog.OnCommand(kUndoButton);
  EXPECT_EQ(g_Level.objectCount, 1);
  // Mirroring and deleting made two steps; this second undo takes back the mirroring and empties
  // the undo side again.
  g_ToolsDialog.OnCommand(kUndoButton);
  EXPECT_EQ(g_ToolsDialog.bitmap1033, kUndoEmptyBitmap);
}

TEST_F(ToolsWindowTest, MirrorAndDeleteWithNothingSelectedChangeNothing) {
  Add("apple", CVec2(0, 0));
  g_ToolsDialog.OnCommand(kMirrorButton);
  g_ToolsDialog.OnCommand(kDeleteButton);
  EXPECT_EQ(g_Level.objectCount, 1);
  // A command without a selection must not record an empty undo step or mark the level as
  // modified, or leaving it would ask about saving.
  EXPECT_FALSE(g_Level.CanUndo());
  EXPECT_EQ(g_LevelModified, 0);
}

// The background choice loads the picture: on the device, with the demo's backgrounds.
using ToolsWindowOnDevice = EditorViewTest;

TEST_F(ToolsWindowOnDevice, TheBackgroundChoiceChangesTheLevelAndCountsAsAnEdit) {
  snprintf(g_Level.levelbackname, sizeof g_Level.levelbackname, "garden.jpg");
  SelectCurrentBackground();
  EXPECT_EQ(g_ToolsDialog.selection1035, 2);  // the last of the equal names
  // Choosing by row copies that background's name into the level and marks it as modified.
  g_ToolsDialog.OnBackgroundSelect(1);
  EXPECT_STREQ(g_Level.levelbackname, "attic.jpg");
  EXPECT_EQ(g_LevelModified, 1);
  g_ToolsDialog.OnBackgroundSelect(3);
  EXPECT_STREQ(g_Level.levelbackname, "attic.jpg");
}

TEST_F(ToolsWindowTest, ToolTipsNameTheirControls) {
  EXPECT_STREQ(g_ToolsDialog.toolTips.Find(kUndoButton), "Undo (Ctrl+Z)");
  EXPECT_STREQ(g_ToolsDialog.toolTips.Find(kMoveModeButton), "Move mode (Ctrl+left mouse button)");
  // A control without a tip gives a null pointer rather than an empty text.
  EXPECT_EQ(g_ToolsDialog.toolTips.Find(kGroupTree), nullptr);
}

}  // namespace
