/*
 * Converts text between Windows-1251 and UTF-8 one character at a time, with a Unicode code point
 * as the step between. Both directions share one table for the bytes 0x80 to 0xBF and plain
 * arithmetic for the Cyrillic letters above it. Output is built in the caller's buffer, with a
 * byte always held back for the terminator.
 */
#include "platform/win32/codepage.h"

#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
const uint16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

uint32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  uint32_t code = kHighHalf[byte - 0x80];
  // Byte 0x98 has the table's one zero entry and becomes the replacement character U+FFFD.
  return code ? code : 0xFFFD;
}

// Codes below 0x80 return first, so zero never matches the table's empty entry. U+2116 sits at
// index 57 and gives 0xB9.
int ByteOf(uint32_t code) {
  if (code < 0x80) return (int)code;
  if (code >= 0x0410 && code <= 0x044F) return (int)(0xC0 + code - 0x0410);
  for (int i = 0; i < 64; i++)
    if (kHighHalf[i] == code) return 0x80 + i;
  return '?';
}

}  // namespace

bool Cp1251ToUtf8(const char* text, char* out, size_t capacity) {
  if (capacity == 0) return false;
  size_t n = 0;
  for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
    uint32_t code = CodePointOf(*p);
    char encoded[3];
    size_t length;
    if (code < 0x80) {
      encoded[0] = (char)code;
      length = 1;
    } else if (code < 0x800) {
      // Byte 0xC0 is U+0410, which becomes D0 90.
      encoded[0] = (char)(0xC0 | (code >> 6));
      encoded[1] = (char)(0x80 | (code & 0x3F));
      length = 2;
    } else {
      encoded[0] = (char)(0xE0 | (code >> 12));
      encoded[1] = (char)(0x80 | ((code >> 6) & 0x3F));
      encoded[2] = (char)(0x80 | (code & 0x3F));
      length = 3;
    }
    // With equality the character would fit but its terminator would not.
    if (n + length >= capacity) {
      out[n] = 0;
      return false;
    }
    for (size_t i = 0; i < length; i++) out[n++] = encoded[i];
  }
  out[n] = 0;
  return true;
}

bool Utf8ToCp1251(const char* text, char* out, size_t capacity) {
  if (capacity == 0) return false;
  size_t n = 0;
  const unsigned char* p = (const unsigned char*)text;
  while (*p) {
    uint32_t code;
    int extra;
    if (*p < 0x80) { code = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { code = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { code = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { code = *p & 0x07; extra = 3; }
    else { code = 0xFFFD; extra = 0; }
    p++;
    // Stops at the first byte that isn't a continuation, so a sequence cut short can't run past
    // the terminator.
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; i++, p++) code = (code << 6) | (*p & 0x3F);
    if (n + 1 >= capacity) {
      out[n] = 0;
      return false;
    }
    out[n++] = (char)ByteOf(code);
  }
  out[n] = 0;
  return true;
}
