/*
 * Paints the pictures of the mini-games and sets up the levels that use them.
 * GenerateMiniGameContent draws the boards, cards, tiles and figures and registers them under
 * "minigames/". The level functions draw nothing: through StartBoardLevel they fill g_Level and
 * g_MiniGame and leave saving to the caller. The two halves meet in file names, so a board or
 * figure renamed in one must be renamed in the other. Painters work in pixels with y growing
 * downward and cover earlier shapes with later ones, so their statement order is the depth order.
 */
#include "tools/datagen/minigame_content.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "engine/text/text_table.h"
#include "game/minigames/minigame_settings.h"
#include "tools/datagen/cairo_picture.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/jpeg_writer.h"
#include "tools/datagen/levels.h"
#include "tools/datagen/object_pictures.h"
#include "tools/datagen/texts.h"

namespace {

// Four tiles of 128 fill a side of the board; coordinates in the painters below are written for
// this size.
constexpr int kBoardPixels = 512;
constexpr int kTilePixels = 128;

// The figures of Match pairs: catalogue painters drawn large on a clear
// square, so that the card's border shows round them.
const char* const kFigures[12] = {"apple",    "orange",    "cherry",   "strawberry", "grapes",    "tomato",
                                  "mushroom", "duck",      "butterfly", "starfish",  "beachball", "shell"};

void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y, w, h);
  FillFlat(cr, c);
}

// Fills down to `horizon` only; the caller has to cover the rest of the board.
void Sky(cairo_t* cr, Rgb top, Rgb bottom, double horizon) {
  cairo_rectangle(cr, 0, 0, kBoardPixels, horizon);
  FillVertical(cr, top, bottom, 0, horizon);
}

void Cloud(cairo_t* cr, double x, double y, double scale) {
  const double puffs[5][3] = {{0, 0, 22}, {24, -10, 26}, {50, 0, 22}, {14, 8, 18}, {36, 8, 18}};
  // All five puffs join one path and are filled together. Filled one by one at 0.92 opacity, their
  // overlaps would show as brighter patches.
  for (const auto& p : puffs) Ellipse(cr, x + p[0] * scale, y + p[1] * scale, p[2] * scale, p[2] * scale * 0.8);
  SetColor(cr, Hex(0xFFFFFF), 0.92);
  cairo_fill(cr);
}

void Sun(cairo_t* cr, double x, double y, double r, Rgb c) {
  for (int ray = 0; ray < 12; ray++) {
    // Twelve rays, 30 degrees apart, from 1.2 to 1.6 radii: for a radius of 34 they run from about
    // 41 to 54 pixels, leaving a gap around the disc.
    double a = ray * M_PI / 6;
    Line(cr, x + cos(a) * r * 1.2, y + sin(a) * r * 1.2, x + cos(a) * r * 1.6, y + sin(a) * r * 1.6, c, 4);
  }
  Ellipse(cr, x, y, r, r);
  FillShaded(cr, c, x - r, y - r, 2 * r, 2 * r, 0);
}

// `y` is the middle of the wavy crest and the shape is filled down to the bottom edge, so a nearer
// hill must be painted after a farther one. One wave is about 524 pixels long, and `phase` slides
// it sideways.
void Hill(cairo_t* cr, double y, double amplitude, double phase, Rgb c) {
  cairo_move_to(cr, 0, kBoardPixels);
  // The step of 8 divides 512 exactly, so the last point falls on the right edge.
  for (int x = 0; x <= kBoardPixels; x += 8) cairo_line_to(cr, x, y + amplitude * sin(x * 0.012 + phase));
  cairo_line_to(cr, kBoardPixels, kBoardPixels);
  cairo_close_path(cr);
  FillVertical(cr, Shade(c, 1.15), Shade(c, 0.75), y - amplitude, kBoardPixels);
}

// (x, y) is the foot of the trunk. The trunk rises half of `size` and the crown starts at 0.35 of
// it, so the crown, painted second, hides the trunk's top.
void Tree(cairo_t* cr, double x, double y, double size) {
  Rect(cr, x - size * 0.08, y - size * 0.5, size * 0.16, size * 0.5, Hex(0x6B4423));
  Ellipse(cr, x, y - size * 0.75, size * 0.45, size * 0.4);
  FillShaded(cr, Hex(0x3F8A2F), x - size * 0.45, y - size * 1.15, size * 0.9, size * 0.8, 1);
}

