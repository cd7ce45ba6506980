/*
 * Tests the level's edit history and its choice of targets. Moves, turns and scalings change the
 * selected object at once and become an undo step when RecordChange is called; mirroring,
 * AddObjectLike and DeleteSelected record themselves. Undo passes a step to the redo stack and
 * Redo passes it back, until a new change drops that stack. An object taken out of the list is
 * kept by the step that can bring it back, and is freed with that step or by Clear.
 */
#include "tests/game/level_fixture.h"

namespace {

int g_ButtonRefreshes;
bool g_UndoShown, g_RedoShown;

void RecordButtons() {
  g_ButtonRefreshes++;
  // Equal ends mean an empty ring, while a top of -1 means an empty redo stack.
  g_UndoShown = g_Level.undoHead != g_Level.undoTail;
  g_RedoShown = g_Level.redoTop >= 0 && g_Level.redoGroupTop >= 0;
}

class LevelUndoTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    g_ButtonRefreshes = 0;
    g_UndoRedoButtonsHook = RecordButtons;
  }
  void TearDown() override {
    // Unhooked before the base class clears the level, so clearing cannot call into this file's
    // recorder.
    g_UndoRedoButtonsHook = nullptr;
    LevelTest::TearDown();
  }

  CLevelObject* PlaceSelected(const char* name, CVec2 position) {
    CLevelObject* object = Place(name, position);
    g_Level.DeselectAll();
    object->selected = 1;
    return object;
  }

  // One drag of the selected object by `delta`, recorded when it ends.
  void Drag(CVec2 delta) {
    g_Level.MoveSelected(delta);
    g_Level.RecordChange();
  }
};

TEST_F(LevelUndoTest, StartsEmpty) {
  CLevel level;
  EXPECT_EQ(level.undoHead, level.undoTail);
  EXPECT_EQ(level.redoTop, -1);
  EXPECT_EQ(level.redoGroupTop, -1);
  EXPECT_EQ(level.undo[5].state.color.argb, 0xFFFFFFFFu);
  EXPECT_FALSE(level.CanUndo());
  EXPECT_FALSE(level.CanRedo());
}

// Positions run (0, 0), (10, 0), (15, 5). Undo takes back one recorded drag with both its axes,
// and Redo walks the same positions forward.
TEST_F(LevelUndoTest, UndoOfADragRestoresThePositionBeforeIt) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  Drag(CVec2(10, 0));
  Drag(CVec2(5, 5));
  EXPECT_EQ(object->position.x, 15);
  g_Level.Undo();
  EXPECT_EQ(object->position.x, 10);
  EXPECT_EQ(object->position.y, 0);
  g_Level.Undo();
  EXPECT_EQ(object->position.x, 0);
  EXPECT_TRUE(g_RedoShown);
  g_Level.Redo();
  EXPECT_EQ(object->position.x, 10);
  g_Level.Redo();
  EXPECT_EQ(object->position.x, 15);
  EXPECT_EQ(object->position.y, 5);
  EXPECT_FALSE(g_RedoShown);
}

// Grip 2 moves corner 1, from (32, 16) to (40, 20), and the radius is recomputed to about 44.7.
// Grip 0, the fixture's default, moves the whole object, and -1 moves nothing.
TEST_F(LevelUndoTest, CornerGripMovesOneCornerAndNoGripNothing) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  g_EditorGrip = 2;
  g_Level.MoveSelected(CVec2(8, 4));
  EXPECT_EQ(object->corners[1].x, 40);
  EXPECT_EQ(object->corners[1].y, 20);
  EXPECT_GT(object->radius, 44.0f);
  g_EditorGrip = -1;
  g_Level.MoveSelected(CVec2(8, 4));
  EXPECT_EQ(object->position.x, 0);
  EXPECT_EQ(object->corners[1].x, 40);
}

TEST_F(LevelUndoTest, MirrorTurnAndScaleAreUndone) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  g_Level.ToggleMirror();
  EXPECT_EQ(object->invertobj, 1);
  g_Level.RotateSelected(CVec2(0, 9));  // 90 degrees
  g_Level.RecordChange();
  EXPECT_NEAR(object->corners[0].y, -32, 1e-3f);
  g_Level.ScaleSelected(CVec2(50, 50));
  g_Level.RecordChange();
  EXPECT_NEAR(object->corners[0].y, -64, 1e-3f);
  g_Level.Undo();
  EXPECT_NEAR(object->corners[0].y, -32, 1e-3f);
  g_Level.Undo();
  // Exact, unlike the checks above: undo puts stored corners back instead of turning the object by
  // -90 degrees, which could leave rounding errors.
  EXPECT_EQ(object->corners[0].y, 16);
  EXPECT_EQ(object->invertobj, 1);
  g_Level.Undo();
  EXPECT_EQ(object->invertobj, 0);
  EXPECT_EQ(object->cornerUv[0].x, 0);
}

