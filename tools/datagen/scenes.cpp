// The background scenes of "backs": 800 x 600 drawn rooms and places on
// which hidden objects can hide.
#include "tools/datagen/scenes.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "tools/datagen/cairo_picture.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/jpeg_writer.h"

// Paints eight places in cairo and stores each as a JPEG under "backs/", followed by pictures that
// join halves of two places. GenerateBackgrounds walks the table kScenes; OnBlack lays a black
// ground, the scene's painter draws the place from back to front, and its cover painter then fills
// the boxes listed in SceneCovers. Small helpers for furniture, plants and props are shared by the
// painters, and later strokes hide earlier ones, so the order of calls is part of each drawing.
// Painters work in canvas pixels with y down, while covers are given from the picture's centre
// with y up.
const ScenePoint kGardenPlanters[2] = {{-300, -236}, {310, -236}};

namespace {

// Kept as doubles so that expressions such as W / 2 and half * W / 2 stay in floating point;
// OnBlack casts them to int for the picture size.
constexpr double W = 800, H = 600;

void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double outline = 0) {
  cairo_rectangle(cr, x, y, w, h);
  FillFlat(cr, c, outline);
}

// The box gives both the path and the span of the blend, so the top colour falls exactly on y and
// the bottom colour on y + h.
void Gradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, x, y, w, h);
  FillVertical(cr, top, bottom, y, y + h);
}

// Back wall with a wallpaper stripe and a floor of planks seen in perspective.
void Room(cairo_t* cr, Rgb wall, Rgb stripe, Rgb floor, double floorY) {
  Gradient(cr, 0, 0, W, floorY, Shade(wall, 1.1), Shade(wall, 0.85));
  for (double x = 20; x < W; x += 60) Rect(cr, x, 0, 18, floorY, Shade(stripe, 1.0));
  Gradient(cr, 0, floorY, W, H - floorY, Shade(floor, 0.8), Shade(floor, 1.1));
  // The fan of plank seams gives the depth: seams are 40 apart at the wall and 110 apart at the
  // lower edge. The outermost run from x = 0 to x = -700 and from 800 to 1500, so their lower
  // parts simply leave the picture.
  for (int i = -10; i <= 10; i++) Line(cr, W / 2 + i * 40, floorY, W / 2 + i * 110, H, Shade(floor, 0.6), 1.5);
  // The step grows before it is added, so cross seams spread out towards the viewer. With floorY =
  // 420 they fall at 440, 464.3, 497.1 and 541.4; the next, 601.2, ends the loop.
  for (double y = floorY + 20, step = 18; y < H; step *= 1.35, y += step) Line(cr, 0, y, W, y, Shade(floor, 0.7), 1);
  // The skirting board comes last because it covers the lower ends of the wallpaper stripes and
  // sits right on the seam between wall and floor.
  Rect(cr, 0, floorY - 14, W, 14, Shade(wall, 0.55));
}

// The box (x, y, w, h) is the glass alone. The frame reaches 10 beyond it and the sill 20 to each
// side, so leave room around it. The clouds go in before the two bars, which must cross in front
// of them.
void Window(cairo_t* cr, double x, double y, double w, double h, Rgb skyTop, Rgb skyBottom) {
  Rect(cr, x - 10, y - 10, w + 20, h + 20, Hex(0xF2EEE4), 1.5);
  Gradient(cr, x, y, w, h, skyTop, skyBottom);
  Ellipse(cr, x + w * 0.7, y + h * 0.3, w * 0.18, h * 0.08);
  FillFlat(cr, Hex(0xFFFFFF));
  Ellipse(cr, x + w * 0.55, y + h * 0.33, w * 0.14, h * 0.07);
  FillFlat(cr, Hex(0xFFFFFF));
  Rect(cr, x + w / 2 - 4, y, 8, h, Hex(0xF2EEE4));
  Rect(cr, x, y + h / 2 - 4, w, 8, Hex(0xF2EEE4));
  Rect(cr, x - 20, y + h + 8, w + 40, 12, Hex(0xD8D0C0), 1);
}

void Curtains(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  for (int side = 0; side < 2; side++) {
    // Both panels are 0.22 w + 30 wide at the top, one starting 30 outside the left edge and the
    // other ending 30 outside the right. For x = 300 and w = 200 they span 270 to 344 and 456 to
    // 530, leaving the middle of the window open.
    double left = side ? x + w - w * 0.22 : x - 30;
    cairo_move_to(cr, left, y - 25);
    cairo_line_to(cr, left + w * 0.22 + 30, y - 25);
    cairo_curve_to(cr, left + w * 0.12 + 30, y + h * 0.5, left + w * 0.3, y + h * 0.9, left + w * 0.22 + 15, y + h + 40);
    cairo_line_to(cr, left, y + h + 40);
    cairo_close_path(cr);
    FillShaded(cr, c, left, y, w * 0.3, h, 1);
  }
  Rect(cr, x - 50, y - 32, w + 100, 10, Hex(0x6A4A2A));
}

// y is the upper face of the board, so things standing on the shelf need their lower edge at y, as
// the goods in Shop have.
void Shelf(cairo_t* cr, double x, double y, double w, Rgb c) {
  Rect(cr, x, y, w, 12, c, 1);
  Rect(cr, x + 15, y + 12, 8, 20, Shade(c, 0.7));
  Rect(cr, x + w - 23, y + 12, 8, 20, Shade(c, 0.7));
}

void Table(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // The legs start 4 above the lower edge of the 22 high top and are drawn first, so the top hides
  // the joint. The feet end at y + h.
  Rect(cr, x + 15, y + 18, 16, h - 18, Shade(c, 0.7), 1);
  Rect(cr, x + w - 31, y + 18, 16, h - 18, Shade(c, 0.7), 1);
  cairo_rectangle(cr, x, y, w, 22);
  FillShaded(cr, c, x, y, w, 22);
}

void Cupboard(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y, w, h);
  FillShaded(cr, c, x, y, w, h, 2);
  int doors = w > 150 ? 2 : 1;
  for (int i = 0; i < doors; i++) {
    // Each door gets an equal share of the width inside a margin of 10, less a gap of 10. For x =
    // 20 and w = 220 the share is 100, so the doors start at 30 and 130 and are 90 wide.
    double dx = x + 10 + i * (w - 20) / doors;
    Rect(cr, dx, y + 10, (w - 20) / doors - 10, h - 20, Shade(c, 0.9), 1.5);
    // The knob sits near the right edge of the first door and near the left edge of the second, so
    // that a pair of knobs meets in the middle.
    Ellipse(cr, dx + ((w - 20) / doors - 10) * (i ? 0.15 : 0.85), y + h / 2, 5, 5);
    FillFlat(cr, Hex(0xE0B040), 1);
  }
}

