/*
 * Builds the animated menu background: a landscape picture with transparent openings, the pictures
 * that show through or lie over it, and a binary list placing them. The boxes for the waterfall
 * and the lake are used twice, once to cut the opening and once in the object's record, so hole
 * and object stay aligned. Each record names a kind, and a small text file maps that kind to a
 * picture file, so the names in BackgroundObjects, the text and the added files have to agree.
 * GenerateMenuBackground writes them all as loose files under "menuback/".
 */
#include "tools/datagen/menu_background_content.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "tools/datagen/cairo_canvas.h"
#include "tools/datagen/cairo_picture.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/jpeg_writer.h"

namespace {

constexpr double W = 800, H = 600;

// Picture pixels from scene units: the scene's origin is the picture's centre, y up.
double PixelX(double sceneX) { return sceneX + W / 2; }
// The y axis flips here: the lake's top edge at scene y -96 becomes pixel row 396.
double PixelY(double sceneY) { return H / 2 - sceneY; }

// Where the picture is open, in scene units (left, top, right, bottom).
struct Box {
  // Since y points up, top is the larger number and the height is top - bottom; the waterfall's is
  // 150 - (-100) = 250.
  double left, top, right, bottom;
};
// The bottom edge is pixel row 320, below the lowest point the horizon can reach (290), so the sky
// object always extends behind the hills.
constexpr Box kSky = {-400, 300, 400, -20};
constexpr Box kFall = {96, 150, 164, -100};
constexpr Box kLake = {-300, -96, 300, -236};
// This box is not cut out of the picture. It straddles the waterfall's foot, rows 392 to 412
// around row 400, and is 6 units wider on each side.
constexpr Box kSpray = {90, -92, 170, -112};

// The pixel row of the hill line at column px. The two waves add up to at most 28, so it stays
// between 234 and 290. The hills and the sky opening both trace it in steps of 8, which makes
// their edges coincide.
double HorizonY(double px) { return 262 + 18 * sin(px * 0.011) + 10 * sin(px * 0.029 + 1.3); }

void HillsAndCliff(cairo_t* cr) {
  cairo_move_to(cr, 0, H);
  for (double px = 0; px <= W; px += 8) cairo_line_to(cr, px, HorizonY(px));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x7FA26A), Hex(0x3E6B3A), 230, H);
  // The cliff the waterfall comes down, with its rock bands.
  double cliff[] = {430, 330, 460, 150, 520, 120, 600, 118, 660, 160, 700, 340, 690, 430, 440, 430};
  Polygon(cr, cliff, 8);
  FillShaded(cr, Hex(0x8A8278), 430, 118, 270, 312, 1.5);
  for (int i = 0; i < 6; i++) Line(cr, 450 + i * 8, 180 + i * 42, 690 - i * 4, 190 + i * 40, Hex(0x6E675F), 2);
}

void Lakeside(cairo_t* cr) {
  cairo_rectangle(cr, 0, 380, W, H - 380);
  FillVertical(cr, Hex(0x6E9B4E), Hex(0x2F5A2A), 380, H);
  for (int i = 0; i < 90; i++) {
    // Multiples wrapped by fmod scatter the grass the same way on every run; blade 10 starts at
    // (170, 440). Blades that fall inside the lake are cleared later with its opening.
    double x = fmod(i * 97.0, W), y = 420 + fmod(i * 53.0, 170);
    Line(cr, x, y, x + 3, y - 12, Hex(0x4F8A3A), 2);
  }
  const unsigned flowers[] = {0xF2D24B, 0xE86A8A, 0xFFFFFF, 0xB58AE8};
  for (int i = 0; i < 36; i++) {
    double x = fmod(i * 151.0 + 30, W), y = 470 + fmod(i * 37.0, 120);
    Ellipse(cr, x, y, 4, 4);
    FillFlat(cr, Hex(flowers[i % 4]));
  }
}

