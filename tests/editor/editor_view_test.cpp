// The editing view through the window-message path: selecting, the drags of
// every mode with and without the modifiers, placing from the palette,
// deleting, undo and redo, and the key table.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/level_files.h"
#include "platform/win32/keys.h"
#include "tests/editor/view_fixture.h"

namespace {

using EditorView = EditorViewTest;

// Each axis is compared on its own with a strict tolerance of 0.01, so small float errors from
// dragging or turning pass while a one-pixel slip fails.
bool Near(CVec2 a, CVec2 b) { return fabsf(a.x - b.x) < 0.01f && fabsf(a.y - b.y) < 0.01f; }

TEST_F(EditorView, AClickSelectsTheTopmostObjectAndEmptySpaceSelectsNothing) {
  Add("apple", CVec2(100, 50));
  Add("ball", CVec2(110, 50));
  Click(105, 50);
  // The click at 105 lies between the two centres, where the pictures overlap; the object added
  // later, index 1, wins.
  EXPECT_EQ(g_Level.GetSelectedIndex(), 1);
  EXPECT_EQ(g_EditorGrip, -1);
  Click(-300, -200);
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
}

// The centre handle drags the whole object, a corner handle its corner; the
// drag is one undo step.
TEST_F(EditorView, HandlesDragTheObjectOrOneCornerAsOneUndoStep) {
  CLevelObject* apple = Add("apple", CVec2(100, 50));
  CVec2 corner = apple->corners[2];
  Click(100, 50);
  // The press lands 4 units off the centre in x and y. The object moves by the drag, (30, -10),
  // from (100, 50) to (130, 40), and does not jump to put its centre under the pointer.
  Drag(CVec2(104, 54), CVec2(134, 44));
  EXPECT_TRUE(Near(apple->position, CVec2(130, 40)));
  EXPECT_EQ(g_EditorGrip, -1);
  EXPECT_EQ(g_LevelModified, 1);
  // Corners are stored as offsets from the position, so the sum gives the scene point where the
  // handle can be gripped.
  CVec2 handle = apple->position + apple->corners[2];
  Drag(handle, handle + CVec2(10, -5));
  EXPECT_TRUE(Near(apple->corners[2], corner + CVec2(10, -5)));
  // The first undo takes back just the corner and the second the move; one redo then brings back
  // the move without the corner.
  CtrlKey('Z');
  EXPECT_TRUE(Near(apple->corners[2], corner));
  CtrlKey('Z');
  EXPECT_TRUE(Near(apple->position, CVec2(100, 50)));
  CtrlKey('Y');
  EXPECT_TRUE(Near(apple->position, CVec2(130, 40)));
}

TEST_F(EditorView, CtrlInSelectModeMovesByTwiceThePointer) {
  CLevelObject* apple = Add("apple", CVec2(0, 0));
  Click(0, 0);
  Hold(SDL_SCANCODE_LCTRL, true);
  // The drag starts well away from the apple, which keeps its selection and moves by 20 for the
  // pointer's 10.
  Drag(CVec2(200, 100), CVec2(210, 100));
  Hold(SDL_SCANCODE_LCTRL, false);
  EXPECT_TRUE(Near(apple->position, CVec2(20, 0)));
  EXPECT_TRUE(g_Level.CanUndo());
}

TEST_F(EditorView, ModeKeysDragMoveTurnAndScaleWithAndWithoutShift) {
  CLevelObject* apple = Add("apple", CVec2(0, 0));
  Click(0, 0);
  Key('M');
  EXPECT_EQ(g_EditorMode, Move);
  // In Move mode the pointer need not be on the object: the selected apple takes the drag (10, 5)
  // as its own shift.
  Drag(CVec2(-200, 0), CVec2(-190, 5));
  EXPECT_TRUE(Near(apple->position, CVec2(10, 5)));

  // Read after the move but also compared once the move is undone, which works because moving
  // leaves the corner offsets alone.
  CVec2 before = apple->corners[0];
  Key('R');
  EXPECT_EQ(g_EditorMode, Rotate);
  Drag(CVec2(-200, 0), CVec2(-200, 30));
  CVec2 turned = before;
  turned.Rotate(30);  // a tenth of the drag, turned ten degrees per unit
  EXPECT_TRUE(Near(apple->corners[0], turned));

  Key('S');
  EXPECT_EQ(g_EditorMode, Scale);
  CVec2 start = apple->corners[1];
  // Without Shift, 10 units sideways widen x by 1.2, and y keeps its size.
  Drag(CVec2(-200, 0), CVec2(-190, 0));
  EXPECT_NEAR(apple->corners[1].x, start.x * 1.2f, 0.01f);
  EXPECT_NEAR(apple->corners[1].y, start.y, 0.01f);
  Hold(SDL_SCANCODE_LSHIFT, true);
  start = apple->corners[1];
  // With Shift held, the same sideways drag scales both axes by 1.2.
  Drag(CVec2(-200, 0), CVec2(-190, 0));
  Hold(SDL_SCANCODE_LSHIFT, false);
  EXPECT_NEAR(apple->corners[1].x, start.x * 1.2f, 0.01f);
  EXPECT_NEAR(apple->corners[1].y, start.y * 1.2f, 0.01f);

  // Four drags, four undo steps, back to the start.
  for (int i = 0; i < 5; i++) CtrlKey('Z');
  EXPECT_TRUE(Near(apple->position, CVec2(0, 0)));
  EXPECT_TRUE(Near(apple->corners[0], before));
  // The loop presses undo five times for four steps, so the last press also shows that an empty
  // history leaves the level alone.
  EXPECT_FALSE(g_Level.CanUndo());
}

TEST_F(EditorView, APlacingClickAddsTheObjectThatFollowsThePointerUntilTheRelease) {
  // Digits count within the chosen group. Group 1 holds apple, then pear, so '2' picks the pear.
  g_ToolsDialog.OnTreeSelect(1);
  Key('2');
  EXPECT_EQ(g_EditorMode, Place);
  EXPECT_EQ(g_PaletteItem, FindGameObject("pear"));
  MoveTo(-50, -20);
  // There is no release yet: the press alone adds the pear and returns to Select mode, and the
  // held button lets the next move drag the new object.
  Press();
  ASSERT_EQ(g_Level.objectCount, 1);
  CLevelObject* pear = g_Level.objects[0];
  EXPECT_STREQ(pear->name, "pear");
  EXPECT_TRUE(Near(pear->position, CVec2(-50, -20)));
  EXPECT_EQ(g_EditorMode, Select);
  EXPECT_EQ(g_ObjectPlaced, 1);
  MoveTo(-40, -20);
  Release();
  EXPECT_TRUE(Near(pear->position, CVec2(-40, -20)));
  // g_ObjectPlaced outlasts the release and the return to Select; Esc clears it.
  Key(VK_ESCAPE);
  EXPECT_EQ(g_ObjectPlaced, 0);
  // Undo takes the drag back, then the placing.
  CtrlKey('Z');
  EXPECT_TRUE(Near(g_Level.objects[0]->position, CVec2(-50, -20)));
  CtrlKey('Z');
  EXPECT_EQ(g_Level.objectCount, 0);
  CtrlKey('Y');
  CtrlKey('Y');
  ASSERT_EQ(g_Level.objectCount, 1);
  // The object is looked up in the level again, because undoing the placing had taken it out.
  EXPECT_TRUE(Near(g_Level.objects[0]->position, CVec2(-40, -20)));
}

// A full level, or a palette entry without a picture, places nothing.
TEST_F(EditorView, PlacingIntoAFullLevelOrWithoutAPicturePlacesNothing) {
  // The new entry is the last in the catalogue and the third in group 1. Both its picture record
  // and its image pointer are cleared below.
  m_catalogue.AddObject("ghost", 1, 0, 0);
  m_catalogue.pictures[g_GameObjectCount - 1] = TextureEntry();
  g_GameObjects[g_GameObjectCount - 1].image = nullptr;
  g_ToolsDialog.OnTreeSelect(1);
  Key('3');
  EXPECT_EQ(g_PaletteItem, FindGameObject("ghost"));
  // The entry counts as picked, yet there is no candidate to place, so the click that follows adds
  // nothing.
  EXPECT_EQ(g_PlaceCandidate, nullptr);
  Click(0, 0);
  EXPECT_EQ(g_Level.objectCount, 0);
  // The apple has a picture, so the full level is what refuses the next click.
  Key('1');
  while (g_Level.objectCount < kMaxLevelObjects) Add("apple", CVec2(300, 200));
  Click(0, 0);
  EXPECT_EQ(g_Level.objectCount, kMaxLevelObjects);
}

TEST_F(EditorView, DeleteRemovesTheSelectedObjectAtTheNextFrame) {
  Add("apple", CVec2(0, 0));
  Add("ball", CVec2(200, 0));
  Click(0, 0);
  Key(VK_DELETE);
  // The key message just asks for the deletion; running a frame carries it out.
  Frame();
  ASSERT_EQ(g_Level.objectCount, 1);
  EXPECT_STREQ(g_Level.objects[0]->name, "ball");
  CtrlKey('Z');
  EXPECT_EQ(g_Level.objectCount, 2);
}

TEST_F(EditorView, TheRightButtonAndSpaceWithTheLeftPanTheView) {
  MoveTo(0, 0);
  HoldRightButton(true);
  MoveTo(30, -10);
  HoldRightButton(false);
  EXPECT_TRUE(Near(g_EditorCamera, CVec2(30, -10)));
  // Posted without its key-up, since Key() would let go of Space before the drag. The 10 units
  // dragged add to the 30 already panned.
  Post(WM_KEYDOWN, VK_SPACE);
  Press();
  MoveTo(40, -10);
  Release();
  Post(WM_KEYUP, VK_SPACE);
  EXPECT_TRUE(Near(g_EditorCamera, CVec2(40, -10)));
}

TEST_F(EditorView, KeysSetTheZoomTheCameraAndTheOverlay) {
  struct Case {
    int key;
    float scale;  // the zoom after the key, from 1
    CVec2 camera;
  };
  const Case cases[] = {
      {VK_OEM_PLUS, 0.93f, CVec2(0, 0)}, {VK_OEM_MINUS, 1.07f, CVec2(0, 0)}, {VK_PRIOR, 0.99f, CVec2(0, 0)},
      {VK_NEXT, 1.01f, CVec2(0, 0)},     {VK_LEFT, 1, CVec2(1, 0)},         {VK_RIGHT, 1, CVec2(-1, 0)},
      {VK_UP, 1, CVec2(0, -1)},          {VK_DOWN, 1, CVec2(0, 1)},
  };
  for (const Case& c : cases) {
    // Every case starts from zoom 1 and camera (0, 0), so the steps do not add up from row to row.
    g_EditorScale = 1;
    g_EditorCamera = CVec2(0, 0);
    Key(c.key);
    EXPECT_NEAR(g_EditorScale, c.scale, 0.0001f) << c.key;
    EXPECT_TRUE(Near(g_EditorCamera, c.camera)) << c.key;
  }
  g_EditorScale = 3;
  g_EditorCamera = CVec2(5, 5);
  // Without Ctrl, Z resets the zoom; with Ctrl it is undo. Starting from 3 makes the reset
  // visible.
  Key('Z');
  EXPECT_EQ(g_EditorScale, 1);
  g_EditorScale = 3;
  Key('0');
  EXPECT_EQ(g_EditorScale, 1);
  g_EditorScale = 3;
  Key('C');
  EXPECT_EQ(g_EditorScale, 1);  // 800 / an 800-pixel client
  Key('X');
  EXPECT_TRUE(Near(g_EditorCamera, CVec2(0, 0)));
  // The overlay is on at the start, so the first press turns it off and the second turns it on
  // again.
  Key('B');
  EXPECT_EQ(g_EditorOverlay, 0);
  Key('B');
  EXPECT_EQ(g_EditorOverlay, 1);
}

TEST_F(EditorView, TheWheelAndItsKeysKeepTheZoomWithinItsRange) {
  g_EditorScale = 0.12f;
  // One full step from 0.12 would already pass the lower end, so the zoom stops at 0.1 and stays
  // there.
  for (int i = 0; i < 3; i++) Key(VK_OEM_PLUS);
  EXPECT_NEAR(g_EditorScale, 0.1f, 0.0001f);
  // The high word holds the signed wheel distance. The product is cut to 16 bits, which read back
  // as -12000, a hundred notches backwards, and the zoom stops at 5.
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(int16_t)-120 * 100));
  EXPECT_NEAR(g_EditorScale, 5, 0.0001f);
  // One notch forwards takes 0.06 off the zoom, from 5 to 4.94.
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
  EXPECT_NEAR(g_EditorScale, 4.94f, 0.0001f);
}

