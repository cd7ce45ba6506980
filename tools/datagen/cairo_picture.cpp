/*
 * Runs a paint callback on a fresh canvas and returns the pixels, and gives such callbacks small
 * path and fill steps to chain. Ellipse, RoundedRect and Polygon only add to the current path, so
 * several can be joined before one fill paints and clears it. The fills and Line leave their
 * colour and line width set in the context, so a later raw stroke must set its own.
 */
#include "tools/datagen/cairo_picture.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/cairo_canvas.h"

// The context belongs to the local canvas, so paint must not keep it after returning. Round joins
// and caps are set first as defaults that paint may override.
Picture DrawPicture(int width, int height, const std::function<void(cairo_t*)>& paint) {
  CCairoCanvas canvas(width, height);
  cairo_t* cr = canvas.Context();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  paint(cr);
  return canvas.ToPicture();
}

// Takes 0xRRGGBB: 0xE08A3C gives 224/255, 138/255 and 60/255, about 0.88, 0.54 and 0.24. Higher
// bits are ignored.
Rgb Hex(unsigned rgb) {
  return Rgb{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Up to 1 the factor scales towards black; above 1 its excess blends towards white. A channel of
// 0.5 becomes 0.3 at 0.6 and 0.725 at 1.45; a factor of 2 already gives white.
Rgb Shade(Rgb c, double factor) {
  if (factor <= 1) return Rgb{c.r * factor, c.g * factor, c.b * factor};
  double t = factor - 1;
  return Rgb{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void FillShaded(cairo_t* cr, Rgb c, double x, double y, double w, double h, double outline) {
  double radius = std::max(w, h);
  // The light sits 30% across and 25% down the box. Past the radius cairo repeats the last stop,
  // so far corners stay dark.
  cairo_pattern_t* shading = cairo_pattern_create_radial(x + w * 0.3, y + h * 0.25, 0, x + w * 0.3, y + h * 0.25, radius);
  Rgb light = Shade(c, 1.45), dark = Shade(c, 0.6);
  cairo_pattern_add_color_stop_rgb(shading, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shading, 0.45, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(shading, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, shading);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this only drops ours.
  cairo_pattern_destroy(shading);
  if (outline > 0) {
    SetColor(cr, Shade(c, 0.4));
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
  }
  // Both calls above preserve the path; without this reset the next shape would be joined to this
  // one.
  cairo_new_path(cr);
}

void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

void FillFlat(cairo_t* cr, Rgb c, double outline) {
  SetColor(cr, c);
  if (outline > 0) {
    cairo_fill_preserve(cr);
    SetColor(cr, Shade(c, 0.45));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// The scale is undone before anyone strokes, so outlines keep an even width; the path survives the
// restore. The new sub-path stops cairo from joining the arc to an earlier point. Both radii must
// be non-zero, as a zero scale puts the context in an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// The radius is capped at half the shorter side: 50 asked for on a 68 by 90 box becomes 34.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRectPath(cr, x, y, w, h, std::min(r, std::min(w, h) / 2));
}

// The array holds x, y pairs and points counts pairs, so 12 doubles make 6 points; at least one is
// needed.
void Polygon(cairo_t* cr, const double* xy, int points) {
  cairo_move_to(cr, xy[0], xy[1]);
  for (int i = 1; i < points; i++) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}
