/*
 * Wraps a cairo image surface and its drawing context, and turns the finished drawing into a
 * Picture. Drawing goes through the context, and ToPicture then copies the pixels out, converting
 * the alpha form on request. The two free functions add a rounded rectangle path and a radial glow
 * to whichever context they are given.
 */
#include "tools/datagen/cairo_canvas.h"

#include <algorithm>
#include <cmath>


CCairoCanvas::CCairoCanvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_context(cairo_create(m_surface)) {}

CCairoCanvas::~CCairoCanvas() {
  cairo_destroy(m_context);
  cairo_surface_destroy(m_surface);
}

Picture CCairoCanvas::ToPicture(bool premultiplied) {
  // Pending drawing must reach the surface memory before its pixels are read directly.
  cairo_surface_flush(m_surface);
  int width = cairo_image_surface_get_width(m_surface);
  int height = cairo_image_surface_get_height(m_surface);
  int stride = cairo_image_surface_get_stride(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  Picture picture(width, height);
  for (int y = 0; y < height; y++) {
    // The stride is in bytes and may exceed width * 4, so rows are addressed through it.
    const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
    for (int x = 0; x < width; x++) {
      // Cairo keeps premultiplied colour; the game's files hold straight alpha.
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // Zero alpha is handled here as well, which keeps the division below from dividing by zero.
      if (premultiplied || a == 0) {
        picture.At(x, y) = a ? p : 0;
        continue;
      }
      // Alpha 128 with stored red 64 gives 64 * 255 / 128 = 127.
      uint32_t r = ((p >> 16) & 0xFF) * 255 / a, g = ((p >> 8) & 0xFF) * 255 / a, b = (p & 0xFF) * 255 / a;
      picture.At(x, y) = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
    }
  }
  return picture;
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Without a new sub-path, the first arc would be joined by a line to the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillRadialGlow(cairo_t* cr, double cx, double cy, double radius, const double inner[4], const double outer[4]) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, inner[0], inner[1], inner[2], inner[3]);
  cairo_pattern_add_color_stop_rgba(glow, 1, outer[0], outer[1], outer[2], outer[3]);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context keeps its own reference while the pattern is its source.
  cairo_pattern_destroy(glow);
}
