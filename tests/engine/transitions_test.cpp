#include "engine/effects/transitions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"

namespace {

// The first corner that stands for grid point (column, row).
const WarpVertex& Point(int column, int row) {
  int c = column < kTransitionColumns ? column : column - 1;
  int r = row < kTransitionRows ? row : row - 1;
  int k = (column == c ? 0 : 1) + (row == r ? 0 : 2);
  const int corner[4] = {0, 1, 2, 5};  // (c,r), (c+1,r), (c,r+1), (c+1,r+1)
  return g_TransitionGrid[6 * (kTransitionColumns * r + c) + corner[k]];
}

class TransitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSqrtTable();
    SeedRandom(7);
    g_SceneTint = CColorF(1, 1, 1, 1);
    StopTransition();
  }
  static void FillAt(int kind, float t, float frameMs = 16) {
    g_TransitionKind = kind;
    g_TransitionProgress = t;
    ASSERT_TRUE(FillTransitionGrid(frameMs));
  }
};

TEST_F(TransitionsTest, RunsThreeSecondsAndEndsAfterPassingThem) {
  StartTransition((int32_t)TransitionKind::Ripple);
  float lastProgress = 0;
  int frames = 0;
  while (g_TransitionTime >= 0) {
    AdvanceTransition(100);
    if (g_TransitionTime >= 0) lastProgress = g_TransitionProgress;  // drawn this frame
    frames++;
  }
  EXPECT_EQ(frames, 31);  // the update that reaches exactly 3000 keeps it running
  EXPECT_LT(lastProgress, 1.0f);
  EXPECT_FLOAT_EQ(lastProgress, 0.9666667f);

  StartTransition(2);
  AdvanceTransition(3000);
  EXPECT_FLOAT_EQ(g_TransitionTime, 3000);
  AdvanceTransition(1);
  EXPECT_FLOAT_EQ(g_TransitionTime, -1);
  AdvanceTransition(1);  // idle: the progress keeps its value
  EXPECT_FLOAT_EQ(g_TransitionProgress, 1.0f);
}

TEST_F(TransitionsTest, GridPointsReachEveryCornerThatStandsForThem) {
  struct Case {
    int column, row, corners;
  };
  const Case cases[] = {{5, 5, 6}, {0, 0, 1}, {40, 0, 2}, {0, 30, 2}, {40, 30, 1}, {0, 7, 3}, {12, 30, 3}};
  for (const Case& c : cases) {
    for (WarpVertex& v : g_TransitionGrid) v.position = CVec3();
    SetTransitionGridPoint(c.column, c.row, CVec3(1, 2, 3), CColor32(10, 20, 30, 40));
    int written = 0;
    for (const WarpVertex& v : g_TransitionGrid) {
      if (v.position.z != 3) continue;
      written++;
      EXPECT_FLOAT_EQ(v.texCoord.x, c.column * 0.01953125f);
      EXPECT_FLOAT_EQ(v.texCoord.y, c.row * 0.01953125f);
      EXPECT_EQ(v.color.argb, CColor32(10, 20, 30, 40).argb);
    }
    EXPECT_EQ(written, c.corners) << c.column << "," << c.row;
  }
  // The scene tint scales red, green and blue; alpha stays.
  g_SceneTint = CColorF(0.5f, 0.5f, 0.5f, 0.1f);
  SetTransitionGridPoint(3, 3, CVec3(), CColor32(200, 100, 51, 77));
  EXPECT_EQ(Point(3, 3).color.argb, CColor32(100, 50, 25, 77).argb);
}

