/*
 * Paints each portrait from layered vector shapes, back to front, so later shapes hide the edges
 * of earlier ones. The seven human figures share one set of drawing steps and differ only in a
 * look of colours, hair style and accessory flags; the cat has its own routine. A caller takes
 * names from the portrait table and asks for a picture by name, which picks the look or falls
 * through to the cat.
 */
#include "tools/datagen/comics_portraits.h"

#include <cmath>

#include "tools/datagen/cairo_canvas.h"
#include "tools/datagen/cairo_picture.h"

namespace {

// The shapes below use literal coordinates for this size, mirrored about x = 256, and do not
// follow the constant if it changes.
constexpr int kPortraitSize = 512;

// Each style is split between BackHair and FrontHair: Bald has nothing in front, Short nothing
// behind, and Ponytail and Bun share the fringe.
enum class HairStyle { Ponytail, Bald, Bun, Short };

// The looks are filled by position, so the field order matters: swapping two colours or two flags
// here would still compile but change every person.
struct PersonLook {
  Rgb skin, hair, clothes, accent, eyes;
  HairStyle hairStyle;
  bool beard, glasses, cap, earrings;
};

void Torso(cairo_t* cr, const PersonLook& look) {
  cairo_move_to(cr, 70, 512);
  cairo_curve_to(cr, 80, 430, 130, 395, 205, 380);
  cairo_line_to(cr, 307, 380);
  cairo_curve_to(cr, 382, 395, 432, 430, 442, 512);
  cairo_close_path(cr);
  // The four numbers are the box round the path: 70 to 442 across and 380 to 512 down.
  FillShaded(cr, look.clothes, 70, 380, 372, 132, 3);
  // Collar.
  double collar[] = {205, 380, 256, 450, 307, 380, 290, 372, 256, 420, 222, 372};
  Polygon(cr, collar, 6);
  FillFlat(cr, look.accent, 2);
  // Buttons down the front.
  for (int i = 0; i < 2; i++) {
    Ellipse(cr, 256, 468 + i * 28, 6, 6);
    FillFlat(cr, Shade(look.accent, 0.8), 1.5);
  }
}

// The top at 320 disappears under the head, whose chin reaches 366; the bottom at 410 stops just
// above the collar's inner point at 420.
void Neck(cairo_t* cr, const PersonLook& look) {
  RoundedRect(cr, 222, 320, 68, 90, 20);
  FillFlat(cr, Shade(look.skin, 0.85), 2);
}

void BackHair(cairo_t* cr, const PersonLook& look) {
  switch (look.hairStyle) {
    case HairStyle::Ponytail:
      cairo_move_to(cr, 330, 180);
      cairo_curve_to(cr, 420, 190, 430, 300, 400, 380);
      cairo_curve_to(cr, 380, 330, 360, 280, 340, 240);
      cairo_close_path(cr);
      FillShaded(cr, look.hair, 330, 180, 100, 200, 2.5);
      break;
    case HairStyle::Bald:
      // Tufts of grey hair round the sides, showing past the head.
      for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; i++) Ellipse(cr, 256 + side * (96 + i * 6), 185 + i * 30, 26, 24);
      // Filled once after the loops, so all six ellipses share one shading.
      FillShaded(cr, look.hair, 130, 160, 250, 110, 2);
      break;
    case HairStyle::Bun:
      // The bun spans 62 to 158 and the head starts at 114, so only its upper part stays visible.
      // It also shows above a cap, as with Greta.
      Ellipse(cr, 256, 110, 58, 48);
      FillShaded(cr, look.hair, 198, 62, 116, 96, 2.5);
      break;
    default: break;
  }
}

