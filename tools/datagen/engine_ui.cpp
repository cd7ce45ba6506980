// The user-interface skin: the 26-piece menu atlas "menutex.tga" (gold frame
// pieces, sliders, check boxes and the drawn cursor), the speech balloon
// "baloon.tga", the button bodies, and the soft pictures "podsvet.jpg"
// (text highlight) and "flare.jpg" (the glow round large panels).
#include <algorithm>
#include <cmath>

#include "tools/datagen/cairo_canvas.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/engine_content.h"
#include "tools/datagen/jpeg_writer.h"
#include "tools/datagen/texts.h"

namespace {

constexpr int kCell = 64;

struct Rgb {
  double r, g, b;
};
const Rgb kGoldLight = {1.0, 0.9, 0.55};
const Rgb kGold = {0.93, 0.72, 0.3};
const Rgb kGoldDark = {0.55, 0.36, 0.1};
const Rgb kWood = {0.36, 0.17, 0.07};
const Rgb kGem = {0.75, 0.12, 0.1};

void SetColour(cairo_t* cr, const Rgb& c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Gold running from light to dark along the line (x0, y0) to (x1, y1).
cairo_pattern_t* GoldPattern(double x0, double y0, double x1, double y1) {
  cairo_pattern_t* gold = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(gold, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, kGold.r, kGold.g, kGold.b);
  cairo_pattern_add_color_stop_rgb(gold, 1, kGoldDark.r, kGoldDark.g, kGoldDark.b);
  return gold;
}

void FillWithPattern(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

// Fills the current path with gold (light on top) and outlines it.
void FillGold(cairo_t* cr, double top, double bottom) {
  FillWithPattern(cr, GoldPattern(0, top, 0, bottom));
  SetColour(cr, kGoldDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The warm orange-brown of the button bodies, lit from above; keeps the path.
void FillWarmBody(cairo_t* cr, double top, double bottom, double brightness) {
  cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.85 * brightness, 0.5 * brightness, 0.2 * brightness);
  cairo_pattern_add_color_stop_rgb(body, 0.55, 0.6 * brightness, 0.28 * brightness, 0.08 * brightness);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.38 * brightness, 0.15 * brightness, 0.04 * brightness);
  FillWithPattern(cr, body);
}

void PolygonPath(cairo_t* cr, const double (*points)[2], int count) {
  cairo_move_to(cr, points[0][0], points[0][1]);
  for (int i = 1; i < count; i++) cairo_line_to(cr, points[i][0], points[i][1]);
  cairo_close_path(cr);
}

// The frame band through the middle of a cell, along x or along y.
void Band(cairo_t* cr, double x0, double y0, double x1, double y1) {
  bool horizontal = y0 == y1;
  if (horizontal) {
    cairo_rectangle(cr, x0, y0 - 5, x1 - x0, 10);
    FillGold(cr, y0 - 5, y0 + 5);
  } else {
    cairo_rectangle(cr, x0 - 5, y0, 10, y1 - y0);
    FillWithPattern(cr, GoldPattern(x0 - 5, 0, x0 + 5, 0));
    cairo_new_path(cr);
  }
}

void Gem(cairo_t* cr, double x, double y, double radius) {
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  FillGold(cr, y - radius, y + radius);
  cairo_arc(cr, x, y, radius * 0.55, 0, 2 * M_PI);
  cairo_pattern_t* gem = cairo_pattern_create_radial(x - radius * 0.2, y - radius * 0.2, 0, x, y, radius * 0.55);
  cairo_pattern_add_color_stop_rgb(gem, 0, 1, 0.55, 0.45);
  cairo_pattern_add_color_stop_rgb(gem, 1, kGem.r * 0.6, kGem.g * 0.6, kGem.b * 0.6);
  cairo_set_source(cr, gem);
  cairo_fill(cr);
  cairo_pattern_destroy(gem);
}

// A panel corner: bands from the cell centre toward the panel's sides (dx, dy
// give the direction of the inside), with a gem on the corner.
void PanelCorner(cairo_t* cr, int dx, int dy) {
  Band(cr, dx > 0 ? 32 : 0, 32, dx > 0 ? 64 : 32, 32);
  Band(cr, 32, dy > 0 ? 32 : 0, 32, dy > 0 ? 64 : 32);
  // A curl of gold reaching into the panel.
  cairo_set_line_width(cr, 3);
  SetColour(cr, kGold);
  cairo_arc(cr, 32 + dx * 14, 32 + dy * 14, 8, 0, 2 * M_PI);
  cairo_stroke(cr);
  Gem(cr, 32, 32, 13);
}

// The ornament over the middle of an edge: a scroll with a gem, `length` long.
void EdgeOrnament(cairo_t* cr, double cx, double cy, bool horizontal, double inside) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (!horizontal) cairo_rotate(cr, M_PI / 2);
  cairo_scale(cr, 1, inside);
  cairo_move_to(cr, -56, 0);
  cairo_curve_to(cr, -36, -4, -26, 16, -12, 10);
  cairo_line_to(cr, 0, 18);
  cairo_line_to(cr, 12, 10);
  cairo_curve_to(cr, 26, 16, 36, -4, 56, 0);
  cairo_curve_to(cr, 36, -14, 20, -18, 0, -20);
  cairo_curve_to(cr, -20, -18, -36, -14, -56, 0);
  cairo_close_path(cr);
  FillGold(cr, -20, 18);
  cairo_restore(cr);
  Gem(cr, cx, cy, 11);
}

// A dark inset with a gold rim over the current path.
void FillDarkInset(cairo_t* cr, double rimWidth) {
  cairo_set_source_rgba(cr, 0.13, 0.05, 0.02, 0.92);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, rimWidth);
  cairo_stroke(cr);
}

void SliderTrack(cairo_t* cr, bool horizontal) {
  if (horizontal)
    RoundedRectPath(cr, 0, 22, 64, 20, 6);
  else
    RoundedRectPath(cr, 22, 0, 20, 64, 6);
  FillDarkInset(cr, 2);
}

void Knob(cairo_t* cr, double radius) {
  const double shadow[4] = {0, 0, 0, 0.45};
  const double clear[4] = {0, 0, 0, 0};
  FillRadialGlow(cr, 33, 35, radius + 6, shadow, clear);
  cairo_arc(cr, 32, 32, radius, 0, 2 * M_PI);
  FillGold(cr, 32 - radius, 32 + radius);
  const double shine[4] = {1, 1, 0.9, 0.8};
  const double none[4] = {1, 1, 0.9, 0};
  FillRadialGlow(cr, 27, 26, radius * 0.5, shine, none);
}

void CheckBox(cairo_t* cr, bool checked) {
  RoundedRectPath(cr, 12, 12, 40, 40, 8);
  FillDarkInset(cr, 3.5);
  if (!checked) return;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 20, 32);
  cairo_line_to(cr, 29, 42);
  cairo_line_to(cr, 46, 18);
  cairo_set_source_rgb(cr, 0.55, 0.95, 0.35);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The pointer's outline, tip at (2, 0) of its cell: the cursor point.
void ArrowPath(cairo_t* cr) {
  const double points[][2] = {{2, 0}, {2, 34}, {10, 27}, {16, 40}, {22, 37}, {16, 25}, {26, 25}};
  PolygonPath(cr, points, 7);
}

void Cursor(cairo_t* cr) {
  ArrowPath(cr);
  FillGold(cr, 0, 40);
  ArrowPath(cr);
  cairo_set_source_rgb(cr, 0.3, 0.15, 0.05);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

void CursorGlow(cairo_t* cr) {
  const double glow[4] = {1, 0.85, 0.4, 0.85};
  const double none[4] = {1, 0.85, 0.4, 0};
  FillRadialGlow(cr, 12, 18, 26, glow, none);
}

Picture DrawMenuAtlas() {
  CCairoCanvas canvas(4 * kCell, 8 * kCell);
  cairo_t* cr = canvas.Context();
  auto inCell = [&](int column, int row, auto draw) {
    cairo_save(cr);
    cairo_translate(cr, column * kCell, row * kCell);
    draw();
    cairo_restore(cr);
  };
  inCell(0, 0, [&] { PanelCorner(cr, 1, 1); });
  inCell(1, 0, [&] { PanelCorner(cr, -1, 1); });
  inCell(0, 1, [&] { PanelCorner(cr, 1, -1); });
  inCell(1, 1, [&] { PanelCorner(cr, -1, -1); });
  inCell(0, 2, [&] { Band(cr, 0, 32, 64, 32); });
  inCell(1, 2, [&] { Band(cr, 32, 0, 32, 64); });
  inCell(2, 2, [&] { SliderTrack(cr, true); });
  inCell(3, 2, [&] { SliderTrack(cr, false); });
  inCell(0, 3, [&] { EdgeOrnament(cr, 64, 32, true, 1); });
  inCell(0, 4, [&] { EdgeOrnament(cr, 64, 32, true, -1); });
  inCell(2, 3, [&] { EdgeOrnament(cr, 32, 64, false, 1); });
  inCell(3, 3, [&] { EdgeOrnament(cr, 32, 64, false, -1); });
  inCell(0, 5, [&] { Knob(cr, 11); });  // vertical slider ends
  inCell(0, 6, [&] { Knob(cr, 11); });
  inCell(0, 7, [&] { Knob(cr, 11); });  // horizontal slider ends
  inCell(1, 7, [&] { Knob(cr, 11); });
  inCell(2, 5, [&] { Knob(cr, 17); });  // knobs
  inCell(3, 5, [&] { Knob(cr, 17); });
  inCell(1, 5, [&] { CheckBox(cr, false); });
  inCell(1, 6, [&] { CheckBox(cr, true); });
  inCell(3, 7, [&] { Cursor(cr); });
  inCell(2, 7, [&] { CursorGlow(cr); });
  return canvas.ToPicture();
}

// The speech balloon: the 128 x 128 corner block forms a whole small bubble
// whose box corners sit on the cell centres; the edge cells hold the rim
// alone; the lower right half holds the tail, its tip at the right end.
Picture DrawBalloon() {
  const Rgb fill = {0.27, 0.14, 0.08};
  CCairoCanvas canvas(256, 128);
  cairo_t* cr = canvas.Context();
  auto rim = [&](double width) {
    SetColour(cr, kGold);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    SetColour(cr, kGoldLight, 0.9);
    cairo_set_line_width(cr, width * 0.35);
    cairo_stroke(cr);
  };
  RoundedRectPath(cr, 32, 32, 64, 64, 20);
  SetColour(cr, fill, 0.94);
  cairo_fill_preserve(cr);
  rim(5);
  // Edges: the rim alone, on the box's side; the fill drawn before shows on
  // the inside, whichever side of the line that is.
  cairo_move_to(cr, 128, 32);
  cairo_line_to(cr, 192, 32);
  rim(5);
  cairo_move_to(cr, 224, 0);
  cairo_line_to(cr, 224, 64);
  rim(5);
  // Tail: wide under the bubble at the left, tapering to the tip at the right.
  cairo_move_to(cr, 130, 70);
  cairo_curve_to(cr, 190, 78, 230, 92, 252, 96);
  cairo_curve_to(cr, 230, 100, 190, 114, 130, 122);
  cairo_close_path(cr);
  SetColour(cr, fill, 0.94);
  cairo_fill_preserve(cr);
  rim(4);
  return canvas.ToPicture();
}

// A pill-shaped button: the left and right halves are its caps, the middle stretches.
Picture DrawButton() {
  CCairoCanvas canvas(256, 128);
  cairo_t* cr = canvas.Context();
  RoundedRectPath(cr, 6, 10, 244, 108, 54);
  FillWarmBody(cr, 10, 118, 1.0);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  RoundedRectPath(cr, 24, 18, 208, 40, 20);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 18, 0, 58);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 0.9, 0.45);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 0.9, 0.02);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  return canvas.ToPicture();
}

