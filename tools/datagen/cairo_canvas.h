// A cairo drawing surface for the generator's pictures, turned into a Picture
// (straight alpha) when done.
#pragma once

#include <cairo.h>

#include "tools/datagen/tga_writer.h"

class CCairoCanvas {
 public:
  CCairoCanvas(int width, int height);
  ~CCairoCanvas();
  CCairoCanvas(const CCairoCanvas&) = delete;
  CCairoCanvas& operator=(const CCairoCanvas&) = delete;

  cairo_t* Context() { return m_context; }
  // Straight alpha, as the game's files hold it; or colour kept multiplied
  // by alpha, for additive drawing where alpha is not looked at.
  Picture ToPicture(bool premultiplied = false);

 private:
  cairo_surface_t* m_surface;
  cairo_t* m_context;
};

// Helpers shared by the pictures.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// A radial gradient from `inner` (r, g, b, a in 0..1) at the centre to `outer` at `radius`.
void FillRadialGlow(cairo_t* cr, double cx, double cy, double radius, const double inner[4], const double outer[4]);