// The base is the foot of the trunk and all offsets grow upwards from it by the scale. At scale 1
// the trunk is 220 pixels high and the top leaf blob ends 371 pixels above the base.
void Tree(cairo_t* cr, double x, double baseY, double scale) {
  cairo_rectangle(cr, x - 14 * scale, baseY - 220 * scale, 28 * scale, 220 * scale);
  FillShaded(cr, Hex(0x6B4A2E), x - 14 * scale, baseY - 220 * scale, 28 * scale, 220 * scale, 1.5);
  const double blobs[][3] = {{0, -260, 90}, {-60, -220, 60}, {60, -215, 62}, {-20, -320, 60}, {40, -300, 55}};
  for (const auto& b : blobs) {
    Ellipse(cr, x + b[0] * scale, baseY + b[1] * scale, b[2] * scale, b[2] * 0.85 * scale);
    FillShaded(cr, Hex(0x3F7A34), x + (b[0] - b[2]) * scale, baseY + (b[1] - b[2]) * scale, 2 * b[2] * scale,
               2 * b[2] * scale, 1);
  }
}

void Stones(cairo_t* cr) {
  const double stones[][3] = {{140, 455, 34}, {188, 468, 22}, {640, 470, 30}, {470, 440, 20}};
  for (const auto& s : stones) {
    Ellipse(cr, s[0], s[1], s[2], s[2] * 0.6);
    FillShaded(cr, Hex(0x9A948C), s[0] - s[2], s[1] - s[2], 2 * s[2], 1.2 * s[2], 1.2);
  }
}

// Clears the box's pixels, so the objects behind the picture show through.
void Open(cairo_t* cr, const Box& box, bool elliptic) {
  cairo_save(cr);
  // The clear operator sets the covered pixels to zero alpha whatever the source colour is. The
  // save and restore around it keep later drawing from erasing as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  double x = PixelX(box.left), y = PixelY(box.top);
  double w = box.right - box.left, h = box.top - box.bottom;
  if (elliptic)
    Ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
  else
    cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The order of steps is essential: the hills and meadow come first, the openings are cut through
// them, and the stones and trees are painted last. Drawn earlier, a tree would lose its crown to
// the sky opening and a stone could lose the part that overlaps the lake.
Picture DrawMenuPicture() {
  return DrawPicture((int)W, (int)H, [](cairo_t* cr) {
    HillsAndCliff(cr);
    Lakeside(cr);
    // The sky is open above the horizon line.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, 0, 0);
    for (double px = 0; px <= W; px += 8) cairo_line_to(cr, px, HorizonY(px));
    cairo_line_to(cr, W, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // Rebuild the cliff's top over the open sky, then cut the fall and the lake.
    double cliff[] = {460, 150, 520, 120, 600, 118, 660, 160, 660, 262, 460, 262};
    Polygon(cr, cliff, 6);
    FillShaded(cr, Hex(0x8A8278), 460, 118, 200, 144, 1.5);
    Open(cr, kFall, false);
    Open(cr, kLake, true);
    Stones(cr);
    Tree(cr, 70, 560, 1.0);
    Tree(cr, 740, 580, 1.1);
  });
}

Picture DrawSky() {
  return DrawPicture(256, 256, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 256, 256);
    FillVertical(cr, Hex(0x5E9BD8), Hex(0xBFDDF2), 0, 256);
    const double clouds[][3] = {{40, 60, 30}, {150, 110, 38}, {220, 40, 24}, {90, 170, 28}};
    // Each cloud is drawn again one width to either side, so the sky tiles across.
    for (const auto& c : clouds)
      for (int shift = -1; shift <= 1; shift++) {
        // The cloud at 220 has a right-hand puff reaching x = 268, 12 pixels past the edge; its
        // copy shifted by -256 paints those same 12 columns at the left.
        double x = c[0] + shift * 256.0;
        const double inner[4] = {1, 1, 1, 0.95}, outer[4] = {1, 1, 1, 0};
        FillRadialGlow(cr, x, c[1], c[2] * 1.6, inner, outer);
        FillRadialGlow(cr, x + c[2], c[1] + 6, c[2], inner, outer);
        FillRadialGlow(cr, x - c[2], c[1] + 8, c[2] * 0.9, inner, outer);
      }
  });
}