TEST_F(EditorView, CtrlZWithNothingToUndoChangesNothingAndCtrlSSavesInScaleMode) {
  g_EditorScale = 2;
  // The zoom of 2 would fall to 1 if Ctrl+Z were also taken as a plain Z when there is nothing to
  // undo.
  CtrlKey('Z');
  EXPECT_EQ(g_EditorScale, 2);
  Add("apple", CVec2(10, 20));
  g_LevelModified = 1;
  CtrlKey('S');
  // Ctrl+S acts as the plain S as well, so the save leaves the view in Scale mode.
  EXPECT_EQ(g_EditorMode, Scale);
  EXPECT_EQ(g_LevelModified, 0);
  EXPECT_NE(m_folder.Read("levels/stage01/level_01.lev").find("name=apple"), std::string::npos);
  Frame();
  EXPECT_GT(g_EditorSavedTimer, 0);
}

TEST_F(EditorView, EscAndTheDoubleClickReturnToSelect) {
  g_ToolsDialog.OnTreeSelect(1);
  Key('1');
  EXPECT_EQ(g_EditorMode, Place);
  Key(VK_ESCAPE);
  EXPECT_EQ(g_EditorMode, Select);
  // Leaving Place by Esc also drops the palette choice.
  EXPECT_EQ(g_PaletteItem, -1);
  Key('R');
  Post(WM_LBUTTONDBLCLK);
  EXPECT_EQ(g_EditorMode, Select);
  EXPECT_TRUE(g_ToolsDialog.pressed1001);
}