void Rug(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c) {
  Ellipse(cr, cx, cy, rx, ry);
  FillFlat(cr, c, 2);
  Ellipse(cr, cx, cy, rx * 0.75, ry * 0.7);
  FillFlat(cr, Shade(c, 1.3), 0);
  Ellipse(cr, cx, cy, rx * 0.45, ry * 0.4);
  FillFlat(cr, Shade(c, 0.8), 0);
}

void Painting(cairo_t* cr, double x, double y, double w, double h) {
  Rect(cr, x - 8, y - 8, w + 16, h + 16, Hex(0xC09030), 1.5);
  Gradient(cr, x, y, w, h, Hex(0xF4C890), Hex(0xE88858));
  // Both radii come from w, which keeps the sun round whatever the shape of the frame.
  Ellipse(cr, x + w * 0.7, y + h * 0.4, w * 0.1, w * 0.1);
  FillFlat(cr, Hex(0xFFF0B0));
  // Pairs of x and y. Polygon is given the number of points, not of doubles, so 12 values go with
  // a count of 6; change both together.
  double hills[] = {x, y + h, x, y + h * 0.7, x + w * 0.35, y + h * 0.5, x + w * 0.7, y + h * 0.75, x + w, y + h * 0.6, x + w, y + h};
  Polygon(cr, hills, 6);
  FillFlat(cr, Hex(0x5A7A4A));
}

void Plant(cairo_t* cr, double x, double y, double size) {
  for (int i = 0; i < 7; i++) {
    // Seven leaves fan out around straight up, which is -M_PI / 2 because y grows downwards. The
    // outer ones lean 3 * 0.32 = 0.96 radians to either side.
    double a = -M_PI / 2 + (i - 3) * 0.32;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + cos(a) * size * 0.5 - 10, y + sin(a) * size * 0.5, x + cos(a) * size, y + sin(a) * size,
                   x + cos(a) * size * 1.1, y + sin(a) * size * 1.1 + 10);
    SetColor(cr, Hex(0x3A8A3A));
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke(cr);
  }
  // The pot is drawn after the leaves to cover the thick ends of their strokes. Its rim lies at y
  // and its foot at y + size / 2, so y is not the ground line.
  double pot[] = {x - size * 0.35, y, x + size * 0.35, y, x + size * 0.25, y + size * 0.5, x - size * 0.25, y + size * 0.5};
  Polygon(cr, pot, 4);
  FillShaded(cr, Hex(0xC06A3A), x - size * 0.35, y, size * 0.7, size * 0.5);
}

void Sky(cairo_t* cr, double horizon, Rgb top, Rgb bottom) {
  Gradient(cr, 0, 0, W, horizon, top, bottom);
  // Centre x, centre y and scale of each cloud. The scale stretches both the spacing and the size
  // of its puffs: at 1.3 the outer puffs lie 58.5 from the centre with radii of 46.8 and 28.6.
  const double clouds[][3] = {{120, 80, 1}, {420, 50, 1.3}, {680, 110, 0.9}};
  for (const auto& c : clouds) {
    for (int i = 0; i < 4; i++) {
      // The four puffs are centred around the cloud's x at -45, -15, 15 and 45 times the scale,
      // and the odd ones sit 10 higher to make the outline uneven.
      Ellipse(cr, c[0] + (i - 1.5) * 30 * c[2], c[1] + (i % 2) * -10, 36 * c[2], 22 * c[2]);
      SetColor(cr, Hex(0xFFFFFF), 0.9);
      cairo_fill(cr);
    }
  }
}

void Tree(cairo_t* cr, double x, double ground, double size) {
  Rect(cr, x - size * 0.08, ground - size * 0.9, size * 0.16, size * 0.9, Hex(0x7A5030), 1);
  // Offset x, offset y and radius as fractions of the tree's size, measured from the foot of the
  // trunk, so negative y is up. All four balls are shaded over one common box, which makes them
  // read as a single crown.
  const double crown[][3] = {{0, -1.2, 0.5}, {-0.35, -0.95, 0.38}, {0.35, -0.95, 0.38}, {0, -0.8, 0.4}};
  for (const auto& c : crown) {
    Ellipse(cr, x + c[0] * size, ground + c[1] * size, c[2] * size, c[2] * size * 0.85);
    FillShaded(cr, Hex(0x3E8A3A), x - size * 0.7, ground - size * 1.7, size * 1.4, size, 0);
  }
}

void Fence(cairo_t* cr, double y, double h) {
  Rect(cr, 0, y + h * 0.25, W, 10, Hex(0xE8E0D0), 1);
  Rect(cr, 0, y + h * 0.65, W, 10, Hex(0xE8E0D0), 1);
  for (double x = 5; x < W; x += 40) {
    // A pale 24 wide with its tip in the middle, set every 40, so 16 of the background shows
    // between two pales. The rails are drawn before, and the pales cover them.
    double post[] = {x, y + 12, x + 12, y, x + 24, y + 12, x + 24, y + h, x, y + h};
    Polygon(cr, post, 5);
    FillFlat(cr, Hex(0xF4EEE2), 1);
  }
}

void Kitchen(cairo_t* cr) {
  Room(cr, Hex(0xF0E2B8), Hex(0xE8D4A0), Hex(0xB07A48), 420);
  // Tiles behind the worktop.
  for (double y = 232; y < 300; y += 17) {
    for (double x = 0; x < W; x += 34) Rect(cr, x, y, 34, 17, Hex(0xE8F0F4), 0.8);
  }
  // The window comes after the tiles since its frame and sill reach down to y = 260, over the tile
  // rows that begin at 232.
  Window(cr, 300, 70, 200, 170, Hex(0x70B0E8), Hex(0xC8E4F8));
  Curtains(cr, 300, 70, 200, 170, Hex(0xD04848));
  Cupboard(cr, 20, 40, 220, 180, Hex(0xC89058));
  Cupboard(cr, 560, 40, 220, 180, Hex(0xC89058));
  // The worktop fills y 300 to 316, closing the strip between the last tile row, which ends at
  // 300, and the lower cupboards, which begin at 316.
  Rect(cr, 0, 300, W, 16, Hex(0xE8E8E0), 1);
  Cupboard(cr, 20, 316, 260, 110, Hex(0xB88048));
  Cupboard(cr, 520, 316, 260, 110, Hex(0xB88048));
  Rect(cr, 330, 300, 140, 60, Hex(0x9098A0), 1.5);
  Table(cr, 220, 470, 360, 130, Hex(0xA86A38));
  Shelf(cr, 560, 250, 200, Hex(0x9A6A3A));
}