Picture DrawWater() {
  return DrawPicture(128, 128, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 128, 128);
    FillVertical(cr, Hex(0x3C7FB0), Hex(0x2A6A98), 0, 128);
    for (int row = 0; row < 8; row++)
      for (int i = 0; i < 4; i++) {
        // Eight rows of 16 pixels and four columns of 32 fill the 128 pixel tile exactly, and odd
        // rows move by half a column, so the spacing carries on from one tile to the next.
        double x = i * 32 + (row % 2) * 16, y = row * 16 + 8;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 3, x + 12, y - 3, x + 18, y);
        SetColor(cr, Hex(0xCFE8F7), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
  });
}

Picture DrawWaterfall() {
  return DrawPicture(64, 128, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 64, 128);
    // A flat colour is needed here: a vertical gradient would show a jump where the bottom meets
    // the top as the picture scrolls.
    FillFlat(cr, Hex(0x4F94C4));
    for (int i = 0; i < 14; i++) {
      double x = 2 + i * 4.5, top = fmod(i * 37.0, 128);
      // Streaks wrap at the bottom, so the fall scrolls without a seam.
      for (int shift = -1; shift <= 0; shift++)
        Line(cr, x, top + shift * 128.0, x + 1, top + shift * 128.0 + 70, Hex(i % 3 ? 0xDDF0FF : 0xFFFFFF), 2);
    }
  });
}

Picture DrawSprayPuff() {
  // The canvas is made directly here so that true can be passed to ToPicture. The glow's radius of
  // 30 stops 2 pixels short of the edges.
  CCairoCanvas canvas(64, 64);
  const double inner[4] = {1, 1, 1, 1}, outer[4] = {1, 1, 1, 0};
  FillRadialGlow(canvas.Context(), 32, 32, 30, inner, outer);
  // Additive drawing looks at the colour only: it fades to black at the rim.
  return canvas.ToPicture(true);
}

// Draws a branch whose right end hangs droop pixels below its left end, with eleven pairs of
// leaves along it.
Picture DrawBranch(unsigned leafColor, double droop) {
  return DrawPicture(256, 128, [&](cairo_t* cr) {
    Line(cr, 4, 64, 250, 64 + droop, Hex(0x5A3E26), 5);
    for (int i = 0; i < 11; i++) {
      // t runs from 1/12 to 11/12, so no leaf sits on either tip, and y follows the slope of the
      // stem.
      double t = (i + 1) / 12.0, x = 4 + 246 * t, y = 64 + droop * t;
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * 0.7 + i * 0.05);
        // The ellipse touches the translated origin, so each leaf turns about its joint on the
        // stem. The brightness below cycles through 0.85, 0.9, 0.95 and 1 to tell neighbours
        // apart.
        Ellipse(cr, 0, side * 20, 9, 20);
        FillShaded(cr, Shade(Hex(leafColor), 0.85 + 0.05 * (i % 4)), -9, side * 20 - 20, 18, 40, 1);
        cairo_restore(cr);
      }
    }
  });
}

void PutFloat(Bytes& out, float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; i++) out.push_back((unsigned char)(bits >> (8 * i)));
}

void PutInt(Bytes& out, int32_t value) {
  // The cast to unsigned comes before the shift, so a negative value also gives its plain two's
  // complement bytes, lowest first.
  for (int i = 0; i < 4; i++) out.push_back((unsigned char)((uint32_t)value >> (8 * i)));
}