TEST_F(EditorView, ToolKeysAskTheirBoxesAndTWritesTheCatalogueLists) {
  Key('T');
  EXPECT_NE(m_folder.Read("!gameobjs.txt").find("apple"), std::string::npos);
  EXPECT_NE(m_folder.Read("!tree.txt"), "");
  testing::internal::CaptureStderr();
  Key('P');
  // F5 and F6 have closed features: a box each, and no test run starts.
  Key(VK_F5);
  Key(VK_F1 + 5);  // F6
  std::string boxes = testing::internal::GetCapturedStderr();
  EXPECT_NE(boxes.find("!!!"), std::string::npos);
  const std::string closed = "\u0424\u0438\u0448\u043a\u0430 \u0437\u0430\u043a\u0440\u044b\u0442\u0430";
  size_t first = boxes.find(closed);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(boxes.find(closed, first + 1), std::string::npos);
  EXPECT_EQ(g_ScreenSwitchPending, 0);
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), "");
  // Ctrl+M is Move mode, then the phrase export, whose reading back of the
  // edited level returns to Select; F7 to F11 do nothing.
  CtrlKey('M');
  EXPECT_EQ(g_EditorMode, Select);
  EXPECT_EQ(m_folder.Read("mgstings.txt"), "\xFF\xFE");
  Key('M');
  EXPECT_EQ(g_EditorMode, Move);
  g_EditorScale = 2;
  for (int key : {VK_F1 + 6, VK_F1 + 7, VK_F1 + 8, VK_F1 + 10}) Key(key);
  EXPECT_EQ(g_EditorScale, 2);
  EXPECT_EQ(g_EditorMode, Move);
}