void LivingRoom(cairo_t* cr) {
  Room(cr, Hex(0xC8D8C0), Hex(0xB8CCB0), Hex(0x8A5A38), 400);
  Window(cr, 520, 60, 210, 200, Hex(0x5890D8), Hex(0xC0DCF4));
  Curtains(cr, 520, 60, 210, 200, Hex(0x4A6AA0));
  Painting(cr, 80, 80, 180, 120);
  Shelf(cr, 300, 180, 180, Hex(0x7A4A2A));
  // The sofa.
  RoundedRect(cr, 60, 280, 380, 150, 30);
  FillShaded(cr, Hex(0xA04040), 60, 280, 380, 150, 2);
  // The arms follow the back of the sofa so that they overlap its ends; likewise the rug below
  // must come before the table whose legs stand on it.
  RoundedRect(cr, 40, 340, 60, 120, 20);
  FillShaded(cr, Hex(0x903838), 40, 340, 60, 120, 2);
  RoundedRect(cr, 400, 340, 60, 120, 20);
  FillShaded(cr, Hex(0x903838), 400, 340, 60, 120, 2);
  Rug(cr, 420, 520, 300, 60, Hex(0xC8A050));
  Table(cr, 500, 400, 220, 110, Hex(0x6A3A20));
  Plant(cr, 740, 420, 90);
}

// A wooden planter of trimmed hedge filling the box (x, y, w, h).
void Planter(cairo_t* cr, double x, double y, double w, double h) {
  // The outer tufts reach 0.04 w past both sides, so the drawing is clipped to the box: a depth
  // mask of the same box has to cover everything painted here. The matching restore lifts the clip
  // again for whatever is drawn next.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int i = 0; i < 6; i++) {
    Ellipse(cr, x + w * (0.1 + i * 0.16), y + h * 0.22, w * 0.14, h * 0.2);
    FillShaded(cr, Hex(0x3A8A3A), x, y, w, h * 0.45, 0);
  }
  // Fills the gaps between the round tufts; the wooden box drawn next hides the lower part of the
  // hedge.
  Rect(cr, x, y + h * 0.18, w, h * 0.2, Hex(0x3A8A3A));
  Rect(cr, x, y + h * 0.38, w, h * 0.62, Hex(0xA06A3A), 2);
  // Three seams, at 0.535, 0.69 and 0.845 of the height, divide the box into four equal boards.
  for (int i = 1; i < 4; i++) Line(cr, x, y + h * (0.38 + i * 0.155), x + w, y + h * (0.38 + i * 0.155), Hex(0x7A4A26), 2);
  Rect(cr, x, y + h * 0.36, w, h * 0.06, Hex(0x8A5A30), 1);
  cairo_restore(cr);
}

void Garden(cairo_t* cr) {
  Sky(cr, 330, Hex(0x58A0E8), Hex(0xC8E8FA));
  Ellipse(cr, 680, 70, 40, 40);
  FillFlat(cr, Hex(0xFFE060));
  Ellipse(cr, 200, 400, 420, 120);
  FillFlat(cr, Hex(0x78B858));
  Ellipse(cr, 640, 410, 360, 110);
  FillFlat(cr, Hex(0x6AAA4A));
  // The grass is opaque from y = 330 down, so of the two hills only the tops above that line
  // remain visible.
  Gradient(cr, 0, 330, W, 270, Hex(0x70B050), Hex(0x4A8A36));
  Fence(cr, 250, 110);
  Tree(cr, 120, 380, 200);
  Tree(cr, 690, 370, 160);
  double path[] = {360, 360, 440, 360, 600, 600, 200, 600};
  Polygon(cr, path, 4);
  FillFlat(cr, Hex(0xD8C090));
  for (int i = 0; i < 40; i++) {
    // The remainders scatter the flowers without a random generator, so each run gives the same
    // picture. For i = 1 the flower lands at (173, 497).
    double x = fmod(i * 173.0, 800), y = 400 + fmod(i * 97.0, 190);
    // Keeps the middle strip, where the path runs, free of flowers. For i = 2 the position is
    // (346, 404), which is skipped.
    if (x > 220 && x < 580 && y > 380) continue;
    Ellipse(cr, x, y, 6, 6);
    FillFlat(cr, i % 3 ? Hex(0xF04870) : Hex(0xF8E040));
  }
}

void Shop(cairo_t* cr) {
  Room(cr, Hex(0xE8D0D8), Hex(0xDCC0C8), Hex(0x9A9A9A), 430);
  for (int row = 0; row < 3; row++) {
    Shelf(cr, 40, 110 + row * 100, 720, Hex(0x8A5A30));
    for (int i = 0; i < 9; i++) {
      // Sizes vary by remainder but stay within bounds: widths run from 40 to 59 on a pitch of 78,
      // so neighbours do not touch, and heights from 45 to 74, below the 100 between shelves. For
      // i = 4 on row 1 the width is 48 and the height 45 + 59 % 30 = 74.
      double x = 60 + i * 78, w = 40 + (i * 7 % 20);
      double h = 45 + (i * 13 + row * 7) % 30;
      Rgb c = Hex(i % 3 == 0 ? 0x4A80C0 : i % 3 == 1 ? 0xE0A030 : 0x60A050);
      RoundedRect(cr, x, 110 + row * 100 - h, w, h, 4);
      FillShaded(cr, c, x, 110 + row * 100 - h, w, h, 1);
    }
  }
  // The striped awning over the shelves.
  for (int i = 0; i < 10; i++) {
    double x = i * 80;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 80, 0);
    cairo_line_to(cr, x + 80, 36);
    // With y down, the sweep from 0 to M_PI runs through the lower half of the circle. It starts
    // at (x + 80, 36), where the last line ended, so each scallop hangs to y = 76. The awning
    // follows the goods and may cover the tops of those on the first shelf.
    cairo_arc(cr, x + 40, 36, 40, 0, M_PI);
    cairo_close_path(cr);
    FillFlat(cr, i % 2 ? Hex(0xF4F0E8) : Hex(0x3A8A4A), 1);
  }
  cairo_rectangle(cr, 100, 400, 600, 130);
  FillShaded(cr, Hex(0xB07040), 100, 400, 600, 130, 2);
  Rect(cr, 80, 390, 640, 18, Hex(0xD8A060), 1.5);
  RoundedRect(cr, 560, 330, 120, 62, 6);
  FillShaded(cr, Hex(0x505860), 560, 330, 120, 62, 1.5);
}

