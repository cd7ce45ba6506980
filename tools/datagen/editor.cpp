#include "tools/datagen/editor.h"

#include <cmath>

#include "tools/datagen/cairo_canvas.h"

namespace {

// A green tick with a dark edge over a clear 16 x 16 square, laid over the
// top-left of the chosen palette entry's thumbnail.
Picture DrawTick() {
  CCairoCanvas canvas(16, 16);
  cairo_t* cr = canvas.Context();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 3, 8.5);
  cairo_line_to(cr, 6.5, 12);
  cairo_line_to(cr, 13, 3.5);
  cairo_set_source_rgba(cr, 0.05, 0.25, 0.05, 0.9);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgba(cr, 0.3, 0.9, 0.25, 1);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  return canvas.ToPicture();
}

}  // namespace

void GenerateEditorContent() { AddPackedFile("targa.dat", "tick.tga", EncodeTga(DrawTick())); }