TEST_F(EditorView, LeavingKeepsTheViewForTheReturnAndHidesTheEditorWindow) {
  g_EditorScale = 2;
  g_EditorCamera = CVec2(5, -5);
  g_LevelEditor.OnLeave();
  EXPECT_EQ(g_EditorScale, 1);
  EXPECT_FALSE(g_ToolsDialog.shown);
  EXPECT_EQ(g_EditorViewActive, 0);
  // Changed while the editor is away, so (5, -5) can come back just from what OnLeave kept.
  g_EditorCamera = CVec2(0, 0);
  g_LevelEditor.OnEnter();
  EXPECT_EQ(g_EditorScale, 2);
  EXPECT_TRUE(Near(g_EditorCamera, CVec2(5, -5)));
  EXPECT_TRUE(g_ToolsDialog.shown);
  EXPECT_EQ(g_EditorViewActive, 1);
}

// The zoom dips by c (1 - c), c running from 0 to 1 over 300 ms, and comes
// back to the saved zoom exactly.
TEST_F(EditorView, LevelSavedBouncesTheZoomAndComesBack) {
  g_EditorScale = 1.5f;
  g_LevelSavedRequest = 1;
  // Half of the 300 ms gives c = 0.5 and a dip of 0.25, so 1.5 becomes 1.25. The second update
  // reaches c = 1, where the dip is zero. UpdateView is called directly to use this frame time.
  g_FrameTimeMs = 150;
  g_LevelEditor.UpdateView();
  EXPECT_NEAR(g_EditorScale, 1.25f, 0.0001f);
  g_LevelEditor.UpdateView();
  EXPECT_EQ(g_EditorScale, 1.5f);
  EXPECT_LE(g_EditorSavedTimer, 0);
  g_FrameTimeMs = 0;
}

