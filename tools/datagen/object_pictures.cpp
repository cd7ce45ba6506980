/*
 * Draws small pictures of objects with cairo and lists them, with file name and size, in one
 * table. A drawing takes a context, a width and a height, and places its shapes mostly as
 * fractions of the two, with small y at the top. It builds a path, fills or strokes it and goes on
 * to the next; later shapes cover earlier ones, so the order of the calls is part of the picture.
 * Colour, line width, dash and operator live in the context and carry over from one call to the
 * next. ObjectPictures hands out the table, whose rows hold the drawing functions themselves, so
 * nothing is drawn until a caller runs one.
 */
#include "tools/datagen/object_pictures.h"

#include <cmath>

#include "tools/datagen/cairo_picture.h"

namespace {

// These colours are shared by many drawings, so a change spreads: kSteel covers cutlery, tools,
// the toy car's hubs and the magnet's tips, and kLeaf also colours the stalks in Flower and
// FlowerPot.
const Rgb kStem = Hex(0x6B4A2B), kLeaf = Hex(0x3E9A3A), kWood = Hex(0xA0683A), kSteel = Hex(0xB8C0C8),
          kDark = Hex(0x333333), kWhite = Hex(0xF4F4F0), kGold = Hex(0xE0B040);

// Draws a leaf whose base sits at (x, y) and whose tip lies length away in the direction of angle,
// in radians. Since y grows downwards, a negative angle tilts the tip up: -M_PI / 2 is straight up
// and M_PI points left.
void LeafShape(cairo_t* cr, double x, double y, double length, double angle, Rgb c) {
  // The move and the turn apply to all later drawing until the restore at the end; without that
  // pair the caller's next shape would land in the leaf's own rotated frame.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  // The control points lie 0.4 and 0.3 of the length off the axis, but the curve only leans
  // towards them: halfway along it is 3/8 * (0.4 + 0.3), about 0.26 of the length, from the axis.
  cairo_curve_to(cr, length * 0.3, -length * 0.4, length * 0.8, -length * 0.3, length, 0);
  cairo_curve_to(cr, length * 0.8, length * 0.3, length * 0.3, length * 0.4, 0, 0);
  FillShaded(cr, c, 0, -length * 0.4, length, length * 0.8, 1);
  // The vein is drawn after the fill so that it stays visible, and stops at 0.9 of the length,
  // short of the tip.
  Line(cr, 0, 0, length * 0.9, 0, Shade(c, 0.6), 0.8);
  cairo_restore(cr);
}

// Clears the current path back to transparency: holes and notches.
void CutOut(cairo_t* cr) {
  // CLEAR wipes whatever has been painted under the path, all layers at once, so a hole has to be
  // cut after the shapes it goes through. A shape filled later over the same spot would close it
  // again.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  // The operator is context state: left at CLEAR, the following fills would erase instead of
  // paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Handle(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // A radius of half the shorter side rounds the ends fully. For the fork's handle at 32 by 128
  // the width is 7.68, so the radius is 3.84. Taking the shorter side lets the same code serve
  // upright and lying handles.
  RoundedRect(cr, x, y, w, h, std::min(w, h) / 2);
  FillShaded(cr, c, x, y, w, h, 1);
}

// Fruit and vegetables.

void Apple(cairo_t* cr, double w, double h) {
  // The outline starts and ends in the dip at the top, (0.5, 0.25), and its four curves run down
  // the left side, along the bottom and up the right. The stalk and the leaf follow the fill so
  // that they lie over the dip.
  cairo_move_to(cr, w * 0.5, h * 0.25);
  cairo_curve_to(cr, w * 0.2, h * 0.05, w * 0.0, h * 0.35, w * 0.1, h * 0.65);
  cairo_curve_to(cr, w * 0.2, h * 0.95, w * 0.4, h * 0.95, w * 0.5, h * 0.88);
  cairo_curve_to(cr, w * 0.6, h * 0.95, w * 0.8, h * 0.95, w * 0.9, h * 0.65);
  cairo_curve_to(cr, w * 1.0, h * 0.35, w * 0.8, h * 0.05, w * 0.5, h * 0.25);
  FillShaded(cr, Hex(0xD02020), w * 0.05, h * 0.15, w * 0.9, h * 0.8);
  Line(cr, w * 0.5, h * 0.28, w * 0.55, h * 0.05, kStem, w * 0.05);
  LeafShape(cr, w * 0.54, h * 0.14, w * 0.3, -0.4, kLeaf);
}

void Pear(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.12);
  cairo_curve_to(cr, w * 0.25, h * 0.12, w * 0.3, h * 0.45, w * 0.15, h * 0.65);
  // Control points may lie outside the picture, here at -0.05 and 1.05 of the width: they only
  // pull the curve, which itself goes no further left than about 0.13.
  cairo_curve_to(cr, w * -0.05, h * 0.95, w * 1.05, h * 0.95, w * 0.85, h * 0.65);
  cairo_curve_to(cr, w * 0.7, h * 0.45, w * 0.75, h * 0.12, w * 0.5, h * 0.12);
  FillShaded(cr, Hex(0xB8C834), w * 0.1, h * 0.1, w * 0.8, h * 0.85);
  Line(cr, w * 0.5, h * 0.14, w * 0.42, h * 0.02, kStem, w * 0.07);
}

void Banana(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.05, h * 0.3);
  cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.75, h * 0.95, w * 0.95, h * 0.15);
  cairo_curve_to(cr, w * 0.7, h * 0.6, w * 0.35, h * 0.65, w * 0.05, h * 0.3);
  FillShaded(cr, Hex(0xF2D23C), 0, h * 0.2, w, h * 0.7);
  // The dark ends take their thickness from h, the shorter side of this 64 by 32 picture.
  Line(cr, w * 0.03, h * 0.28, w * 0.08, h * 0.33, kStem, h * 0.12);
  Line(cr, w * 0.95, h * 0.15, w * 0.97, h * 0.08, kStem, h * 0.1);
}

void Lemon(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.4, h * 0.42);
  FillShaded(cr, Hex(0xF5E03A), w * 0.1, h * 0.08, w * 0.8, h * 0.84);
  // The two tips reach from the edge into the body: this one spans 0.02 to 0.14 of the width, and
  // the body begins at 0.1, so no gap shows between them.
  Ellipse(cr, w * 0.08, h * 0.5, w * 0.06, h * 0.12);
  FillFlat(cr, Hex(0xE0C828));
  Ellipse(cr, w * 0.92, h * 0.5, w * 0.06, h * 0.12);
  FillFlat(cr, Hex(0xE0C828));
}

void Orange(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.55, w * 0.42, h * 0.4);
  FillShaded(cr, Hex(0xF39020), w * 0.08, h * 0.15, w * 0.84, h * 0.8);
  for (int i = 0; i < 9; i++) {
    // fmod keeps the fractional part of a multiple, which scatters the dots without a random
    // generator, so the picture is the same on each run. For i = 3 the parts are 0.11 and 0.83,
    // giving the point (0.344, 0.732). The dots stay within 0.3 to 0.7 across and 0.4 to 0.8 down,
    // inside the fruit.
    Ellipse(cr, w * (0.3 + 0.4 * fmod(i * 0.37, 1)), h * (0.4 + 0.4 * fmod(i * 0.61, 1)), w * 0.012, h * 0.012);
    FillFlat(cr, Hex(0xC87010));
  }
  LeafShape(cr, w * 0.5, h * 0.17, w * 0.3, -0.2, kLeaf);
}

void Plum(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.55, w * 0.4, h * 0.4);
  FillShaded(cr, Hex(0x6A2A80), w * 0.1, h * 0.15, w * 0.8, h * 0.8);
  Line(cr, w * 0.5, h * 0.2, w * 0.55, h * 0.04, kStem, w * 0.07);
}

void Watermelon(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.03, h * 0.1);
  // Angles grow clockwise on the screen, so going from M_PI down to 0 passes M_PI / 2, the lowest
  // point, and gives the lower half of the circle. The close then draws the flat cut edge. The
  // rind, the pale layer and the flesh are the same half disc at radii 0.47, 0.42 and 0.4, the
  // larger ones first.
  cairo_arc_negative(cr, w * 0.5, h * 0.1, w * 0.47, M_PI, 0);
  cairo_close_path(cr);
  FillFlat(cr, Hex(0x2E8B3A), 1.5);
  cairo_move_to(cr, w * 0.08, h * 0.1);
  cairo_arc_negative(cr, w * 0.5, h * 0.1, w * 0.42, M_PI, 0);
  cairo_close_path(cr);
  FillFlat(cr, Hex(0xEEF4D0));
  cairo_move_to(cr, w * 0.1, h * 0.1);
  cairo_arc_negative(cr, w * 0.5, h * 0.1, w * 0.4, M_PI, 0);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xE8384A), w * 0.1, h * 0.1, w * 0.8, h * 0.8, 0);
  for (int i = 0; i < 7; i++) {
    // The seeds sit on an arc from 27 to 153 degrees, which keeps them away from the cut edge. The
    // middle one, i = 3, is at 90 degrees and lands at (0.5, 0.55).
    double a = M_PI * (0.15 + 0.7 * i / 6.0);
    Ellipse(cr, w * 0.5 + cos(a) * w * 0.25, h * 0.1 + sin(a) * h * 0.45, w * 0.012, h * 0.04);
    FillFlat(cr, kDark);
  }
}

void Pineapple(cairo_t* cr, double w, double h) {
  // The leaves fan out around straight up in steps of 0.3 radians, from -0.6 to 0.6. They go first
  // because the fruit then covers their bases at 0.4 of the height; its top is at 0.39.
  for (int i = 0; i < 5; i++) LeafShape(cr, w * 0.5, h * 0.4, h * 0.33, -M_PI / 2 + (i - 2) * 0.3, Hex(0x2F8A3A));
  Ellipse(cr, w * 0.5, h * 0.68, w * 0.36, h * 0.29);
  FillShaded(cr, Hex(0xD8A030), w * 0.14, h * 0.4, w * 0.72, h * 0.58);
  cairo_save(cr);
  // The body's outline is built a second time, now as a clip, because the lattice lines run across
  // the full width and would otherwise show outside the fruit.
  Ellipse(cr, w * 0.5, h * 0.68, w * 0.36, h * 0.29);
  cairo_clip(cr);
  // The range is wider than the fruit needs at first sight because the lines slope: they start at
  // heights from -0.01 to 1.01 and fall by 0.2 on the way across, so the whole body from 0.39 to
  // 0.97 is covered.
  for (int i = -6; i < 12; i++) {
    Line(cr, 0, h * 0.35 + i * h * 0.06, w, h * 0.55 + i * h * 0.06, Hex(0x9A6818), 1.2);
    Line(cr, w, h * 0.35 + i * h * 0.06, 0, h * 0.55 + i * h * 0.06, Hex(0x9A6818), 1.2);
  }
  // A clip can only be narrowed by further clips, so the save and restore pair is what gives the
  // full picture back.
  cairo_restore(cr);
}

