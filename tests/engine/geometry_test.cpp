#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/frustum.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"

namespace {

class Geometry : public ::testing::Test {
 protected:
  void SetUp() override { BuildSqrtTable(); }
};

TEST_F(Geometry, FrustumPointAndSphereTests) {
  CFrustum frustum;
  CMatrix4 view;  // the camera at the origin looking down +z
  CMatrix4 projection;
  projection.SetPerspective(3.14159265f / 2, 1, 5, 400);
  frustum.SetFromMatrices(view, projection);

  EXPECT_TRUE(frustum.PointInFrustum(0, 0, 100));
  EXPECT_FALSE(frustum.PointInFrustum(0, 0, 500));   // beyond far
  EXPECT_FALSE(frustum.PointInFrustum(150, 0, 100));  // right of a 90 degree view
  EXPECT_FALSE(frustum.PointInFrustum(0, 0, -10));   // behind the camera side plane
  EXPECT_FALSE(frustum.PointInFrustum(101, 0, 100));

  EXPECT_TRUE(frustum.SphereInFrustum(0, 0, 100, 1));
  EXPECT_TRUE(frustum.SphereInFrustum(0, 0, 401, 5));
  // Centre exactly its radius beyond the far plane: outside.
  EXPECT_FALSE(frustum.SphereInFrustum(0, 0, 405, 5));

  // With identity transforms the planes are x, y, z = +-1 exactly: a point
  // on a plane is outside, a sphere touching it from outside too.
  CFrustum unit;
  unit.SetFromMatrices(CMatrix4(), CMatrix4());
  EXPECT_TRUE(unit.PointInFrustum(0.5f, 0, 0));
  EXPECT_FALSE(unit.PointInFrustum(1, 0, 0));
  EXPECT_FALSE(unit.SphereInFrustum(1.5f, 0, 0, 0.5f));
  EXPECT_TRUE(unit.SphereInFrustum(1.4f, 0, 0, 0.5f));
}

TEST_F(Geometry, RaySegment2D) {
  CVec2 hit;
  CVec2 a(-10, 10), b(10, 10);
  EXPECT_NEAR(IntersectRaySegment2D(hit, a, b, CVec2(0, 0), CVec2(0, 1)), 10, 1e-3);
  EXPECT_NEAR(hit.y, 10, 1e-3);
  // Through an end point: both bounds are inclusive.
  CVec2 diagonal(0.70710678f, 0.70710678f);
  EXPECT_NEAR(IntersectRaySegment2D(hit, a, b, CVec2(0, 0), diagonal), 14.142f, 1e-2);
  // Away from the segment, along it, and past its end.
  EXPECT_EQ(IntersectRaySegment2D(hit, a, b, CVec2(0, 0), CVec2(0, -1)), -1);
  EXPECT_EQ(IntersectRaySegment2D(hit, a, b, CVec2(0, 10), CVec2(1, 0)), -1);
  EXPECT_EQ(IntersectRaySegment2D(hit, a, b, CVec2(20, 0), CVec2(0, 1)), -1);

  // The segment direction is divided by its length, the perpendicular is
  // multiplied by its length's reciprocal: true division there gives the
  // distance one unit in the last place lower for this ray.
  EXPECT_EQ(IntersectRaySegment2D(hit, CVec2(-0x1.2b528ep+8f, -0x1.e709fp+6f), CVec2(0x1.b6678cp+6f, -0x1.cf581ep+4f),
                                  CVec2(0x1.f3a628p+4f, 0x1.5716cep+5f), CVec2(-0x1.6d68bp-1f, -0x1.66a324p-1f)),
            0x1.4ceb04p+7f);
}

TEST_F(Geometry, RaySegment3DRefusesOnlyThePositiveSide) {
  CVec3 hit;
  CVec3 a(-10, 10, 0), b(10, 10, 0);
  EXPECT_NEAR(IntersectRaySegment3D(hit, a, b, CVec3(0, 0, 0), CVec3(0, 1, 0)), 10, 1e-3);
  // (B - A) x (O - A) points along -z here; a ray leaning to -z is refused.
  CVec3 leaningNegative(0, 0.99f, -0.141f);
  leaningNegative.Normalize();
  EXPECT_EQ(IntersectRaySegment3D(hit, a, b, CVec3(0, 0, 0), leaningNegative), -1);
  CVec3 leaningPositive(0, 0.99f, 0.141f);
  leaningPositive.Normalize();
  EXPECT_GT(IntersectRaySegment3D(hit, a, b, CVec3(0, 0, 0), leaningPositive), 0);
}

TEST_F(Geometry, PointInQuadAndCornerTest) {
  CVec3 square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  EXPECT_TRUE(IsPointInQuad(CVec3(5, 5, 0), square));
  EXPECT_FALSE(IsPointInQuad(CVec3(10.5f, 5, 0), square));
  EXPECT_FALSE(IsPointInQuad(CVec3(10, 10, 0), square));  // a corner itself
  EXPECT_FALSE(IsPointInQuad(CVec3(5, 5, 3), square));    // off the quad's plane

  CVec3 overlapping[4] = {{8, 8, 0}, {20, 8, 0}, {20, 20, 0}, {8, 20, 0}};
  CVec3 apart[4] = {{30, 30, 0}, {40, 30, 0}, {40, 40, 0}, {30, 40, 0}};
  EXPECT_TRUE(IsAnyCornerInQuad(overlapping, square));
  EXPECT_FALSE(IsAnyCornerInQuad(apart, square));
}

}  // namespace
