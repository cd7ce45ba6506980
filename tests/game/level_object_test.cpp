/*
 * Tests one level object at a time, from its creation and loading to the editor's reshaping and
 * the hit test. An object keeps baseCorners as loaded, works on corners relative to its position,
 * and adds position and corners into vertices for the world and for the two halves. The mode and
 * scroll range come from g_Level and are read while an object is placed, so tests set them first.
 */
#include <cmath>

#include "tests/game/level_fixture.h"

namespace {

class LevelObjectTest : public LevelTest {};

// Half the picture's size gives the corners, clockwise from the top left with y pointing up. For
// apple, 64 x 32, corner 0 is (-32, 16): its length is 35.777 and its direction 153.435 degrees.
TEST_F(LevelObjectTest, FactoryTakesItsSizeFromThePicture) {
  struct Case {
    const char* name;
    CVec2 topLeft;
    float radius;
    float initialAngle;
  } cases[] = {
      {"apple", CVec2(-32, 16), 35.777f, 153.435f},
      {"pear", CVec2(-16, 32), 35.777f, 116.565f},
      {"big", CVec2(-64, 64), 90.510f, 135.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLevelObject* object = CreateLevelObject(FindGameObject(c.name));
    ASSERT_NE(object, nullptr);
    const CVec2 expected[4] = {c.topLeft, CVec2(-c.topLeft.x, c.topLeft.y), CVec2(-c.topLeft.x, -c.topLeft.y),
                               CVec2(c.topLeft.x, -c.topLeft.y)};
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(object->baseCorners[i].x, expected[i].x);
      EXPECT_EQ(object->baseCorners[i].y, expected[i].y);
      EXPECT_EQ(object->corners[i].x, expected[i].x);
      EXPECT_EQ(object->corners[i].y, expected[i].y);
    }
    EXPECT_NEAR(object->radius, c.radius, 0.01f);
    EXPECT_NEAR(object->initialAngle, c.initialAngle, 0.01f);
    EXPECT_STREQ(object->name, c.name);
    EXPECT_EQ(object->catalogueIndex, FindGameObject(c.name));
    EXPECT_EQ(object->color.argb, 0xFFFFFFFFu);
    EXPECT_EQ(object->texture, g_GameObjects[FindGameObject(c.name)].image);
    // CreateLevelObject does not put the object in the level, so clearing the level would not free
    // it.
    delete object;
  }
}

TEST_F(LevelObjectTest, EntryWithoutPictureMakesNoObject) {
  EXPECT_EQ(CreateLevelObject(FindGameObject("nopicture")), nullptr);
  ObjectDescriptor d;
  EXPECT_EQ(g_Level.AddObject("nopicture", d), nullptr);
  EXPECT_EQ(g_Level.objectCount, 0);
}

// The name zcut, matched with its case, gives a depth mask in both modes. Otherwise Differences
// marks an object OutsideHalf when no corner lies in the window: at x 32.01 apple's left corners
// are at 0.01, just past the edge.
TEST_F(LevelObjectTest, LoadDescriptorSetsTheStartState) {
  struct Case {
    const char* name;
    int gamemode;
    CVec2 position;
    int state;
  } cases[] = {
      // The window of screenx 0 spans x -400 to 0; its edges belong to it.
      {"apple", Differences, CVec2(-32, 0), Idle},    // right corners touch x = 0
      {"apple", Differences, CVec2(32.01f, 0), OutsideHalf},
      {"apple", Differences, CVec2(-200, 0), Idle},
      {"apple", Differences, CVec2(-432, 316), Idle},  // one corner on the window's corner
      {"apple", FindGroup, CVec2(300, 0), Idle},
      {"zcut", Differences, CVec2(300, 0), DepthMask},
      {"zcut", FindGroup, CVec2(0, 0), DepthMask},
      {"ZCUT", Differences, CVec2(300, 0), OutsideHalf},
      {"ZCUT", FindGroup, CVec2(0, 0), Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " mode " << c.gamemode << " at " << c.position.x);
    g_Level.gamemode = c.gamemode;
    CLevelObject* object = Place(c.name, c.position);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->state, c.state);
    EXPECT_EQ(object->restPosition.x, c.position.x);
    g_Level.Clear();
  }
}