void Cherry(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.3, h * 0.62);
  cairo_curve_to(cr, w * 0.35, h * 0.3, w * 0.5, h * 0.15, w * 0.65, h * 0.08);
  // A second move_to starts a new piece of the same path, so one stroke paints both stalks. They
  // meet at (0.65, 0.08), and their lower ends vanish under the fruit drawn afterwards.
  cairo_move_to(cr, w * 0.72, h * 0.6);
  cairo_curve_to(cr, w * 0.7, h * 0.35, w * 0.68, h * 0.2, w * 0.65, h * 0.08);
  SetColor(cr, Hex(0x4A7A2A));
  cairo_set_line_width(cr, w * 0.04);
  cairo_stroke(cr);
  LeafShape(cr, w * 0.65, h * 0.08, w * 0.28, 0.3, kLeaf);
  Ellipse(cr, w * 0.28, h * 0.75, w * 0.2, h * 0.2);
  FillShaded(cr, Hex(0xB0101E), w * 0.08, h * 0.55, w * 0.4, h * 0.4);
  Ellipse(cr, w * 0.72, h * 0.73, w * 0.2, h * 0.2);
  FillShaded(cr, Hex(0xC01824), w * 0.52, h * 0.53, w * 0.4, h * 0.4);
}

void Strawberry(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.95);
  cairo_curve_to(cr, w * 0.1, h * 0.7, w * 0.0, h * 0.25, w * 0.5, h * 0.25);
  cairo_curve_to(cr, w * 1.0, h * 0.25, w * 0.9, h * 0.7, w * 0.5, h * 0.95);
  FillShaded(cr, Hex(0xE02030), w * 0.1, h * 0.25, w * 0.8, h * 0.7);
  for (int i = 0; i < 14; i++) {
    // The same scatter by fractional parts as in Orange: x stays between 0.25 and 0.75, y between
    // 0.35 and 0.8.
    double x = 0.25 + 0.5 * fmod(i * 0.618, 1), y = 0.35 + 0.45 * fmod(i * 0.414, 1);
    // The allowed distance from the middle shrinks as the berry narrows: 0.38 at y = 0.35, 0.155
    // at y = 0.8. For i = 2 the seed is at (0.368, 0.723), 0.132 off the middle with 0.194
    // allowed, so it is drawn. As x is at most 0.25 off, the test can only reject below y = 0.61.
    if (fabs(x - 0.5) > 0.38 - (y - 0.35) * 0.5) continue;
    Ellipse(cr, w * x, h * y, w * 0.018, h * 0.03);
    FillFlat(cr, Hex(0xF8E070));
  }
  // The angles run from 1.1 to 1.9 times M_PI, the upper half of the circle, with the middle leaf,
  // at 1.5, standing straight up.
  for (int i = 0; i < 5; i++) LeafShape(cr, w * 0.5, h * 0.27, w * 0.22, M_PI * (1.1 + i * 0.2), kLeaf);
}

void Grapes(cairo_t* cr, double w, double h) {
  const double berries[][2] = {{0.3, 0.3}, {0.5, 0.3}, {0.7, 0.3}, {0.4, 0.47}, {0.6, 0.47},
                               {0.28, 0.5}, {0.72, 0.5}, {0.5, 0.63}, {0.38, 0.72}, {0.62, 0.72}, {0.5, 0.86}};
  // The berries are painted in list order, so where they overlap the later, lower ones lie in
  // front. The box given to FillShaded is each berry's own: its centre less the radius 0.12, and
  // 0.24 across.
  for (const auto& b : berries) {
    Ellipse(cr, w * b[0], h * b[1], w * 0.12, h * 0.12);
    FillShaded(cr, Hex(0x7A3D9A), w * (b[0] - 0.12), h * (b[1] - 0.12), w * 0.24, h * 0.24, 1);
  }
  Line(cr, w * 0.5, h * 0.2, w * 0.55, h * 0.04, kStem, w * 0.05);
  LeafShape(cr, w * 0.52, h * 0.12, w * 0.35, -0.3, kLeaf);
}

void Carrot(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.15, h * 0.25);
  cairo_line_to(cr, w * 0.85, h * 0.25);
  cairo_line_to(cr, w * 0.52, h * 0.97);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xF07820), w * 0.1, h * 0.25, w * 0.8, h * 0.7);
  for (int i = 0; i < 4; i++) Line(cr, w * 0.3, h * (0.35 + i * 0.13), w * 0.55, h * (0.37 + i * 0.13), Hex(0xB85010), 1);
  // The leaves' length comes from h so that they just fit: from the base at 0.26 of the height the
  // upright one ends at 0.02.
  for (int i = 0; i < 3; i++) LeafShape(cr, w * 0.5, h * 0.26, h * 0.24, -M_PI / 2 + (i - 1) * 0.35, kLeaf);
}

void Tomato(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.57, w * 0.44, h * 0.36);
  FillShaded(cr, Hex(0xE0301C), w * 0.06, h * 0.21, w * 0.88, h * 0.72);
  // Steps of 0.4 * M_PI are 72 degrees, so the five leaves form an even star; i = 1 is at 90
  // degrees and hangs straight down over the front.
  for (int i = 0; i < 5; i++) LeafShape(cr, w * 0.5, h * 0.25, w * 0.2, M_PI * (0.1 + i * 0.4), Hex(0x2F8A2A));
}

void Mushroom(cairo_t* cr, double w, double h) {
  RoundedRect(cr, w * 0.36, h * 0.45, w * 0.28, h * 0.5, w * 0.1);
  FillShaded(cr, Hex(0xF0E6D0), w * 0.36, h * 0.45, w * 0.28, h * 0.5);
  cairo_move_to(cr, w * 0.04, h * 0.55);
  // With both control points at the very top, the cap's highest point is a quarter of the way from
  // there to its base: 0.55 / 4, about 0.14 of the height. The cap goes over the stalk, whose top
  // at 0.45 it hides.
  cairo_curve_to(cr, w * 0.04, h * 0.0, w * 0.96, h * 0.0, w * 0.96, h * 0.55);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xD02A1A), w * 0.04, h * 0.1, w * 0.92, h * 0.45);
  // Each spot is a centre and a radius, all as fractions; the radius is scaled by w and h
  // separately.
  const double spots[][3] = {{0.3, 0.3, 0.07}, {0.6, 0.22, 0.06}, {0.72, 0.42, 0.05}, {0.45, 0.45, 0.05}};
  for (const auto& s : spots) {
    Ellipse(cr, w * s[0], h * s[1], w * s[2], h * s[2]);
    FillFlat(cr, kWhite);
  }
}

void Pepper(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.2);
  cairo_curve_to(cr, w * 0.0, h * 0.1, w * 0.05, h * 0.9, w * 0.3, h * 0.92);
  cairo_curve_to(cr, w * 0.4, h * 0.95, w * 0.45, h * 0.85, w * 0.5, h * 0.88);
  cairo_curve_to(cr, w * 0.55, h * 0.85, w * 0.6, h * 0.95, w * 0.7, h * 0.92);
  cairo_curve_to(cr, w * 0.95, h * 0.9, w * 1.0, h * 0.1, w * 0.5, h * 0.2);
  FillShaded(cr, Hex(0x3AA83A), w * 0.05, h * 0.15, w * 0.9, h * 0.8);
  Line(cr, w * 0.35, h * 0.35, w * 0.3, h * 0.8, Hex(0x2A7A2A), 1.5);
  Line(cr, w * 0.65, h * 0.35, w * 0.7, h * 0.8, Hex(0x2A7A2A), 1.5);
  Line(cr, w * 0.5, h * 0.2, w * 0.55, h * 0.04, Hex(0x6A4A2A), w * 0.09);
}

void Eggplant(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.15);
  cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.0, h * 0.95, w * 0.5, h * 0.95);
  cairo_curve_to(cr, w * 1.0, h * 0.95, w * 0.9, h * 0.2, w * 0.5, h * 0.15);
  FillShaded(cr, Hex(0x4A2060), w * 0.05, h * 0.15, w * 0.9, h * 0.8);
  cairo_move_to(cr, w * 0.2, h * 0.25);
  cairo_line_to(cr, w * 0.5, h * 0.08);
  cairo_line_to(cr, w * 0.8, h * 0.25);
  // This point lies below the peak at 0.08 but above the side corners, so the closed outline is a
  // bent band across the fruit's shoulders instead of a full triangle.
  cairo_line_to(cr, w * 0.5, h * 0.18);
  cairo_close_path(cr);
  FillFlat(cr, Hex(0x3A7A2A), 1);
  Line(cr, w * 0.5, h * 0.1, w * 0.5, h * 0.01, Hex(0x3A7A2A), w * 0.1);
}

void Corn(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.48, w * 0.32, h * 0.42);
  FillShaded(cr, Hex(0xF0C830), w * 0.18, h * 0.06, w * 0.64, h * 0.84);
  // Twelve rows 0.062 apart run from 0.14 to 0.822 of the height. The grid is laid over the whole
  // cob first, and the husks then cover part of its lower end.
  for (int r = 0; r < 12; r++) {
    for (int c = 0; c < 3; c++) {
      Ellipse(cr, w * (0.35 + c * 0.15), h * (0.14 + r * 0.062), w * 0.06, h * 0.024);
      FillFlat(cr, Hex(0xF8DA50), 0.6);
    }
  }
  // The two husks mirror each other about the middle and meet at the same foot, (0.5, 0.98). The
  // right one has a slightly darker green.
  cairo_move_to(cr, w * 0.5, h * 0.98);
  cairo_curve_to(cr, w * 0.0, h * 0.8, w * 0.05, h * 0.4, w * 0.15, h * 0.3);
  cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.35, h * 0.8, w * 0.5, h * 0.98);
  FillShaded(cr, Hex(0x6AAA40), 0, h * 0.3, w * 0.5, h * 0.7, 1);
  cairo_move_to(cr, w * 0.5, h * 0.98);
  cairo_curve_to(cr, w * 1.0, h * 0.8, w * 0.95, h * 0.4, w * 0.85, h * 0.3);
  cairo_curve_to(cr, w * 0.75, h * 0.6, w * 0.65, h * 0.8, w * 0.5, h * 0.98);
  FillShaded(cr, Hex(0x5A9A38), w * 0.5, h * 0.3, w * 0.5, h * 0.7, 1);
}

