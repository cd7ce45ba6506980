// A Differences level whose window lies off the picture's middle: its two
// halves are shifted away from the objects' own places by 200 units each
// way, so a tile redraw must judge a found object by the half it is shown in.
#include <gtest/gtest.h>

#include "game/level/game_mode.h"
#include "game/play/scene.h"
#include "tests/scene/scene_fixture.h"

namespace {

constexpr uint32_t kGrey = 0xFF404040, kRed = 0xFFE01010;

using DifferencesTileTest = SceneTest;

// The beam's own place is x -190 .. 110; it is shown in one picture only, at
// -390 .. -90 on the left or 10 .. 310 on the right. Clicked near one end,
// its own place would fit the tile around the click, its picture does not:
// the whole cache is built again and no part of the beam stays behind.
TEST_F(DifferencesTileTest, FoundObjectReachingOutOfTheTileInItsHalfLeavesNoGhost) {
  struct Case {
    bool left;
    float clickX;  // the tile spans 256 units to either side
    float beyondTileX;
  } cases[] = {{true, -100, -370}, {false, 40, 300}};
  UseFlatBackground(kGrey);
  AddPicture("beam", 300, 60, kRed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left ? "left" : "right");
    g_Level.Clear();
    g_Level.gamemode = Differences;
    g_Level.screenx = 0.25f;
    g_Level.scrollMin = -200;
    g_Level.scrollMax = 200;
    CLevelObject* beam = Place("beam", CVec2(-40, 0));
    beam->isTarget = 1;
    beam->targetLeft = c.left;
    ASSERT_EQ(beam->state, Idle);
    RebuildSceneCache();
    ASSERT_TRUE(NearColor(CachePixel(c.beyondTileX, 0), kRed));
    ASSERT_TRUE(NearColor(CachePixel(c.left ? 100 : -300, 0), kGrey));  // not shown in the other picture

    beam->state = Found;
    beam->animMs = 0;
    RedrawSceneTile(c.clickX, 0);
    EXPECT_TRUE(NearColor(CachePixel(c.clickX, 0), kGrey));
    EXPECT_TRUE(NearColor(CachePixel(c.beyondTileX, 0), kGrey));
  }
}

}  // namespace
