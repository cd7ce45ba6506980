/*
 * Supplies random numbers, a fast square root and a sine pulse. The random functions share one
 * state, so each draw shifts the sequence for all callers. BuildSqrtTable must run before FastSqrt
 * gives valid roots.
 */
#include "engine/math/random.h"

#include <cmath>
#include <cstring>

#include "engine/app/screen.h"

namespace {

uint32_t g_RandomState = 1;
uint32_t g_SqrtTable[65536];

uint32_t BitsOf(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOf(uint32_t bits) {
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

void SeedRandom(uint32_t seed) { g_RandomState = seed; }

int NextRandom() {
  g_RandomState = g_RandomState * 214013u + 2531011u;
  return (int)((g_RandomState >> 16) & 0x7FFF);
}

// A count of 0 (an empty list read from data) gives 0 rather than a division fault.
int RandomInt(int n) { return n > 0 ? NextRandom() % n : 0; }

float RandomFloat(float x) { return (float)NextRandom() / kRandomMax * x; }

// The numerator takes odd values from -32767 to 32767, so both ends can occur but the middle
// cannot.
float RandomSigned(float x) { return (float)(2 * NextRandom() - kRandomMax) / kRandomMax * x; }

void BuildSqrtTable() {
  for (uint32_t i = 0; i < 32768; i++) {
    // Exponent 1 (values in [2, 4)), then exponent 0 (values in [1, 2)).
    float even = FloatOf(0x40000000u | (i << 8));
    float odd = FloatOf(0x3F800000u | (i << 8));
    g_SqrtTable[i] = BitsOf(sqrtf(even)) & 0x7FFFFF;
    g_SqrtTable[32768 + i] = BitsOf(sqrtf(odd)) & 0x7FFFFF;
  }
}

float FastSqrt(float a) {
  uint32_t bits = BitsOf(a);
  if (bits == 0) return 0;
  // Halves the exponent; the mask also drops the stray top bit left by inputs below 1. For 4.0
  // this gives the exponent of 2.0, and the table supplies a zero mantissa.
  uint32_t exponent = (((bits - 0x3F800000u) >> 1) + 0x3F800000u) & 0x7F800000u;
  return FloatOf(exponent | g_SqrtTable[(bits >> 8) & 0xFFFF]);
}

float Pulse(float frequency, float timeMs) {
  if (timeMs < -1000000) timeMs = g_TotalTimeMs;
  return 0.5f + 0.5f * sinf(frequency * 6.2831855f * timeMs * 0.001f);
}