// Kitchen.

void Cup(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.85, w * 0.46, h * 0.1);
  FillShaded(cr, kWhite, w * 0.04, h * 0.75, w * 0.92, h * 0.2);
  // From -M_PI / 2 to M_PI / 2 the arc passes 0, so it is the right half of a circle. It is drawn
  // before the body, which then covers both of its ends.
  cairo_arc(cr, w * 0.78, h * 0.5, w * 0.12, -M_PI / 2, M_PI / 2);
  SetColor(cr, Hex(0x3A70C0));
  cairo_set_line_width(cr, w * 0.06);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.15, h * 0.3);
  cairo_line_to(cr, w * 0.85, h * 0.3);
  cairo_curve_to(cr, w * 0.85, h * 0.7, w * 0.7, h * 0.82, w * 0.5, h * 0.82);
  cairo_curve_to(cr, w * 0.3, h * 0.82, w * 0.15, h * 0.7, w * 0.15, h * 0.3);
  FillShaded(cr, Hex(0x3A70C0), w * 0.15, h * 0.3, w * 0.7, h * 0.52);
  // The drink is an ellipse exactly as wide as the straight rim, 0.15 to 0.85, so it turns the
  // flat top edge into an opening.
  Ellipse(cr, w * 0.5, h * 0.3, w * 0.35, h * 0.07);
  FillFlat(cr, Hex(0x7A4A20), 1);
}

void Mug(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w * 0.72, h * 0.52, w * 0.18, -M_PI / 2, M_PI / 2);
  SetColor(cr, Hex(0xE8A020));
  cairo_set_line_width(cr, w * 0.08);
  cairo_stroke(cr);
  RoundedRect(cr, w * 0.12, h * 0.18, w * 0.58, h * 0.76, w * 0.08);
  FillShaded(cr, Hex(0xE8A020), w * 0.12, h * 0.18, w * 0.58, h * 0.76);
  Ellipse(cr, w * 0.41, h * 0.5, w * 0.12, h * 0.12);
  FillFlat(cr, kWhite);
}

void Teapot(cairo_t* cr, double w, double h) {
  // The spout's root, at about 0.7 of the width, lies inside the body, whose right edge is at
  // 0.76. It must therefore be drawn before the body for the joint to be hidden.
  cairo_move_to(cr, w * 0.72, h * 0.55);
  cairo_curve_to(cr, w * 0.85, h * 0.5, w * 0.9, h * 0.3, w * 0.97, h * 0.22);
  cairo_line_to(cr, w * 0.92, h * 0.45);
  cairo_curve_to(cr, w * 0.88, h * 0.62, w * 0.8, h * 0.75, w * 0.7, h * 0.78);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x2A8A7A), w * 0.7, h * 0.2, w * 0.28, h * 0.6, 1);
  // cairo_arc takes a single radius, so it has to follow one side of the picture. A quarter of h
  // gives 16 at 128 by 64, where a quarter of w would give 32, half the picture's height.
  cairo_arc(cr, w * 0.27, h * 0.57, h * 0.25, M_PI / 2, 3 * M_PI / 2);
  SetColor(cr, Hex(0x1E6A5E));
  cairo_set_line_width(cr, h * 0.08);
  cairo_stroke(cr);
  Ellipse(cr, w * 0.5, h * 0.6, w * 0.26, h * 0.36);
  FillShaded(cr, Hex(0x2A8A7A), w * 0.24, h * 0.24, w * 0.52, h * 0.72);
  Ellipse(cr, w * 0.5, h * 0.26, w * 0.14, h * 0.06);
  FillFlat(cr, Hex(0x1E6A5E), 1);
  Ellipse(cr, w * 0.5, h * 0.16, w * 0.04, h * 0.06);
  FillFlat(cr, kGold, 1);
}

void Plate(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.47, h * 0.42);
  FillShaded(cr, kWhite, w * 0.03, h * 0.08, w * 0.94, h * 0.84);
  Ellipse(cr, w * 0.5, h * 0.48, w * 0.32, h * 0.26);
  FillFlat(cr, Hex(0xE0E0DA));
  // The blue ring lies between the rim at 0.47 and the well at 0.32. Its width of 1.5 is in
  // drawing units and, unlike the radii, does not grow with the picture.
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.44, h * 0.38);
  SetColor(cr, Hex(0x3A60B0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Pan(cairo_t* cr, double w, double h) {
  // The handle starts at 0.55 of the width and the pan ends at 0.58, so the pan, drawn second,
  // covers the handle's rounded end.
  Handle(cr, w * 0.55, h * 0.42, w * 0.43, h * 0.14, Hex(0x3A2A1A));
  Ellipse(cr, w * 0.3, h * 0.5, w * 0.28, h * 0.44);
  FillShaded(cr, Hex(0x555A60), w * 0.02, h * 0.06, w * 0.56, h * 0.88);
  Ellipse(cr, w * 0.3, h * 0.5, w * 0.22, h * 0.36);
  FillFlat(cr, Hex(0x2A2C30));
}

void Bottle(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.38, h * 0.05);
  cairo_line_to(cr, w * 0.62, h * 0.05);
  cairo_line_to(cr, w * 0.62, h * 0.3);
  cairo_curve_to(cr, w * 0.9, h * 0.38, w * 0.9, h * 0.42, w * 0.9, h * 0.5);
  cairo_line_to(cr, w * 0.9, h * 0.95);
  cairo_line_to(cr, w * 0.1, h * 0.95);
  cairo_line_to(cr, w * 0.1, h * 0.5);
  cairo_curve_to(cr, w * 0.1, h * 0.42, w * 0.1, h * 0.38, w * 0.38, h * 0.3);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x2A7A3A), w * 0.1, h * 0.05, w * 0.8, h * 0.9);
  cairo_rectangle(cr, w * 0.14, h * 0.55, w * 0.72, h * 0.22);
  FillFlat(cr, Hex(0xF0E0B0), 1);
  // The stopper begins above the neck and overlaps it, 0.02 to 0.08 against a neck top of 0.05,
  // and is a little wider on both sides, so it has to come after the glass.
  cairo_rectangle(cr, w * 0.36, h * 0.02, w * 0.28, h * 0.06);
  FillFlat(cr, Hex(0xA07040), 1);
}

void Jar(cairo_t* cr, double w, double h) {
  RoundedRect(cr, w * 0.15, h * 0.28, w * 0.7, h * 0.66, w * 0.12);
  FillShaded(cr, Hex(0xB02040), w * 0.15, h * 0.28, w * 0.7, h * 0.66);
  RoundedRect(cr, w * 0.2, h * 0.1, w * 0.6, h * 0.2, w * 0.04);
  FillShaded(cr, Hex(0xD84040), w * 0.2, h * 0.1, w * 0.6, h * 0.2);
  // The dots are centred from 0.28 to 0.72 of the width, in even steps and symmetric on the lid,
  // which spans 0.2 to 0.8.
  for (int i = 0; i < 5; i++) {
    Ellipse(cr, w * (0.28 + i * 0.11), h * 0.15, w * 0.03, h * 0.03);
    FillFlat(cr, kWhite);
  }
  RoundedRect(cr, w * 0.25, h * 0.5, w * 0.5, h * 0.25, 3);
  FillFlat(cr, Hex(0xF8F0D8), 1);
}

void Fork(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.38, h * 0.42, w * 0.24, h * 0.55, kSteel);
  RoundedRect(cr, w * 0.2, h * 0.25, w * 0.6, h * 0.2, w * 0.2);
  FillShaded(cr, kSteel, w * 0.2, h * 0.25, w * 0.6, h * 0.2, 1);
  // Tines 0.12 wide at a pitch of 0.16 leave gaps of 0.04, and the last ends at 0.8, flush with
  // the base. At a width of 32 a gap is only 1.28 units, so wider tines would soon merge. They
  // reach down to 0.33, into the base that starts at 0.25.
  for (int i = 0; i < 4; i++) Handle(cr, w * (0.2 + i * 0.16), h * 0.03, w * 0.12, h * 0.3, kSteel);
}

void Spoon(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.4, h * 0.3, w * 0.2, h * 0.67, kSteel);
  Ellipse(cr, w * 0.5, h * 0.17, w * 0.4, h * 0.15);
  FillShaded(cr, kSteel, w * 0.1, h * 0.02, w * 0.8, h * 0.3);
}

void Knife(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.3, h * 0.55, w * 0.4, h * 0.42, Hex(0x3A2A1A));
  // The blade starts a hundredth of the height below the handle's top and is drawn over it, so the
  // handle's rounded end does not show at the joint.
  cairo_move_to(cr, w * 0.3, h * 0.56);
  cairo_line_to(cr, w * 0.3, h * 0.12);
  cairo_curve_to(cr, w * 0.4, h * 0.03, w * 0.6, h * 0.02, w * 0.7, h * 0.04);
  cairo_line_to(cr, w * 0.7, h * 0.56);
  cairo_close_path(cr);
  FillShaded(cr, kSteel, w * 0.3, h * 0.03, w * 0.4, h * 0.55, 1);
}

void Ladle(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.42, h * 0.05, w * 0.16, h * 0.75, Hex(0xC05020));
  cairo_move_to(cr, w * 0.05, h * 0.72);
  // The lower half circle, as in Watermelon, with its radius taken from w: at 32 by 128 that is
  // 14.4, so the bowl reaches from 92.16 down to about 106.6.
  cairo_arc_negative(cr, w * 0.5, h * 0.72, w * 0.45, M_PI, 0);
  cairo_close_path(cr);
  FillShaded(cr, kSteel, w * 0.05, h * 0.72, w * 0.9, h * 0.25);
}

// Living room.