TEST_F(TransitionsTest, RippleStartsFlatAndOpaqueAndFadesOut) {
  FillAt(1, 0);
  for (int i = 0; i <= kTransitionRows; i++)
    for (int j = 0; j <= kTransitionColumns; j++) {
      CVec3 rest = TransitionRestPosition(j, i);
      ASSERT_FLOAT_EQ(Point(j, i).position.x, rest.x);
      ASSERT_FLOAT_EQ(Point(j, i).position.y, rest.y);
      ASSERT_FLOAT_EQ(Point(j, i).position.z, 0);
      ASSERT_EQ(Point(j, i).color.Alpha(), 255);
    }
  EXPECT_FLOAT_EQ(TransitionRestPosition(0, 0).x, -80);
  EXPECT_FLOAT_EQ(TransitionRestPosition(40, 30).y, -60);
  FillAt(1, 0.99f);
  for (int j = 0; j <= kTransitionColumns; j++) EXPECT_LT(Point(j, 15).color.Alpha(), 10);
}

TEST_F(TransitionsTest, IrisOpensAHoleWithASoftRim) {
  FillAt(3, 0.01f);  // root 0.1: inner radius 0, outer 11.2
  EXPECT_EQ(Point(20, 15).color.Alpha(), 0);
  EXPECT_GT(Point(21, 15).color.Alpha(), 0);
  EXPECT_LT(Point(21, 15).color.Alpha(), 255);
  EXPECT_EQ(Point(24, 15).color.Alpha(), 255);
  FillAt(3, 0.25f);  // root 0.5: inner 44.8, outer 56
  EXPECT_FLOAT_EQ(Point(20, 15).position.x, 0);  // the centre stays
  for (int j = 0; j <= kTransitionColumns; j++) {
    float v = Point(j, 15).position.Length();
    int alpha = Point(j, 15).color.Alpha();
    if (v <= 44.8f) {
      EXPECT_EQ(alpha, 0) << j;
    }
    if (v >= 56.0f) {
      EXPECT_EQ(alpha, 255) << j;
    }
  }
  // Points are pulled toward the border: the corner stays on it.
  EXPECT_NEAR(Point(0, 0).position.x, -80, 1e-3);
}

TEST_F(TransitionsTest, ShatterCellsFallFromTheEdgesInward) {
  FillAt(4, 0);
  const WarpVertex& corner = g_TransitionGrid[0];
  EXPECT_FLOAT_EQ(corner.position.x, -80);  // cell (0, 0) round (-78, 58)
  EXPECT_FLOAT_EQ(corner.position.y, 60);
  int centreCell = 6 * (kTransitionColumns * 14 + 19);
  float centreY = g_TransitionGrid[centreCell].position.y;
  // The corner cell (delay about 0.198) falls by 0.2; the centre (about 0.394) not yet.
  FillAt(4, 0.2f, 100);
  EXPECT_GT(g_TransitionGrid[0].position.y, 60);  // first it jumps up
  EXPECT_FLOAT_EQ(g_TransitionGrid[centreCell].position.y, centreY);
  FillAt(4, 0.39f, 100);
  EXPECT_FLOAT_EQ(g_TransitionGrid[centreCell].position.y, centreY);
  FillAt(4, 0.40f, 100);
  EXPECT_GT(g_TransitionGrid[centreCell].position.y, centreY);
}

TEST_F(TransitionsTest, MeltCurlAndWaveFillWholeGrids) {
  for (int kind : {2, 5, 6}) {
    FillAt(kind, 0);
    FillAt(kind, 0.5f);
    for (int k = 0; k < kTransitionCellVertices; k++) {
      ASSERT_TRUE(std::isfinite(g_TransitionGrid[k].position.x)) << kind;
      ASSERT_TRUE(std::isfinite(g_TransitionGrid[k].position.z)) << kind;
    }
  }
  // Wave fades by 1 - t squared.
  FillAt(5, 0.5f);
  EXPECT_EQ(Point(7, 7).color.Alpha(), 191);
  // Curl at the start leaves the picture flat and opaque.
  FillAt(2, 0);
  EXPECT_EQ(Point(20, 15).color.argb, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(Point(20, 15).position.z, 0);
}

TEST_F(TransitionsTest, UnknownKindsDrawNothing) {
  for (int kind : {0, 7, -3}) {
    g_TransitionKind = kind;
    EXPECT_FALSE(FillTransitionGrid(16));
  }
}

}  // namespace
