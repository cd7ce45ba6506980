/*
 * Checks when a requested balloon starts to draw, and how its box, text, button and tail are laid
 * out around the anchor. ShowBalloon fills the shared g_BalloonRequest, which
 * ConsumeBalloonRequest ages once a frame and LayoutBalloon turns into a geometry. Box coordinates
 * are relative to the anchor, with y up.
 */
#include "engine/ui/balloon.h"

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "tests/engine/test_font.h"

namespace {

class BalloonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSqrtTable();
    ASSERT_TRUE(UseStandardTestFont());
    g_BalloonRequest = BalloonRequest();
    // No test asks for a balloon here, so the first request of each test counts as a new anchor.
    g_BalloonRequest.lastAnchor = CVec2(-1000, 1000);
  }
  // With -1000 as the direction the layout picks the side itself; other values are angles in
  // degrees.
  static void Request(float x, float y, float direction = -1000, bool button = false) {
    ShowBalloon(x, y, u"AA", 300, true, direction, true, button);
  }
};

TEST_F(BalloonTest, DrawnFromTheSecondFrameAtTheSameAnchor) {
  EXPECT_FALSE(ConsumeBalloonRequest(16));  // nothing requested
  Request(10, 20);
  EXPECT_FALSE(ConsumeBalloonRequest(16));  // a one-frame request draws nothing
  Request(10, 20);
  EXPECT_TRUE(ConsumeBalloonRequest(16));
  EXPECT_FLOAT_EQ(g_BalloonRequest.ageMs, 16);
  EXPECT_FALSE(ConsumeBalloonRequest(16));  // a frame without a request keeps the age
  Request(10, 20);
  EXPECT_TRUE(ConsumeBalloonRequest(16));
  EXPECT_FLOAT_EQ(g_BalloonRequest.ageMs, 32);
  for (int i = 1; i < 5; i++) {  // an anchor that moves every frame never shows
    Request(10 + (float)i, 20);
    EXPECT_FALSE(ConsumeBalloonRequest(16));
  }
  EXPECT_FLOAT_EQ(g_BalloonRequest.ageMs, 0);
}

TEST_F(BalloonTest, ShortTextGivesTheSmallestBubble) {
  Request(100, 100, 180);
  g_BalloonRequest.ageMs = 125;
  // At half growth the width is still the full 86: growth is reported apart from the box and
  // doesn't shrink it.
  BalloonLayout layout = LayoutBalloon(g_BalloonRequest);
  EXPECT_FLOAT_EQ(layout.growth, 0.5f);
  EXPECT_FLOAT_EQ(layout.width, 22 + 64);  // "AA" at size 11, never wider than asked
  EXPECT_FLOAT_EQ(layout.height, 64);
  EXPECT_FLOAT_EQ(layout.textOffsetY, 0);
  EXPECT_NEAR(layout.box.right, -89.6f, 1e-3);  // to the left of the anchor
  EXPECT_NEAR(layout.box.Center().y, 0, 1e-3);

  Request(100, 100, 90, true);
  layout = LayoutBalloon(g_BalloonRequest);
  EXPECT_FLOAT_EQ(layout.height, 64 + 44.8f);
  EXPECT_NEAR(layout.box.bottom, 89.6f, 1e-3);  // above the anchor
  EXPECT_NEAR(layout.textOffsetY, 108.8f / 2 - 27, 1e-4);
  CRectF button = BalloonButtonRect(layout);
  EXPECT_NEAR(button.Center().y, layout.box.bottom + 32, 1e-3);
  EXPECT_NEAR(button.Width(), 140, 1e-3);
}

TEST_F(BalloonTest, LongTextWrapsToTheRequestedWidth) {
  // Each "A" is 11 wide, so two words take 220 and a space, while three need at least 330 and
  // break the line at 268.
  ShowBalloon(50, 50, u"AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA", 300, false, 0, false, false);
  BalloonLayout layout = LayoutBalloon(g_BalloonRequest);
  EXPECT_FLOAT_EQ(layout.width, 300);
  EXPECT_FLOAT_EQ(layout.height, 2 * 19.8f + 32);  // two lines of 268 units at most
  EXPECT_NEAR(layout.box.left, 89.6f, 1e-3);       // to the right
}

TEST_F(BalloonTest, CentreAnchorMovesAndOpensAwayFromTheCentre) {
  Request(0, 0);
  BalloonLayout layout = LayoutBalloon(g_BalloonRequest);
  EXPECT_FLOAT_EQ(g_BalloonRequest.anchor.x, 1);
  EXPECT_LT(layout.box.right, 0);
  EXPECT_NEAR(layout.direction.x, -1, 1e-4);
  // The box lies at 180 degrees and the tail turns by another 180; the sum stays 360 and isn't
  // wrapped to 0.
  EXPECT_NEAR(layout.tailAngle, 360, 1e-3);  // the tail points back at the anchor
}

TEST_F(BalloonTest, TailBreathes) {
  Request(-200, 0, 0);
  float shortest = 1e9f, longest = 0;
  // Setting the age by hand samples the tail every 5 ms without running frames; its length swings
  // between 76.8 and 89.6.
  for (float age = 0; age < 700; age += 5) {
    g_BalloonRequest.ageMs = age;
    float length = LayoutBalloon(g_BalloonRequest).tailCentre.Length();
    shortest = fminf(shortest, length);
    longest = fmaxf(longest, length);
  }
  EXPECT_NEAR(shortest, 1.2f * 64, 0.1f);
  EXPECT_NEAR(longest, 1.4f * 64, 0.1f);
}

TEST(BalloonSprites, CellsOfTheFourByTwoGrid) {
  DefineBalloonSprites();
  // Edges sit 0.003 inside the cell borders: 0.25 and 0.5 grow to 0.253 and 0.503, while 1 and 0.5
  // shrink to 0.997 and 0.497.
  EXPECT_FLOAT_EQ(g_BalloonSprites[3].left, 0.253f);
  EXPECT_FLOAT_EQ(g_BalloonSprites[3].top, 0.503f);
  EXPECT_FLOAT_EQ(g_BalloonSprites[5].right, 0.997f);
  EXPECT_FLOAT_EQ(g_BalloonSprites[5].bottom, 0.497f);
}

}  // namespace