void Lamp(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.45, h * 0.38, w * 0.1, h * 0.5, kGold);
  Ellipse(cr, w * 0.5, h * 0.92, w * 0.32, h * 0.05);
  FillShaded(cr, kGold, w * 0.18, h * 0.87, w * 0.64, h * 0.1);
  // The shade comes last and covers the top of the stem, which starts at 0.38 while the shade ends
  // at 0.4. The foot covers the stem's lower end in the same way.
  cairo_move_to(cr, w * 0.3, h * 0.05);
  cairo_line_to(cr, w * 0.7, h * 0.05);
  cairo_line_to(cr, w * 0.95, h * 0.4);
  cairo_line_to(cr, w * 0.05, h * 0.4);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xF0C878), w * 0.05, h * 0.05, w * 0.9, h * 0.35);
}

void Clock(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.46, h * 0.46);
  FillShaded(cr, Hex(0x8A5A2A), w * 0.04, h * 0.04, w * 0.92, h * 0.92);
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.38, h * 0.38);
  FillFlat(cr, Hex(0xFAF6E8), 1);
  for (int i = 0; i < 12; i++) {
    // Twelve marks at 30 degrees each, starting on the right. They run from 0.3 to 0.35 of the
    // size from the middle, inside the dial's edge at 0.38.
    double a = i * M_PI / 6;
    Line(cr, w * (0.5 + 0.3 * cos(a)), h * (0.5 + 0.3 * sin(a)), w * (0.5 + 0.35 * cos(a)),
         h * (0.5 + 0.35 * sin(a)), kDark, 1.5);
  }
  Line(cr, w * 0.5, h * 0.5, w * 0.5, h * 0.22, kDark, w * 0.04);
  Line(cr, w * 0.5, h * 0.5, w * 0.7, h * 0.58, kDark, w * 0.05);
}

void Book(cairo_t* cr, double w, double h) {
  // The pages are a plain block set a little to the right and down. The cover drawn over them
  // leaves a strip 0.06 wide at the right and 0.03 high at the bottom, which reads as the paper
  // edge.
  cairo_rectangle(cr, w * 0.16, h * 0.1, w * 0.72, h * 0.82);
  FillFlat(cr, Hex(0xF2EEDC), 1);
  RoundedRect(cr, w * 0.1, h * 0.05, w * 0.72, h * 0.84, 3);
  FillShaded(cr, Hex(0x2050A0), w * 0.1, h * 0.05, w * 0.72, h * 0.84);
  cairo_rectangle(cr, w * 0.1, h * 0.05, w * 0.1, h * 0.84);
  FillFlat(cr, Hex(0x183C78));
  cairo_rectangle(cr, w * 0.3, h * 0.25, w * 0.4, h * 0.15);
  FillFlat(cr, kGold, 1);
}

void Candle(cairo_t* cr, double w, double h) {
  RoundedRect(cr, w * 0.25, h * 0.35, w * 0.5, h * 0.6, 2);
  FillShaded(cr, Hex(0xF4EAD0), w * 0.25, h * 0.35, w * 0.5, h * 0.6);
  // The wick runs from just inside the wax, 0.36, to just inside the flame, 0.28, so both joints
  // close. The flame is drawn after it and covers its tip.
  Line(cr, w * 0.5, h * 0.36, w * 0.5, h * 0.28, kDark, 1.2);
  cairo_move_to(cr, w * 0.5, h * 0.04);
  cairo_curve_to(cr, w * 0.8, h * 0.2, w * 0.7, h * 0.3, w * 0.5, h * 0.3);
  cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.2, h * 0.2, w * 0.5, h * 0.04);
  FillShaded(cr, Hex(0xFFB020), w * 0.3, h * 0.04, w * 0.4, h * 0.26, 0);
}

void Vase(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.3, h * 0.06);
  cairo_line_to(cr, w * 0.7, h * 0.06);
  cairo_curve_to(cr, w * 0.6, h * 0.3, w * 1.0, h * 0.5, w * 0.75, h * 0.95);
  cairo_line_to(cr, w * 0.25, h * 0.95);
  cairo_curve_to(cr, w * 0.0, h * 0.5, w * 0.4, h * 0.3, w * 0.3, h * 0.06);
  FillShaded(cr, Hex(0x3A8AC0), w * 0.1, h * 0.06, w * 0.8, h * 0.9);
  Line(cr, w * 0.2, h * 0.6, w * 0.8, h * 0.6, kGold, h * 0.03);
}

void Frame(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, w * 0.05, h * 0.05, w * 0.9, h * 0.9);
  FillShaded(cr, kGold, w * 0.05, h * 0.05, w * 0.9, h * 0.9);
  cairo_rectangle(cr, w * 0.17, h * 0.17, w * 0.66, h * 0.66);
  FillVertical(cr, Hex(0x8AC8F0), Hex(0xD0ECF8), h * 0.17, h * 0.6);
  // The hills use the same edges as the sky, 0.17 and 0.83, so they fill the lower part of the
  // opening without touching the gold border.
  cairo_move_to(cr, w * 0.17, h * 0.83);
  cairo_line_to(cr, w * 0.17, h * 0.6);
  cairo_line_to(cr, w * 0.4, h * 0.38);
  cairo_line_to(cr, w * 0.6, h * 0.55);
  cairo_line_to(cr, w * 0.7, h * 0.45);
  cairo_line_to(cr, w * 0.83, h * 0.6);
  cairo_line_to(cr, w * 0.83, h * 0.83);
  cairo_close_path(cr);
  FillFlat(cr, Hex(0x4A9A4A));
}

void Key(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.2, h * 0.5, w * 0.17, h * 0.4);
  FillShaded(cr, kGold, w * 0.03, h * 0.1, w * 0.34, h * 0.8);
  Ellipse(cr, w * 0.2, h * 0.5, w * 0.07, h * 0.16);
  // The hole in the bow is cut after the bow is filled. Its right edge is at 0.27 of the width and
  // the shaft starts at 0.35, so the shaft drawn next does not run into it.
  CutOut(cr);
  cairo_rectangle(cr, w * 0.35, h * 0.4, w * 0.6, h * 0.2);
  FillShaded(cr, kGold, w * 0.35, h * 0.4, w * 0.6, h * 0.2, 1);
  // The two teeth start at 0.55 of the height, inside the shaft that ends at 0.6, so that they
  // join it without a seam.
  cairo_rectangle(cr, w * 0.72, h * 0.55, w * 0.08, h * 0.3);
  FillShaded(cr, kGold, w * 0.72, h * 0.55, w * 0.08, h * 0.3, 1);
  cairo_rectangle(cr, w * 0.86, h * 0.55, w * 0.08, h * 0.22);
  FillShaded(cr, kGold, w * 0.86, h * 0.55, w * 0.08, h * 0.22, 1);
}

void Glasses(cairo_t* cr, double w, double h) {
  for (double cx : {0.27, 0.73}) {
    Ellipse(cr, w * cx, h * 0.55, w * 0.2, h * 0.35);
    SetColor(cr, Hex(0xA0D0F0), 0.6);
    // The preserving fill keeps the ellipse as the current path, so the stroke that follows draws
    // the rim along the very same outline.
    cairo_fill_preserve(cr);
    SetColor(cr, kDark);
    cairo_set_line_width(cr, h * 0.1);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, w * 0.44, h * 0.45);
  cairo_curve_to(cr, w * 0.47, h * 0.3, w * 0.53, h * 0.3, w * 0.56, h * 0.45);
  // The bridge sets no colour or width of its own: it uses the dark colour and h * 0.1 left in the
  // context by the last lens. A call put in between that changes either would change the bridge.
  cairo_stroke(cr);
  Line(cr, w * 0.07, h * 0.45, w * 0.02, h * 0.2, kDark, h * 0.08);
  Line(cr, w * 0.93, h * 0.45, w * 0.98, h * 0.2, kDark, h * 0.08);
}

void Umbrella(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.5, h * 0.08, w * 0.5, h * 0.85, kDark, w * 0.05);
  // From 0 to M_PI the arc runs through the lowest point. It starts at x = 0.4 + 0.1 = 0.5,
  // exactly where the shaft ends, and curls up on the left.
  cairo_arc(cr, w * 0.4, h * 0.85, w * 0.1, 0, M_PI);
  SetColor(cr, kDark);
  cairo_set_line_width(cr, w * 0.05);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.03, h * 0.42);
  cairo_curve_to(cr, w * 0.05, h * 0.12, w * 0.95, h * 0.12, w * 0.97, h * 0.42);
  // The lower edge is made of four scallops drawn from right to left, continuing from the canopy's
  // right corner. For i = 3, x0 is 0.97 and the curve ends at 0.735; for i = 0 it ends at 0.03,
  // where the outline began. The control points at 0.36 lift each scallop above its ends at 0.42.
  for (int i = 3; i >= 0; i--) {
    double x0 = 0.03 + (i + 1) * 0.235;
    cairo_curve_to(cr, w * (x0 - 0.06), h * 0.36, w * (x0 - 0.18), h * 0.36, w * (x0 - 0.235), h * 0.42);
  }
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xC02060), w * 0.03, h * 0.1, w * 0.94, h * 0.32);
}

void Hat(cairo_t* cr, double w, double h) {
  Ellipse(cr, w * 0.5, h * 0.82, w * 0.47, h * 0.12);
  FillShaded(cr, Hex(0x2A2A30), w * 0.03, h * 0.7, w * 0.94, h * 0.24);
  cairo_rectangle(cr, w * 0.22, h * 0.1, w * 0.56, h * 0.72);
  FillShaded(cr, Hex(0x2A2A30), w * 0.22, h * 0.1, w * 0.56, h * 0.72);
  // The band has the crown's exact left edge and width and ends at 0.72, above the crown's foot at
  // 0.82, so it must move with the crown.
  cairo_rectangle(cr, w * 0.22, h * 0.6, w * 0.56, h * 0.12);
  FillFlat(cr, Hex(0xA02020));
}

