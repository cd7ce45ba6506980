/*
 * Checks the small value types: vectors, angles, rectangles, packed colours and 4 x 4 matrices.
 * Many cases fix a convention rather than a sum, such as y growing upwards, alpha in the top byte
 * of a colour, and matrix translation in m[12] to m[14]. The matrix cases show which elements each
 * setter overwrites, which makes the order of calls matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace {

class ValueTypes : public ::testing::Test {
 protected:
  void SetUp() override { BuildSqrtTable(); }
};

TEST_F(ValueTypes, NormalizeLeavesZeroVectorsAndDividesTinyOnes) {
  CVec2 zero2;
  zero2.Normalize();
  EXPECT_EQ(zero2.x, 0);
  EXPECT_EQ(zero2.y, 0);
  CVec3 zero3;
  zero3.Normalize();
  EXPECT_EQ(zero3.Length(), 0);

  CVec2 tiny(1e-6f, 0);
  tiny.Normalize();
  EXPECT_NEAR(tiny.x, 1.0f, 1e-4);
  CVec3 v(3, 0, 4);
  v.Normalize();
  EXPECT_NEAR(v.Length(), 1.0f, 1e-4);
}

TEST_F(ValueTypes, RotateTurnsCounterClockwise) {
  struct Case {
    CVec2 start;
    float degrees;
    CVec2 expected;
  } cases[] = {
      {{1, 0}, 90, {0, 1}},
      {{1, 0}, 180, {-1, 0}},
      {{0, 1}, -90, {1, 0}},
      {{2, 0}, 45, {1.41421f, 1.41421f}},
  };
  for (const Case& c : cases) {
    CVec2 v = c.start;
    v.Rotate(c.degrees);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4) << c.degrees;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4) << c.degrees;
  }
}

TEST_F(ValueTypes, AngleDegreesCoversTheFullTurn) {
  EXPECT_FLOAT_EQ(CVec2(1, 0).AngleDegrees(), 0);
  EXPECT_NEAR(CVec2(0, 1).AngleDegrees(), 90, 1e-4);
  EXPECT_NEAR(CVec2(-1, 0).AngleDegrees(), 180, 1e-4);
  EXPECT_NEAR(CVec2(0, -1).AngleDegrees(), 270, 1e-4);
  // The raw angle is about -0.057 degrees; negative angles are raised by a full turn, giving about
  // 359.94.
  float justBelow = CVec2(1, -0.001f).AngleDegrees();
  EXPECT_GT(justBelow, 359.9f);
  EXPECT_LT(justBelow, 360.0f);
}

TEST_F(ValueTypes, DegreeTrigonometryUsesTheSinglePrecisionFactor) {
  EXPECT_FLOAT_EQ(SinDeg(30), sinf(30 * 0.017453292f));
  EXPECT_NEAR(CosDeg(60), 0.5f, 1e-6);
}

TEST_F(ValueTypes, RectangleContainsAllFourEdgesAndTextureRectsNothing) {
  // The arguments are left, top, right, bottom, with top above bottom.
  CRectF r(-10, 20, 30, -5);
  for (CVec2 p : {CVec2(-10, 0), CVec2(30, 0), CVec2(0, 20), CVec2(0, -5), CVec2(-10, 20), CVec2(30, -5)})
    EXPECT_TRUE(r.Contains(p)) << p.x << "," << p.y;
  EXPECT_FALSE(r.Contains(CVec2(30.01f, 0)));
  EXPECT_FALSE(r.Contains(CVec2(0, -5.01f)));

  CRectF texture(0, 0, 1, 1);  // v grows downward: top < bottom
  // Containment needs bottom <= y <= top, which no y satisfies here. Width and height still come
  // out positive.
  EXPECT_FALSE(texture.Contains(CVec2(0.5f, 0.5f)));
  EXPECT_FLOAT_EQ(texture.Width(), 1);
  EXPECT_FLOAT_EQ(texture.Height(), 1);

  CRectF box;
  box.SetCenterSize(CVec2(10, 10), 4, 2);
  EXPECT_FLOAT_EQ(box.left, 8);
  EXPECT_FLOAT_EQ(box.top, 11);
  EXPECT_FLOAT_EQ(box.right, 12);
  EXPECT_FLOAT_EQ(box.bottom, 9);
}

TEST_F(ValueTypes, ColourWordKeepsLowBitsWithoutClamping) {
  EXPECT_EQ(CColor32().argb, 0xFFFFFFFFu);
  EXPECT_EQ(CColor32(300, 0, 0, 255).Red(), 44);
  EXPECT_EQ(CColor32(255, 0, 0, 255).Scaled(1.5f, 1, 1, 1).Red(), 126);
  EXPECT_EQ(CColor32(255, 10, 20, 30).argb, 0x1EFF0A14u);

  CColor32 colour(200, 100, 50, 255);
  EXPECT_EQ(colour.Modulated(CColor32()).argb, colour.argb);
  // 200 x 128 / 255 = 100.4, cut to 100; dividing by 255 is what leaves a colour unchanged under
  // white.
  EXPECT_EQ(colour.Modulated(CColor32(128, 128, 128, 128)).Red(), 100);
  EXPECT_FLOAT_EQ(CColorF().a, 0);
}

TEST_F(ValueTypes, MatrixBuildOrderScalesOrRotatesThenMoves) {
  CMatrix4 m;
  m.Translate(5, 6, 7);
  // SetScale writes the diagonal and leaves the translation as it is, so the move is not scaled.
  m.SetScale(2, 3, 4);
  EXPECT_FLOAT_EQ(m.m[12], 5);
  EXPECT_FLOAT_EQ(m.m[13], 6);
  EXPECT_FLOAT_EQ(m.m[0], 2);

  CMatrix4 rotated;
  rotated.SetScale(2, 2, 1);
  rotated.SetRotationZ(90);
  EXPECT_NEAR(rotated.m[0], 0, 1e-6);  // the cosine replaces the scale
  EXPECT_NEAR(rotated.m[1], 1, 1e-6);
  rotated.SetScale(3, 3, 1);
  EXPECT_FLOAT_EQ(rotated.m[0], 3);
  EXPECT_NEAR(rotated.m[4], -1, 1e-6);  // the sines stay

  CMatrix4 turned;
  turned.SetRotationZ(90);
  // Translate acts before what the matrix already holds: the step (1, 0, 0) is turned by 90
  // degrees and lands in m[13].
  turned.Translate(1, 0, 0);  // along the rotated x axis
  EXPECT_NEAR(turned.m[12], 0, 1e-6);
  EXPECT_NEAR(turned.m[13], 1, 1e-6);
}

TEST_F(ValueTypes, PreMultiplyAppliesTheArgumentFirstAndAllowsAliasing) {
  CMatrix4 scale;
  scale.SetScale(2, 2, 2);
  CMatrix4 move;
  move.Translate(10, 0, 0);
  // In the other order the move would be doubled and m[12] would be 20.
  CMatrix4 combined = move.PreMultiplied(scale);  // scale, then move
  EXPECT_FLOAT_EQ(combined.m[0], 2);
  EXPECT_FLOAT_EQ(combined.m[12], 10);

  CMatrix4 self = scale;
  // The argument is the matrix being overwritten, so its elements must all be read before the
  // result replaces them.
  self.PreMultiply(self);
  EXPECT_FLOAT_EQ(self.m[0], 4);
}

TEST_F(ValueTypes, EyePositionOfAViewMatrix) {
  CMatrix4 view;
  view.Translate(0, 0, 250);  // a camera at z = -250 looking down +z
  // The eye is the point the view matrix carries to the origin, hence the opposite sign of the
  // translation.
  CVec3 eye = view.GetEyePosition();
  EXPECT_FLOAT_EQ(eye.z, -250);
  EXPECT_FLOAT_EQ(view.GetColumn2().z, 1);
}

}  // namespace