// A handle drag is not recorded; a mirror after it starts the next drag afresh.
TEST_F(LevelUndoTest, UndoOfADragAfterAMirrorKeepsTheMirror) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  // x becomes 4 without a step. If the mirror did not refresh the remembered starting state,
  // undoing the next drag, 4 to 14, would return to x 0 and lose the mirror.
  g_Level.MoveSelected(CVec2(4, 0));
  g_Level.ToggleMirror();
  Drag(CVec2(10, 0));
  g_Level.Undo();
  EXPECT_EQ(object->position.x, 4);
  EXPECT_EQ(object->invertobj, 1);
}

// A ring whose equal ends mean empty has to keep one slot free, so 255 steps remain. The 45 oldest
// are lost, and undoing the rest leads from 300 back to 45.
TEST_F(LevelUndoTest, ThreeHundredEditsLeave255Undos) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  for (int i = 0; i < 300; i++) Drag(CVec2(1, 0));
  EXPECT_EQ(object->position.x, 300);
  int undone = 0;
  for (int i = 0; i < 256; i++) {
    if (!g_Level.CanUndo()) break;
    g_Level.Undo();
    undone++;
  }
  EXPECT_EQ(undone, 255);
  EXPECT_EQ(object->position.x, 45);
  g_Level.Undo();  // the 256th does nothing
  EXPECT_EQ(object->position.x, 45);
  EXPECT_FALSE(g_UndoShown);
  for (int i = 0; i < 255; i++) g_Level.Redo();
  EXPECT_EQ(object->position.x, 300);
  EXPECT_FALSE(g_Level.CanRedo());
}

// Undoing and editing in turn, far past the redo stack's 256 entries.
TEST_F(LevelUndoTest, RedoStackStaysWithinItsEntries) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  for (int i = 0; i < 300; i++) {
    // Each round nets one unit: two drags forward, one undone. The next round's first drag drops
    // the undone step; if the redo tops did not fall with it, 300 rounds would run past the
    // arrays.
    Drag(CVec2(1, 0));
    Drag(CVec2(1, 0));
    g_Level.Undo();
    ASSERT_LT(g_Level.redoTop, kUndoSize);
    ASSERT_LT(g_Level.redoGroupTop, kUndoSize);
  }
  EXPECT_EQ(object->position.x, 300);
  g_Level.Redo();
  EXPECT_EQ(object->position.x, 301);
}

TEST_F(LevelUndoTest, UndoAndRedoOfAnAddition) {
  CLevelObject* first = PlaceSelected("apple", CVec2(0, 0));
  Place("pear", CVec2(50, 0));
  CLevelObject* added = g_Level.AddObjectLike(first);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(g_Level.objectCount, 3);
  EXPECT_EQ(g_Level.objects[2], added);
  EXPECT_EQ(added->selected, 1);
  EXPECT_EQ(first->selected, 0);
  EXPECT_EQ(g_LevelModified, 1);
  g_Level.Undo();
  EXPECT_EQ(g_Level.objectCount, 2);
  EXPECT_EQ(g_Level.FindObjectByName("apple"), 0);
  g_Level.Redo();
  EXPECT_EQ(g_Level.objectCount, 3);
  // The same object returns, not a fresh copy, so pointers to it in other steps stay valid.
  EXPECT_EQ(g_Level.objects[2], added);
}

TEST_F(LevelUndoTest, UndoOfADeletionAppendsTheObjectAtTheEnd) {
  CLevelObject* deleted = PlaceSelected("apple", CVec2(0, 0));
  CLevelObject* other = Place("pear", CVec2(50, 0));
  g_Level.DeleteSelected();
  EXPECT_EQ(g_Level.objectCount, 1);
  EXPECT_EQ(g_Level.objects[0], other);
  g_Level.Undo();
  ASSERT_EQ(g_Level.objectCount, 2);
  // The old index is not restored: apple was first and comes back after pear.
  EXPECT_EQ(g_Level.objects[0], other);
  EXPECT_EQ(g_Level.objects[1], deleted);
  // Apple now sits at index 1, so Redo has to remove it from there and not from its old index 0.
  g_Level.Redo();
  EXPECT_EQ(g_Level.objectCount, 1);
  g_Level.Undo();
  EXPECT_EQ(g_Level.objectCount, 2);
}

TEST_F(LevelUndoTest, NewChangeAfterUndoEndsRedo) {
  CLevelObject* object = PlaceSelected("apple", CVec2(0, 0));
  Drag(CVec2(10, 0));
  g_Level.Undo();
  EXPECT_TRUE(g_RedoShown);
  Drag(CVec2(0, 10));
  EXPECT_FALSE(g_RedoShown);
  EXPECT_FALSE(g_Level.CanRedo());
  g_Level.Redo();
  EXPECT_EQ(object->position.x, 0);
  EXPECT_EQ(object->position.y, 10);
}

