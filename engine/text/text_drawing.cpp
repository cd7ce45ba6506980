// Loading the font's textures and drawing text: one textured quad per glyph
// through the glyph scratch quad, and the additive highlight bars.
#include <cstdio>

#include "engine/files/file_registry.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"

namespace {

// Shared by all glyphs: the colours are set once per text, and DrawGlyph then rewrites only
// positions and texture coordinates.
SpriteVertex g_GlyphQuad[4];

constexpr float kHighlightDepth = 35.0f;

// The text colour times the colour tint, truncated, into the four vertices.
void ApplyGlyphColour() {
  // g_TextColor itself stays untinted, so the tint does not build up from one draw to the next.
  // Red 255 under a tint of 0.3 becomes 76.
  CColor32 tinted((int)((float)g_TextColor.Red() * g_ColorTint.r), (int)((float)g_TextColor.Green() * g_ColorTint.g),
                  (int)((float)g_TextColor.Blue() * g_ColorTint.b), (int)((float)g_TextColor.Alpha() * g_ColorTint.a));
  for (SpriteVertex& vertex : g_GlyphQuad) vertex.color = tinted.argb;
}

void DrawGlyph(const CVec3& centre, float size, char16_t code) {
  const BitmapFont& font = *g_CurrentFont;
  // These are half extents around the centre: size 10 with factors 0.5 and 2 gives r = 5 and q =
  // 10.
  float r = size * font.widthFactor;
  float q = r * font.heightFactor;
  int cell = font.glyphIndex[code];
  // Cells are numbered row by row: on a sheet of 16 columns, cell 18 is column 2 of row 1.
  float u = (float)(cell % font.cols) * font.cellU;
  float v = (float)(cell / font.cols) * font.cellV;
  // Strip order, zigzag from the top left, so that four vertices make both triangles; y grows
  // upwards while v grows downwards.
  const float corners[4][4] = {{-r, q, 0, 0}, {r, q, 1, 0}, {-r, -q, 0, 1}, {r, -q, 1, 1}};
  for (int k = 0; k < 4; k++) {
    SpriteVertex& vertex = g_GlyphQuad[k];
    vertex.x = centre.x + corners[k][0];
    vertex.y = centre.y + corners[k][1];
    vertex.z = centre.z;
    vertex.u = u + corners[k][2] * font.cellU;
    vertex.v = v + corners[k][3] * font.cellV;
  }
  DrawUserPrimitives(g_GlyphQuad, 2, kSpriteVertexFormat, D3DPT_TRIANGLESTRIP);
}

void DrawLines(const char16_t* text, bool centred) {
  if (!text || !g_CurrentFont) return;
  ApplyGlyphColour();
  BindTexture(g_CurrentFont->texture);
  WalkTextLines(text, centred, DrawGlyph);
}

// The highlight picture over four corners with the given blending, then the
// usual alpha blending back.
void DrawHighlightQuad(const CVec3 corners[4], CColor32 colour, D3DBLEND source, D3DBLEND destination,
                       bool alphaTest) {
  SetDeviceRenderState(D3DRS_SRCBLEND, source);
  SetDeviceRenderState(D3DRS_DESTBLEND, destination);
  SetDeviceRenderState(D3DRS_ALPHATESTENABLE, alphaTest);
  BindTexture(g_HighlightTexture);
  DrawGradientQuad(corners[0], corners[1], corners[2], corners[3], colour, colour, colour, colour);
  // The states go back to fixed values, not to those found on entry, so a caller that works with
  // other blending must set it again after a highlight.
  SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  SetDeviceRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  SetDeviceRenderState(D3DRS_ALPHATESTENABLE, TRUE);
}

void RectCorners(const CRectF& rect, CVec3 corners[4]) {
  // The corners run around the rectangle, unlike the zigzag order of the glyph quad.
  corners[0] = CVec3(rect.left, rect.top, kHighlightDepth);
  corners[1] = CVec3(rect.right, rect.top, kHighlightDepth);
  corners[2] = CVec3(rect.right, rect.bottom, kHighlightDepth);
  corners[3] = CVec3(rect.left, rect.bottom, kHighlightDepth);
}

}  // namespace