void Sock(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.2, h * 0.05);
  cairo_line_to(cr, w * 0.7, h * 0.05);
  cairo_line_to(cr, w * 0.7, h * 0.6);
  cairo_curve_to(cr, w * 1.0, h * 0.7, w * 1.0, h * 0.95, w * 0.7, h * 0.95);
  cairo_line_to(cr, w * 0.35, h * 0.95);
  cairo_curve_to(cr, w * 0.1, h * 0.95, w * 0.2, h * 0.7, w * 0.2, h * 0.6);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x40A060), w * 0.2, h * 0.05, w * 0.8, h * 0.9);
  // The stripes start at 0.1, 0.24 and 0.38 and the last ends at 0.44. That is within the straight
  // part of the leg, which goes down to 0.6, so plain rectangles fit without clipping.
  for (int i = 0; i < 3; i++) {
    cairo_rectangle(cr, w * 0.2, h * (0.1 + i * 0.14), w * 0.5, h * 0.06);
    FillFlat(cr, kWhite);
  }
}

// Tools.

void Hammer(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.42, h * 0.2, w * 0.16, h * 0.77, kWood);
  // The head goes over the handle and overlaps it from 0.2 to 0.24 of the height, hiding the
  // handle's rounded top.
  RoundedRect(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.2, 3);
  FillShaded(cr, Hex(0x5A6068), w * 0.08, h * 0.04, w * 0.84, h * 0.2);
}

void Screwdriver(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, w * 0.44, h * 0.05, w * 0.12, h * 0.5);
  FillShaded(cr, kSteel, w * 0.44, h * 0.05, w * 0.12, h * 0.5, 1);
  // The grip covers the shaft's lower end: it starts at 0.5 of the height, the shaft ends at 0.55.
  Handle(cr, w * 0.25, h * 0.5, w * 0.5, h * 0.47, Hex(0xE0302A));
}

void Wrench(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.38, h * 0.2, w * 0.24, h * 0.7, kSteel);
  Ellipse(cr, w * 0.5, h * 0.14, w * 0.42, h * 0.12);
  FillShaded(cr, kSteel, w * 0.08, h * 0.02, w * 0.84, h * 0.24);
  // The notch reaches from the top edge to 0.15, past the middle of the head at 0.14, which leaves
  // two jaws. The handle starts at 0.2 and is not touched.
  cairo_rectangle(cr, w * 0.32, h * 0.0, w * 0.36, h * 0.15);
  CutOut(cr);
  Ellipse(cr, w * 0.5, h * 0.88, w * 0.4, h * 0.1);
  FillShaded(cr, kSteel, w * 0.1, h * 0.78, w * 0.8, h * 0.2);
  Ellipse(cr, w * 0.5, h * 0.88, w * 0.18, h * 0.045);
  // The ring's hole goes through the handle too, as that runs down to 0.9 of the height. It
  // therefore has to be cut after both the handle and the ring are painted.
  CutOut(cr);
}

void Saw(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.3, h * 0.2);
  cairo_line_to(cr, w * 0.97, h * 0.4);
  // The teeth are drawn from the tip towards the handle, each going down to 0.85 and back up to
  // 0.75 within 0.05 of the width. The last one ends at 0.27, under the wooden grip, which is
  // drawn later and covers everything up to 0.33.
  for (int i = 0; i < 14; i++) {
    double x = 0.97 - i * 0.05;
    cairo_line_to(cr, w * (x - 0.025), h * 0.85);
    cairo_line_to(cr, w * (x - 0.05), h * 0.75);
  }
  cairo_line_to(cr, w * 0.3, h * 0.75);
  cairo_close_path(cr);
  FillShaded(cr, kSteel, w * 0.3, h * 0.2, w * 0.67, h * 0.65, 1);
  RoundedRect(cr, w * 0.03, h * 0.12, w * 0.3, h * 0.72, w * 0.06);
  FillShaded(cr, kWood, w * 0.03, h * 0.12, w * 0.3, h * 0.72);
  RoundedRect(cr, w * 0.1, h * 0.3, w * 0.14, h * 0.36, w * 0.04);
  // The finger hole is cut last because it has to go through the finished grip.
  CutOut(cr);
}

void Pliers(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.45, h * 0.42);
  cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.15, h * 0.8, w * 0.2, h * 0.97);
  // Both handles are separate pieces of one path and get one thick stroke, so they share colour
  // and width. They start at 0.42 of the height, under the jaws that reach down to 0.45.
  cairo_move_to(cr, w * 0.55, h * 0.42);
  cairo_curve_to(cr, w * 0.7, h * 0.6, w * 0.85, h * 0.8, w * 0.8, h * 0.97);
  SetColor(cr, Hex(0x2060C0));
  cairo_set_line_width(cr, w * 0.14);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.42, h * 0.05);
  cairo_line_to(cr, w * 0.5, h * 0.05);
  cairo_line_to(cr, w * 0.58, h * 0.45);
  cairo_line_to(cr, w * 0.45, h * 0.45);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x6A7078), w * 0.4, h * 0.05, w * 0.2, h * 0.4, 1);
  // The second jaw is the first one mirrored about the middle, in a lighter grey. Each leans
  // across to the other side, so they cross, and the later one lies in front with the pivot on
  // top.
  cairo_move_to(cr, w * 0.58, h * 0.05);
  cairo_line_to(cr, w * 0.5, h * 0.05);
  cairo_line_to(cr, w * 0.42, h * 0.45);
  cairo_line_to(cr, w * 0.55, h * 0.45);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x7A8088), w * 0.4, h * 0.05, w * 0.2, h * 0.4, 1);
  Ellipse(cr, w * 0.5, h * 0.4, w * 0.08, h * 0.04);
  FillFlat(cr, kSteel, 1);
}

void PaintBrush(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.35, h * 0.4, w * 0.3, h * 0.57, Hex(0xD04020));
  cairo_rectangle(cr, w * 0.28, h * 0.3, w * 0.44, h * 0.12);
  FillShaded(cr, kSteel, w * 0.28, h * 0.3, w * 0.44, h * 0.12, 1);
  // The bristles begin at the ferrule's full width and overlap its upper edge by a hundredth of
  // the height, so no gap shows where the two meet.
  cairo_move_to(cr, w * 0.28, h * 0.31);
  cairo_curve_to(cr, w * 0.25, h * 0.1, w * 0.45, h * 0.02, w * 0.5, h * 0.02);
  cairo_curve_to(cr, w * 0.55, h * 0.02, w * 0.75, h * 0.1, w * 0.72, h * 0.31);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x4A80D0), w * 0.25, h * 0.02, w * 0.5, h * 0.3, 1);
}

void Scissors(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.3, h * 0.6, w * 0.8, h * 0.05, kSteel, w * 0.1);
  // The second blade lies over the first and is a shade darker, which keeps the two apart where
  // they cross.
  Line(cr, w * 0.7, h * 0.6, w * 0.2, h * 0.05, Shade(kSteel, 0.85), w * 0.1);
  for (double cx : {0.27, 0.73}) {
    Ellipse(cr, w * cx, h * 0.78, w * 0.16, h * 0.16);
    SetColor(cr, Hex(0xE04040));
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
  }
  // The pivot sits where the blades' centre lines meet. At x = 0.5 the first has covered 0.4 of
  // its way from 0.6 to 0.05, so y = 0.6 - 0.4 * 0.55 = 0.38. If a blade's ends move, this point
  // has to move as well.
  Ellipse(cr, w * 0.5, h * 0.38, w * 0.04, h * 0.04);
  FillFlat(cr, kDark);
}

void Shovel(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.4, h * 0.02, w * 0.2, h * 0.65, kWood);
  Handle(cr, w * 0.2, h * 0.02, w * 0.6, h * 0.07, kWood);
  // The blade starts at 0.62 of the height and hides the end of the shaft, which reaches 0.67.
  cairo_move_to(cr, w * 0.12, h * 0.62);
  cairo_line_to(cr, w * 0.88, h * 0.62);
  cairo_line_to(cr, w * 0.88, h * 0.85);
  cairo_line_to(cr, w * 0.5, h * 0.98);
  cairo_line_to(cr, w * 0.12, h * 0.85);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x707880), w * 0.12, h * 0.62, w * 0.76, h * 0.36);
}

void Rake(cairo_t* cr, double w, double h) {
  Handle(cr, w * 0.46, h * 0.02, w * 0.08, h * 0.8, kWood);
  RoundedRect(cr, w * 0.08, h * 0.8, w * 0.84, h * 0.06, 2);
  FillShaded(cr, Hex(0x606870), w * 0.08, h * 0.8, w * 0.84, h * 0.06, 1);
  // The teeth stand at 0.12 to 0.876 of the width, within the bar's 0.08 to 0.92, and start at
  // 0.85, just inside the bar's lower edge at 0.86.
  for (int i = 0; i < 8; i++) Line(cr, w * (0.12 + i * 0.108), h * 0.85, w * (0.12 + i * 0.108), h * 0.97, Hex(0x606870), 2);
}

void WateringCan(cairo_t* cr, double w, double h) {
  // The spout goes first so that the body covers its root.
  cairo_move_to(cr, w * 0.62, h * 0.7);
  cairo_line_to(cr, w * 0.93, h * 0.2);
  cairo_line_to(cr, w * 0.97, h * 0.26);
  cairo_line_to(cr, w * 0.66, h * 0.85);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x3A9A5A), w * 0.6, h * 0.2, w * 0.4, h * 0.65, 1);
  // From M_PI to 2 * M_PI the arc is the upper half of a circle. Its centre is the middle of the
  // body, 0.12 + 0.52 / 2 = 0.38, and its ends come down exactly on the body's top at 0.35 of the
  // height.
  cairo_arc(cr, w * 0.38, h * 0.35, h * 0.25, M_PI, 2 * M_PI);
  SetColor(cr, Hex(0x2A7A4A));
  cairo_set_line_width(cr, h * 0.07);
  cairo_stroke(cr);
  RoundedRect(cr, w * 0.12, h * 0.35, w * 0.52, h * 0.6, 5);
  FillShaded(cr, Hex(0x3A9A5A), w * 0.12, h * 0.35, w * 0.52, h * 0.6);
}

void Bucket(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w * 0.5, h * 0.35, w * 0.36, M_PI, 2 * M_PI);
  SetColor(cr, kDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.1, h * 0.35);
  cairo_line_to(cr, w * 0.9, h * 0.35);
  cairo_line_to(cr, w * 0.78, h * 0.95);
  cairo_line_to(cr, w * 0.22, h * 0.95);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x98A4B0), w * 0.1, h * 0.35, w * 0.8, h * 0.6);
  // The opening is centred on the top edge and as wide as it. Drawn last, it also covers the ends
  // of the bail, which come down at 0.36 of the width either side, inside the opening's 0.4.
  Ellipse(cr, w * 0.5, h * 0.35, w * 0.4, h * 0.07);
  FillFlat(cr, Hex(0x606870), 1);
}