// The round icon button of the stage map: a back arrow; brighter under the cursor.
Picture DrawIconButton(bool lit) {
  CCairoCanvas canvas(128, 128);
  cairo_t* cr = canvas.Context();
  if (lit) {
    const double glow[4] = {1, 0.85, 0.4, 0.7};
    const double none[4] = {1, 0.85, 0.4, 0};
    FillRadialGlow(cr, 64, 64, 64, glow, none);
  }
  cairo_arc(cr, 64, 64, 50, 0, 2 * M_PI);
  FillWarmBody(cr, 14, 114, lit ? 1.25 : 1.0);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  const double arrow[][2] = {{38, 64}, {62, 42}, {62, 55}, {88, 55}, {88, 73}, {62, 73}, {62, 86}};
  PolygonPath(cr, arrow, 7);
  cairo_set_source_rgb(cr, 1, 0.95, 0.8);
  cairo_fill(cr);
  return canvas.ToPicture();
}

// A soft glow on black, stretched over text or along panel edges and drawn
// additively: elliptical for the text highlight, a long band for the flare.
Picture DrawSoftGlow(bool band) {
  Picture picture(256, 64);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 256; x++) {
      double dy = (y + 0.5 - 32) / 32, dx = (x + 0.5 - 128) / 128;
      // Falls to exactly black at the top and bottom rows, so the stretched band has no visible edge.
      double across = std::max(0.0, exp(-dy * dy * 4.5) - exp(-4.5)) / (1 - exp(-4.5));
      double along = band ? 1 - pow(fabs(dx), 6) : exp(-dx * dx * 3);
      double v = across * along;
      int r = (int)(255 * v), g = (int)(235 * v), b = (int)(190 * v);
      picture.At(x, y) = 0xFF000000u | (uint32_t)(r << 16) | (uint32_t)(g << 8) | (uint32_t)b;
    }
  return picture;
}

}  // namespace

void GenerateUiSkin() {
  AddLanguageText("strings.txt", "continue", "Continue", "Продолжить");
  AddPackedFile("targa.dat", "menutex.tga", EncodeTga(DrawMenuAtlas()));
  AddPackedFile("targa.dat", "baloon.tga", EncodeTga(DrawBalloon()));
  AddPackedFile("targa.dat", "button.tga", EncodeTga(DrawButton()));
  AddPackedFile("targa.dat", "button_back.tga", EncodeTga(DrawIconButton(false)));
  AddPackedFile("targa.dat", "button_back_lum.tga", EncodeTga(DrawIconButton(true)));
  AddPackedFile("jpeg.dat", "podsvet.jpg", EncodeJpeg(DrawSoftGlow(false), 90));
  AddPackedFile("jpeg.dat", "flare.jpg", EncodeJpeg(DrawSoftGlow(true), 90));
}
