/*
 * Drives the picture transitions without drawing: the clock is stepped by hand, or kind and
 * progress are set directly, and the vertices left in g_TransitionGrid are compared with expected
 * positions and colours. The grid is a triangle list of six vertices per cell, so one grid point
 * is stored in up to six places. Some kinds draw random parameters or start their motion state at
 * progress 0, so their tests fill once at 0 before a later progress. The formula tests seed the
 * generator, repeat the draws in the same order, then seed it again for the real fill.
 */
#include "engine/effects/transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/math/random.h"

namespace {

// The first corner that stands for grid point (column, row).
const WarpVertex& Point(int column, int row) {
  // There is one more point than cells in each direction, so the last column and row borrow the
  // cell before them. Point (40, 30) becomes cell (39, 29) with k = 3, which is vertex 6 x (40 x
  // 29 + 39) + 5 = 7199, the last of the grid.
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
    // With a white tint the colours come out unscaled, so tests can compare them with the plain
    // formulas.
    g_SceneTint = CColorF(1, 1, 1, 1);
    StopTransition();
  }
  // Bypasses the clock, so a test can jump to any progress. It returns void because a fatal
  // assertion may only be used in a void function.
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
    // The progress is taken before the step is added: update 30 brings the time to 3000 while the
    // progress is still 2900 / 3000 = 0.9667. Update 31 passes the end and sets the time to -1.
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
  // A cell holds its top left and bottom right corners once and the other two twice. An inner
  // point is shared by four cells, 1 + 2 + 2 + 1 = 6; a point on the left edge by two, 1 + 2 = 3.
  const Case cases[] = {{5, 5, 6}, {0, 0, 1}, {40, 0, 2}, {0, 30, 2}, {40, 30, 1}, {0, 7, 3}, {12, 30, 3}};
  for (const Case& c : cases) {
    // Clearing the positions lets z = 3 mark exactly the vertices written by the call below.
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
  // 51 x 0.5 = 25.5 is cut to 25, not rounded.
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
  // Points rest 4 units apart and row 15 runs through the centre: column 20 rests at distance 0,
  // column 21 at 4 inside the rim, and column 24 at 16 beyond it.
  EXPECT_EQ(Point(20, 15).color.Alpha(), 0);
  EXPECT_GT(Point(21, 15).color.Alpha(), 0);
  EXPECT_LT(Point(21, 15).color.Alpha(), 255);
  EXPECT_EQ(Point(24, 15).color.Alpha(), 255);
  FillAt(3, 0.25f);  // root 0.5: inner 44.8, outer 56
  EXPECT_FLOAT_EQ(Point(20, 15).position.x, 0);  // the centre stays
  for (int j = 0; j <= kTransitionColumns; j++) {
    // The distance is that of the displaced point. Alpha is checked only where it must be 0 or
    // 255; the rim between 44.8 and 56 is left open.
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
  // This cell's centre is (-2, 2). Its delay follows the same rule as the melt points, (1 - 2.83 /
  // 192) x 0.4 = 0.394, so it must hold still at 0.39 and move at 0.40.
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
    // Set by hand because FillAt asserts that a grid was filled.
    g_TransitionKind = kind;
    EXPECT_FALSE(FillTransitionGrid(16));
  }
}

}  // namespace

// The three kinds with a first-frame set-up, against their formulas at a few
// grid points. Each kind's random draws are replayed from the seed in the
// order the formulas name them.
TEST_F(TransitionsTest, CurlAtAFixedSeedFollowsItsFormula) {
  // The order of these draws is part of what is tested: radius, sign, then the two direction
  // parts. Swapping two of them in the transition changes the picture for a given seed.
  SeedRandom(21);
  float radiusBase = RandomFloat(5) + 15;
  float s = RandomInt(2) ? 1.0f : -1.0f;
  float dx = (RandomFloat(1) + 0.1f) * s;
  // The parts have opposite signs, so the curl runs either from the top left corner downwards or
  // from the bottom right upwards. Neither part can be zero, which keeps the slope m below finite.
  float dy = -(RandomFloat(1) + 0.1f) * s;
  CVec3 D(dx, dy, 0);
  D.Normalize();
  bool side = D.y < 0;
  CVec3 S(D.x >= 0 ? -80.0f : 80.0f, D.y > 0 ? -60.0f : 60.0f, 0);
  CVec3 A = D.Cross(CVec3(0, 0, 1));
  A.Normalize();

  SeedRandom(21);
  FillAt(2, 0);
  const float t = 0.5f;
  FillAt(2, t);
  // The line travels 208 units in all, more than the picture's diagonal of 200, so it clears the
  // far corner before the end. At t = 0.5 it is 104 units from S.
  CVec3 P = S + D * (208 * t);
  float m = A.y / A.x, b = P.y - P.x * m;
  int curled = 0;
  for (auto [column, row] : {std::pair{0, 0}, {40, 0}, {0, 30}, {40, 30}, {20, 15}, {10, 25}}) {
    SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
    CVec3 q = TransitionRestPosition(column, row);
    // Picks the side the line has already crossed, which lies above it when the curl moves down
    // and below it when it moves up.
    bool isCurled = side ? q.y >= m * q.x + b : q.y < m * q.x + b;
    const WarpVertex& v = Point(column, row);
    if (!isCurled) {
      EXPECT_EQ(v.color.argb, 0xFFFFFFFFu);
      EXPECT_FLOAT_EQ(v.position.z, 0);
      continue;
    }
    curled++;
    // Measured from the top left corner for both directions. The term stays within about 4.8
    // either way and the base is at least 15, so the radius cannot reach zero.
    float rad = CVec3(q.x + 80, q.y - 60, 0).Dot(D) / 208 * 5 + radiusBase;
    float d = (P - q).Dot(D);
    float angle = d / rad;
    // Rolls the point round a cylinder that touches the picture at the line: d is the arc length
    // already wound. At d = 0 nothing moves; after half a turn the point is back over the line at
    // z = -2 x rad.
    CVec3 expected = q + D * (d - rad * sinf(angle)) + CVec3(0, 0, rad * (cosf(angle) - 1));
    EXPECT_NEAR(v.position.x, expected.x, 1e-3);
    EXPECT_NEAR(v.position.y, expected.y, 1e-3);
    EXPECT_NEAR(v.position.z, expected.z, 1e-3);
    EXPECT_NEAR(v.color.Red(), (int)((fabsf(cosf(angle)) * 0.8f + 0.2f) * 255), 1);
  }
  EXPECT_GT(curled, 0);  // the line has swept a part of the picture by now
}