void FlowerPot(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.5, h * 0.6, w * 0.5, h * 0.3, kLeaf, 2.5);
  LeafShape(cr, w * 0.5, h * 0.5, w * 0.22, -0.4, kLeaf);
  // M_PI + 0.4 is the mirror image of -0.4 about the upright: both leaves start at the same point
  // of the stalk and rise, one to the left, one to the right.
  LeafShape(cr, w * 0.5, h * 0.5, w * 0.22, M_PI + 0.4, kLeaf);
  for (int i = 0; i < 6; i++) {
    double a = i * M_PI / 3;
    Ellipse(cr, w * 0.5 + cos(a) * w * 0.12, h * 0.22 + sin(a) * h * 0.12, w * 0.09, h * 0.09);
    // The petals share one box around the flower, where Grapes gives each berry its own. The
    // yellow centre follows the loop, so it covers the petals' inner parts.
    FillShaded(cr, Hex(0xF060A0), w * 0.3, h * 0.05, w * 0.4, h * 0.35, 1);
  }
  Ellipse(cr, w * 0.5, h * 0.22, w * 0.07, h * 0.07);
  FillFlat(cr, Hex(0xF8D020));
  cairo_move_to(cr, w * 0.2, h * 0.6);
  cairo_line_to(cr, w * 0.8, h * 0.6);
  cairo_line_to(cr, w * 0.7, h * 0.97);
  cairo_line_to(cr, w * 0.3, h * 0.97);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xC06A3A), w * 0.2, h * 0.6, w * 0.6, h * 0.37);
}

// Toys.

void BeachBall(cairo_t* cr, double w, double h) {
  // One colour per sector, in drawing order; the loop below indexes this array, so its count must
  // not exceed the number of colours.
  const Rgb colors[] = {Hex(0xE03030), Hex(0xF8F8F8), Hex(0x3060E0), Hex(0xF8D020), Hex(0xF8F8F8), Hex(0x30A040)};
  for (int i = 0; i < 6; i++) {
    cairo_move_to(cr, w * 0.5, h * 0.5);
    // With a current point at the centre, cairo_arc first adds the straight line to its starting
    // point, and closing the path adds the other side. Together they make a 60 degree wedge.
    cairo_arc(cr, w * 0.5, h * 0.5, w * 0.45, i * M_PI / 3, (i + 1) * M_PI / 3);
    cairo_close_path(cr);
    FillFlat(cr, colors[i]);
  }
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.45, h * 0.45);
  // The gradient's inner circle is a point up and to the left of the middle, its outer one is
  // centred. So the shine sits off centre, fades out halfway and turns into a dark edge at the
  // rim. It lies over all sectors at once, which makes them look like one ball.
  cairo_pattern_t* shine = cairo_pattern_create_radial(w * 0.35, h * 0.3, 0, w * 0.5, h * 0.5, w * 0.5);
  cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(shine, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(shine, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, shine);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern once it is the source, so giving up this
  // one here is correct and leaving it out would leak.
  cairo_pattern_destroy(shine);
  SetColor(cr, kDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A pentagon of radius r around (cx, cy), a corner pointing at angle a.
void Pentagon(cairo_t* cr, double cx, double cy, double r, double a, double* xy) {
  // The caller must provide room for ten numbers: x and y of each corner in turn, corner 0 at
  // angle a and the others 72 degrees apart. The corners are given back for drawing seams, and the
  // path is left for the caller to fill.
  for (int i = 0; i < 5; i++) {
    xy[2 * i] = cx + r * cos(a + i * 2 * M_PI / 5);
    xy[2 * i + 1] = cy + r * sin(a + i * 2 * M_PI / 5);
  }
  Polygon(cr, xy, 5);
}

// A leather ball seen over one black pentagon: five white hexagons around
// it, five more pentagons beyond them and the seams between.
void Football(cairo_t* cr, double w, double h) {
  // One radius, taken from w, serves both directions, so the ball is round, and it is centred on
  // the picture.
  double r = w * 0.46, cx = w * 0.5, cy = h * 0.5;
  Ellipse(cr, cx, cy, r, r);
  FillShaded(cr, kWhite, w * 0.04, h * 0.04, w * 0.92, h * 0.92, 0);
  cairo_save(cr);
  Ellipse(cr, cx, cy, r, r);
  // From here to the restore everything is confined to the ball, so seams may be drawn past its
  // edge.
  cairo_clip(cr);
  double centre[10], outer[5][10];
  Pentagon(cr, cx, cy, r * 0.26, -M_PI / 2, centre);
  FillFlat(cr, kDark);
  for (int i = 0; i < 5; i++) {
    double a = -M_PI / 2 + i * 2 * M_PI / 5;
    // Turning the pentagon by M_PI makes its corner 0 point back at the middle of the ball. That
    // corner is at 0.8 - 0.22 = 0.58 of the radius.
    Pentagon(cr, cx + r * 0.8 * cos(a), cy + r * 0.8 * sin(a), r * 0.22, a + M_PI, outer[i]);
    FillFlat(cr, kDark);
    // Corner i of the central pentagon lies in the same direction a, because both start at the top
    // and step by 72 degrees. The seam therefore runs straight outwards, from 0.26 to 0.58 of the
    // radius.
    Line(cr, centre[2 * i], centre[2 * i + 1], outer[i][0], outer[i][1], kDark, w * 0.025);
  }
  for (int i = 0; i < 5; i++) {
    const double* next = outer[(i + 1) % 5];
    double mx = (outer[i][4] + next[2]) / 2, my = (outer[i][5] + next[3]) / 2;
    Line(cr, outer[i][4], outer[i][5], mx, my, kDark, w * 0.025);
    Line(cr, mx, my, next[2], next[3], kDark, w * 0.025);
    Line(cr, mx, my, cx + (mx - cx) * 2, cy + (my - cy) * 2, kDark, w * 0.025);
  }
  cairo_restore(cr);
  // The outline waits until the clip is gone, since half of its width lies outside the circle and
  // would have been cut off.
  Ellipse(cr, cx, cy, r, r);
  SetColor(cr, kDark);
  cairo_set_line_width(cr, w * 0.025);
  cairo_stroke(cr);
  Ellipse(cr, w * 0.36, h * 0.3, w * 0.1, h * 0.06);
  SetColor(cr, kWhite, 0.5);
  cairo_fill(cr);
}

void Kite(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.65);
  cairo_curve_to(cr, w * 0.3, h * 0.75, w * 0.7, h * 0.85, w * 0.45, h * 0.98);
  SetColor(cr, kDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int i = 0; i < 3; i++) {
    double y = 0.75 + i * 0.08;
    // The corners are listed so that the outline crosses itself in the middle, which makes two
    // triangles touching at a point: a bow. The 3 is in drawing units, so the bows keep their
    // height at other sizes.
    double bow[] = {w * 0.42, h * y - 3, w * 0.58, h * y + 3, w * 0.58, h * y - 3, w * 0.42, h * y + 3};
    Polygon(cr, bow, 4);
    FillFlat(cr, Hex(0xF0A020));
  }
  double top[] = {w * 0.5, h * 0.02, w * 0.95, h * 0.25, w * 0.5, h * 0.65};
  Polygon(cr, top, 3);
  FillShaded(cr, Hex(0xE03050), w * 0.5, h * 0.02, w * 0.45, h * 0.63, 1);
  // The two halves share the upright edge from (0.5, 0.02) to (0.5, 0.65), and only the outer
  // corner differs. Moving one end of the spine means changing both arrays and the string's start.
  double other[] = {w * 0.5, h * 0.02, w * 0.05, h * 0.25, w * 0.5, h * 0.65};
  Polygon(cr, other, 3);
  FillShaded(cr, Hex(0x3070D0), w * 0.05, h * 0.02, w * 0.45, h * 0.63, 1);
}

void YoYo(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.5, h * 0.02, w * 0.5, h * 0.5, kDark, 1);
  Ellipse(cr, w * 0.5, h * 0.72, w * 0.45, h * 0.25);
  // The disc is painted over the string, which runs on to the middle of the height, so the string
  // seems to come from behind it.
  FillShaded(cr, Hex(0xD02050), w * 0.05, h * 0.47, w * 0.9, h * 0.5);
  Ellipse(cr, w * 0.5, h * 0.72, w * 0.15, h * 0.08);
  FillFlat(cr, Hex(0xF8D020), 1);
}

void ToyCar(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.25, h * 0.45);
  cairo_line_to(cr, w * 0.35, h * 0.12);
  cairo_line_to(cr, w * 0.68, h * 0.12);
  cairo_line_to(cr, w * 0.8, h * 0.45);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xD82020), w * 0.25, h * 0.12, w * 0.55, h * 0.33);
  double window[] = {w * 0.38, h * 0.42, w * 0.42, h * 0.2, w * 0.64, h * 0.2, w * 0.72, h * 0.42};
  Polygon(cr, window, 4);
  FillFlat(cr, Hex(0xB0D8F0));
  // The lower body follows the cabin and covers its last 0.03 of the height, so the two red parts
  // join. The window ends exactly where the body begins.
  RoundedRect(cr, w * 0.03, h * 0.42, w * 0.94, h * 0.32, h * 0.1);
  FillShaded(cr, Hex(0xD82020), w * 0.03, h * 0.42, w * 0.94, h * 0.32);
  for (double cx : {0.25, 0.75}) {
    Ellipse(cr, w * cx, h * 0.76, h * 0.18, h * 0.18);
    // The wheels use h for both radii, 11.52 at 128 by 64, or they would come out twice as wide as
    // high. Only the position across follows w, hence the mix of w and h in the box.
    FillShaded(cr, kDark, w * cx - h * 0.18, h * 0.58, h * 0.36, h * 0.36, 1);
    Ellipse(cr, w * cx, h * 0.76, h * 0.07, h * 0.07);
    FillFlat(cr, kSteel);
  }
}

