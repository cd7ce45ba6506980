/*
 * Pins down the seeded generator, its range helpers, the table square root and the pulse. The
 * generator's state is global, so the tests that draw seed it first, and reseeding with one value
 * replays the same draw through another function. FastSqrt is read only after BuildSqrtTable has
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/screen.h"
#include "engine/math/random.h"

namespace {

TEST(Random, FirstValuesFromAKnownSeed) {
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(NextRandom(), value);
}

TEST(Random, RangesOfTheThreeForms) {
  SeedRandom(12345);
  for (int i = 0; i < 20000; i++) {
    int n = RandomInt(7);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
    float f = RandomFloat(3);
    ASSERT_GE(f, 0);
    ASSERT_LE(f, 3);
    float s = RandomSigned(2);
    ASSERT_GE(s, -2);
    ASSERT_LE(s, 2);
  }
  EXPECT_EQ(RandomInt(0), 0);
}

TEST(Random, FloatFormsReachBothEndsExactly) {
  // Find seeds whose next result is 32767 and 0 by stepping the generator.
  bool sawTop = false, sawBottom = false;
  for (uint32_t seed = 0; seed < 2000000 && !(sawTop && sawBottom); seed++) {
    SeedRandom(seed);
    int r = NextRandom();
    if (r != 32767 && r != 0) continue;
    // Reseeding here and again below makes both float forms consume the very draw that gave r, so
    // 32767 must map to exactly 5 and 0 to 0 or -5.
    SeedRandom(seed);
    float f = RandomFloat(5);
    SeedRandom(seed);
    float s = RandomSigned(5);
    if (r == 32767) {
      EXPECT_EQ(f, 5.0f);
      EXPECT_EQ(s, 5.0f);
      sawTop = true;
    } else {
      EXPECT_EQ(f, 0.0f);
      EXPECT_EQ(s, -5.0f);
      sawBottom = true;
    }
  }
  EXPECT_TRUE(sawTop && sawBottom);
}

TEST(FastSqrt, MatchesTheLibraryWithinTheTablePrecision) {
  BuildSqrtTable();
  EXPECT_EQ(FastSqrt(0), 0);
  EXPECT_NEAR(FastSqrt(4), 2, 2 * 1.6e-5);
  EXPECT_NEAR(FastSqrt(0.25f), 0.5f, 0.5f * 1.6e-5);
  for (float a = 1e-6f; a < 1e7f; a *= 1.37f) {
    float exact = sqrtf(a);
    ASSERT_LE(fabsf(FastSqrt(a) - exact) / exact, 1.53e-5f) << a;
  }
}

TEST(Pulse, FollowsTheRunningClockOnlyBelowTheMarker) {
  EXPECT_FLOAT_EQ(Pulse(1, 250), 1);
  EXPECT_FLOAT_EQ(Pulse(1, 0), 0.5f);
  float saved = g_TotalTimeMs;
  g_TotalTimeMs = 750;
  // An argument below -1000000 is replaced by the clock, and 750 is the low point of the 1000-unit
  // cycle that peaks at 250.
  EXPECT_NEAR(Pulse(1, -1000001), 0, 1e-6);
  EXPECT_NEAR(Pulse(1, -1000000), 0.5f, 0.05f);  // a whole number of cycles, not the clock
  g_TotalTimeMs = saved;
}

}  // namespace
