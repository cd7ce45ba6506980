#include "tools/datagen/scene_textures.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/cairo_canvas.h"

namespace {

// "lig.tga": a soft round beam. Night-blue darkness, opaque at the rim and
// in the corners (the darkness bands draw the top-left corner), clearing
// smoothly to nothing in the middle.
Picture DrawFlashlight() {
  Picture picture(256, 256);
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++) {
      double dx = (x + 0.5 - 128) / 128, dy = (y + 0.5 - 128) / 128;
      double t = std::clamp((sqrt(dx * dx + dy * dy) - 0.45) / 0.55, 0.0, 1.0);
      double darkness = t * t * (3 - 2 * t);
      uint32_t alpha = (uint32_t)lround(darkness * 255);
      picture.At(x, y) = alpha << 24 | 0x040818u;
    }
  return picture;
}

// A gold line along the current path: a dark rim under a light core.
void GoldStroke(cairo_t* cr, double width) {
  cairo_set_source_rgb(cr, 0.55, 0.36, 0.1);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1.0, 0.86, 0.48);
  cairo_set_line_width(cr, width * 0.45);
  cairo_stroke(cr);
}

// "menutex02.tga", 128 x 512: a tall panel of dark polished wood under a
// gold frame with corner rivets, on which the list's pictures or names sit.
// Its left 13 units lie off the screen.
Picture DrawSidePanel() {
  CCairoCanvas canvas(128, 512);
  cairo_t* cr = canvas.Context();
  RoundedRectPath(cr, 6, 6, 116, 500, 14);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 128, 0);
  cairo_pattern_add_color_stop_rgba(wood, 0, 0.22, 0.1, 0.04, 1);
  cairo_pattern_add_color_stop_rgba(wood, 0.55, 0.42, 0.21, 0.09, 1);
  cairo_pattern_add_color_stop_rgba(wood, 1, 0.26, 0.12, 0.05, 1);
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  GoldStroke(cr, 5);
  // The grain: faint wavy lines down the board.
  for (int i = 0; i < 9; i++) {
    double x = 20 + i * 11;
    cairo_move_to(cr, x, 14);
    for (int y = 14; y <= 498; y += 14) cairo_line_to(cr, x + 2.5 * sin(y * 0.045 + i * 1.7), y);
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.02, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  RoundedRectPath(cr, 16, 18, 96, 476, 8);
  GoldStroke(cr, 2);
  const double rivets[4][2] = {{22, 24}, {106, 24}, {22, 488}, {106, 488}};
  for (const auto& r : rivets) {
    const double inner[4] = {1, 0.92, 0.6, 1}, outer[4] = {0.5, 0.32, 0.08, 1};
    FillRadialGlow(cr, r[0], r[1], 4.5, inner, outer);
  }
  return canvas.ToPicture();
}

// "menutex03.tga", 8 x 64: one length of the gold rod between the two
// Differences pictures, with a bead; repeated down the screen.
Picture DrawDivider() {
  CCairoCanvas canvas(8, 64);
  cairo_t* cr = canvas.Context();
  cairo_rectangle(cr, 1, 0, 6, 64);
  cairo_pattern_t* rod = cairo_pattern_create_linear(0, 0, 8, 0);
  cairo_pattern_add_color_stop_rgb(rod, 0, 0.45, 0.28, 0.07);
  cairo_pattern_add_color_stop_rgb(rod, 0.45, 1.0, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgb(rod, 1, 0.4, 0.24, 0.06);
  cairo_set_source(cr, rod);
  cairo_fill(cr);
  cairo_pattern_destroy(rod);
  cairo_rectangle(cr, 0, 0, 1, 64);
  cairo_rectangle(cr, 7, 0, 1, 64);
  cairo_set_source_rgb(cr, 0.25, 0.13, 0.03);
  cairo_fill(cr);
  const double inner[4] = {1, 0.95, 0.7, 1}, outer[4] = {0.6, 0.38, 0.1, 1};
  FillRadialGlow(cr, 4, 32, 4, inner, outer);
  return canvas.ToPicture();
}

}  // namespace

void GenerateSceneTextures() {
  AddPackedFile("targa.dat", "lig.tga", EncodeTga(DrawFlashlight()));
  AddPackedFile("targa.dat", "menutex02.tga", EncodeTga(DrawSidePanel()));
  AddPackedFile("targa.dat", "menutex03.tga", EncodeTga(DrawDivider()));
}