void Duck(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.05, h * 0.55);
  cairo_curve_to(cr, w * 0.05, h * 1.0, w * 0.9, h * 1.0, w * 0.92, h * 0.6);
  cairo_curve_to(cr, w * 0.7, h * 0.6, w * 0.4, h * 0.5, w * 0.05, h * 0.55);
  FillShaded(cr, Hex(0xF8D020), w * 0.05, h * 0.5, w * 0.87, h * 0.45);
  // The head overlaps the back and is painted after it. The beak and the eye then go on top of the
  // head, so this order has to stay.
  Ellipse(cr, w * 0.35, h * 0.35, w * 0.22, h * 0.22);
  FillShaded(cr, Hex(0xF8D020), w * 0.13, h * 0.13, w * 0.44, h * 0.44);
  double beak[] = {w * 0.5, h * 0.3, w * 0.72, h * 0.38, w * 0.5, h * 0.44};
  Polygon(cr, beak, 3);
  FillFlat(cr, Hex(0xF07818), 1);
  Ellipse(cr, w * 0.4, h * 0.3, w * 0.04, h * 0.04);
  FillFlat(cr, kDark);
}

void Blocks(cairo_t* cr, double w, double h) {
  double front[] = {w * 0.08, h * 0.3, w * 0.7, h * 0.3, w * 0.7, h * 0.95, w * 0.08, h * 0.95};
  Polygon(cr, front, 4);
  FillShaded(cr, Hex(0x3A80D8), w * 0.08, h * 0.3, w * 0.62, h * 0.65);
  // The top and the side are the front's edges pushed back by 0.22 to the right and 0.24 up. They
  // reuse the front's corners, such as (0.7, 0.3), so the three faces meet without gaps.
  double top[] = {w * 0.08, h * 0.3, w * 0.3, h * 0.06, w * 0.92, h * 0.06, w * 0.7, h * 0.3};
  Polygon(cr, top, 4);
  FillFlat(cr, Hex(0xF04040), 1);
  double side[] = {w * 0.7, h * 0.3, w * 0.92, h * 0.06, w * 0.92, h * 0.72, w * 0.7, h * 0.95};
  Polygon(cr, side, 4);
  FillFlat(cr, Hex(0x30A050), 1);
  // The letter A on the front.
  cairo_move_to(cr, w * 0.22, h * 0.85);
  cairo_line_to(cr, w * 0.39, h * 0.4);
  cairo_line_to(cr, w * 0.56, h * 0.85);
  // The crossbar is a second piece of the path. At 0.68 of the height the legs are at about 0.28
  // and 0.5 of the width, so its ends land on them.
  cairo_move_to(cr, w * 0.29, h * 0.68);
  cairo_line_to(cr, w * 0.49, h * 0.68);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, w * 0.08);
  cairo_stroke(cr);
}

void Rocket(cairo_t* cr, double w, double h) {
  // The fins are one shape passing behind the hull, which is drawn next and leaves only the outer
  // corners visible.
  double fins[] = {w * 0.1, h * 0.95, w * 0.3, h * 0.6, w * 0.7, h * 0.6, w * 0.9, h * 0.95};
  Polygon(cr, fins, 4);
  FillShaded(cr, Hex(0xD02020), w * 0.1, h * 0.6, w * 0.8, h * 0.35);
  cairo_move_to(cr, w * 0.5, h * 0.02);
  cairo_curve_to(cr, w * 0.85, h * 0.2, w * 0.75, h * 0.6, w * 0.7, h * 0.88);
  cairo_line_to(cr, w * 0.3, h * 0.88);
  cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.15, h * 0.2, w * 0.5, h * 0.02);
  FillShaded(cr, Hex(0xE8E8F0), w * 0.2, h * 0.02, w * 0.6, h * 0.86);
  // Both radii come from w because the picture is twice as high as wide: at 64 by 128 the window
  // is a circle of radius 7.68.
  Ellipse(cr, w * 0.5, h * 0.4, w * 0.12, w * 0.12);
  FillFlat(cr, Hex(0x60B0F0), 2);
}

void Drum(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.5);
  FillShaded(cr, Hex(0xD03030), w * 0.08, h * 0.3, w * 0.84, h * 0.5);
  for (int i = 0; i < 6; i++) {
    Line(cr, w * (0.08 + i * 0.17), h * 0.32, w * (0.16 + i * 0.17), h * 0.78, kGold, 1.5);
  }
  Ellipse(cr, w * 0.5, h * 0.8, w * 0.42, h * 0.1);
  FillFlat(cr, Hex(0xA02020), 1);
  // The skin follows the side and covers its straight upper edge, which makes the rectangle read
  // as a cylinder. The sticks come last and rest on the skin.
  Ellipse(cr, w * 0.5, h * 0.3, w * 0.42, h * 0.1);
  FillFlat(cr, Hex(0xF8F0E0), 1.5);
  Line(cr, w * 0.3, h * 0.25, w * 0.05, h * 0.02, kWood, 3);
  Line(cr, w * 0.7, h * 0.25, w * 0.95, h * 0.02, kWood, 3);
}

void SpinningTop(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.5, h * 0.02, w * 0.5, h * 0.3, kWood, w * 0.08);
  cairo_move_to(cr, w * 0.05, h * 0.45);
  cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.9, h * 0.2, w * 0.95, h * 0.45);
  cairo_line_to(cr, w * 0.5, h * 0.97);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x8040C0), w * 0.05, h * 0.25, w * 0.9, h * 0.72);
  // The yellow band narrows from 0.1 at the side to 0.25 while going down, so it stays inside the
  // purple cone, whose edge is at about 0.2 where the band ends.
  cairo_move_to(cr, w * 0.1, h * 0.45);
  cairo_line_to(cr, w * 0.9, h * 0.45);
  cairo_line_to(cr, w * 0.75, h * 0.62);
  cairo_line_to(cr, w * 0.25, h * 0.62);
  cairo_close_path(cr);
  FillFlat(cr, Hex(0xF8D020));
}

void Boat(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.5, h * 0.05, w * 0.5, h * 0.72, kWood, 2);
  // The sails stop at 0.53 and 0.47 of the width, leaving 0.06 free for the mast. At a width of 64
  // that is 3.84, enough for its fixed thickness of 2.
  double sail[] = {w * 0.53, h * 0.06, w * 0.9, h * 0.66, w * 0.53, h * 0.66};
  Polygon(cr, sail, 3);
  FillShaded(cr, kWhite, w * 0.53, h * 0.06, w * 0.37, h * 0.6, 1);
  double small[] = {w * 0.47, h * 0.2, w * 0.15, h * 0.66, w * 0.47, h * 0.66};
  Polygon(cr, small, 3);
  FillShaded(cr, Hex(0xE04040), w * 0.15, h * 0.2, w * 0.32, h * 0.46, 1);
  double hull[] = {w * 0.03, h * 0.72, w * 0.97, h * 0.72, w * 0.8, h * 0.95, w * 0.2, h * 0.95};
  Polygon(cr, hull, 4);
  FillShaded(cr, Hex(0x2050A0), w * 0.03, h * 0.72, w * 0.94, h * 0.23);
}

void Dice(cairo_t* cr, double w, double h) {
  RoundedRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.18);
  FillShaded(cr, kWhite, w * 0.06, h * 0.06, w * 0.88, h * 0.88, 1);
  const double pips[][2] = {{0.3, 0.3}, {0.7, 0.3}, {0.5, 0.5}, {0.3, 0.7}, {0.7, 0.7}};
  for (const auto& p : pips) {
    Ellipse(cr, w * p[0], h * p[1], w * 0.08, h * 0.08);
    FillFlat(cr, Hex(0xC01818));
  }
}

// Nature.

void Leaf(cairo_t* cr, double w, double h) { LeafShape(cr, w * 0.05, h * 0.6, w * 0.9, -0.5, Hex(0xD08020)); }

void Flower(cairo_t* cr, double w, double h) {
  Line(cr, w * 0.5, h * 0.4, w * 0.5, h * 0.97, kLeaf, w * 0.08);
  LeafShape(cr, w * 0.5, h * 0.75, w * 0.4, -0.5, kLeaf);
  for (int i = 0; i < 5; i++) {
    double a = i * 2 * M_PI / 5;
    // The ring of petals uses w for its height as well. With h the circle would stretch to twice
    // its width in this 32 by 64 picture. Only the centre, a quarter of the way down, follows h.
    Ellipse(cr, w * (0.5 + cos(a) * 0.25), h * 0.25 + sin(a) * w * 0.25, w * 0.2, w * 0.2);
    FillShaded(cr, Hex(0xE83A3A), w * 0.05, h * 0.03, w * 0.9, h * 0.45, 1);
  }
  Ellipse(cr, w * 0.5, h * 0.25, w * 0.15, w * 0.15);
  FillFlat(cr, Hex(0xF8D020), 1);
}

void Feather(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.98);
  cairo_curve_to(cr, w * 0.0, h * 0.7, w * 0.1, h * 0.2, w * 0.55, h * 0.02);
  cairo_curve_to(cr, w * 1.0, h * 0.3, w * 0.9, h * 0.7, w * 0.5, h * 0.98);
  FillShaded(cr, Hex(0x40A0C0), w * 0.05, h * 0.02, w * 0.9, h * 0.96, 1);
  cairo_move_to(cr, w * 0.5, h * 0.98);
  // The quill starts at the same point as the outline, (0.5, 0.98), and bends towards its tip at
  // 0.55, so it follows the feather's slight lean.
  cairo_curve_to(cr, w * 0.5, h * 0.6, w * 0.5, h * 0.3, w * 0.55, h * 0.05);
  SetColor(cr, Hex(0xF0F0F0));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void Shell(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.95);
  // The control points at -0.1 and 1.1 of the width lie outside the picture on purpose of shape:
  // the curve itself turns at about 0.12 and stays inside.
  cairo_curve_to(cr, w * -0.1, h * 0.6, w * 0.1, h * 0.05, w * 0.5, h * 0.08);
  cairo_curve_to(cr, w * 0.9, h * 0.05, w * 1.1, h * 0.6, w * 0.5, h * 0.95);
  FillShaded(cr, Hex(0xF0B890), w * 0.05, h * 0.05, w * 0.9, h * 0.9);
  for (int i = 0; i < 7; i++) {
    double x = 0.14 + i * 0.12;
    cairo_move_to(cr, w * 0.5, h * 0.92);
    cairo_curve_to(cr, w * (0.5 + (x - 0.5) * 0.6), h * 0.6, w * x, h * 0.3, w * x, h * 0.15);
  }
  SetColor(cr, Hex(0xB07050));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void Butterfly(cairo_t* cr, double w, double h) {
  // side takes the values -1 and 1 and mirrors each offset about the middle, so both halves come
  // from the same numbers. The lower wing is drawn over the upper one.
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(cr, w * (0.5 + side * 0.24), h * 0.32, w * 0.22, h * 0.26);
    FillShaded(cr, Hex(0xF08020), w * 0.05, h * 0.05, w * 0.9, h * 0.6, 1);
    Ellipse(cr, w * (0.5 + side * 0.18), h * 0.7, w * 0.15, h * 0.2);
    FillShaded(cr, Hex(0xE06010), w * 0.1, h * 0.5, w * 0.8, h * 0.4, 1);
    Ellipse(cr, w * (0.5 + side * 0.28), h * 0.3, w * 0.06, h * 0.06);
    FillFlat(cr, kWhite);
  }
  // The body goes last to close the middle: the upper wings end 0.02 of the width short of it on
  // each side, and the body reaches 0.05.
  Ellipse(cr, w * 0.5, h * 0.5, w * 0.05, h * 0.35);
  FillFlat(cr, kDark);
  Line(cr, w * 0.5, h * 0.18, w * 0.38, h * 0.03, kDark, 1);
  Line(cr, w * 0.5, h * 0.18, w * 0.62, h * 0.03, kDark, 1);
}

