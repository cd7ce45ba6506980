/*
 * Draws captions as glyph outlines, stroked dark and then filled, and keeps each font face in
 * static storage after its first use.
 */
#include "tools/datagen/cairo_text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "tools/datagen/data_writer.h"

namespace {

// Indexed by the value of CaptionFace, so the order must stay Regular, Bold, Serif.
const char* const kFaceFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
};

// Opened once and kept for the generator's run.
cairo_font_face_t* Face(CaptionFace face) {
  static FT_Library library;
  static cairo_font_face_t* faces[3];
  int index = (int)face;
  if (faces[index]) return faces[index];
  FT_Face ftFace;
  if ((!library && FT_Init_FreeType(&library)) || FT_New_Face(library, kFaceFiles[index], 0, &ftFace))
    FailGeneration(std::string("cannot open the font ") + kFaceFiles[index] + " (package fonts-dejavu-core)");
  faces[index] = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  return faces[index];
}

}  // namespace

void DrawCaption(cairo_t* cr, const char* text, double x, double y, double size, Rgb colour, CaptionFace face) {
  cairo_save(cr);
  cairo_set_font_face(cr, Face(face));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  // Starting half the advance to the left centres the text: an advance of 80 at x 200 starts at
  // 160.
  cairo_move_to(cr, x - extents.x_advance / 2, y);
  cairo_text_path(cr, text);
  // The rim is stroked first so that the fill covers its inner half; at size 24 the line is 2 wide
  // and about 1 shows.
  SetColor(cr, Shade(colour, 0.35), 0.9);
  cairo_set_line_width(cr, size / 12);
  cairo_stroke_preserve(cr);
  SetColor(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}
