// Wide (UTF-16) text helpers: every shown text is char16_t.
#pragma once

#include <cstddef>

size_t WideLength(const char16_t* text);
int WideCompare(const char16_t* a, const char16_t* b);
// Copies with the terminator, cut to fit `capacity` units.
void WideCopy(char16_t* out, size_t capacity, const char16_t* text);

// printf-style formatting into wide text, always terminated and cut to fit.
// "%s" takes a wide string (const char16_t*), "%S" an 8-bit Windows-1251 one;
// every other conversion is formatted as printf formats it. Returns the
// length written.
int WideFormat(char16_t* out, size_t capacity, const char* format, ...);