// An oval mirror on a stand, leaning a little.
void Mirror(cairo_t* cr, double x, double ground) {
  Line(cr, x - 30, ground, x - 10, ground - 150, Hex(0x6A4026), 6);
  Line(cr, x + 30, ground, x + 10, ground - 150, Hex(0x6A4026), 6);
  Ellipse(cr, x, ground - 130, 42, 62);
  FillShaded(cr, Hex(0xB08040), x - 42, ground - 192, 84, 124, 2);
  Ellipse(cr, x, ground - 130, 32, 52);
  // The blend spans exactly the height of the glass, 52 above and below its centre at ground -
  // 130. The frame behind is 10 larger all round; change both ellipses and the gradient together.
  FillVertical(cr, Hex(0xC8D8E0), Hex(0x8898A8), ground - 182, ground - 78);
  Line(cr, x - 14, ground - 160, x + 6, ground - 110, Hex(0xF0F8FF), 3);
}

// A pile of old books of varied sizes and colours.
void Books(cairo_t* cr, double x, double bottom) {
  const unsigned colours[] = {0x8A3030, 0x305A8A, 0x5A7A30, 0xC09030, 0x6A3A6A};
  double y = bottom;
  for (int i = 0; i < 5; i++) {
    // The heights repeat 12, 15 and 18, because % and * bind from left to right, and the whole
    // pile is 72 high.
    double w = 70 - (i * 17 % 25), h = 12 + i % 3 * 3;
    // y moves up before the book is drawn, so the first book rests on bottom and each later one on
    // the book below it.
    y -= h;
    Rect(cr, x + (i % 2) * 6 - w / 2, y, w, h, Hex(colours[i]), 1);
    Line(cr, x + (i % 2) * 6 - w / 2 + 6, y + h / 2, x + (i % 2) * 6 + w / 2 - 6, y + h / 2, Hex(0xE8D8B0), 1);
  }
}