void Starfish(cairo_t* cr, double w, double h) {
  double star[20];
  for (int i = 0; i < 10; i++) {
    // Ten corners 36 degrees apart alternate between an arm's tip at 0.46 and a notch at 0.2. The
    // first, i = 0, points straight up and lands at 0.53 - 0.46 = 0.07 of the height, the top of
    // the box given to FillShaded.
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 0.2 : 0.46;
    star[2 * i] = w * (0.5 + r * cos(a));
    star[2 * i + 1] = h * (0.53 + r * sin(a));
  }
  Polygon(cr, star, 10);
  FillShaded(cr, Hex(0xF07050), w * 0.04, h * 0.07, w * 0.92, h * 0.9);
}

// Level furniture: the depth mask and the solitaire pictures.

void Bush(cairo_t* cr, double w, double h) {
  const double puffs[][3] = {{0.25, 0.6, 0.24}, {0.5, 0.45, 0.3}, {0.75, 0.6, 0.24}, {0.4, 0.75, 0.22}, {0.62, 0.75, 0.22}};
  for (const auto& p : puffs) {
    Ellipse(cr, w * p[0], h * p[1], w * p[2], h * p[2]);
    // The box is worked out from the puff, its centre less the radius and twice the radius across,
    // so a changed row in the list needs no other change.
    FillShaded(cr, Hex(0x2E7A32), w * (p[0] - p[2]), h * (p[1] - p[2]), w * p[2] * 2, h * p[2] * 2, 0);
  }
}

void SolitairePlace(cairo_t* cr, double w, double h) {
  RoundedRect(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.84, w * 0.12);
  SetColor(cr, Hex(0xFFF0C0), 0.35);
  // The fill keeps the outline so that the dashed border is stroked along the same rounded square.
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xE0B040));
  cairo_set_line_width(cr, w * 0.05);
  // The first number is the length drawn, the second the gap: 5.12 and 3.2 at a width of 64.
  double dash[] = {w * 0.08, w * 0.05};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // A dash pattern stays in the context after the stroke; without this reset later lines drawn
  // with it would be broken up too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void SolitaireJoker(cairo_t* cr, double w, double h) {
  RoundedRect(cr, w * 0.12, h * 0.05, w * 0.76, h * 0.9, w * 0.1);
  FillShaded(cr, kWhite, w * 0.12, h * 0.05, w * 0.76, h * 0.9, 1.5);
  const Rgb colors[3] = {Hex(0xD02020), Hex(0x2050C0), Hex(0x20A040)};
  for (int i = 0; i < 3; i++) {
    double tipX = 0.3 + i * 0.2;
    // The three points of the cap share one base, 0.32 to 0.68, and differ in the tip at 0.3, 0.5
    // or 0.7. Later ones lie in front, and the face drawn after the loop covers the middle of the
    // base.
    double cap[] = {w * 0.32, h * 0.5, w * tipX, h * 0.2, w * 0.68, h * 0.5};
    Polygon(cr, cap, 3);
    FillFlat(cr, colors[i], 1);
    Ellipse(cr, w * tipX, h * 0.2, w * 0.05, w * 0.05);
    FillFlat(cr, kGold);
  }
  Ellipse(cr, w * 0.5, h * 0.62, w * 0.18, h * 0.14);
  FillShaded(cr, Hex(0xF8D8B0), w * 0.32, h * 0.48, w * 0.36, h * 0.28, 1);
  Ellipse(cr, w * 0.5, h * 0.66, w * 0.04, h * 0.03);
  FillFlat(cr, Hex(0xD02020));
}

void Magnet(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w * 0.5, h * 0.45, w * 0.3, M_PI, 2 * M_PI);
  SetColor(cr, Hex(0xD02020));
  cairo_set_line_width(cr, w * 0.22);
  // A butt cap ends the thick arc flat at 0.45 of the height, just where the legs begin. The cap
  // style stays set in the context afterwards.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  // The legs continue the arc exactly: its line is centred 0.3 from the middle and 0.22 wide, so
  // on the left it covers 0.09 to 0.31. Changing the radius or the width means changing the legs
  // and the tips too.
  cairo_rectangle(cr, w * 0.09, h * 0.45, w * 0.22, h * 0.3);
  FillFlat(cr, Hex(0xD02020));
  cairo_rectangle(cr, w * 0.69, h * 0.45, w * 0.22, h * 0.3);
  FillFlat(cr, Hex(0xD02020));
  cairo_rectangle(cr, w * 0.09, h * 0.75, w * 0.22, h * 0.18);
  FillFlat(cr, kSteel, 1);
  cairo_rectangle(cr, w * 0.69, h * 0.75, w * 0.22, h * 0.18);
  FillFlat(cr, kSteel, 1);
}

}  // namespace

// Returns the list of pictures: file name, width, height and drawing function in each row. It is
// built on the first call and stays for the rest of the run, so the reference may be kept.
const std::vector<ObjectPicture>& ObjectPictures() {
  // The file name need not match the function, as "top.tga" is SpinningTop. Some drawings count on
  // their proportions here: BeachBall mixes arcs sized by w with an ellipse sized by both sides,
  // which agree only in a square. A new object also needs a row in the table of captions, or its
  // bare name is shown.
  static const std::vector<ObjectPicture> pictures = {
      {"apple.tga", 64, 64, Apple},         {"pear.tga", 32, 64, Pear},
      {"banana.tga", 64, 32, Banana},       {"lemon.tga", 64, 32, Lemon},
      {"orange.tga", 64, 64, Orange},       {"plum.tga", 32, 32, Plum},
      {"watermelon.tga", 128, 64, Watermelon}, {"pineapple.tga", 64, 128, Pineapple},
      {"cherry.tga", 64, 64, Cherry},       {"strawberry.tga", 64, 64, Strawberry},
      {"grapes.tga", 64, 64, Grapes},       {"carrot.tga", 32, 64, Carrot},
      {"tomato.tga", 64, 64, Tomato},       {"mushroom.tga", 64, 64, Mushroom},
      {"pepper.tga", 64, 64, Pepper},       {"eggplant.tga", 32, 64, Eggplant},
      {"corn.tga", 32, 128, Corn},          {"cup.tga", 64, 64, Cup},
      {"mug.tga", 64, 64, Mug},             {"teapot.tga", 128, 64, Teapot},
      {"plate.tga", 128, 32, Plate},        {"pan.tga", 128, 64, Pan},
      {"bottle.tga", 32, 128, Bottle},      {"jar.tga", 64, 64, Jar},
      {"fork.tga", 32, 128, Fork},          {"spoon.tga", 32, 128, Spoon},
      {"knife.tga", 32, 128, Knife},        {"ladle.tga", 32, 128, Ladle},
      {"lamp.tga", 64, 128, Lamp},          {"clock.tga", 64, 64, Clock},
      {"book.tga", 64, 64, Book},           {"candle.tga", 32, 64, Candle},
      {"vase.tga", 32, 64, Vase},           {"frame.tga", 64, 64, Frame},
      {"key.tga", 64, 32, Key},             {"glasses.tga", 64, 32, Glasses},
      {"umbrella.tga", 64, 128, Umbrella},  {"hat.tga", 64, 64, Hat},
      {"sock.tga", 32, 64, Sock},           {"hammer.tga", 64, 128, Hammer},
      {"screwdriver.tga", 32, 128, Screwdriver}, {"wrench.tga", 32, 128, Wrench},
      {"saw.tga", 128, 64, Saw},            {"pliers.tga", 64, 128, Pliers},
      {"brush.tga", 32, 128, PaintBrush},   {"scissors.tga", 64, 64, Scissors},
      {"shovel.tga", 32, 128, Shovel},      {"rake.tga", 64, 128, Rake},
      {"wateringcan.tga", 128, 64, WateringCan}, {"bucket.tga", 64, 64, Bucket},
      {"flowerpot.tga", 64, 64, FlowerPot}, {"beachball.tga", 64, 64, BeachBall},
      {"football.tga", 64, 64, Football},   {"kite.tga", 64, 128, Kite},
      {"yoyo.tga", 32, 64, YoYo},           {"toycar.tga", 128, 64, ToyCar},
      {"duck.tga", 64, 64, Duck},           {"blocks.tga", 64, 64, Blocks},
      {"rocket.tga", 64, 128, Rocket},      {"drum.tga", 64, 64, Drum},
      {"top.tga", 64, 64, SpinningTop},     {"boat.tga", 64, 64, Boat},
      {"dice.tga", 32, 32, Dice},           {"leaf.tga", 64, 64, Leaf},
      {"flower.tga", 32, 64, Flower},       {"feather.tga", 32, 64, Feather},
      {"shell.tga", 64, 64, Shell},         {"butterfly.tga", 64, 64, Butterfly},
      {"starfish.tga", 64, 64, Starfish},   {"zcut.tga", 128, 128, Bush},
      {"soliter_place.tga", 64, 64, SolitairePlace}, {"soliter_joker.tga", 64, 64, SolitaireJoker},
      {"soliter_b_magnit.tga", 64, 64, Magnet},
  };
  return pictures;
}