TEST_F(TransitionsTest, WaveAtAFixedSeedFollowsItsFormula) {
  const float pi = 3.14159265f;
  SeedRandom(33);
  // Replays the wave's draws; each sign is drawn straight after the size it belongs to, and the
  // amplitude H has none.
  float k = RandomFloat(4) + 1;
  k *= RandomInt(2) ? pi : -pi;
  float H = RandomFloat(20) + 20;
  float w1 = RandomFloat(6) + 1;
  w1 *= RandomInt(2) ? pi : -pi;
  float w2 = RandomFloat(6) + 1;
  w2 *= RandomInt(2) ? pi : -pi;
  float p1 = RandomFloat(pi);
  float p2 = RandomFloat(pi);

  SeedRandom(33);
  FillAt(5, 0);
  const float t = 0.3f;
  FillAt(5, t);
  // Zero at both ends, so the waves grow from a flat picture and die down again; at t = 0.3 it is
  // 0.21.
  float f = t * (1 - t);
  for (auto [column, row] : {std::pair{0, 0}, {40, 30}, {20, 15}, {7, 22}}) {
    SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
    CVec3 q = TransitionRestPosition(column, row);
    float a = k * q.x / 160 + t * w1 + p1, b = k * q.y / 120 + t * w2 + p2;
    // Both shading angles use p2 and are a quarter turn ahead; p1 enters only the height.
    float c = k * q.x / 160 + t * w1 + p2 + pi / 2, e = k * q.y / 120 + t * w2 + p2 + pi / 2;
    const WarpVertex& v = Point(column, row);
    EXPECT_FLOAT_EQ(v.position.x, q.x);
    EXPECT_FLOAT_EQ(v.position.y, q.y);
    EXPECT_NEAR(v.position.z, sinf(a) * cosf(b) * H * f - 20 * FastSqrt(t), 1e-3);
    EXPECT_NEAR(v.color.Red(), (int)((1 - f * (sinf(c) * cosf(e) + 1) * 0.7f) * 255), 1);
    EXPECT_NEAR(v.color.Alpha(), (int)((1 - t * t) * 255), 1);
  }
}

TEST_F(TransitionsTest, MeltPointsFallOnceTheirDelayHasPassed) {
  FillAt(6, 0, 100);
  // Corner (-80, 60): |rest| = 100, delay (1 - 100 / 192) x 0.4 = 0.19; the
  // centre's delay is 0.4.
  FillAt(6, 0.3f, 100);
  // Each fill adds velocity x frame time x 0.005 to the position and only then applies gravity.
  // The first step therefore uses the full (0, 5, -3), and the fall depends on the number of fills
  // and their frame times, not on the progress alone.
  EXPECT_NEAR(Point(0, 0).position.y, 62.5f, 1e-4);  // + (0, 5, -3) x 100 x 0.005
  EXPECT_NEAR(Point(0, 0).position.z, -1.5f, 1e-4);
  EXPECT_FLOAT_EQ(Point(20, 15).position.y, 0);
  FillAt(6, 0.5f, 100);
  EXPECT_NEAR(Point(0, 0).position.y, 62.5f + 1.75f, 1e-4);  // velocity (0, 3.5, -3) after one frame of gravity
  EXPECT_NEAR(Point(0, 0).position.z, -3.0f, 1e-4);
  EXPECT_NEAR(Point(20, 15).position.y, 2.5f, 1e-4);
  EXPECT_EQ(Point(20, 15).color.argb, 0xFFFFFFFFu);
}