TEST_F(LevelObjectTest, LoadDescriptorResetsPlayAndKeepsAngleInHalfTurn) {
  CLevelObject* object = Place("apple", CVec2(0, 0));
  object->isTarget = 1;
  object->animMs = 5;
  object->state = Found;
  ObjectDescriptor d;
  d.position = CVec2(10, 20);
  d.corners[0] = CVec2(0, -10);  // pointing straight down
  d.corners[1] = CVec2(10, 0);
  d.corners[2] = CVec2(0, 10);
  d.corners[3] = CVec2(-10, 0);
  d.invertobj = 1;
  d.color = CColor32(1, 2, 3, 4);
  object->LoadDescriptor(d);
  EXPECT_EQ(object->state, Idle);
  EXPECT_EQ(object->isTarget, 0);
  EXPECT_EQ(object->animMs, 0);
  // The angle of straight down is -90 and not 270.
  EXPECT_NEAR(object->angle, -90, 0.001f);
  EXPECT_EQ(object->baseCorners[0].y, -10);
  EXPECT_EQ(object->vertices[World][0].x, 10);
  EXPECT_EQ(object->vertices[World][0].y, 10);
  EXPECT_EQ(object->color.argb, CColor32(1, 2, 3, 4).argb);
  // Mirroring swaps only u.
  const float uv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(object->cornerUv[i].x, uv[i][0]);
    EXPECT_EQ(object->cornerUv[i].y, uv[i][1]);
  }
  ObjectDescriptor saved;
  object->SaveDescriptor(&saved);
  EXPECT_EQ(saved.invertobj, 1);
  EXPECT_EQ(saved.position.y, 20);
  EXPECT_EQ(saved.corners[2].y, 10);
}

// A factor is 1 + delta / 50, held at 0 or above: 10 gives 1.2. With shift both axes take the
// factor of delta.x, so (50, 0) doubles the height too. The position stays the centre of scaling.
TEST_F(LevelObjectTest, ScaleByMultipliesSceneAxes) {
  struct Case {
    CVec2 delta;
    bool shift;
    float fx, fy;
  } cases[] = {
      {CVec2(-60, 10), false, 0, 1.2f},  // -0.2 clamps to 0
      {CVec2(-60, 10), true, 0, 0},
      {CVec2(0, 0), false, 1, 1},
      {CVec2(0, -25), false, 1, 0.5f},
      {CVec2(50, 0), true, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y << " shift " << c.shift);
    CLevelObject* object = Place("apple", CVec2(5, 5));
    g_EditorShift = c.shift;
    object->ScaleBy(c.delta);
    EXPECT_NEAR(object->corners[1].x, 32 * c.fx, 1e-4f);
    EXPECT_NEAR(object->corners[1].y, 16 * c.fy, 1e-4f);
    EXPECT_NEAR(object->vertices[World][1].x, 5 + 32 * c.fx, 1e-4f);
    EXPECT_EQ(object->baseCorners[1].x, 32);
    g_Level.Clear();
  }
}

TEST_F(LevelObjectTest, SetScaleAndInflateStartFromTheBaseCorners) {
  CLevelObject* object = Place("big", CVec2(0, 0));
  object->SetScale(2);
  object->SetScale(0.5f);
  // Taken from the base, 0.5 gives -32; applied to the doubled corners it would give -64.
  EXPECT_EQ(object->corners[0].x, -32);
  object->Inflate(10);
  // Each corner moves 10 units outwards along its own direction, 7.07 on each axis for this
  // diagonal. A second call does not build on the first.
  EXPECT_NEAR(object->corners[0].x, -64 - 10 / sqrtf(2), 0.01f);
  object->Inflate(10);
  EXPECT_NEAR(object->corners[0].y, 64 + 10 / sqrtf(2), 0.01f);
  object->ResetCorners();
  EXPECT_EQ(object->corners[2].x, 64);
  // A corner at the centre has no direction to move in, so it has to stay where it is.
  object->baseCorners[3] = CVec2(0, 0);
  object->Inflate(5);
  EXPECT_EQ(object->corners[3].x, 0);
  EXPECT_EQ(object->corners[3].y, 0);
}

