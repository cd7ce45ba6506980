/*
 * Parses glyph metrics into a font, then measures, shortens, wraps and lays out UTF-16 text,
 * handing placed glyphs to a callback. Widths come from the current font's advance table times a
 * text size, so without a current font they are 0. WrapText leaves its result in the shared
 * g_WrapBuffer, which the next call overwrites; WalkTextLines breaks at the line feeds put there.
 * The walk starts from the global pen and leaves it moved, so callers set the pen again before
 * each text.
 */
#include "engine/text/font.h"

#include <cstring>

#include "engine/text/wide_string.h"

BitmapFont g_Fonts[kMaxFonts];
int g_FontCount;
BitmapFont* g_CurrentFont;
int g_CurrentFontIndex;

float g_TextSize;
CColor32 g_TextColor;
CVec3 g_TextPen(0, 0, kTextDepth);
float g_TextPenOffsetX;
TextureEntry* g_HighlightTexture;
char16_t g_WrapBuffer[kWrapBufferSize];

namespace {

constexpr char16_t kCR = 13;
constexpr char16_t kLF = 10;

// Little-endian; the unsigned cast stops bytes from 0x80 up being sign-extended, so 0x90 0x01
// reads as 400.
uint16_t ReadU16(const char* data, int offset) {
  const unsigned char* bytes = (const unsigned char*)data + offset;
  return (uint16_t)(bytes[0] | (bytes[1] << 8));
}

float Advance(char16_t code) { return g_CurrentFont ? g_CurrentFont->advance[code] : 0.0f; }

bool IsEscapedBreak(const char16_t* text) { return text[0] == u'\\' && text[1] == u'n'; }

// The width of one line of centred text: up to a CR, LF, "\n" or the end.
float MeasureLine(const char16_t* text, float size) {
  float width = 0;
  for (; *text && *text != kCR && *text != kLF && !IsEscapedBreak(text); text++) width += size * Advance(*text);
  return width;
}

}  // namespace

bool ParseFontMetrics(BitmapFont* font, const char* data, int32_t size, float widthFactor, float heightFactor) {
  if (!data || size < kFontMetricsSize) return false;
  int sheetWidth = ReadU16(data, 0);
  int sheetHeight = ReadU16(data, 2);
  int cols = ReadU16(data, 4);
  // Zero columns or sheet width would lead to a division by zero below.
  if (cols == 0 || sheetWidth == 0 || sheetHeight == 0) return false;

  // Codes absent from the file keep advance 0 and cell 0.
  memset(font->advance, 0, sizeof font->advance);
  memset(font->glyphIndex, 0, sizeof font->glyphIndex);
  font->cols = cols;
  font->rows = sheetWidth > sheetHeight ? cols / 2 : cols;
  if (font->rows < 1) font->rows = 1;
  font->cellU = 1.0f / (float)font->cols;
  font->cellV = 1.0f / (float)font->rows;
  font->widthFactor = widthFactor;
  font->heightFactor = heightFactor;
  float cellWidth = (float)sheetWidth / (float)cols;
  for (int i = 0; i < kFontGlyphEntries; i++) {
    int pixelWidth = ReadU16(data, 8 + 4 * i);
    char16_t code = ReadU16(data, 8 + 4 * i + 2);
    // With 32 columns on a 1024-pixel sheet a cell is 32 pixels wide, so a 16-pixel glyph advances
    // 1.0 x widthFactor. A code listed twice keeps its last entry.
    font->advance[code] = 2.0f * (float)pixelWidth / cellWidth * widthFactor;
    font->glyphIndex[code] = (int16_t)i;
  }
  return true;
}

void SetCurrentFont(int index) {
  if (g_FontCount <= 0) return;
  // The second modulo step wraps negative indices too: with 3 fonts, -1 selects slot 2.
  g_CurrentFontIndex = ((index % g_FontCount) + g_FontCount) % g_FontCount;
  g_CurrentFont = &g_Fonts[g_CurrentFontIndex];
}

void SetTextSize(float size) { g_TextSize = size; }