// F2 again while the bounce runs, after an edit, leaves the bounce alone, and
// a test run started meanwhile ends it: either way the zoom comes back to the
// one before the save.
TEST_F(EditorView, ASecondSaveOrARunDuringLevelSavedLeavesTheZoomToComeBack) {
  CLevelObject* apple = Add("apple", CVec2(0, 0));
  apple->selected = 1;
  g_EditorScale = 1.5f;
  Key(VK_F1 + 1);  // F2
  g_FrameTimeMs = 150;
  g_LevelEditor.UpdateView();
  ASSERT_NEAR(g_EditorScale, 1.25f, 0.0001f);
  g_Level.ToggleMirror();
  Key(VK_F1 + 1);
  g_LevelEditor.UpdateView();
  g_LevelEditor.UpdateView();
  EXPECT_EQ(g_EditorScale, 1.5f);
  EXPECT_EQ(g_LevelModified, 1);  // the mirroring is still to be saved
  Key(VK_F1 + 1);
  g_LevelEditor.UpdateView();
  ASSERT_NEAR(g_EditorScale, 1.25f, 0.0001f);
  g_LevelEditor.OnLeave();
  g_LevelEditor.OnEnter();
  g_LevelEditor.UpdateView();
  EXPECT_EQ(g_EditorScale, 1.5f);
  g_FrameTimeMs = 0;
}

TEST_F(EditorView, F1ShowsAndHidesConfigure) {
  CreateConfigureDialog();
  Key(VK_F1);
  // Creating the dialog leaves it open, so the first F1 hides it.
  EXPECT_FALSE(g_ConfigureDialog.open);
  Key(VK_F1);
  EXPECT_TRUE(g_ConfigureDialog.open);
}

}  // namespace