void Attic(cairo_t* cr) {
  Gradient(cr, 0, 0, W, H, Hex(0x8A6A4A), Hex(0x5A4030));
  // Boards of the end wall.
  for (double x = 335; x < 470; x += 22) Line(cr, x, 0, x, 430, Hex(0x7A5A3C), 1.5);
  double roofLeft[] = {0, 0, 330, 0, 0, 360};
  Polygon(cr, roofLeft, 3);
  FillFlat(cr, Hex(0x4A3222));
  double roofRight[] = {W, 0, 470, 0, W, 360};
  Polygon(cr, roofRight, 3);
  FillFlat(cr, Hex(0x4A3222));
  for (int i = 0; i < 5; i++) {
    // Rafters run from the top edge to the side edge, from (80, 0) to (0, 272) and on to (320, 0)
    // to (0, 8). The next line mirrors each of them at the right edge.
    Line(cr, i * 80, 0, 0, 360 - i * 88, Hex(0x6A4A30), 10);
    Line(cr, W - i * 80, 0, W, 360 - i * 88, Hex(0x6A4A30), 10);
  }
  Ellipse(cr, 400, 140, 70, 70);
  FillFlat(cr, Hex(0x7A5A3A), 3);
  Ellipse(cr, 400, 140, 58, 58);
  // The blend from 82 to 198 and the ends of the two bars below all follow from the centre (400,
  // 140) and the glass radius 58, so a moved window needs all of these changed.
  FillVertical(cr, Hex(0x4060A0), Hex(0xA0C0E0), 82, 198);
  Line(cr, 342, 140, 458, 140, Hex(0x7A5A3A), 6);
  Line(cr, 400, 82, 400, 198, Hex(0x7A5A3A), 6);
  // A beam of light from the round window falls on the floor.
  double beam[] = {350, 180, 450, 180, 560, 560, 240, 560};
  Polygon(cr, beam, 4);
  SetColor(cr, Hex(0xFFF0C0), 0.12);
  cairo_fill(cr);
  Gradient(cr, 0, 430, W, 170, Hex(0x7A5838), Hex(0x9A7450));
  for (int i = 0; i < 12; i++) Line(cr, 0, 440 + i * 14, W, 440 + i * 14, Hex(0x6A4A2E), 1);
  // A washing line under the roof with old clothes pegged to it.
  cairo_move_to(cr, 180, 215);
  cairo_curve_to(cr, 300, 250, 500, 250, 620, 215);
  SetColor(cr, Hex(0xD8D0C0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  double shirt[] = {220, 228, 250, 224, 262, 236, 278, 234, 282, 290, 230, 292, 232, 240, 214, 246};
  Polygon(cr, shirt, 8);
  FillShaded(cr, Hex(0xC8B070), 214, 224, 68, 68, 1);
  RoundedRect(cr, 530, 228, 46, 70, 6);
  FillShaded(cr, Hex(0x7A5A9A), 530, 228, 46, 70, 1);
  // Left, top, width and height. The boxes are stacked by their numbers: the second ends at 250 +
  // 80 = 330, the top of the first, and the fourth at 270 + 70 = 340, the top of the third.
  const double crates[][4] = {{60, 330, 160, 120}, {90, 250, 110, 80}, {560, 340, 180, 110}, {600, 270, 100, 70}};
  for (const auto& c : crates) {
    cairo_rectangle(cr, c[0], c[1], c[2], c[3]);
    FillShaded(cr, Hex(0xB08850), c[0], c[1], c[2], c[3], 2);
    Line(cr, c[0], c[1], c[0] + c[2], c[1] + c[3], Hex(0x8A6438), 4);
    Line(cr, c[0] + c[2], c[1], c[0], c[1] + c[3], Hex(0x8A6438), 4);
  }
  // The pile stands on the upper right crate, whose top is at y = 270, so it has to follow the
  // crates.
  Books(cr, 650, 270);
  Mirror(cr, 250, 500);
  // A rolled rug along the floor.
  RoundedRect(cr, 520, 500, 250, 44, 22);
  FillShaded(cr, Hex(0x9A3A3A), 520, 500, 250, 44, 1.5);
  for (int i = 1; i < 6; i++) Line(cr, 520 + i * 42, 502, 520 + i * 42, 542, Hex(0xD8A850), 3);
  Ellipse(cr, 748, 522, 16, 22);
  FillFlat(cr, Hex(0x7A2A2A), 1);
  // An old trunk and a cobweb in the corner.
  RoundedRect(cr, 300, 380, 200, 110, 16);
  FillShaded(cr, Hex(0x6A3A2A), 300, 380, 200, 110, 2);
  Rect(cr, 300, 420, 200, 10, Hex(0xC0A040));
  Rect(cr, 390, 414, 20, 26, Hex(0xC0A040), 1);
  // Six threads of length 120 leave the top left corner at angles from 0 to 1.5 radians, nearly a
  // quarter turn.
  for (int i = 0; i < 6; i++) Line(cr, 0, 0, 120 * cos(i * 0.3), 120 * sin(i * 0.3), Hex(0xD8D8D8), 0.8);
  // Rings at radii 30, 55, 80 and 105 join the threads. Each stroke clears the path, so the next
  // arc starts afresh and is not tied to the last by a line.
  for (int r = 30; r < 120; r += 25) {
    cairo_arc(cr, 0, 0, r, 0, M_PI / 2 * 1.1);
    SetColor(cr, Hex(0xD8D8D8));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// A hanging lamp: cord, shade and a soft pool of light.
void HangingLamp(cairo_t* cr, double x, double bottom) {
  // bottom is the lower rim of the shade. The cord ends 2 below the top of the shade, which is
  // drawn over it.
  Line(cr, x, 0, x, bottom - 30, Hex(0x303030), 2);
  double shade[] = {x - 14, bottom - 32, x + 14, bottom - 32, x + 40, bottom, x - 40, bottom};
  Polygon(cr, shade, 4);
  FillShaded(cr, Hex(0x3A7A5A), x - 40, bottom - 32, 80, 32, 1.5);
  Ellipse(cr, x, bottom + 2, 16, 6);
  FillFlat(cr, Hex(0xFFF0B0));
}

void Workshop(cairo_t* cr) {
  Room(cr, Hex(0xB8B0A0), Hex(0xA8A090), Hex(0x7A7068), 420);
  Rect(cr, 60, 60, 680, 240, Hex(0xC8A070), 2);
  for (int y = 0; y < 10; y++) {
    for (int x = 0; x < 28; x++) {
      Ellipse(cr, 78 + x * 24, 76 + y * 23, 2.5, 2.5);
      FillFlat(cr, Hex(0x7A5A3A));
    }
  }
  // Painted outlines where the tools hang.
  const Rgb outline = Hex(0x8A6A44);
  // The outlines follow the rows of holes so that they cover them and look painted on the board.
  Line(cr, 130, 90, 130, 230, outline, 10);
  Line(cr, 100, 95, 160, 95, outline, 22);
  Line(cr, 230, 90, 230, 240, outline, 8);
  RoundedRect(cr, 330, 100, 150, 70, 8);
  FillFlat(cr, outline);
  RoundedRect(cr, 560, 90, 60, 150, 30);
  FillFlat(cr, outline);
  HangingLamp(cr, 400, 40);
  Table(cr, 40, 330, 720, 270, Hex(0x9A6A3A));
  // This strip begins at 352 because the table top starts at 330 and is 22 thick.
  Rect(cr, 60, 352, 680, 18, Hex(0x7A5030));
  Rect(cr, 620, 290, 90, 40, Hex(0x5A6A7A), 1.5);
  Rect(cr, 640, 280, 50, 12, Hex(0x404850), 1);
  for (int i = 0; i < 3; i++) {
    RoundedRect(cr, 90 + i * 70, 520, 56, 70, 6);
    FillShaded(cr, i == 1 ? Hex(0x3A70C0) : Hex(0xC04040), 90 + i * 70, 520, 56, 70, 1.5);
    Rect(cr, 90 + i * 70, 520, 56, 10, Hex(0xB0B8C0), 1);
  }
}

// A palm leaning over the sand: a ringed, bending trunk and drooping fronds.
void Palm(cairo_t* cr, double x, double ground, double height) {
  // The crown stands 0.35 of the height to the right of the foot. For x = 40, ground = 560 and
  // height = 330 it is at (155.5, 230), and all fronds grow from there.
  double topX = x + height * 0.35, topY = ground - height;
  cairo_move_to(cr, x - 14, ground);
  // The trunk is one closed outline: up the left edge, across a top 14 wide, then down the right
  // edge to a foot 28 wide.
  cairo_curve_to(cr, x - 6, ground - height * 0.5, topX - 30, topY + height * 0.2, topX - 7, topY);
  cairo_line_to(cr, topX + 7, topY);
  cairo_curve_to(cr, topX - 14, topY + height * 0.2, x + 10, ground - height * 0.5, x + 14, ground);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x9A7044), x - 14, topY, topX - x + 28, height, 1.5);
  for (int i = 1; i < 12; i++) {
    // Walks a cubic Bezier curve between the two edges to place the rings, leaving out both ends.
    // Its control heights repeat those of the edges, so a change to the bend must be made here
    // too. In the example above, i = 6 gives t = 0.5 and a ring near (89, 358).
    double t = i / 12.0, u = 1 - t;
    double cx = u * u * u * x + 3 * u * u * t * (x - 2) + 3 * u * t * t * (topX - 22) + t * t * t * topX;
    double cy = u * u * u * ground + 3 * u * u * t * (ground - height * 0.5) + 3 * u * t * t * (topY + height * 0.2) +
                t * t * t * topY;
    // The half width shrinks from about 12 at the foot to about 7 near the crown, following the
    // taper of the trunk.
    Line(cr, cx - 12 + t * 5, cy, cx + 12 - t * 5, cy - 3, Hex(0x6A4A2A), 2);
  }
  // Angle in radians and a length factor. Angles count upwards from the right, since the sine is
  // subtracted from y below.
  const double fronds[][2] = {{-2.8, 1.0}, {-2.2, 1.2}, {-1.4, 1.1}, {-0.6, 1.0}, {0.1, 1.2}, {0.7, 1.0}, {-3.3, 0.8}};
  for (const auto& f : fronds) {
    double a = f[0], length = height * 0.45 * f[1];
    // The rise is flattened to 0.55 and the tip sinks by 0.35 of the length, so even a frond that
    // starts out level droops. For the palm above, angle 0.1 and factor 1.2 give a length of 178.2
    // and a tip near (333, 283), about 53 below the crown.
    double ex = topX + cos(a) * length, ey = topY - sin(a) * length * 0.55 + length * 0.35;
    double mx = topX + cos(a) * length * 0.5, my = topY - sin(a) * length * 0.5 - 25;
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, mx, my - 14, ex, ey - 18, ex, ey);
    // Returns to the crown along a lower curve, which gives the frond its leaf shape instead of a
    // bare line.
    cairo_curve_to(cr, ex - cos(a) * 10, ey + 6, mx, my + 16, topX, topY + 6);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x3A9A3A), topX - length, topY - length * 0.6, length * 2, length, 1.2);
  }
  for (int i = 0; i < 3; i++) {
    Ellipse(cr, topX - 8 + i * 9, topY + 10 + (i % 2) * 5, 8, 8);
    FillShaded(cr, Hex(0x7A5A30), topX - 16, topY, 30, 30, 1);
  }
}