// (x, y) is the middle of the bloom; the stem hangs 26 pixels below and is painted first, so that
// petals and centre cover its upper end.
void Flower(cairo_t* cr, double x, double y, Rgb petal) {
  Line(cr, x, y, x, y + 26, Hex(0x3C7A2A), 3);
  for (int k = 0; k < 5; k++) {
    double a = k * 2 * M_PI / 5;
    Ellipse(cr, x + cos(a) * 7, y + sin(a) * 7, 6, 6);
    FillFlat(cr, petal);
  }
  Ellipse(cr, x, y, 4, 4);
  FillFlat(cr, Hex(0xF2C230));
}

// A cottage with a red roof in a flower garden under a summer sky.
void PaintGarden(cairo_t* cr) {
  Sky(cr, Hex(0x5FA8E8), Hex(0xCDE8F7), 320);
  Sun(cr, 420, 80, 34, Hex(0xFFD23F));
  Cloud(cr, 60, 70, 1.1);
  Cloud(cr, 250, 120, 0.8);
  Hill(cr, 290, 14, 0.5, Hex(0x7CBF4A));
  Tree(cr, 70, 330, 150);
  Tree(cr, 455, 320, 120);
  // The cottage.
  cairo_rectangle(cr, 170, 220, 190, 130);
  FillShaded(cr, Hex(0xF1E1C0), 170, 220, 190, 130, 1.5);
  const double roof[] = {150, 225, 265, 140, 380, 225};
  Polygon(cr, roof, 3);
  FillShaded(cr, Hex(0xC0392B), 150, 140, 230, 85, 1.5);
  Rect(cr, 320, 150, 22, 45, Hex(0x8E5B3A));
  cairo_rectangle(cr, 240, 275, 44, 75);
  FillShaded(cr, Hex(0x7B4A2A), 240, 275, 44, 75, 1.5);
  for (double wx : {188.0, 304.0}) {
    cairo_rectangle(cr, wx, 250, 40, 36);
    FillShaded(cr, Hex(0x9FD3F0), wx, 250, 40, 36, 2);
    Line(cr, wx + 20, 250, wx + 20, 286, Hex(0xFFFFFF), 3);
    Line(cr, wx, 268, wx + 40, 268, Hex(0xFFFFFF), 3);
  }
  // The path, the fence and the flower beds.
  const double path[] = {250, 350, 274, 350, 330, 512, 190, 512};
  Polygon(cr, path, 4);
  FillFlat(cr, Hex(0xD9C39A));
  for (double fx = 0; fx < 512; fx += 26) {
    // Leaves the gateway for the path: pickets at 182 to 312 are skipped and the next one stands
    // at 338. The two rails below stop at 180 and resume at 334 to match.
    if (fx > 180 && fx < 330) continue;
    const double picket[] = {fx + 4, 380, fx + 11, 370, fx + 18, 380, fx + 18, 430, fx + 4, 430};
    Polygon(cr, picket, 5);
    FillFlat(cr, Hex(0xFAFAF5), 1);
  }
  Rect(cr, 0, 392, 180, 7, Hex(0xE8E4DA));
  Rect(cr, 334, 392, 178, 7, Hex(0xE8E4DA));
  const unsigned petals[] = {0xE84A5F, 0xF7D046, 0x9B59B6, 0xFF8C42, 0xF3F3F3};
  for (int i = 0; i < 18; i++) {
    // Nine flowers grow on each side of the path. The left bed runs from x 24 to 184; the right
    // one, shifted by 322, from 350 to 510. Rows step through 445, 461 and 477.
    double x = 20 + (i % 9) * 20 + (i / 9) * 8 + (i >= 9 ? 0 : 4);
    Flower(cr, i < 9 ? x : x + 322, 445 + (i % 3) * 16, Hex(petals[i % 5]));
  }
}

