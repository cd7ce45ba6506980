// Readers of key=value lines in zero-terminated 8-bit text. A key is passed
// with its equals sign ("gamemode=") and found at its first occurrence
// anywhere in the text, also as the tail of a longer key; its value runs to
// the next CR, LF or the end of the text.
#pragma once

#include <cstddef>

#include "engine/math/vector.h"

// Copies the value into `buffer`, cut to fit; returns the buffer, or null
// (with the buffer emptied) when the key is absent.
char* GetKeyValue(char* buffer, size_t capacity, const char* text, const char* key);
template <size_t N>
char* GetKeyValue(char (&buffer)[N], const char* text, const char* key) {
  return GetKeyValue(buffer, N, text, key);
}

// The value as a decimal number; 0 when the key is absent.
float GetKeyFloat(const char* text, const char* key);
// The value read as a number and truncated toward zero; 0 when absent.
int GetKeyInt(const char* text, const char* key);

// A list "(a,b,c)" or "{a,b,c}" into consecutive floats, at most `capacity`;
// returns how many were stored. `values` is left unchanged when the key is
// absent or the value has neither ")" nor "}".
int GetKeyFloatList(const char* text, float* values, int capacity, const char* key);
template <int N>
int GetKeyFloatList(const char* text, float (&values)[N], const char* key) {
  return GetKeyFloatList(text, values, N, key);
}

// A vector "(x,y,z)"; missing parts read as 0.
CVec3 GetKeyVector(const char* text, const char* key);

// Decimal conversion in the C locale, as atof does it there.
float ParseFloat(const char* text);