// A sand castle of three towers with battlements and a flag.
void SandCastle(cairo_t* cr, double x, double ground) {
  const Rgb sand = Hex(0xE0B870);
  // Offset of the centre from x, height and width of each tower; the height leaves out the
  // battlements, which add 8.
  const double towers[][3] = {{-60, 60, 36}, {0, 95, 44}, {60, 60, 36}};
  for (const auto& t : towers) {
    double left = x + t[0] - t[2] / 2, top = ground - t[1];
    cairo_move_to(cr, left, ground);
    cairo_line_to(cr, left + 4, top);
    for (int i = 0; i < 3; i++) {
      // The top, less 4 at each side, is cut into three steps; the outline runs raised by 8 over
      // the first half of each step and level over the second. The middle tower is 44 wide, so a
      // step is 12 and a tooth 6.
      double step = (t[2] - 8) / 3;
      cairo_line_to(cr, left + 4 + i * step, top - 8);
      cairo_line_to(cr, left + 4 + (i + 0.5) * step, top - 8);
      cairo_line_to(cr, left + 4 + (i + 0.5) * step, top);
      cairo_line_to(cr, left + 4 + (i + 1) * step, top);
    }
    cairo_line_to(cr, left + t[2] - 4, top - 8);
    cairo_line_to(cr, left + t[2], ground);
    cairo_close_path(cr);
    FillShaded(cr, sand, left, top, t[2], t[1], 1.2);
  }
  // The wall comes after the towers to hide their feet and join them; it reaches 80 to each side,
  // just past the outer towers at 78.
  RoundedRect(cr, x - 80, ground - 30, 160, 30, 6);
  FillShaded(cr, sand, x - 80, ground - 30, 160, 30, 1.2);
  RoundedRect(cr, x - 10, ground - 22, 20, 22, 9);
  FillFlat(cr, Shade(sand, 0.6));
  // The pole starts at 103, the 95 of the middle tower plus its battlements of 8, so it must
  // follow any change to that tower.
  Line(cr, x, ground - 103, x, ground - 140, Hex(0x6A4A2A), 2);
  double flag[] = {x, ground - 140, x + 26, ground - 132, x, ground - 124};
  Polygon(cr, flag, 3);
  FillFlat(cr, Hex(0xE04040), 1);
}

// A striped deck chair seen from the side.
void DeckChair(cairo_t* cr, double x, double ground) {
  Line(cr, x, ground, x + 90, ground - 120, Hex(0x8A6A4A), 6);
  Line(cr, x + 100, ground, x + 20, ground - 70, Hex(0x8A6A4A), 6);
  Line(cr, x + 15, ground - 70, x + 110, ground - 70, Hex(0x8A6A4A), 5);
  cairo_save(cr);
  double seat[] = {x + 28, ground - 70, x + 90, ground - 124, x + 112, ground - 112, x + 60, ground - 40};
  Polygon(cr, seat, 4);
  // The clip keeps the path, so the same outline can be filled right after it. The stripes are
  // drawn longer than the cloth and are cut to its shape until the restore.
  cairo_clip_preserve(cr);
  FillFlat(cr, Hex(0xF4F0E8));
  for (int i = 0; i < 6; i++) Line(cr, x + 20 + i * 18, ground - 30, x + 80 + i * 18, ground - 140, Hex(0x3A70C0), 8);
  cairo_restore(cr);
}

void Beach(cairo_t* cr) {
  Sky(cr, 300, Hex(0x40A0F0), Hex(0xD0F0FF));
  Ellipse(cr, 120, 90, 50, 50);
  FillFlat(cr, Hex(0xFFE070));
  // The sea goes down to y = 420, below the whole curved edge of the sand, so no gap can open
  // between them.
  Gradient(cr, 0, 300, W, 120, Hex(0x2A80C0), Hex(0x60C0E0));
  for (int i = 0; i < 12; i++) Line(cr, i * 70, 330 + (i % 3) * 25, i * 70 + 40, 330 + (i % 3) * 25, Hex(0xE0F4FF), 2);
  // A sailing boat far out, small and hazy on the horizon so that it reads
  // as part of the sea rather than an object to pick, and a rocky islet.
  double islet[] = {640, 302, 670, 280, 700, 288, 730, 270, 770, 302};
  Polygon(cr, islet, 5);
  FillFlat(cr, Hex(0x5A7A6A));
  double hull[] = {280, 299, 304, 299, 300, 303, 284, 303};
  Polygon(cr, hull, 4);
  FillFlat(cr, Hex(0x6A7A8A));
  double sail[] = {292, 298, 292, 278, 303, 297};
  Polygon(cr, sail, 3);
  SetColor(cr, Hex(0xD8E2EA), 0.8);
  cairo_fill(cr);
  for (int i = 0; i < 3; i++) {
    double gx = 250 + i * 60, gy = 150 + (i % 2) * 25;
    cairo_move_to(cr, gx - 12, gy);
    cairo_curve_to(cr, gx - 8, gy - 8, gx - 3, gy - 8, gx, gy);
    cairo_curve_to(cr, gx + 3, gy - 8, gx + 8, gy - 8, gx + 12, gy);
    SetColor(cr, Hex(0x40505A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 0, 410);
  cairo_curve_to(cr, 200, 390, 600, 430, W, 400);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xF4DCA0), Hex(0xE0C080), 400, H);
  // Foam along the water line, rocks, pebbles and tufts of dune grass.
  cairo_move_to(cr, 0, 410);
  // The same curve as the edge of the sand, traced a second time for the foam; keep both sets of
  // numbers equal or the foam leaves the water line.
  cairo_curve_to(cr, 200, 390, 600, 430, W, 400);
  SetColor(cr, Hex(0xFFFFFF), 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  const double rocks[][3] = {{30, 430, 40}, {70, 440, 26}, {760, 420, 34}};
  for (const auto& r : rocks) {
    Ellipse(cr, r[0], r[1], r[2], r[2] * 0.6);
    FillShaded(cr, Hex(0x8A8A88), r[0] - r[2], r[1] - r[2], r[2] * 2, r[2] * 1.2, 1.2);
  }
  for (int i = 0; i < 30; i++) {
    // A fixed scatter again: x stays from 10 to below 790 and y from 450 to below 590, which keeps
    // the pebbles on the sand. For i = 6 the place is (52, 536).
    double x = fmod(i * 137.0, 780) + 10, y = 450 + fmod(i * 61.0, 140);
    Ellipse(cr, x, y, 3 + i % 3, 2 + i % 2);
    FillFlat(cr, i % 2 ? Hex(0xC8A878) : Hex(0xF8ECD0));
  }
  for (int i = 0; i < 4; i++) {
    double gx = 360 + i * 130 + (i % 2) * 40, gy = 590 - (i % 2) * 12;
    // Seven blades from one root: the middle one is 34 tall, and the outer ones are 22 tall and
    // lean 21 to the side.
    for (int blade = -3; blade <= 3; blade++) Line(cr, gx, gy, gx + blade * 7, gy - 34 + abs(blade) * 4, Hex(0x7A9A4A), 2.5);
  }
  Palm(cr, 40, 560, 330);
  SandCastle(cr, 440, 540);
  // The pole of the parasol is drawn first so that the canopy hides its upper end. The ribs then
  // run from near the top of the canopy to its lower edge at y = 290.
  Line(cr, 600, 560, 560, 250, Hex(0x8A6A4A), 6);
  cairo_move_to(cr, 430, 290);
  cairo_curve_to(cr, 450, 180, 660, 180, 690, 290);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xE04848), 430, 190, 260, 100, 2);
  for (int i = 1; i < 4; i++) Line(cr, 560, 205, 430 + i * 65, 290, Hex(0xF4F0E8), 3);
  DeckChair(cr, 640, 570);
  RoundedRect(cr, 120, 480, 220, 70, 8);
  FillShaded(cr, Hex(0x4A90D0), 120, 480, 220, 70, 1.5);
  for (int i = 0; i < 4; i++) Rect(cr, 150 + i * 50, 480, 16, 70, Hex(0xF4F0E8));
}

