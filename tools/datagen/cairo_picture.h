// Pictures drawn with cairo, and the small set of drawing helpers the object
// and scene painters share.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/datagen/tga_writer.h"

// Draws on a transparent surface of the given size and returns the pixels
// with straight (not premultiplied) alpha.
Picture DrawPicture(int width, int height, const std::function<void(cairo_t*)>& paint);

struct Rgb {
  double r, g, b;
};
Rgb Hex(unsigned rgb);
Rgb Shade(Rgb c, double factor);  // below 1 darker, above 1 lighter

void SetColor(cairo_t* cr, Rgb c, double alpha = 1);
// Fills the current path with a light-to-dark radial shading lit from the
// top left of the box (x, y, w, h), then strokes it with a darker outline.
void FillShaded(cairo_t* cr, Rgb c, double x, double y, double w, double h, double outline = 1.5);
// Fills the current path with a top-to-bottom gradient.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
void FillFlat(cairo_t* cr, Rgb c, double outline = 0);

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, const double* xy, int points);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width);
