// The warp grid built on the processor: where each grid point is stored,
// the flat grid, the ripple's start and the wave's random parameters.
#include "game/comics/portrait_warp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/shell.h"
#include "engine/math/random.h"

namespace {

// The grid point that corner k of cell (a, b) stands for.
void CornerPoint(int a, int b, int k, int* pa, int* pb) {
  // The six corners make two triangles, (0,0) (1,0) (0,1) and (0,1) (1,0) (1,1), so corners 1 and
  // 4 name one grid point and corners 2 and 3 another.
  const int dx[6] = {0, 1, 0, 0, 1, 1}, dy[6] = {0, 0, 1, 1, 0, 1};
  *pa = a + dx[k];
  *pb = b + dy[k];
}

class PortraitWarpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSqrtTable();
    g_WarpColor = CColorF(1, 1, 1, 1);
    g_FrameTimeMs = 0;
  }
};

TEST_F(PortraitWarpTest, FlatGridPutsEveryCornerAtItsPoint) {
  BuildFlatWarp();
  for (int b = 0; b < kWarpCells; b++)
    for (int a = 0; a < kWarpCells; a++)
      for (int k = 0; k < 6; k++) {
        int pa, pb;
        CornerPoint(a, b, k, &pa, &pb);
        // Cells are stored row by row with six vertices each: cell (2, 1), corner 3 is vertex (1 *
        // 30 + 2) * 6 + 3 = 195 and must hold point (2, 2).
        const WarpVertex& v = g_WarpGrid[(b * kWarpCells + a) * 6 + k];
        ASSERT_FLOAT_EQ(v.position.x, pa * 102.1f / 30 - 51.05f);
        // Rows run downwards while scene y runs upwards, so row 0 lies at 51.05 and row 30 at
        // -51.05.
        ASSERT_FLOAT_EQ(v.position.y, 51.05f - pb * 102.1f / 30);
        ASSERT_EQ(v.position.z, 0);
        ASSERT_FLOAT_EQ(v.texCoord.x, pa / 30.0f);
        ASSERT_FLOAT_EQ(v.texCoord.y, pb / 30.0f);
        ASSERT_EQ(v.color.argb, 0xFFFFFFFFu);
        ASSERT_EQ(v.normal.z, 1);
      }
}

TEST_F(PortraitWarpTest, APointIsStoredInEveryCornerThatIsIt) {
  struct Case {
    // An inner point is shared by six triangles. On the border the count depends on how the
    // diagonal runs: (30, 0) is corners 1 and 4 of its only cell, but (0, 0) is just corner 0 of
    // its own.
    int a, b, corners;
  } cases[] = {{5, 7, 6}, {0, 0, 1}, {30, 30, 1}, {30, 0, 2}, {0, 30, 2}, {0, 12, 3}, {30, 12, 3}};
  for (const Case& c : cases) {
    // Rebuilding wipes the marker position of the previous case, which would otherwise be counted
    // again.
    BuildFlatWarp();
    // The half green tint shows that a point's colour is multiplied by g_WarpColor: 200 becomes
    // 100.
    g_WarpColor = CColorF(1, 0.5f, 1, 1);
    SetWarpPoint(c.a, c.b, CVec3(1000, 1000, 7), CColor32(200, 200, 200, 255));
    g_WarpColor = CColorF(1, 1, 1, 1);
    int found = 0;
    for (int i = 0; i < kWarpCells * kWarpCells * 6; i++) {
      if (g_WarpGrid[i].position.x != 1000) continue;
      found++;
      EXPECT_EQ(g_WarpGrid[i].color.argb, CColor32(200, 100, 200, 255).argb);
      EXPECT_FLOAT_EQ(g_WarpGrid[i].texCoord.x, c.a / 30.0f);
    }
    EXPECT_EQ(found, c.corners) << "point " << c.a << ", " << c.b;
  }
}

TEST_F(PortraitWarpTest, RippleStartsInvisibleAndTheTimerRuns) {
  SetWarpMode(WarpRippleIn);
  g_FrameTimeMs = 40;
  UpdateWarpGrid();
  // Progress is taken before the frame time is added, so the first frame draws the very start
  // although the timer already reads 40.
  EXPECT_EQ(g_WarpProgress, 0);
  EXPECT_EQ(g_WarpTimer, 40);
  for (int i = 0; i < kWarpCells * kWarpCells * 6; i++) ASSERT_EQ(g_WarpGrid[i].color.Alpha(), 0);
  SetWarpMode(WarpRippleOut);
  UpdateWarpGrid();
  for (int i = 0; i < kWarpCells * kWarpCells * 6; i++) ASSERT_EQ(g_WarpGrid[i].color.Alpha(), 255);
  // Half-way the surface is rippled and the picture half faded.
  g_WarpTimer = 1500;
  UpdateWarpGrid();
  EXPECT_FLOAT_EQ(g_WarpProgress, 0.5f);
  bool rippled = false;
  for (int i = 0; i < kWarpCells * kWarpCells * 6; i++) rippled = rippled || fabsf(g_WarpGrid[i].position.z) > 1;
  EXPECT_TRUE(rippled);
  g_FrameTimeMs = 0;
}

TEST_F(PortraitWarpTest, WaveDrawsItsParametersInOrderWhenItStarts) {
  SeedRandom(99);
  float sign1 = RandomInt(2) == 1 ? 1.0f : -1.0f;
  float k = (1 + RandomFloat(4)) * sign1 * 3.14159265f;
  float amplitude = RandomFloat(10) + 20;
  float sign2 = RandomInt(2) == 1 ? 1.0f : -1.0f;
  float speedX = (1 + RandomFloat(6)) * sign2 * 3.14159265f;
  float sign3 = RandomInt(2) == 1 ? 1.0f : -1.0f;
  float speedY = (1 + RandomFloat(6)) * sign3 * 3.14159265f;
  float phaseX = RandomFloat(3.14159265f), phaseY = RandomFloat(3.14159265f);
  // Seeding again replays the same sequence, so the exact comparisons below fail if the wave draws
  // its numbers in another order.
  SeedRandom(99);
  SetWarpMode(WarpWaveIn);
  UpdateWarpGrid();
  EXPECT_EQ(g_WarpWave.k, k);
  EXPECT_EQ(g_WarpWave.amplitude, amplitude);
  EXPECT_EQ(g_WarpWave.speedX, speedX);
  EXPECT_EQ(g_WarpWave.speedY, speedY);
  EXPECT_EQ(g_WarpWave.phaseX, phaseX);
  EXPECT_EQ(g_WarpWave.phaseY, phaseY);
  // Later frames keep them; the wave fades the picture in by the root of t.
  g_WarpTimer = 750;
  // 750 of 3000 ms gives t = 0.25, whose root 0.5 makes alpha 127.5; the tolerance of 1 allows
  // either rounding.
  UpdateWarpGrid();
  EXPECT_EQ(g_WarpWave.k, k);
  EXPECT_NEAR(g_WarpGrid[0].color.Alpha(), 127, 1);
}

}  // namespace