// Run under the leak checker: the deleted object and the undone addition
// are freed, and so are undone additions that a new change made unreachable.
TEST_F(LevelUndoTest, ClearFreesObjectsHeldByUndoAndRedo) {
  CLevelObject* apple = PlaceSelected("apple", CVec2(0, 0));
  g_Level.AddObjectLike(apple);
  g_Level.Undo();
  // AddObjectLike moved the selection to the copy, which Undo took out, so apple is selected again
  // by hand. Deleting it is a new change and frees the undone copy.
  apple->selected = 1;
  g_Level.DeleteSelected();
  CLevelObject* pear = PlaceSelected("pear", CVec2(0, 0));
  g_Level.AddObjectLike(pear);
  g_Level.Undo();
  EXPECT_EQ(g_Level.objectCount, 1);
  // Three owners at this point: the list holds pear, the undo ring the deleted apple, and the redo
  // stack pear's undone copy.
  g_Level.Clear();
  EXPECT_EQ(g_Level.objectCount, 0);
  EXPECT_FALSE(g_Level.CanUndo());
  EXPECT_FALSE(g_Level.CanRedo());
}

// The undone deletion and the undone addition of one object both sit on the
// redo stack; dropping the stack frees the object once.
TEST_F(LevelUndoTest, UndoneAdditionAndDeletionOfOneObjectFreeItOnce) {
  CLevelObject* apple = PlaceSelected("apple", CVec2(0, 0));
  g_Level.AddObjectLike(apple);
  // The copy is the selected object here. The first undo brings it back and the second takes it
  // out as an addition, so two redo steps name one object.
  g_Level.DeleteSelected();
  g_Level.Undo();
  g_Level.Undo();
  EXPECT_EQ(g_Level.objectCount, 1);
  apple->selected = 1;
  Drag(CVec2(1, 0));  // a new change drops the redo stack
  EXPECT_FALSE(g_Level.CanRedo());
  g_Level.AddObjectLike(apple);
  g_Level.DeleteSelected();
  g_Level.Undo();
  g_Level.Undo();
  g_Level.Clear();
}

TEST_F(LevelUndoTest, DroppedDeletionIsFreedWhenTheRingIsFull) {
  PlaceSelected("apple", CVec2(0, 0));
  g_Level.DeleteSelected();
  PlaceSelected("pear", CVec2(0, 0));
  // Enough drags to push the deletion out of the ring. Its step was the last holder of apple, so
  // overwriting it has to free the object.
  for (int i = 0; i < 300; i++) Drag(CVec2(1, 0));
  g_Level.Clear();
}

TEST_F(LevelUndoTest, FullListRefusesAdditions) {
  ObjectDescriptor d;
  for (int i = 0; i < kMaxLevelObjects; i++) ASSERT_NE(g_Level.AddObject("apple", d), nullptr);
  EXPECT_EQ(g_Level.AddObject("apple", d), nullptr);
  EXPECT_EQ(g_Level.AddObjectLike(g_Level.objects[0]), nullptr);
  g_Level.objects[0]->selected = 1;
  g_Level.DeleteSelected();
  // AddObject records no step, so the Undo below still meets the deletion.
  g_Level.AddObject("pear", d);
  g_Level.Undo();  // the list is full again: the deleted object cannot return
  EXPECT_EQ(g_Level.objectCount, kMaxLevelObjects);
}

TEST_F(LevelUndoTest, FindObjectByNameAndRemove) {
  CLevelObject* first = Place("apple", CVec2(0, 0));
  Place("pear", CVec2(0, 0));
  CLevelObject* second = Place("apple", CVec2(0, 0));
  EXPECT_EQ(g_Level.FindObjectByName("apple"), 0);
  EXPECT_EQ(g_Level.FindObjectByName("Apple"), -1);
  g_Level.RemoveObject(first);
  EXPECT_EQ(g_Level.FindObjectByName("apple"), 1);
  EXPECT_EQ(g_Level.objects[1], second);
  CLevelObject stranger;
  g_Level.RemoveObject(&stranger);
  EXPECT_EQ(g_Level.objectCount, 2);
  // RemoveObject only takes the object out of the list; freeing it is left to the caller.
  delete first;
}

TEST_F(LevelUndoTest, SelectionHelpers) {
  Place("apple", CVec2(0, 0));
  CLevelObject* pear = Place("pear", CVec2(0, 0));
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
  // With nothing selected, neither call may leave an undo step behind.
  g_Level.DeleteSelected();
  g_Level.RecordChange();
  EXPECT_FALSE(g_Level.CanUndo());
  pear->selected = 1;
  EXPECT_EQ(g_Level.GetSelectedIndex(), 1);
  g_Level.DeselectAll();
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
}

class ChooseDifferencesTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    g_Level.gamemode = Differences;
  }
  // An object of the given radius at `position`, its corners a square.
  CLevelObject* Candidate(CVec2 position, float radius) {
    CLevelObject* object = Place("apple", position);
    // Half the side of a square whose corners lie at the radius from the centre: 20 gives 14.14.
    float h = radius / 1.41421356f;
    object->corners[0] = CVec2(-h, h);
    object->corners[1] = CVec2(h, h);
    object->corners[2] = CVec2(h, -h);
    object->corners[3] = CVec2(-h, -h);
    object->ComputeRadius();
    // Place judged the window with apple's own corners and may have set OutsideHalf; Idle leaves
    // the decision to the method under test.
    object->state = Idle;
    return object;
  }
};

// The generator from seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, ...
TEST_F(ChooseDifferencesTest, SeededChoiceIsTheGeneratorsPick) {
  // All ten centres, -390 to -120, lie in the window. Each target uses two draws, one for the
  // object and one for the side, and the modulus stays 10 after a pick, so chosen objects still
  // count.
  for (int i = 0; i < 10; i++) Candidate(CVec2(-390 + 30.0f * i, 0), 20);
  g_Level.targetnumber = 3;
  SeedRandom(1);
  g_Level.ChooseDifferences();
  const int chosen[3] = {1, 4, 9};     // 41 % 10, 6334 % 10, 19169 % 10
  const int left[3] = {0, 1, 1};       // 18467, 26500, 15724 modulo 2 == 0
  int marked = 0;
  for (int i = 0; i < 10; i++) marked += g_Level.objects[i]->isTarget;
  EXPECT_EQ(marked, 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(g_Level.objects[chosen[i]]->isTarget, 1) << chosen[i];
    EXPECT_EQ(g_Level.objects[chosen[i]]->targetLeft, left[i]) << chosen[i];
  }
}

// The window is tested against the centre, edges included: at x 10 a corner reaches -4.14, yet the
// object is refused. The radius has to be below 70. Asking for five must end with the three that
// qualify.
TEST_F(ChooseDifferencesTest, OnlyQualifyingObjectsAreChosen) {
  Candidate(CVec2(-200, 0), 70);                          // too big
  Candidate(CVec2(10, 0), 20);                            // outside the window
  Candidate(CVec2(-100, 0), 20)->state = Done;            // not idle
  CLevelObject* edge = Candidate(CVec2(0, 300), 20);      // on the window's corner
  CLevelObject* small = Candidate(CVec2(-300, 0), 69.9f);
  CLevelObject* third = Candidate(CVec2(-150, -299), 5);
  g_Level.targetnumber = 5;
  for (uint32_t seed : {1u, 2u, 99u}) {
    SCOPED_TRACE(seed);
    for (int i = 0; i < g_Level.objectCount; i++) g_Level.objects[i]->isTarget = 0;
    SeedRandom(seed);
    g_Level.ChooseDifferences();
    int marked = 0;
    for (int i = 0; i < g_Level.objectCount; i++) marked += g_Level.objects[i]->isTarget;
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(edge->isTarget + small->isTarget + third->isTarget, 3);
  }
}

TEST_F(ChooseDifferencesTest, RandomTargetsIgnoreTheWindowButNotTheSize) {
  CLevelObject* outside = Candidate(CVec2(300, 0), 20);
  CLevelObject* big = Candidate(CVec2(-100, 0), 70);
  CLevelObject* inside = Candidate(CVec2(-100, 0), 10);
  g_Level.targetnumber = 5;
  g_Level.ChooseRandomTargets();
  EXPECT_EQ(outside->isTarget, 1);
  EXPECT_EQ(inside->isTarget, 1);
  EXPECT_EQ(big->isTarget, 0);
}

TEST_F(ChooseDifferencesTest, EmptyLevelChoosesNothing) {
  g_Level.targetnumber = 3;
  g_Level.ChooseDifferences();
  EXPECT_EQ(g_Level.objectCount, 0);
}

TEST_F(ChooseDifferencesTest, WindowFollowsScreenx) {
  // Half a unit of screenx moves the window by 400, so -10 falls out and 350 falls in. The second
  // of the two wanted targets stays unfilled.
  g_Level.screenx = 0.5f;
  CLevelObject* inside = Candidate(CVec2(350, 0), 20);  // window x 0 to 400
  CLevelObject* outside = Candidate(CVec2(-10, 0), 20);
  g_Level.targetnumber = 2;
  g_Level.ChooseDifferences();
  EXPECT_EQ(inside->isTarget, 1);
  EXPECT_EQ(outside->isTarget, 0);
}

}  // namespace
