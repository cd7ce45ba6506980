// Random numbers from the program's one generator (state x 214013 + 2531011,
// results 0 to 32767), the table square root behind every vector length, and
// a sine pulse of the running clock.
#pragma once

#include <cstdint>

constexpr int kRandomMax = 32767;

// Restarts the generator; it starts at state 1.
void SeedRandom(uint32_t seed);
// The next raw result, 0 to 32767.
int NextRandom();

int RandomInt(int n);            // [0, n)
float RandomFloat(float x);      // [0, x]
float RandomSigned(float x);     // [-x, x]

// Fills the square-root table; called first thing at start-up.
void BuildSqrtTable();
// Square root from the table, relative error below 2^-16; 0 for 0.
float FastSqrt(float a);

// 0.5 + 0.5 sin(frequency x 2 pi x time): a pulse between 0 and 1 at
// `frequency` cycles a second; a time below -1000000 means the running clock.
float Pulse(float frequency, float timeMs);