// A lighthouse on rocks over a sunset sea, with a sailing boat.
void PaintHarbour(cairo_t* cr) {
  Sky(cr, Hex(0x2B3A67), Hex(0xF6A04D), 320);
  Sun(cr, 130, 300, 46, Hex(0xFFC857));
  Cloud(cr, 300, 90, 1.0);
  // The sea covers everything below y 320. The sun, centred at 300 with radius 46, reaches 346, so
  // its lower part disappears and it appears to be setting.
  cairo_rectangle(cr, 0, 320, kBoardPixels, 192);
  FillVertical(cr, Hex(0x2E6F9E), Hex(0x123B5A), 320, kBoardPixels);
  for (int i = 0; i < 14; i++) {
    double y = 335 + i * 12, x = (i * 83) % 420;
    Line(cr, x, y, x + 60, y, Hex(0x7FB7DA), 2);
  }
  const double rocks[] = {290, 512, 310, 400, 360, 370, 430, 380, 490, 410, 512, 440, 512, 512};
  Polygon(cr, rocks, 7);
  FillShaded(cr, Hex(0x6E6259), 290, 370, 222, 142, 1.5);
  // The tower, striped red and white, narrowing upward.
  for (int band = 0; band < 6; band++) {
    // Each band's top width equals the next one's bottom width (60 to 55, 55 to 50), so the sides
    // stay unbroken. The last band ends at y 140, where the gallery's rectangle rests.
    double y0 = 380 - band * 40, y1 = y0 - 40, w0 = 60 - band * 5, w1 = 55 - band * 5;
    const double quad[] = {410 - w0 / 2, y0, 410 + w0 / 2, y0, 410 + w1 / 2, y1, 410 - w1 / 2, y1};
    Polygon(cr, quad, 4);
    // The shading box keeps the full 60-pixel width of the lowest band although the upper bands
    // are narrower, so the shading lines up from band to band.
    FillShaded(cr, band % 2 ? Hex(0xF5F5F0) : Hex(0xD63230), 380, y1, 60, 40, 1);
  }
  Rect(cr, 386, 128, 48, 12, Hex(0x333333));
  cairo_rectangle(cr, 392, 96, 36, 32);
  FillShaded(cr, Hex(0xFFE9A0), 392, 96, 36, 32, 1.5);
  const double cap[] = {386, 96, 410, 70, 434, 96};
  Polygon(cr, cap, 3);
  FillShaded(cr, Hex(0x333333), 386, 70, 48, 26, 1);
  // The beam is a triangle with its point in the lantern, widening to the left; at 0.35 opacity
  // the sky shows through.
  cairo_move_to(cr, 410, 110);
  cairo_line_to(cr, 250, 60);
  cairo_line_to(cr, 250, 150);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xFFF3C0), 0.35);
  cairo_fill(cr);
  // A sailing boat.
  const double hull[] = {120, 420, 230, 420, 210, 445, 138, 445};
  Polygon(cr, hull, 4);
  FillShaded(cr, Hex(0x8B4A2B), 120, 420, 110, 25, 1.5);
  Line(cr, 175, 420, 175, 330, Hex(0x5A3A22), 3);
  const double sail[] = {178, 335, 178, 412, 228, 412};
  Polygon(cr, sail, 3);
  FillShaded(cr, Hex(0xFBF6E9), 178, 335, 50, 77, 1);
  for (int g = 0; g < 3; g++) {
    double x = 230 + g * 40, y = 180 + g * 18;
    // Two mirrored curves meet at (x, y) to form the wings of a gull.
    cairo_move_to(cr, x - 10, y);
    cairo_curve_to(cr, x - 5, y - 6, x, y - 4, x, y);
    cairo_curve_to(cr, x, y - 4, x + 5, y - 6, x + 10, y);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

// `r` is half the envelope's width; its height is 1.15 times that. Ropes and basket hang below,
// down to y + 1.85 r, so leave room for them.
void Balloon(cairo_t* cr, double x, double y, double r, Rgb a, Rgb b) {
  for (int stripe = 0; stripe < 6; stripe++) {
    // A clip stays in force until restored and further clips can only shrink it, so each stripe
    // saves, clips and restores. cairo_clip also consumes the ellipse, leaving the rectangle as
    // the path to fill.
    cairo_save(cr);
    Ellipse(cr, x, y, r, r * 1.15);
    cairo_clip(cr);
    // Six stripes of r / 3 add up to the full width of 2 r. They are taller than the envelope, and
    // the clip gives them their round ends.
    cairo_rectangle(cr, x - r + stripe * r / 3, y - r * 1.2, r / 3, r * 2.4);
    FillFlat(cr, stripe % 2 ? a : b);
    cairo_restore(cr);
  }
  // The outline waits until the clip is gone; under it, the outer half of the stroke would be cut
  // away.
  Ellipse(cr, x, y, r, r * 1.15);
  SetColor(cr, Shade(a, 0.5));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Line(cr, x - r * 0.5, y + r * 1.05, x - r * 0.2, y + r * 1.55, Hex(0x5A4632), 1.5);
  Line(cr, x + r * 0.5, y + r * 1.05, x + r * 0.2, y + r * 1.55, Hex(0x5A4632), 1.5);
  cairo_rectangle(cr, x - r * 0.22, y + r * 1.55, r * 0.44, r * 0.3);
  FillShaded(cr, Hex(0xA0703C), x - r * 0.22, y + r * 1.55, r * 0.44, r * 0.3, 1);
}

void Rainbow(cairo_t* cr, double cx, double cy, double r) {
  const unsigned bands[] = {0xE74C3C, 0xF39C12, 0xF1C40F, 0x2ECC71, 0x3498DB, 0x8E44AD};
  for (int b = 0; b < 6; b++) {
    // cairo_arc draws a line from the current point to its start if there is one; an empty path
    // prevents such a stray line.
    cairo_new_path(cr);
    // The radius shrinks by the line width, 9, so the bands touch without overlapping: from 250
    // they run 250, 241 and on to 205. An overlap would show, as the colours are translucent.
    cairo_arc(cr, cx, cy, r - b * 9, M_PI, 2 * M_PI);
    SetColor(cr, Hex(bands[b]), 0.55);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  }
}

// Hot-air balloons under a rainbow over green hills, a river and a village:
// every part of the sky has something of its own, so each piece can be told.
void PaintBalloons(cairo_t* cr) {
  Sky(cr, Hex(0x4A90D9), Hex(0xE6F2FB), 512);
  Rainbow(cr, 300, 380, 250);
  Sun(cr, 470, 50, 26, Hex(0xFFD23F));
  Cloud(cr, 40, 60, 1.2);
  Cloud(cr, 300, 30, 0.9);
  Cloud(cr, 380, 230, 0.7);
  Cloud(cr, 20, 300, 0.6);
  Cloud(cr, 200, 330, 0.5);
  for (int g = 0; g < 5; g++) {
    double x = 230 + (g * 67) % 200, y = 60 + (g * 41) % 140;
    cairo_move_to(cr, x - 8, y);
    cairo_curve_to(cr, x - 4, y - 5, x, y - 3, x, y);
    cairo_curve_to(cr, x, y - 3, x + 4, y - 5, x + 8, y);
    SetColor(cr, Hex(0x2C3E50));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // The crest of this hill lies between y 340 and 380, so it hides the feet of the rainbow, which
  // end at 380.
  Hill(cr, 360, 20, 1.3, Hex(0x8FC05A));
  Hill(cr, 410, 16, 3.1, Hex(0x5E9E3E));
  cairo_move_to(cr, 180, 512);
  cairo_curve_to(cr, 230, 460, 300, 450, 260, 395);
  cairo_line_to(cr, 285, 395);
  cairo_curve_to(cr, 340, 450, 280, 470, 260, 512);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x7FC8E8), Hex(0x3A8DBF), 395, 512);
  for (int h = 0; h < 4; h++) {
    double x = 330 + h * 42, y = 420 - h * 6;
    cairo_rectangle(cr, x, y, 30, 24);
    FillShaded(cr, Hex(0xF0E2C4), x, y, 30, 24, 1);
    const double roof[] = {x - 4, y, x + 15, y - 16, x + 34, y};
    Polygon(cr, roof, 3);
    // Houses alternate between two roof colours.
    FillFlat(cr, Hex(h % 2 ? 0xB5452F : 0x8C3B2A), 1);
  }
  Tree(cr, 60, 450, 70);
  Tree(cr, 120, 470, 55);
  // The large balloons come first and the small ones last, so a small one would be painted over a
  // large one if moved into its area.
  Balloon(cr, 140, 170, 62, Hex(0xE74C3C), Hex(0xF1C40F));
  Balloon(cr, 350, 120, 44, Hex(0x2E86C1), Hex(0xECF0F1));
  Balloon(cr, 430, 280, 30, Hex(0x8E44AD), Hex(0xF39C12));
  Balloon(cr, 250, 290, 24, Hex(0x27AE60), Hex(0xF7F9F9));
  Balloon(cr, 60, 330, 16, Hex(0xD35400), Hex(0xFDEBD0));
  Balloon(cr, 470, 150, 14, Hex(0x16A085), Hex(0xF9E79F));
}