// A quarter turn takes (x, y) to (-y, x), so corner 0 goes from (-32, 16) to (-16, -32) and its
// vertex to 100 - 16 = 84. Turning keeps lengths, hence the unchanged radius.
TEST_F(LevelObjectTest, RotateTurnsCornersCounterClockwise) {
  CLevelObject* object = Place("apple", CVec2(100, 0));
  float radius = object->radius;
  object->Rotate(90);
  EXPECT_NEAR(object->corners[0].x, -16, 1e-3f);
  EXPECT_NEAR(object->corners[0].y, -32, 1e-3f);
  EXPECT_NEAR(object->vertices[World][0].x, 84, 1e-3f);
  EXPECT_EQ(object->baseCorners[0].x, -32);
  EXPECT_EQ(object->radius, radius);
}

TEST_F(LevelObjectTest, HitTestIsStrictlyInsideTheRadius) {
  g_Level.screenx = 0.25f;
  g_Level.scrollMin = -200;
  g_Level.scrollMax = 200;
  struct Case {
    int gamemode;
    bool editorView;
    CVec2 point;
    bool hit;
  } cases[] = {
      {FindGroup, false, CVec2(10, 0), true},
      {FindGroup, false, CVec2(0, 0), false},   // 10 from the centre: exactly the radius below
      {FindGroup, false, CVec2(19.99f, 0), true},
      {Differences, false, CVec2(-190, 0), true},  // the left half position
      {Differences, false, CVec2(210, 0), true},   // the right half position
      {Differences, false, CVec2(10, 0), false},   // the object itself is not shown in play
      {Differences, true, CVec2(10, 0), true},     // the editor picks the object itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.gamemode << " at " << c.point.x);
    g_Level.gamemode = c.gamemode;
    g_EditorViewActive = c.editorView;
    // This object is not placed in the level, so its radius, vertices and half positions are
    // derived by the calls below. Corner (-6, 8) gives the radius 10, and the scroll limits put
    // the halves at -190 and 210.
    CLevelObject object;
    object.position = CVec2(10, 0);
    object.corners[0] = CVec2(-6, 8);
    object.ComputeRadius();
    object.UpdateCorners();
    object.UpdateHalfPositions();
    ASSERT_NEAR(object.radius, 10, 1e-3f);
    EXPECT_EQ(object.HitTest(c.point), c.hit);
  }
}

// The comparison with the radius is strict, so a radius of 0 holds no point, not even the centre.
TEST_F(LevelObjectTest, ObjectWithoutCornersIsNeverHit) {
  CLevelObject object;
  object.ComputeRadius();
  EXPECT_FALSE(object.HitTest(CVec2(0, 0)));
}

// Each half position is the object's x plus a scroll limit, 10 - 100 and 10 + 300, and its
// vertices add the corners: -90 - 32 = -122.
TEST_F(LevelObjectTest, HalfPositionsFollowTheScroll) {
  g_Level.scrollMin = -100;
  g_Level.scrollMax = 300;
  CLevelObject* object = Place("apple", CVec2(10, 20));
  EXPECT_EQ(object->leftHalfPosition.x, -90);
  EXPECT_EQ(object->rightHalfPosition.x, 310);
  EXPECT_EQ(object->vertices[LeftHalf][0].x, -122);
  EXPECT_EQ(object->vertices[RightHalf][2].y, 4);
}

TEST_F(LevelObjectTest, ResetAndWobblePhases) {
  CLevelObject* object = Place("apple", CVec2(0, 0));
  object->state = Found;
  object->corners[0] = CVec2(1, 1);
  object->Reset();
  EXPECT_EQ(object->state, Idle);
  EXPECT_EQ(object->wobbleMs, -1);
  EXPECT_EQ(object->corners[0].x, -32);
  SeedRandom(1);
  object->RandomizeWobblePhases();
  // The phases are the first two draws after the seed, scaled from 0..32767 to 0..1, so an extra
  // draw before them would shift both.
  EXPECT_FLOAT_EQ(object->wobblePhase[0], 41.0f / 32767);
  EXPECT_FLOAT_EQ(object->wobblePhase[1], 18467.0f / 32767);
  object->SetDone();
  EXPECT_EQ(object->state, Done);
}

}  // namespace
