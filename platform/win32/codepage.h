// Windows-1251 <-> UTF-8 for text that leaves the program: file names that
// reach the file system and message-box texts.
#pragma once

#include <cstddef>

// Converts zero-terminated Windows-1251 text; the output is always terminated
// and cut at a whole character when it does not fit. Returns false when cut.
bool Cp1251ToUtf8(const char* text, char* out, size_t capacity);

// The reverse; characters with no Windows-1251 code become '?'.
bool Utf8ToCp1251(const char* text, char* out, size_t capacity);