// An attic under its beams: a round window, a rocking horse, a teddy bear
// and toy blocks.
void PaintAttic(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kBoardPixels, kBoardPixels);
  FillVertical(cr, Hex(0x7A5436), Hex(0x4A3020), 0, kBoardPixels);
  // The seams are drawn before the translucent floor, which mutes them without hiding them.
  for (int plank = 0; plank < 9; plank++) Line(cr, plank * 64, 380, plank * 64 - 60, 512, Hex(0x3A2416), 2);
  cairo_rectangle(cr, 0, 380, kBoardPixels, 132);
  SetColor(cr, Hex(0x9C6B43), 0.55);
  cairo_fill(cr);
  const double beamLeft[] = {0, 0, 60, 0, 256, 120, 256, 150};
  // The left beam mirrored about the middle, each x becoming 512 - x; both end on x 256, so they
  // meet in the ridge.
  const double beamRight[] = {512, 0, 452, 0, 256, 120, 256, 150};
  Polygon(cr, beamLeft, 4);
  FillShaded(cr, Hex(0x5B3A22), 0, 0, 256, 150, 1.5);
  Polygon(cr, beamRight, 4);
  FillShaded(cr, Hex(0x5B3A22), 256, 0, 256, 150, 1.5);
  Ellipse(cr, 256, 220, 62, 62);
  FillFlat(cr, Hex(0x3B2516));
  // A pane of radius 52 over a disc of 62 leaves a frame 10 pixels wide. The gradient covers 220 -
  // 52 to 220 + 52, and the bars painted later span the same pane.
  Ellipse(cr, 256, 220, 52, 52);
  FillVertical(cr, Hex(0x1F3B73), Hex(0x6E8FCB), 168, 272);
  for (int star = 0; star < 6; star++) {
    // Wrapping at 40 keeps the stars between y 190 and 224, inside the pane.
    Ellipse(cr, 225 + star * 13, 190 + (star * 17) % 40, 2, 2);
    FillFlat(cr, Hex(0xFFF5C0));
  }
  Line(cr, 204, 220, 308, 220, Hex(0x3B2516), 5);
  Line(cr, 256, 168, 256, 272, Hex(0x3B2516), 5);
  // The rocking horse.
  cairo_move_to(cr, 40, 470);
  cairo_curve_to(cr, 90, 500, 170, 500, 220, 470);
  SetColor(cr, Hex(0x8B2E1E));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // Legs splay outward, the left one by -12 and the right one by 12. Their tops at y 420 lie
  // within the body, which is painted next and covers them.
  for (double lx : {80.0, 175.0}) Line(cr, lx, 420, lx + (lx < 100 ? -12 : 12), 480, Hex(0xEADBC8), 8);
  Ellipse(cr, 128, 410, 62, 26);
  FillShaded(cr, Hex(0xEADBC8), 66, 384, 124, 52, 1.5);
  const double neck[] = {160, 400, 190, 340, 215, 345, 190, 410};
  Polygon(cr, neck, 4);
  FillShaded(cr, Hex(0xEADBC8), 160, 340, 55, 70, 1.5);
  Ellipse(cr, 213, 345, 22, 14);
  FillShaded(cr, Hex(0xEADBC8), 191, 331, 44, 28, 1.5);
  Line(cr, 188, 338, 168, 400, Hex(0x8B2E1E), 6);
  // The teddy bear.
  Rect(cr, 318, 468, 150, 12, Hex(0x5B3A22));
  // Ears go on before the head so that its circle covers their inner edges.
  for (double earX : {352.0, 398.0}) {
    Ellipse(cr, earX, 322, 13, 13);
    FillShaded(cr, Hex(0xB07A45), earX - 13, 309, 26, 26, 1);
  }
  Ellipse(cr, 375, 415, 44, 52);
  FillShaded(cr, Hex(0xB07A45), 331, 363, 88, 104, 1.5);
  Ellipse(cr, 375, 345, 32, 30);
  FillShaded(cr, Hex(0xB07A45), 343, 315, 64, 60, 1.5);
  Ellipse(cr, 375, 356, 13, 10);
  FillFlat(cr, Hex(0xE3C39A));
  for (double ex : {364.0, 386.0}) {
    Ellipse(cr, ex, 340, 3.5, 3.5);
    FillFlat(cr, Hex(0x1A1A1A));
  }
  // Toy blocks with letters' colours.
  const unsigned blocks[] = {0xE74C3C, 0x3498DB, 0xF1C40F};
  for (int b = 0; b < 3; b++) {
    // The first two blocks stand side by side at 430 and 464; the third rests above the joint, at
    // 447 and 34 pixels higher.
    double x = 430 + (b == 2 ? 17 : b * 34), y = b == 2 ? 404 : 438;
    cairo_rectangle(cr, x, y, 32, 32);
    FillShaded(cr, Hex(blocks[b]), x, y, 32, 32, 1.5);
  }
}