void Bedroom(cairo_t* cr) {
  Room(cr, Hex(0xD8C8E8), Hex(0xCCB8E0), Hex(0xA07850), 410);
  Window(cr, 80, 70, 180, 170, Hex(0x1A2A5A), Hex(0x4A5A9A));
  // The moon has to come after Window, which paints the sky, and before Curtains, whose right
  // panel may overlap it.
  Ellipse(cr, 210, 110, 18, 18);
  FillFlat(cr, Hex(0xF8F0C0));
  Curtains(cr, 80, 70, 180, 170, Hex(0x7A5AA0));
  Cupboard(cr, 580, 60, 190, 360, Hex(0xC09060));
  Painting(cr, 330, 90, 150, 100);
  // The bed: a rounded headboard, the mattress, a pillow and a checked quilt.
  RoundedRect(cr, 290, 250, 40, 240, 18);
  FillShaded(cr, Hex(0x8A5A34), 290, 250, 40, 240, 1.5);
  RoundedRect(cr, 320, 350, 260, 110, 10);
  FillShaded(cr, Hex(0xF0F0F8), 320, 350, 260, 110, 1.5);
  RoundedRect(cr, 334, 318, 100, 46, 18);
  FillShaded(cr, Hex(0xFFFFFF), 334, 318, 100, 46, 1.5);
  cairo_save(cr);
  // The checks run past the quilt, to x = 596 and y = 489, and the clip trims them to its rounded
  // outline. The foot board is drawn after the restore, or it would be cut away.
  RoundedRect(cr, 420, 340, 170, 130, 12);
  cairo_clip_preserve(cr);
  FillShaded(cr, Hex(0x5A8AD0), 420, 340, 170, 130, 0);
  for (int i = 0; i < 9; i++) {
    Line(cr, 420 + i * 22, 340, 420 + i * 22, 470, Hex(0x86AEE8), 5);
    Line(cr, 420, 345 + i * 18, 590, 345 + i * 18, Hex(0x86AEE8), 5);
  }
  cairo_restore(cr);
  Rect(cr, 590, 360, 18, 130, Hex(0x8A5A34), 1.5);
  // A night stand with its lamp.
  Rect(cr, 200, 400, 80, 90, Hex(0xC09060), 1.5);
  Ellipse(cr, 240, 445, 5, 5);
  FillFlat(cr, Hex(0xE0B040), 1);
  Rect(cr, 236, 350, 8, 50, Hex(0xE0B040), 1);
  double shade[] = {220, 320, 260, 320, 272, 352, 208, 352};
  Polygon(cr, shade, 4);
  FillShaded(cr, Hex(0xF4D8A0), 208, 320, 64, 32, 1.5);
  Rug(cr, 330, 545, 220, 40, Hex(0x9A6AB0));
}

// A wicker basket filling the box (x, y, w, h): woven bands under a rim.
void Basket(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The body starts a little below the top of the box; the rim, painted last, covers its upper
  // edge.
  RoundedRect(cr, x, y + h * 0.12, w, h * 0.88, h * 0.18);
  FillShaded(cr, Hex(0xC08A48), x, y, w, h, 2);
  for (int band = 0; band < 5; band++) {
    double by = y + h * (0.24 + band * 0.15);
    // Odd bands are shifted by 12, half the pitch of 24, for the woven look. The last piece of a
    // band may pass the right edge, where the clip cuts it off.
    for (double bx = x + (band % 2) * 12; bx < x + w; bx += 24) {
      RoundedRect(cr, bx, by, 14, h * 0.11, 4);
      FillFlat(cr, Hex(0x9A6430));
    }
  }
  RoundedRect(cr, x, y, w, h * 0.16, h * 0.08);
  FillShaded(cr, Hex(0x8A5A2A), x, y, w, h * 0.16, 1.5);
  cairo_restore(cr);
}

// A wooden crate of planks filling the box.
void Crate(cairo_t* cr, double x, double y, double w, double h) {
  Rect(cr, x, y, w, h, Hex(0xB8884E), 2);
  for (int plank = 1; plank < 4; plank++) Line(cr, x, y + h * plank / 4, x + w, y + h * plank / 4, Hex(0x7A5430), 2);
  // The brace is drawn before the two uprights, which cover its ends.
  Line(cr, x + 4, y + 4, x + w - 4, y + h - 4, Hex(0x8A6038), 7);
  Rect(cr, x, y, 10, h, Hex(0x8A6038), 1);
  Rect(cr, x + w - 10, y, 10, h, Hex(0x8A6038), 1);
}

