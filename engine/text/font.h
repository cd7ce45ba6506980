// The bitmap font: a glyph sheet of equal cells and a metrics file giving
// each UTF-16 code its cell and width. Text is drawn as one textured quad per
// glyph in the 2D scene at depth 45, left-aligned or centred line by line,
// measured, and wrapped to a width into the shared wrap buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

constexpr int kMaxFonts = 8;
constexpr int kFontGlyphEntries = 2048;
constexpr int kFontMetricsSize = 8 + kFontGlyphEntries * 4;  // 8200 bytes
constexpr int kWrapBufferSize = 2048;
constexpr float kTextDepth = 45.0f;
constexpr float kLineStep = 1.8f;  // line height per unit of text size

struct BitmapFont {
  int32_t cols;  // cells per row of the sheet
  int32_t rows;  // cols, or cols / 2 when the sheet is wider than high
  float cellU;   // 1 / cols
  float cellV;   // 1 / rows
  float widthFactor;
  float heightFactor;
  float advance[65536];     // pen advance by code, in units of the text size
  int16_t glyphIndex[65536];  // cell by code
  TextureEntry* texture;
};

extern BitmapFont g_Fonts[kMaxFonts];
extern int g_FontCount;
extern BitmapFont* g_CurrentFont;
extern int g_CurrentFontIndex;

extern float g_TextSize;
extern CColor32 g_TextColor;
extern CVec3 g_TextPen;
extern float g_TextPenOffsetX;
extern TextureEntry* g_HighlightTexture;
extern char16_t g_WrapBuffer[kWrapBufferSize];

// Fills `font` from a metrics file ("%s.dat"). False, with the font left
// unusable, when the file is shorter than 8200 bytes or gives no cells or an
// empty sheet.
bool ParseFontMetrics(BitmapFont* font, const char* data, int32_t size, float widthFactor, float heightFactor);

// Loads the glyph sheet "%s.tga" and the metrics "%s.dat" into the next slot
// and makes it current; also loads the highlight texture "podsvet.jpg" and
// resets the text colour to opaque white. False when the metrics are damaged
// or all eight slots are taken.
bool LoadFont(const char* name, float widthFactor, float heightFactor);
// The current font becomes slot (index mod number loaded).
void SetCurrentFont(int index);
void SetTextSize(float size);
void SetTextColorPacked(CColor32 colour);
void SetTextColorRgba(int r, int g, int b, int a);

// Drawing; a null text draws nothing.
void DrawTextAt(float x, float y, float size, const char16_t* text, bool centred);
void DrawTextCentered(float x, float y, float size, const char16_t* text);
void DrawTextLines(const char16_t* text);
void DrawTextLinesCentered(const char16_t* text);

// Sum of size x advance over every character (line breaks included); 0 for a
// null text.
float GetTextWidth(const char16_t* text, float size);
// Copies `text` into `out` (at most capacity - 1 units), cut so that it is at
// most `maxWidth` wide at `size`: a text too wide keeps what fits beside a
// trailing "..." (the dots alone when nothing else fits). Returns `out`.
const char16_t* FitTextToWidth(char16_t* out, size_t capacity, const char16_t* text, float size, float maxWidth);
// Wraps `text` into g_WrapBuffer by turning spaces into line breaks (or
// breaking inside a word that does not fit); returns the number of lines
// times 1.8 x size. A character wider than the width stays alone on its line;
// a text that would grow past the buffer loses its end.
float WrapText(float maxWidth, const char16_t* text, float size);

// The soft highlight texture over a rectangle, added by alpha.
void DrawTextHighlight(const CRectF& rect, CColor32 colour);
// The same quad darkening what lies under it.
void DrawTextShadowHighlight(const CRectF& rect, CColor32 colour);
// Text with a highlight bar drawn over it.
void DrawHighlightedText(float x, float y, float size, CColor32 colour, const char16_t* text, bool centred);
void DrawHighlightedTextCentered(float x, float y, float size, CColor32 colour, const char16_t* text);

// Where the line walkers put each glyph: its centre and code. The drawing
// passes the quad builder; tests pass a recorder.
typedef void (*GlyphSink)(const CVec3& centre, float size, char16_t code);
// Walks the text from g_TextPen with g_TextSize, as DrawTextLines or
// DrawTextLinesCentered do, handing every drawn glyph to `sink`.
void WalkTextLines(const char16_t* text, bool centred, GlyphSink sink);
