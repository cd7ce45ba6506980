// The bitmap font "font.tga" / "font.dat", rendered from DejaVu Sans with
// FreeType through cairo: white glyphs with a soft dark rim, one per 32 x 32
// cell of a 1024 x 512 sheet, horizontally centred on their advance.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "engine/text/font.h"
#include "tools/datagen/cairo_canvas.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/engine_content.h"

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 512;
constexpr int kColumns = 32;  // the sheet is wider than high: 16 rows
constexpr int kCell = kSheetWidth / kColumns;
// The glyph quad is 1.2 times as high as wide, so the glyphs are drawn
// squeezed by that much and stretch back to their shape on the screen.
constexpr double kEmWidth = 24.0;
constexpr double kEmHeight = kEmWidth / 1.2;
constexpr double kBaseline = 22.5;
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Printable ASCII, Latin-1, the Cyrillic letters of Windows-1251 text and
// the typographic marks the texts use.
std::vector<char16_t> FontCodes() {
  std::vector<char16_t> codes;
  for (char16_t c = 32; c <= 126; c++) codes.push_back(c);
  for (char16_t c = 0xA0; c <= 0xFF; c++) codes.push_back(c);
  for (char16_t c = 0x410; c <= 0x44F; c++) codes.push_back(c);
  for (char16_t c : {u'\u0401', u'\u0451', u'\u2013', u'\u2014', u'\u2018', u'\u2019', u'\u201C', u'\u201D',
                     u'\u201E', u'\u2022', u'\u2026', u'\u2116', u'\u20AC', u'\u2122'})
    codes.push_back(c);
  return codes;
}

void PutU16(Bytes& out, size_t offset, unsigned value) {
  out[offset] = (unsigned char)(value & 0xFF);
  out[offset + 1] = (unsigned char)(value >> 8);
}

// A dark rim one pixel round every glyph, kept inside the glyph's cell.
Picture AddRim(const Picture& coverage) {
  Picture out(coverage.width, coverage.height);
  for (int y = 0; y < coverage.height; y++)
    for (int x = 0; x < coverage.width; x++) {
      int cellX = x / kCell * kCell, cellY = y / kCell * kCell;
      unsigned around = 0;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          int nx = x + dx, ny = y + dy;
          if (nx < cellX || ny < cellY || nx >= cellX + kCell || ny >= cellY + kCell) continue;
          around = std::max(around, coverage.argb[(size_t)ny * coverage.width + nx] >> 24);
        }
      unsigned ink = coverage.argb[(size_t)y * coverage.width + x] >> 24;
      unsigned alpha = std::max(ink, around * 3 / 5);
      unsigned grey = alpha ? ink * 255 / alpha : 0;
      out.At(x, y) = (alpha << 24) | (grey << 16) | (grey << 8) | grey;
    }
  return out;
}

}  // namespace

void GenerateFont() {
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, kFontFile, 0, &face))
    FailGeneration(std::string("cannot open the font ") + kFontFile + " (package fonts-dejavu-core)");
  cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);

  Bytes metrics(kFontMetricsSize, 0);
  Picture sheet(kSheetWidth, kSheetHeight);
  {
  CCairoCanvas canvas(kSheetWidth, kSheetHeight);
  cairo_t* cr = canvas.Context();
  cairo_set_font_face(cr, fontFace);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, kEmWidth, kEmHeight);
  cairo_set_font_matrix(cr, &matrix);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);

  PutU16(metrics, 0, kSheetWidth);
  PutU16(metrics, 2, kSheetHeight);
  PutU16(metrics, 4, kColumns);
  std::vector<char16_t> codes = FontCodes();
  const int cellCount = kColumns * (kColumns / 2);
  if ((int)codes.size() + 1 > cellCount) FailGeneration("font: more glyphs than cells");
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  for (size_t i = 0; i < codes.size(); i++) {
    int cell = (int)i + 1;  // cell 0 stays blank: unlisted codes draw it
    unsigned long index = FT_Get_Char_Index(face, codes[i]);
    cairo_glyph_t glyph = {index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &extents);
    double advance = extents.x_advance + 1;  // one pixel for the rim
    glyph.x = (cell % kColumns) * kCell + (kCell - extents.x_advance) / 2;
    glyph.y = (cell / kColumns) * kCell + kBaseline;
    cairo_show_glyphs(cr, &glyph, 1);
    PutU16(metrics, 8 + 4 * (size_t)cell, (unsigned)std::min(advance + 0.5, (double)kCell));
    PutU16(metrics, 8 + 4 * (size_t)cell + 2, codes[i]);
  }
  cairo_font_options_destroy(options);
  sheet = AddRim(canvas.ToPicture());
  }

  AddPackedFile("targa.dat", "font.tga", EncodeTga(sheet));
  AddPackedFile("texts.dat", "font.dat", metrics);
  cairo_font_face_destroy(fontFace);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