// The ears are centred on the sides of the head, 256 - 106 = 150 and 256 + 106 = 362, and come
// first so that the head covers their inner halves.
void Head(cairo_t* cr, const PersonLook& look) {
  Ellipse(cr, 150, 255, 20, 30);
  Ellipse(cr, 362, 255, 20, 30);
  FillFlat(cr, Shade(look.skin, 0.9), 2);
  Ellipse(cr, 256, 240, 106, 126);
  FillShaded(cr, look.skin, 150, 114, 212, 252, 3);
  // Cheeks.
  const double blush[4] = {0.95, 0.45, 0.45, 0.45}, none[4] = {0.95, 0.45, 0.45, 0};
  FillRadialGlow(cr, 196, 290, 30, blush, none);
  FillRadialGlow(cr, 316, 290, 30, blush, none);
}

void Face(cairo_t* cr, const PersonLook& look) {
  for (int side = -1; side <= 1; side += 2) {
    // Eye centres fall at 214 and 298. The glasses repeat the offset of 42, so the two must move
    // together.
    double x = 256 + side * 42;
    Ellipse(cr, x, 245, 22, 15);
    FillFlat(cr, Hex(0xFFFFFF), 2);
    Ellipse(cr, x + 2, 246, 10, 11);
    FillFlat(cr, look.eyes);
    Ellipse(cr, x + 2, 246, 5, 5);
    FillFlat(cr, Hex(0x1A1410));
    Ellipse(cr, x + 6, 242, 3, 3);
    FillFlat(cr, Hex(0xFFFFFF));
    // The side terms make the brows differ: the left one rises from 220 to 212 towards the nose,
    // the right one stays level at 216.
    Line(cr, x - 22, 218 - side * 2, x + 20, 214 + side * 2, Shade(look.hair, 0.8), 7);
  }
  // Nose and smile.
  cairo_move_to(cr, 256, 255);
  cairo_curve_to(cr, 250, 280, 246, 292, 262, 294);
  SetColor(cr, Shade(look.skin, 0.6));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 222, 318);
  // Two curves between the same corners make a crescent: the lower dips to 336 and the upper to
  // 327, so the lips are about 9 pixels thick in the middle.
  cairo_curve_to(cr, 240, 342, 274, 342, 292, 318);
  cairo_curve_to(cr, 270, 330, 244, 330, 222, 318);
  FillFlat(cr, Hex(0xB8484C), 2);
}

void FrontHair(cairo_t* cr, const PersonLook& look) {
  switch (look.hairStyle) {
    case HairStyle::Bald: break;
    case HairStyle::Short:
      cairo_move_to(cr, 150, 230);
      cairo_curve_to(cr, 140, 110, 370, 100, 362, 230);
      cairo_curve_to(cr, 330, 170, 250, 160, 210, 190);
      cairo_curve_to(cr, 190, 200, 165, 205, 150, 230);
      FillShaded(cr, look.hair, 140, 100, 230, 130, 2.5);
      break;
    default:
      // A full fringe over the forehead.
      cairo_move_to(cr, 146, 250);
      cairo_curve_to(cr, 120, 90, 392, 90, 366, 250);
      cairo_curve_to(cr, 350, 190, 320, 165, 290, 160);
      cairo_curve_to(cr, 280, 190, 230, 200, 190, 185);
      cairo_curve_to(cr, 170, 200, 155, 220, 146, 250);
      FillShaded(cr, look.hair, 130, 100, 250, 150, 2.5);
      break;
  }
}