// A sandy rock with a tuft of beach grass, filling the box.
void Rock(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The boulder is wider than the box and its lower edge lies at 1.12 h, so the clip cuts it off
  // flat and it seems to sit in the sand.
  Ellipse(cr, x + w * 0.5, y + h * 0.62, w * 0.52, h * 0.5);
  FillShaded(cr, Hex(0x9A8C7A), x, y + h * 0.12, w, h, 2);
  Ellipse(cr, x + w * 0.3, y + h * 0.8, w * 0.34, h * 0.3);
  FillShaded(cr, Hex(0x857764), x, y + h * 0.5, w * 0.64, h * 0.5, 1);
  // The roots are 0.04 w apart but the tips 0.07 w, so the blades spread; they end at 0.02 h, just
  // inside the box.
  for (int blade = 0; blade < 7; blade++)
    Line(cr, x + w * (0.55 + blade * 0.04), y + h * 0.3, x + w * (0.45 + blade * 0.07), y + h * 0.02, Hex(0x7A9A4A), 3);
  cairo_restore(cr);
}

// One place: its file name, which also serves as its key, the painter of the whole picture, and
// the painter for its covers. The cover painter takes the top left corner and size of a box in
// canvas pixels and should fill no more than that box.
struct Scene {
  const char* file;
  void (*paint)(cairo_t* cr);
  void (*cover)(cairo_t* cr, double x, double y, double w, double h);
};

// The names here must match those used in SceneCovers and SidesScenes letter for letter. A cover
// with another name is passed over by PaintScene.
const Scene kScenes[] = {
    {"kitchen.jpg", Kitchen, Basket},   {"livingroom.jpg", LivingRoom, Basket}, {"garden.jpg", Garden, Planter},
    {"shop.jpg", Shop, Crate},          {"attic.jpg", Attic, Crate},           {"workshop.jpg", Workshop, Crate},
    {"beach.jpg", Beach, Rock},         {"bedroom.jpg", Bedroom, Basket},
};

// Searches the table by content, not by pointer, and returns an entry of the static table, valid
// for the whole run, or nullptr for an unknown name. PaintSides relies on both of its names being
// found.
const Scene* FindScene(const char* file) {
  for (const Scene& scene : kScenes)
    if (strcmp(scene.file, file) == 0) return &scene;
  return nullptr;
}

// The scene with its covers drawn over its floor.
void PaintScene(cairo_t* cr, const Scene& scene) {
  scene.paint(cr);
  for (const SceneCover& cover : SceneCovers()) {
    if (strcmp(cover.background, scene.file) != 0) continue;
    // Turns a centre measured from the middle of the picture, y up, into a top left corner with y
    // down. The garden planter at (-300, -236), 128 square, goes to 400 - 300 - 64 = 36 and 300 +
    // 236 - 64 = 472, so it ends exactly at the lower edge of 600.
    scene.cover(cr, W / 2 + cover.x - cover.w / 2, H / 2 - cover.y - cover.h / 2, cover.w, cover.h);
  }
}

// Two scenes side by side, parted by a post at the centre line.
void PaintSides(cairo_t* cr, const SidesScene& sides) {
  const Scene* halves[2] = {FindScene(sides.leftPlace), FindScene(sides.rightPlace)};
  for (int half = 0; half < 2; half++) {
    // Clips in cairo only ever shrink. Without the save and restore the second half would be
    // clipped to the empty overlap of both halves and stay black.
    cairo_save(cr);
    cairo_rectangle(cr, half * W / 2, 0, W / 2, H);
    cairo_clip(cr);
    halves[half]->paint(cr);
    cairo_restore(cr);
  }
  // The post is painted after both halves and outside their clips, since it straddles the seam
  // from x = 391 to 409.
  Rect(cr, W / 2 - 9, 0, 18, H, Hex(0x6A4424), 2);
  for (double y = 40; y < H; y += 120) Rect(cr, W / 2 - 13, y, 26, 10, Hex(0x4A2E16), 1);
}

// Paints the whole picture black before calling paint, so that translucent or untouched spots have
// a defined colour; JPEG has no transparency to hold them.
Picture OnBlack(const std::function<void(cairo_t*)>& paint) {
  return DrawPicture((int)W, (int)H, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    paint(cr);
  });
}

}  // namespace

const std::vector<SceneCover>& SceneCovers() {
  static const std::vector<SceneCover> covers = {
      {"garden.jpg", kGardenPlanters[0].x, kGardenPlanters[0].y, 128, 128},
      {"garden.jpg", kGardenPlanters[1].x, kGardenPlanters[1].y, 128, 128},
      {"kitchen.jpg", -245, -228, 150, 84},     {"kitchen.jpg", 250, -232, 130, 76},
      {"livingroom.jpg", -260, -230, 140, 80},  {"livingroom.jpg", 110, -240, 120, 70},
      {"shop.jpg", -280, -225, 130, 90},        {"shop.jpg", 270, -228, 140, 84},
      {"attic.jpg", -250, -225, 150, 90},       {"attic.jpg", 240, -230, 120, 80},
      {"workshop.jpg", -200, -232, 130, 76},    {"workshop.jpg", 290, -226, 120, 88},
      {"beach.jpg", -270, -232, 150, 76},       {"beach.jpg", 230, -236, 140, 68},
      {"bedroom.jpg", -250, -230, 140, 80},     {"bedroom.jpg", 240, -232, 120, 76},
  };
  return covers;
}

// The first name is the file to be written, the other two are the places for the left and right
// halves, and both must be listed in kScenes.
const std::vector<SidesScene>& SidesScenes() {
  static const std::vector<SidesScene> sides = {
      {"sides_workshop_garden.jpg", "workshop.jpg", "garden.jpg"},
      {"sides_kitchen_bedroom.jpg", "kitchen.jpg", "bedroom.jpg"},
      {"sides_shop_beach.jpg", "shop.jpg", "beach.jpg"},
  };
  return sides;
}

// Each picture is drawn, encoded and handed to AddDataFile in turn. The joined pictures are
// painted anew from the scene painters rather than read back from the finished files, so the two
// loops do not depend on each other.
void GenerateBackgrounds() {
  for (const Scene& scene : kScenes)
    AddDataFile(std::string("backs/") + scene.file,
                EncodeJpeg(OnBlack([&](cairo_t* cr) { PaintScene(cr, scene); }), 90));
  for (const SidesScene& sides : SidesScenes())
    AddDataFile(std::string("backs/") + sides.background,
                EncodeJpeg(OnBlack([&](cairo_t* cr) { PaintSides(cr, sides); }), 90));
}
