// A synthetic bitmap font for the tests: metrics in the stored layout, made
// current in slot 0.
#pragma once

#include <vector>

#include "engine/text/font.h"

struct MetricsFile {
  std::vector<char> bytes = std::vector<char>(kFontMetricsSize, 0);

  MetricsFile(int sheetW, int sheetH, int cols) {
    Put(0, sheetW);
    Put(2, sheetH);
    Put(4, cols);
  }
  void Put(int offset, int value) {
    bytes[offset] = (char)(value & 0xFF);
    bytes[offset + 1] = (char)(value >> 8);
  }
  void Glyph(int cell, int pixelWidth, char16_t code) {
    Put(8 + 4 * cell, pixelWidth);
    Put(8 + 4 * cell + 2, code);
  }
};

// 512 wide with 16 cells per row: 32 pixels a cell, so with width factor 1
// the advance is the pixel width / 16: "A" 1, "B" 2, space 0.5, "\" and "n" 1.
inline MetricsFile StandardMetrics() {
  MetricsFile file(512, 512, 16);
  file.Glyph(1, 16, u'A');
  file.Glyph(2, 32, u'B');
  file.Glyph(3, 8, u' ');
  file.Glyph(4, 16, u'\\');
  file.Glyph(5, 16, u'n');
  return file;
}

inline bool UseStandardTestFont() {
  MetricsFile file = StandardMetrics();
  if (!ParseFontMetrics(&g_Fonts[0], file.bytes.data(), (int32_t)file.bytes.size(), 1.0f, 1.2f)) return false;
  g_FontCount = 1;
  SetCurrentFont(0);
  return true;
}