Picture DrawCard() {
  return DrawPicture(kTilePixels, kTilePixels, [](cairo_t* cr) {
    // The 4-pixel margin and the rounded corners are left unpainted, and the card is stored as TGA
    // rather than JPEG.
    RoundedRect(cr, 4, 4, 120, 120, 16);
    FillShaded(cr, Hex(0x234E8C), 4, 4, 120, 120, 0);
    RoundedRect(cr, 10, 10, 108, 108, 12);
    SetColor(cr, Hex(0xE8C15A));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double diamond[] = {64, 30, 96, 64, 64, 98, 32, 64};
    Polygon(cr, diamond, 4);
    SetColor(cr, Hex(0xE8C15A), 0.35);
    cairo_fill(cr);
    Ellipse(cr, 64, 64, 10, 10);
    FillFlat(cr, Hex(0xE8C15A));
  });
}

Picture DrawLetterTile() {
  return DrawPicture(kTilePixels, kTilePixels, [](cairo_t* cr) {
    RoundedRect(cr, 3, 3, 122, 122, 18);
    FillShaded(cr, Hex(0x8A5A32), 3, 3, 122, 122, 0);
    RoundedRect(cr, 14, 14, 100, 100, 12);
    FillVertical(cr, Hex(0x5E3A1E), Hex(0x4A2C15), 14, 114);
    // The outline is built a second time for its stroke, which comes last so that the dark edge
    // lies over both fills.
    RoundedRect(cr, 3, 3, 122, 122, 18);
    SetColor(cr, Hex(0x3A2210));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
}

// An empty slot of the board, repeated 4 x 4 under the tiles and pieces.
Picture DrawBoardTile() {
  return DrawPicture(kTilePixels, kTilePixels, [](cairo_t* cr) {
    // Covers the square to its edges, so repeated tiles join without gaps and JPEG is enough.
    cairo_rectangle(cr, 0, 0, kTilePixels, kTilePixels);
    FillVertical(cr, Hex(0x3C2A1C), Hex(0x2E2015), 0, kTilePixels);
    for (int grain = 0; grain < 8; grain++) {
      double y = 8 + grain * 15;
      // Passing the line's number to sin tilts each grain differently, by at most 4 pixels, but
      // the same on every run.
      Line(cr, 0, y, kTilePixels, y + 4 * sin(grain), Hex(0x4A3524), 1.5);
    }
    RoundedRect(cr, 8, 8, 112, 112, 10);
    SetColor(cr, Hex(0x1E140C), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
}

// Draws the first catalogue picture whose file is `name` plus ".tga", so the names in kFigures
// carry no extension.
Picture DrawFigure(const char* name) {
  std::string file = std::string(name) + ".tga";
  for (const ObjectPicture& picture : ObjectPictures()) {
    if (file != picture.file) continue;
    return DrawPicture(kTilePixels, kTilePixels, [&](cairo_t* cr) {
      // The longer side becomes 88 pixels and the shape is kept. A 44 x 22 picture gets scale 2
      // and is drawn 88 x 44 from (20, 42), which leaves at least 20 pixels free on each side,
      // inside the card's border.
      double scale = 88.0 / (picture.width > picture.height ? picture.width : picture.height);
      // Translation comes before scaling, so the offset counts in tile pixels; in the opposite
      // order it would be multiplied by the scale.
      cairo_translate(cr, 64 - picture.width * scale / 2, 64 - picture.height * scale / 2);
      cairo_scale(cr, scale, scale);
      picture.paint(cr, picture.width, picture.height);
    });
  }
  // Nothing is returned after this call, so the function depends on FailGeneration not coming
  // back.
  FailGeneration(std::string("no picture for the figure ") + name);
}

void AddBoardPicture(const char* name, void (*paint)(cairo_t*)) {
  AddDataFile(std::string("minigames/") + name, EncodeJpeg(DrawPicture(kBoardPixels, kBoardPixels, paint), 90));
}

// Here "mgs_00_04" belongs to the phrase that MiniGameLevel puts in its own settings; the English
// wording has to be changed in both places.
void AddMiniGameTexts() {
  AddLanguageText("tips.txt", "rotatepic", "Left click turns a tile clockwise, right click turns it back",
                  "Левая кнопка поворачивает плитку по часовой стрелке, правая - обратно");
  // Stage 1, level 5 (both counted from 0 in the key).
  AddLanguageText("mgstrings.txt", "mgs_00_04", "FIND THE OLD TOYS", "НАЙДИ СТАРЫЕ ИГРУШКИ");
}

// StartLevel resets g_MiniGame, so the fields are set after it. The time of 300 seconds is a
// default that a caller may replace afterwards.
void StartBoardLevel(const char* name, const char* background, int kind, const char* picture, int columns,
                     int rows) {
  StartLevel(name, background, MiniGame, 300);
  g_MiniGame.mg_type = kind;
  snprintf(g_MiniGame.mg_tex, sizeof g_MiniGame.mg_tex, "%s", picture);
  g_MiniGame.mg_sizex = columns;
  g_MiniGame.mg_sizey = rows;
}

}  // namespace

void GenerateMiniGameContent() {
  AddDataFile("minigames/field0.tga", EncodeTga(DrawCard()));
  AddDataFile("minigames/field1.tga", EncodeTga(DrawLetterTile()));
  AddDataFile("minigames/mgtile.jpg", EncodeJpeg(DrawBoardTile(), 90));
  AddBoardPicture("mg_garden.jpg", PaintGarden);
  AddBoardPicture("mg_harbour.jpg", PaintHarbour);
  AddBoardPicture("mg_balloons.jpg", PaintBalloons);
  AddBoardPicture("mg_attic.jpg", PaintAttic);
  // The prefix and extension here are repeated in the level functions, which name the files as
  // "fig_" plus figure plus ".tga".
  for (const char* figure : kFigures)
    AddDataFile(std::string("minigames/fig_") + figure + ".tga", EncodeTga(DrawFigure(figure)));
  AddMiniGameTexts();
}

void MatchPairsLevel() {
  // 6 x 4 gives 24 cards, or 12 pairs, one for each name in kFigures.
  StartBoardLevel("Pairs in the garden", "garden.jpg", MatchPairs, "mg_garden.jpg", 6, 4);
  g_MiniGame.mg_numfigures = kMaxFigures;
  // Indexes kFigures up to kMaxFigures, so that constant must not exceed the 12 names in the
  // table.
  for (int i = 0; i < kMaxFigures; i++)
    snprintf(g_MiniGame.mg_figure[i], sizeof g_MiniGame.mg_figure[i], "fig_%s.tga", kFigures[i]);
}

// A 4 x 4 split of the 512-pixel picture gives tiles of 128 pixels.
void RotateTilesLevel() { StartBoardLevel("The lighthouse at dusk", "beach.jpg", RotateTiles, "mg_harbour.jpg", 4, 4); }


namespace {

// The phrases of the later Unscramble levels, in the order the game meets them.
struct Phrase {
  const char* english;
  const char* russian;
};

const Phrase kPhrases[] = {
    {"THE CAT SLEEPS ON THE SHELF", "КОТ СПИТ НА ПОЛКЕ"},
    {"LOOK UNDER THE OLD BRIDGE", "ЗАГЛЯНИ ПОД СТАРЫЙ МОСТ"},
    {"THE BELL RINGS AT NOON", "КОЛОКОЛ ЗВОНИТ В ПОЛДЕНЬ"},
    {"FOLLOW THE SHINY TRAIL", "ИДИ ПО БЛЕСТЯЩЕМУ СЛЕДУ"},
    {"A FEAST FOR THE WHOLE VILLAGE", "ПРАЗДНИК ДЛЯ ВСЕЙ ДЕРЕВНИ"},
    {"EVERY LOST THING COMES HOME", "ВСЁ ПОТЕРЯННОЕ ВЕРНЁТСЯ ДОМОЙ"},
};

// The board pictures with something of their own in every part.
const char* const kBoardPictures[] = {"mg_harbour.jpg", "mg_balloons.jpg", "mg_attic.jpg", "mg_garden.jpg"};

}  // namespace

// Sets up one mini-game level of the given kind, its difficulty growing with `hardness`, and notes
// its task text. Stage and level count from 1; the caller adds the place text and saves.
void StageMiniGameLevel(int stage, int level, int kind, const char* background, float hardness) {
  // Survives between calls, so phrases are handed out in call order across all stages; calling for
  // levels in another order changes which phrase each one gets.
  static int s_phrases = 0;
  // Neighbouring levels of a stage get different boards: stage 2, level 5 gives 7 % 4 = 3, the
  // garden.
  const char* picture = kBoardPictures[(stage + level) % 4];
  // Hardness 0 gives a side of 3; hardness 1 gives 8 for SwapPieces and 6 otherwise. At 0.5,
  // halves round away from zero: 2.5 becomes 3, so SwapPieces gets 6. Match pairs and the phrases
  // ignore this value.
  int side = 3 + (int)lroundf(hardness * (kind == SwapPieces ? 5 : 3));
  switch (kind) {
    case MatchPairs: {
      int columns = hardness < 0.3f ? 4 : hardness < 0.85f ? 5 : 6, rows = hardness < 0.3f ? 3 : 4;
      // Pairs need an even number of cards. The present sizes, 12, 20 and 24, already are; this
      // protects the rule when the thresholds or sizes change.
      if (columns * rows % 2) columns--;
      StartBoardLevel("Pairs of cards", background, MatchPairs, "mg_garden.jpg", columns, rows);
      g_MiniGame.mg_numfigures = kMaxFigures;
      for (int i = 0; i < kMaxFigures; i++)
        snprintf(g_MiniGame.mg_figure[i], sizeof g_MiniGame.mg_figure[i], "fig_%s.tga", kFigures[i]);
      NoteLevelTask(stage, level, "Turn the cards over two at a time and find every pair.",
                    "Открывайте карточки по две и найдите все пары.");
      break;
    }
    case RotateTiles:
      StartBoardLevel("Turned tiles", background, RotateTiles, picture, side, side);
      NoteLevelTask(stage, level, "Click the tiles to turn them until the picture is whole.",
                    "Щёлкайте по плиткам, поворачивая их, пока картинка не сложится.");
      break;
    case SwapPieces:
      StartBoardLevel("Mixed-up pieces", background, SwapPieces, picture, side, side);
      NoteLevelTask(stage, level, "Click two pieces to swap them, until the picture is whole.",
                    "Щёлкайте по двум кусочкам, чтобы поменять их местами, пока картинка не сложится.");
      break;
    // Any kind not handled above becomes a phrase level, whatever value was passed.
    default: {
      // After the last phrase the modulo starts again from the first.
      const Phrase& phrase = kPhrases[s_phrases++ % (sizeof kPhrases / sizeof kPhrases[0])];
      StartBoardLevel("A scrambled note", background, UnscramblePhrase, "mg_attic.jpg", 3, 3);
      AnsiToWide(phrase.english, g_MiniGame.mg_str, 255);
      g_MiniGame.mg_string_position = 0;
      char key[32];
      // The key counts from 0 although stage and level count from 1: stage 2, level 5 becomes
      // "mgs_01_04".
      snprintf(key, sizeof key, "mgs_%.2i_%.2i", stage - 1, level - 1);
      AddLanguageText("mgstrings.txt", key, phrase.english, phrase.russian);
      NoteLevelTask(stage, level, "Click two letters to swap them, until the words read right.",
                    "Щёлкайте по двум буквам, чтобы поменять их местами, пока слова не сложатся.");
      break;
    }
  }
  // Replaces the 300 seconds from StartBoardLevel, so it has to follow the switch. Hardness 0.5
  // gives 270 seconds and 1 gives 240; the inner cast drops fractions, so 0.33 takes off 19
  // seconds, not 19.8.
  g_Level.timeLimitMs = g_Level.timeLeftMs = (float)(300 - (int)(hardness * 60)) * 1000;
}