bool LoadFont(const char* name, float widthFactor, float heightFactor) {
  if (g_FontCount >= kMaxFonts) return false;
  char file[160];
  snprintf(file, sizeof file, "%s.tga", name);
  TextureEntry* sheet = g_TextureHost.GetTexture(file, true, 2);
  snprintf(file, sizeof file, "%s.dat", name);
  int32_t size = 0;
  char* metrics = LoadFile(file, &size, true);
  // The slot is filled before it is counted. When parsing fails, g_FontCount and the current font
  // stay as they were and the next load uses the same slot.
  BitmapFont& font = g_Fonts[g_FontCount];
  bool parsed = ParseFontMetrics(&font, metrics, size, widthFactor, heightFactor);
  // Parsing has copied what it needs into the font, so the file is released before the result is
  // looked at, on success and failure alike.
  if (metrics) ReleaseFile(metrics);
  if (!parsed) return false;
  font.texture = sheet;
  g_CurrentFontIndex = g_FontCount++;
  g_CurrentFont = &font;
  g_HighlightTexture = g_TextureHost.GetTexture("podsvet.jpg", true, 2);
  g_TextPenOffsetX = 0;
  SetTextColorRgba(255, 255, 255, 255);
  return true;
}

void SetTextColorPacked(CColor32 colour) {
  g_TextColor = colour;
  for (SpriteVertex& vertex : g_GlyphQuad) vertex.color = colour.argb;
}

void SetTextColorRgba(int r, int g, int b, int a) { SetTextColorPacked(CColor32(r, g, b, a)); }

// For left-aligned text x is the centre of the first glyph, not its left edge.
void DrawTextAt(float x, float y, float size, const char16_t* text, bool centred) {
  if (centred) {
    DrawTextCentered(x, y, size, text);
    return;
  }
  g_TextPen.Set(x, y, kTextDepth);
  g_TextSize = size;
  // The left-aligned walk adds to this offset without resetting it, so a value left by an earlier
  // text would shift this one.
  g_TextPenOffsetX = 0;
  DrawTextLines(text);
}

void DrawTextCentered(float x, float y, float size, const char16_t* text) {
  g_TextPen.Set(x, y, kTextDepth);
  g_TextPenOffsetX = 0;
  g_TextSize = size;
  DrawTextLinesCentered(text);
}

void DrawTextLines(const char16_t* text) { DrawLines(text, false); }

void DrawTextLinesCentered(const char16_t* text) { DrawLines(text, true); }

void DrawTextHighlight(const CRectF& rect, CColor32 colour) {
  CVec3 corners[4];
  RectCorners(rect, corners);
  DrawHighlightQuad(corners, colour, D3DBLEND_SRCALPHA, D3DBLEND_ONE, true);
}

void DrawTextShadowHighlight(const CRectF& rect, CColor32 colour) {
  CVec3 corners[4];
  RectCorners(rect, corners);
  // The result is destination x (1 - source): a source of 0.25 over 0.8 leaves 0.6, and a black
  // source changes nothing.
  DrawHighlightQuad(corners, colour, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, true);
}

void DrawHighlightedText(float x, float y, float size, CColor32 colour, const char16_t* text, bool centred) {
  // Without this return a null text, whose width is 0, would still get a bar four sizes long.
  if (!text) return;
  float width = GetTextWidth(text, size);
  // Centring is done here by moving the start, as the text is then drawn left-aligned: x 100,
  // width 60 and size 10 start at 75.
  if (centred) x = x - width / 2 + size / 2;
  DrawTextAt(x, y, size, text, false);
  // The bar reaches from 3 sizes before a to one size past the text's width: x 75, y 50, width 60
  // and size 10 cover 47 to 147 across and 42 to 62 in height.
  float a = x + 0.2f * size, b = y + 2;
  const CVec3 corners[4] = {CVec3(a - 3 * size, b + size, kTextDepth), CVec3(a + width + size, b + size, kTextDepth),
                            CVec3(a + width + size, b - size, kTextDepth), CVec3(a - 3 * size, b - size, kTextDepth)};
  // Drawn after the text, so the bar's light is added to the glyphs too.
  DrawHighlightQuad(corners, colour, D3DBLEND_SRCALPHA, D3DBLEND_ONE, false);
}

void DrawHighlightedTextCentered(float x, float y, float size, CColor32 colour, const char16_t* text) {
  DrawHighlightedText(x, y, size, colour, text, true);
}