// Runs after the face and front hair, so the cap covers the hair and the moustache overlaps the
// corners of the mouth.
void Accessories(cairo_t* cr, const PersonLook& look) {
  if (look.beard) {
    cairo_move_to(cr, 160, 290);
    cairo_curve_to(cr, 170, 420, 342, 420, 352, 290);
    cairo_curve_to(cr, 330, 330, 300, 350, 256, 350);
    cairo_curve_to(cr, 212, 350, 182, 330, 160, 290);
    FillShaded(cr, look.hair, 160, 290, 192, 120, 2.5);
    // The moustache over the mouth.
    Ellipse(cr, 232, 310, 30, 12);
    Ellipse(cr, 280, 310, 30, 12);
    FillShaded(cr, Shade(look.hair, 0.9), 200, 298, 112, 24, 2);
  }
  if (look.glasses) {
    for (int side = -1; side <= 1; side += 2) {
      Ellipse(cr, 256 + side * 42, 246, 30, 26);
      SetColor(cr, Hex(0xE8F4FF), 0.25);
      // Keeps the ellipse as the current path, since the stroke below draws the rim along it; a
      // plain fill would clear it.
      cairo_fill_preserve(cr);
      SetColor(cr, Hex(0x3A2A1A));
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    // The rims end at 244 and 268, so the bridge overlaps each by 2 pixels and leaves no gap.
    Line(cr, 242, 244, 270, 244, Hex(0x3A2A1A), 5);
  }
  if (look.cap) {
    cairo_move_to(cr, 144, 190);
    cairo_curve_to(cr, 150, 80, 362, 80, 368, 190);
    cairo_close_path(cr);
    FillShaded(cr, look.accent, 144, 90, 224, 100, 3);
    Ellipse(cr, 256, 190, 130, 18);
    FillShaded(cr, Shade(look.accent, 0.8), 126, 172, 260, 36, 3);
  }
  if (look.earrings) {
    for (int side = -1; side <= 1; side += 2) {
      // The ears end at 255 + 30 = 285 and the rings start at 284, so they hang from the lobes.
      Ellipse(cr, 256 + side * 106, 292, 8, 8);
      FillFlat(cr, Hex(0xF2C230), 2);
    }
  }
}

// The order of calls is the stacking order: the ponytail must go behind the shoulders and head,
// and the neck over the collar.
Picture DrawPerson(const PersonLook& look) {
  return DrawPicture(kPortraitSize, kPortraitSize, [&](cairo_t* cr) {
    BackHair(cr, look);
    Torso(cr, look);
    Neck(cr, look);
    Head(cr, look);
    Face(cr, look);
    FrontHair(cr, look);
    Accessories(cr, look);
  });
}

// The village cat: a striped ginger head and shoulders.
Picture DrawCat() {
  return DrawPicture(kPortraitSize, kPortraitSize, [](cairo_t* cr) {
    Rgb fur = Hex(0xE08A3C), light = Hex(0xF6D2A2);
    Ellipse(cr, 256, 470, 170, 110);
    FillShaded(cr, fur, 86, 360, 340, 220, 3);
    Ellipse(cr, 256, 450, 80, 70);
    FillFlat(cr, light);
    for (int side = -1; side <= 1; side += 2) {
      // The factors are written as doubles because a braced double array does not accept a
      // computed int.
      double ear[] = {256 + side * 150.0, 220, 256 + side * 130.0, 70, 256 + side * 50.0, 150};
      Polygon(cr, ear, 3);
      // The box starts at the ear's left edge, which is the outer corner at 106 for the left ear
      // but the inner one at 306 for the right.
      FillShaded(cr, fur, 256 + (side < 0 ? -150 : 50), 70, 100, 150, 3);
      double inner[] = {256 + side * 132.0, 195, 256 + side * 125.0, 100, 256 + side * 75.0, 150};
      Polygon(cr, inner, 3);
      FillFlat(cr, Hex(0xF0A8A0));
    }
    Ellipse(cr, 256, 260, 150, 125);
    FillShaded(cr, fur, 106, 135, 300, 250, 3);
    for (int i = -1; i <= 1; i++) Line(cr, 256 + i * 30, 140, 256 + i * 24, 185, Shade(fur, 0.7), 9);
    Ellipse(cr, 256, 320, 70, 48);
    FillFlat(cr, light);
    for (int side = -1; side <= 1; side += 2) {
      double x = 256 + side * 60;
      Ellipse(cr, x, 250, 30, 26);
      FillFlat(cr, Hex(0x8BC34A), 2.5);
      Ellipse(cr, x, 250, 7, 22);
      FillFlat(cr, Hex(0x111111));
      Ellipse(cr, x + 8, 242, 5, 5);
      FillFlat(cr, Hex(0xFFFFFF));
      // Three whiskers fan out on each side: they start 10 pixels apart and end 26 apart, 20
      // pixels beyond the head.
      for (int w = -1; w <= 1; w++)
        Line(cr, 256 + side * 45, 318 + w * 10, 256 + side * 170, 305 + w * 26, Hex(0xFFFFFF), 3);
    }
    double nose[] = {240, 295, 272, 295, 256, 312};
    Polygon(cr, nose, 3);
    FillFlat(cr, Hex(0xD0606A), 2);
    cairo_move_to(cr, 256, 312);
    cairo_curve_to(cr, 250, 330, 232, 334, 226, 324);
    // Moving back to the nose starts a second subpath, so one stroke draws both halves of the
    // mouth.
    cairo_move_to(cr, 256, 312);
    cairo_curve_to(cr, 262, 330, 280, 334, 286, 324);
    SetColor(cr, Hex(0x5A2A10));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  });
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<ComicsPortrait>& ComicsPortraits() {
  static const std::vector<ComicsPortrait> portraits = {
      {"Anna", "pers_anna.tga"},   {"Oswald", "pers_oswald.tga"}, {"Mira", "pers_mira.tga"},
      {"Bruno", "pers_bruno.tga"}, {"Pip", "pers_pip.tga"},       {"Greta", "pers_greta.tga"},
      {"Lena", "pers_lena.tga"},   {"Tim", "pers_tim.tga"},
  };
  return portraits;
}

// Names are compared exactly, including case. A person added to the table also needs a branch
// here, or the cat is drawn.
Picture DrawComicsPortrait(const std::string& name) {
  PersonLook look = {};
  look.eyes = Hex(0x4A7A3A);
  if (name == "Anna") {
    look = {Hex(0xF5D0B0),       Hex(0xB5562A), Hex(0x3F7FBF), Hex(0xF3EEDC), Hex(0x3C8A5A),
            HairStyle::Ponytail, false,         false,         false,         false};
  } else if (name == "Oswald") {
    look = {Hex(0xEFC6A4),   Hex(0xD8D8D8), Hex(0x6B4E2E), Hex(0xC9B07A), Hex(0x4A6A9A),
            HairStyle::Bald, true,          true,          false,         false};
  } else if (name == "Mira") {
    look = {Hex(0xD9A47A),  Hex(0x2E1E16), Hex(0x9C3C5C), Hex(0xF0D060), Hex(0x5A3A20),
            HairStyle::Bun, false,         false,         false,         true};
  } else if (name == "Bruno") {
    look = {Hex(0xE6B48C),    Hex(0x4A3020), Hex(0x5A6E3A), Hex(0x8A2E24), Hex(0x3A5A7A),
            HairStyle::Short, true,          false,         true,          false};
  } else if (name == "Greta") {
    look = {Hex(0xE8B898),  Hex(0x9A9A9A), Hex(0x2E5A7A), Hex(0xE8E0C8), Hex(0x3A6A8A),
            HairStyle::Bun, false,         false,         true,          true};
  } else if (name == "Lena") {
    look = {Hex(0xF2CDB0),       Hex(0xE0B050), Hex(0x6A8A3A), Hex(0xFFFFFF), Hex(0x5A4A8A),
            HairStyle::Ponytail, false,         true,          false,         true};
  } else if (name == "Tim") {
    look = {Hex(0xF0C8A0),    Hex(0xC0601A), Hex(0xD08020), Hex(0x3A5A9A), Hex(0x4A7A3A),
            HairStyle::Short, false,         false,         true,          false};
  } else {
    // Pip has no branch of his own and gets his picture here.
    return DrawCat();
  }
  return DrawPerson(look);
}