void WalkTextLines(const char16_t* text, bool centred, GlyphSink sink) {
  if (!text || !g_CurrentFont) return;
  const float s = g_TextSize;
  if (centred) g_TextPenOffsetX = (s - MeasureLine(text, s)) / 2;
  for (const char16_t* p = text; *p; p++) {
    // Glyphs are placed by their centres, so half the advance is added before a glyph and half
    // after it.
    if (p != text) g_TextPenOffsetX += s * Advance(*p) / 2;
    bool breakHere = *p == kCR || *p == kLF || (centred && IsEscapedBreak(p));
    if (breakHere) {
      // A CR takes the character after it along (CR LF is one break), as
      // does "\n"; a CR at the very end has nothing after it to take.
      if (*p != kLF && p[1]) p++;
      g_TextPen.y -= kLineStep * s;
      // Left-aligned, the negative half advance cancels the one added for the next glyph, which
      // centres it on g_TextPen.x.
      if (centred)
        g_TextPenOffsetX = (s - MeasureLine(p + 1, s)) / 2;
      else
        g_TextPenOffsetX = -s * Advance(p[1]) / 2;
      continue;
    }
    sink(CVec3(g_TextPen.x + g_TextPenOffsetX, g_TextPen.y, g_TextPen.z), s, *p);
    g_TextPenOffsetX += s * Advance(*p) / 2;
  }
}

float GetTextWidth(const char16_t* text, float size) {
  if (!text) return 0;
  float width = 0;
  for (; *text; text++) width += size * Advance(*text);
  return width;
}

const char16_t* FitTextToWidth(char16_t* out, size_t capacity, const char16_t* text, float size, float maxWidth) {
  if (capacity == 0) return out;
  WideCopy(out, capacity, text ? text : u"");
  if (GetTextWidth(out, size) <= maxWidth) return out;
  static const char16_t kEllipsis[] = u"...";
  const size_t dots = sizeof kEllipsis / sizeof kEllipsis[0] - 1;
  if (capacity <= dots) {
    out[0] = 0;
    return out;
  }
  // This can be negative; no character is then kept and the dots stand alone, even if wider than
  // maxWidth.
  float room = maxWidth - GetTextWidth(kEllipsis, size);
  size_t kept = 0;
  // The bound reserves the dots and terminator: with capacity 10 at most 6 characters stay.
  for (float width = 0; out[kept] && kept + dots + 1 < capacity; kept++) {
    width += size * Advance(out[kept]);
    if (width > room) break;
  }
  for (size_t i = 0; i <= dots; i++) out[kept + i] = kEllipsis[i];
  return out;
}

float WrapText(float maxWidth, const char16_t* text, float size) {
  const float lineHeight = kLineStep * size;
  float height = lineHeight;
  if (!text) return height;
  char16_t* buffer = g_WrapBuffer;
  size_t length = 0;
  while (text[length] && length < kWrapBufferSize - 1) length++;
  memcpy(buffer, text, length * sizeof(char16_t));
  buffer[length] = 0;

  float sum = 0;
  long lastSpace = -1;
  size_t lineStart = 0;
  for (size_t j = 0; buffer[j]; j++) {
    if (buffer[j] == u' ') lastSpace = (long)j;
    sum += size * Advance(buffer[j]);
    if (sum > maxWidth) {
      if (lastSpace >= 0) {
        // Going back to the space makes the loop measure the word after it again, on the new line.
        // At 10 per character and width 35, "ab cd" overflows at "c" and breaks at index 2.
        j = (size_t)lastSpace;
        buffer[j] = kLF;
      } else if (j > lineStart) {
        // Break before the character that does not fit; a full buffer gives
        // up its last character to make room.
        if (length == kWrapBufferSize - 1) buffer[--length] = 0;
        // The count includes the terminator. Requiring j > lineStart above guarantees progress
        // when one character exceeds the width.
        memmove(buffer + j + 1, buffer + j, (length - j + 1) * sizeof(char16_t));
        length++;
        buffer[j] = kLF;
      }
    }
    if (buffer[j] == kLF || IsEscapedBreak(buffer + j)) {
      // Steps onto the "n" so that it is not measured as part of the next line.
      if (buffer[j] != kLF) j++;
      sum = 0;
      lastSpace = -1;
      lineStart = j + 1;
      height += lineHeight;
    }
  }
  return height;
}
