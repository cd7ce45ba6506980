// The menu skin's sprite tables and strip layout, without a device.
#include "engine/ui/menu_skin.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/random.h"

namespace {

// The scale is global, so it is set to 1 before each test and put back afterwards, even when an
// ASSERT ends a test early.
class MenuSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSqrtTable();  // lengths use the table square root
    DefineAtlasSprites();
    SetMenuScale(1);
  }
  void TearDown() override { SetMenuScale(1); }
};

// u = column / 4 +- 0.003, v = row / 8 +- 0.003; sizes in cells of 64.
TEST_F(MenuSkinTest, AtlasSpritesCoverTheirCells) {
  struct Case {
    int id, column, row, w, h;
  };
  // Sprite 10 is two cells wide at column 0, row 3: u runs from 0.003 to 0.497, v from 0.378 to
  // 0.497, and its size is 128 x 64.
  const Case cases[] = {{0, 0, 0, 1, 1}, {3, 1, 1, 1, 1}, {10, 0, 3, 2, 1}, {12, 2, 3, 1, 2},
                        {13, 3, 3, 1, 2}, {17, 0, 6, 1, 1}, {24, 3, 7, 1, 1}, {25, 2, 7, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const AtlasSprite& s = g_AtlasSprites[c.id];
    float left = c.column / 4.0f + 0.003f, right = (c.column + c.w) / 4.0f - 0.003f;
    float top = c.row / 8.0f + 0.003f, bottom = (c.row + c.h) / 8.0f - 0.003f;
    // Corners go round from top left through top right and bottom right to bottom left.
    const CVec2 expected[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int k = 0; k < 4; k++) {
      EXPECT_FLOAT_EQ(s.corners[k].x, expected[k].x) << k;
      EXPECT_FLOAT_EQ(s.corners[k].y, expected[k].y) << k;
    }
    EXPECT_FLOAT_EQ(s.size.x, 64.0f * c.w);
    EXPECT_FLOAT_EQ(s.size.y, 64.0f * c.h);
  }
}

// n = length / (64 x scale) pieces, step = length / n - 1 apart; horizontal
// pieces are step + 1 wide and one unit tall, vertical ones (5, 18) one
// unit wide and step tall.
TEST_F(MenuSkinTest, StripPiecesAtScalesOneAndHalf) {
  struct Case {
    int id;
    float scale;
    CVec3 from, to;
    int pieces;
  };
  // A length of 200 gives 200 / 64 = 3.125, so 3 pieces, or 6 at half scale. Lengths of 63 and 31
  // are just short of one piece and give none.
  const Case cases[] = {
      {4, 1, CVec3(0, 0, 0), CVec3(200, 0, 0), 3},  {4, 0.5f, CVec3(0, 0, 0), CVec3(200, 0, 0), 6},
      {5, 1, CVec3(0, 0, 0), CVec3(0, -200, 0), 3}, {18, 0.5f, CVec3(0, 0, 0), CVec3(0, -200, 0), 6},
      {19, 1, CVec3(0, 0, 0), CVec3(63, 0, 0), 0},  {4, 0.5f, CVec3(0, 0, 0), CVec3(31, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.scale));
    SetMenuScale(c.scale);
    CRectF pieces[32];
    int count = LayoutAtlasSpriteStrip(c.id, c.from, c.to, pieces, 32);
    // This stops the test on a wrong count, before the count is used as divisor and loop bound.
    ASSERT_EQ(count, c.pieces);
    float unit = 64 * c.scale;
    bool vertical = c.id == 5 || c.id == 18;
    // Vertical strips run downwards, so y falls from start to end and the subtraction is turned
    // round.
    float length = vertical ? c.from.y - c.to.y : c.to.x - c.from.x;
    float step = length / (float)count - 1;
    for (int i = 0; i < count; i++) {
      CVec2 centre = pieces[i].Center();
      if (vertical) {
        EXPECT_NEAR(centre.y, c.from.y - step * (i + 0.5f), 1e-3);
        EXPECT_NEAR(pieces[i].Width(), unit, 1e-3);
        EXPECT_NEAR(pieces[i].Height(), step, 1e-3);
      } else {
        // For 3 pieces over 200 the step is 65.67, so the first centre lies at 32.83. A width of
        // step + 1 makes neighbours overlap by one unit.
        EXPECT_NEAR(centre.x, c.from.x + step * (i + 0.5f), 1e-3);
        EXPECT_NEAR(pieces[i].Width(), step + 1, 1e-3);
        EXPECT_NEAR(pieces[i].Height(), unit, 1e-3);
      }
    }
  }
}

}  // namespace
