// The render-and-read pick and the processor pick give one answer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/render/draw.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "tests/scene/scene_fixture.h"

namespace {

bool RenderedPick(int32_t index, CVec2 point, float zoom) {
  BeginPick(point, zoom);
  RenderObjectForPick(index);
  EndPick();
  return ReadPickHit();
}

struct PickCase {
  const char* what;
  int32_t index;
  CVec2 point;
  float zoom;
  bool hit;
};

class PickTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    AddPicture("ring", 60, 60, 0xFFE01010, MiddleHole);
    AddPicture("bar", 80, 40, 0xFF1020E0);
    AddPicture("half", 60, 60, 0xFF20C020, LeftOnly);
  }

  void ExpectBothPicks(const PickCase* cases, int count) {
    for (bool linear : {true, false}) {
      for (int i = 0; i < count; i++) {
        const PickCase& c = cases[i];
        if (linear)
          EnableState(LinearFilter);
        else
          DisableState(LinearFilter);
        bool rendered = RenderedPick(c.index, c.point, c.zoom);
        bool cpu = PickHitsCpu(c.index, c.point, c.zoom);
        EXPECT_EQ(rendered, c.hit) << c.what << (linear ? " (linear)" : " (point)");
        EXPECT_EQ(cpu, rendered) << c.what << (linear ? " (linear)" : " (point)");
      }
    }
  }
};

TEST_F(PickTest, BothPicksAgreeOverThePicture) {
  Place("ring", CVec2(-100, 0));                     // x -130 .. -70, hole -110 .. -90
  Place("bar", CVec2(100, 100))->Rotate(30);         // long axis up and to the right
  Place("half", CVec2(-100, -150), true);            // mirrored: its right half shows
  Place("ring", CVec2(150, -150))->SetScale(0.5f);   // x 135 .. 165
  const PickCase cases[] = {
      {"ring body", 0, CVec2(-120.5f, 20.5f), 8, true},
      {"ring hole", 0, CVec2(-100.5f, 0.5f), 8, false},
      {"ring hole, zoom 1", 0, CVec2(-104.5f, 0.5f), 1, false},
      {"ring beside the hole, zoom 1", 0, CVec2(-112.25f, 0.25f), 1, true},
      // The 8 x 8 square reaches 4 units left and up, 3 right and down.
      {"margin right, inside", 0, CVec2(-66.5f, 0.5f), 8, true},
      {"margin right, outside", 0, CVec2(-65.5f, 0.5f), 8, false},
      {"margin left, inside", 0, CVec2(-132.5f, 0.5f), 8, true},
      {"margin left, outside", 0, CVec2(-134.5f, 0.5f), 8, false},
      {"margin top, inside", 0, CVec2(-120.5f, 32.5f), 8, true},
      {"margin top, outside", 0, CVec2(-120.5f, 33.5f), 8, false},
      {"margin bottom, inside", 0, CVec2(-120.5f, -33.5f), 8, true},
      {"margin bottom, outside", 0, CVec2(-120.5f, -34.5f), 8, false},
      // A pixel centre on the edge is drawn on left and top edges only.
      {"sample on the right edge", 0, CVec2(-66, 0), 8, false},
      {"sample on the left edge", 0, CVec2(-133, 0), 8, true},
      {"sample on the top edge", 0, CVec2(-120, 33), 8, true},
      {"sample on the bottom edge", 0, CVec2(-120, -34), 8, false},
      {"rotated bar centre", 1, CVec2(100.5f, 100.5f), 8, true},
      {"rotated bar along its axis", 1, CVec2(100 + 32 * 0.866f, 100 + 32 * 0.5f), 1, true},
      {"rotated bar's old corner", 1, CVec2(138.5f, 82.5f), 8, false},
      {"mirrored: shown half", 2, CVec2(-80.5f, -150.5f), 8, true},
      {"mirrored: clear half", 2, CVec2(-120.5f, -150.5f), 8, false},
      {"scaled ring body", 3, CVec2(140.5f, -140.5f), 1, true},
      {"scaled ring hole", 3, CVec2(150.25f, -150.25f), 1, false},
      {"far away", 0, CVec2(300, 200), 8, false},
  };
  ExpectBothPicks(cases, (int)(sizeof cases / sizeof cases[0]));
}

// A played Differences level is picked on the left picture: a click in the
// right one is tested 400 units to the left.
TEST_F(PickTest, DifferencesArePickedOnTheLeftPicture) {
  g_Level.gamemode = Differences;
  g_Level.scrollMin = -50;  // the left picture shows the scene 50 units left
  g_Level.scrollMax = 350;
  Place("bar", CVec2(-150, 0));  // shown at -200 and 200
  const PickCase cases[] = {
      {"left picture", 0, CVec2(-200.5f, 0.5f), 8, true},
      {"right picture, moved left", 0, CVec2(200.5f - 400, 0.5f), 8, true},
      {"the world position", 0, CVec2(-150 + 50.5f, 0.5f), 8, false},
  };
  ExpectBothPicks(cases, 3);
  g_EditorViewActive = 1;  // the editor picks the world quad
  EXPECT_TRUE(PickHitsCpu(0, CVec2(-150.5f, 0.5f), 8));
  EXPECT_TRUE(RenderedPick(0, CVec2(-150.5f, 0.5f), 8));
  g_EditorViewActive = 0;
}

// A level file may give a corner any float. The processor pick stays defined
// and, where the rasteriser draws the quad at all, gives its answer.
TEST_F(PickTest, CornersOfAnyFloatArePickedSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct FarCorner {
    const char* what;
    CVec2 corner;  // the bar's top-right corner, relative to its position
  } cases[] = {
      {"NaN", CVec2(nan, nan)},
      {"NaN x", CVec2(nan, 20)},
      {"infinity", CVec2(inf, inf)},
      {"minus infinity", CVec2(-inf, 20)},
      {"1e10", CVec2(1e10f, 1e10f)},
      {"past 1.2e7", CVec2(2e7f, -3e7f)},
      {"float's largest", CVec2(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max())},
  };
  for (const FarCorner& c : cases) {
    g_Level.Clear();
    CLevelObject* bar = Place("bar", CVec2(0, 0));
    bar->corners[1] = c.corner;
    bar->UpdateCorners();
    // Clicks on the position, on the other corners' triangle and far off.
    for (CVec2 point : {CVec2(0.5f, 0.5f), CVec2(-30.5f, -15.5f), CVec2(300, 200)}) {
      for (float zoom : {1.0f, 8.0f}) {
        bool cpu = PickHitsCpu(0, point, zoom);
        EXPECT_EQ(cpu, RenderedPick(0, point, zoom)) << c.what << " at " << point.x << ", " << point.y;
      }
    }
  }
}

TEST_F(PickTest, IndicesOutsideTheLevelPickNothing) {
  Place("bar", CVec2(0, 0));
  for (int32_t index : {-1, 1, 2048, 5000, INT_MAX, INT_MIN}) {
    EXPECT_FALSE(RenderedPick(index, CVec2(0, 0), 8)) << index;
    EXPECT_FALSE(PickHitsCpu(index, CVec2(0, 0), 8)) << index;
  }
  EXPECT_TRUE(ObjectHitsPick(0, CVec2(0, 0), 8));
}

}  // namespace