// Appends one 65-byte record without padding: a 32-byte name, seven floats, one byte for the
// mirror flag and a 4-byte layer flag. The field order is the file format.
void PutRecord(Bytes& out, const char* kind, const Box& box, float angle, float vx, float vy, bool mirror,
               bool backLayer) {
  char name[32] = {};
  // At most 31 characters are copied into the zeroed buffer, so the name always ends in a zero and
  // the unused bytes are the same on every run.
  strncpy(name, kind, sizeof name - 1);
  out.insert(out.end(), name, name + sizeof name);
  PutFloat(out, (float)box.left);
  PutFloat(out, (float)box.top);
  PutFloat(out, (float)box.right);
  PutFloat(out, (float)box.bottom);
  PutFloat(out, angle);
  PutFloat(out, vx);
  PutFloat(out, vy);
  out.push_back(mirror ? 1 : 0);
  PutInt(out, backLayer ? 1 : 0);
}

Bytes BackgroundObjects() {
  // The title field is 64 zeroed bytes, of which the text fills the first 17; the zeros after it
  // end the string.
  Bytes out(64, 0);
  memcpy(out.data(), "Lake in the hills", 17);
  // The record count is written by hand and has to equal the number of PutRecord calls below. With
  // nine the file is 64 + 4 + 9 * 65 = 653 bytes long.
  PutInt(out, 9);
  PutRecord(out, "sky", kSky, 0, 0, 0, false, true);
  PutRecord(out, "waterfall", kFall, 0, 0, 60, false, true);
  PutRecord(out, "water", kLake, 0, 25, 4, false, true);
  PutRecord(out, "spray", kSpray, 0, 0, 0, false, false);
  PutRecord(out, "stone", {-232, -150, -176, -182}, 0, 0, 0, false, false);
  PutRecord(out, "leaves1", {-400, 300, -170, 190}, -8, 0, 0, false, false);
  PutRecord(out, "leaves2", {170, 300, 400, 196}, 8, 0, 0, true, false);
  PutRecord(out, "leaves", {230, 150, 400, 70}, 14, 40, 0, true, false);
  PutRecord(out, "leaves1", {-400, 120, -240, 40}, -18, 60, 0, false, false);
  return out;
}

}  // namespace

void GenerateMenuBackground() {
  // The openings exist only in the alpha channel, so this picture needs the alpha-plane form,
  // which adds 800 * 600 = 480000 opacity bytes after the JPEG stream.
  AddDataFile("menuback/_a_back0.jpg", EncodeAlphaPlaneJpeg(DrawMenuPicture(), 90));
  AddDataFile("menuback/level0.lev", BackgroundObjects());
  // The part before each "=" is the kind used in the records, not the file name: "leaves" stands
  // for "leaves3.tga".
  std::string kinds = std::string("[objects/]\r\n") + "sky=sky.jpg\r\nwaterfall=waterfall.jpg\r\nwater=water.jpg\r\n" +
                      "spray=spray.tga, stone=stone.tga\r\n" +
                      "leaves1=leaves1.tga\r\nleaves2=leaves2.tga\r\nleaves=leaves3.tga\r\n[/objects]\r\n";
  AddDataFile("menuback/animbackobjs.txt", Bytes(kinds.begin(), kinds.end()));
  AddDataFile("menuback/sky.jpg", EncodeJpeg(DrawSky(), 90));
  AddDataFile("menuback/water.jpg", EncodeJpeg(DrawWater(), 90));
  AddDataFile("menuback/waterfall.jpg", EncodeJpeg(DrawWaterfall(), 90));
  AddDataFile("menuback/spray.tga", EncodeTga(DrawSprayPuff()));
  AddDataFile("menuback/stone.tga", EncodeTga(DrawPicture(64, 40, [](cairo_t* cr) {
                Ellipse(cr, 32, 22, 30, 17);
                FillShaded(cr, Hex(0x8F8A80), 2, 5, 60, 34, 1.2);
                Ellipse(cr, 24, 14, 14, 6);
                FillFlat(cr, Hex(0x6E9B4E));
              })));
  AddDataFile("menuback/leaves1.tga", EncodeTga(DrawBranch(0x4E8E3A, 18)));
  AddDataFile("menuback/leaves2.tga", EncodeTga(DrawBranch(0x6AA446, 10)));
  AddDataFile("menuback/leaves3.tga", EncodeTga(DrawBranch(0x8AAE3C, 24)));
}
