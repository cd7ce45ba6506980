// The particle sheet "exploanim.tga" (8 x 8 cells of 64 x 64) and one ".par"
// definition in "effects" for every effect the game starts by name.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/datagen/cairo_canvas.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/engine_content.h"

namespace {

// The drawing functions below work around an origin in the middle of the cell, so a shape has 32
// units to each side before it is clipped.
constexpr int kCell = 64;

// Cells the definitions and the other drawings use.
enum SheetCell {
  // A value is a place in the sheet, counted row by row: kPetal, 10, lies in column 10 % 8 = 2 of
  // row 10 / 8 = 1. Renumbering one moves its drawing and changes what the effect table refers to.
  // The gaps 17 and 20 to 22 are drawn too, under their bare numbers in DrawCell.
  kSoftGlow = 0,
  kStar4 = 1,
  kStar6 = 2,
  kRing = 3,
  kDot = 4,
  kStreak = 5,
  kFlare = 6,
  kSmoke = 7,
  kHeart = 8,
  kLeaf = 9,
  kPetal = 10,
  kSnowflake = 11,
  kMenuGlow = 12,  // the pulsing corner glows of the menu panel
  kBubble = 13,
  kSparkleDisk = 14,
  kZigzag = 15,
  kStar8 = 16,
  kDiamond = 18,
  kConfetti = 19,
  kCross = 23,
  kMirrorMarker = 24,  // the mirror point of the differences mode
};

const double kWhite[4] = {1, 1, 1, 1};
// White with no opacity, not transparent black: a gradient that ends here loses only its opacity
// and doesn't darken on the way.
const double kClear[4] = {1, 1, 1, 0};

// Lays 2 * points corners at equal angles, outer and inner radius in turn, and leaves the path for
// the caller to fill. With y growing downwards, -cos puts the first tip at the top, and a positive
// turn, in radians, goes clockwise. For 2 points with radii 26 and 12 the corners are (0,-26),
// (12,0), (0,26) and (-12,0), which is the diamond.
void StarPath(cairo_t* cr, int points, double outer, double inner, double turn) {
  for (int i = 0; i < points * 2; i++) {
    double r = i % 2 ? inner : outer;
    double a = turn + M_PI * i / points;
    if (i == 0)
      cairo_move_to(cr, r * sin(a), -r * cos(a));
    else
      cairo_line_to(cr, r * sin(a), -r * cos(a));
  }
  cairo_close_path(cr);
}

// The opacity at the centre is core, fading to nothing at radius. Callers stack several of these
// to get a bright heart in a wide haze.
void Glow(cairo_t* cr, double radius, double core) {
  const double mid[4] = {1, 1, 1, core};
  FillRadialGlow(cr, 0, 0, radius, mid, kClear);
}

// The order builds the picture from below: a faint haze, the hard-edged star over it, then a small
// full-strength core that softens the middle.
void SoftStar(cairo_t* cr, int points, double outer, double inner, double turn) {
  Glow(cr, 26, 0.35);
  StarPath(cr, points, outer, inner, turn);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  Glow(cr, 7, 1);
}

// A halo 2.2 times as wide goes under the solid line. The arc is laid twice because cairo_stroke
// clears the path. The drawing reaches radius + 1.1 * width: the widest ring of the animated row,
// radius 28.4 and width 1.4, ends near 29.9 and so stays inside the cell. Its opaque white source
// is left set, which MirrorMarker relies on.
void Ring(cairo_t* cr, double radius, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
  cairo_set_line_width(cr, width * 2.2);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_width(cr, width);
  cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// The seed only changes which puff is painted over which; their places stay the same, and the
// order repeats after six seeds. The added 6 widens each puff for a softer edge, and the one at x
// = 12 still ends at 12 + 17 = 29, inside the cell.
void Smoke(cairo_t* cr, int seed) {
  const double puffs[6][3] = {{-8, 4, 15}, {7, 6, 14}, {0, -7, 16}, {-12, -6, 10}, {12, -4, 11}, {2, 12, 10}};
  for (int i = 0; i < 6; i++) {
    const double* p = puffs[(i + seed) % 6];
    const double inner[4] = {0.85, 0.85, 0.85, 0.55};
    const double outer[4] = {0.7, 0.7, 0.7, 0};
    FillRadialGlow(cr, p[0], p[1], p[2] + 6, inner, outer);
  }
}

// Starts at the lower point, (0,20), and meets the notch at (0,-10); the second curve mirrors the
// first in x.
void Heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 20);
  cairo_curve_to(cr, -30, -2, -16, -26, 0, -10);
  cairo_curve_to(cr, 16, -26, 30, -2, 0, 20);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

// Both sizes are measured from the middle, and width is where the control points lie, not the
// edge. Such a curve bulges to three quarters of it, so a width of 14 gives a leaf 10.5 to each
// side. The grey vein is drawn last and stops 3 short of both tips.
void Leaf(cairo_t* cr, double length, double width) {
  cairo_move_to(cr, 0, -length);
  cairo_curve_to(cr, width, -length / 2, width, length / 2, 0, length);
  cairo_curve_to(cr, -width, length / 2, -width, -length / 2, 0, -length);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.75, 0.75, 0.75, 1);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 0, -length + 3);
  cairo_line_to(cr, 0, length - 3);
  cairo_stroke(cr);
}

void Snowflake(cairo_t* cr) {
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  // Six arms, 60 degrees apart, gather in one path for the single stroke at the end. Each carries
  // two pairs of twigs, 7 long and bent 0.8 radians (about 46 degrees) to either side.
  for (int i = 0; i < 6; i++) {
    double a = M_PI * i / 3;
    double c = cos(a), s = sin(a);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 24 * c, 24 * s);
    for (double at : {12.0, 18.0}) {
      double bx = at * c, by = at * s;
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + 7 * cos(a + 0.8), by + 7 * sin(a + 0.8));
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + 7 * cos(a - 0.8), by + 7 * sin(a - 0.8));
    }
  }
  cairo_stroke(cr);
}

// A ray is a glow squashed to 8 percent of its height, so it runs through the centre and shows on
// both sides. That is why the rays share half a turn: 4 of them stand 45 degrees apart and give
// eight points.
void Flare(cairo_t* cr, double rays, double length) {
  Glow(cr, 30, 0.5);
  for (int i = 0; i < rays; i++) {
    cairo_save(cr);
    // Turning before scaling squashes the glow across its own ray; the other order would skew it.
    // The save and restore around this keep one ray's turn out of the next.
    cairo_rotate(cr, M_PI * i / rays);
    cairo_scale(cr, 1, 0.08);
    const double inner[4] = {1, 1, 1, 0.9};
    FillRadialGlow(cr, 0, 0, length, inner, kClear);
    cairo_restore(cr);
  }
  Glow(cr, 8, 1);
}

// The opposite of Glow: nearly clear in the middle and denser towards the rim, where the ring
// covers the edge. The highlight sits up and to the left.
void Bubble(cairo_t* cr) {
  const double inner[4] = {1, 1, 1, 0.05};
  const double outer[4] = {1, 1, 1, 0.45};
  FillRadialGlow(cr, 0, 0, 24, inner, outer);
  Ring(cr, 24, 2);
  const double shine[4] = {1, 1, 1, 0.95};
  FillRadialGlow(cr, -9, -9, 6, shine, kClear);
}

void Zigzag(cairo_t* cr) {
  const double points[][2] = {{-4, -30}, {6, -12}, {-3, -8}, {8, 10}, {-1, 12}, {4, 30}};
  // The wide pass is a faint halo and the narrow one the bright core; the alpha is picked by
  // comparing the width, so changed widths must stay on either side of 3.
  for (double width : {7.0, 2.5}) {
    cairo_set_source_rgba(cr, 1, 1, 1, width > 3 ? 0.3 : 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, points[0][0], points[0][1]);
    for (const auto& p : points) cairo_line_to(cr, p[0], p[1]);
    cairo_stroke(cr);
  }
}

void Cross(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both bars share one path, so the crossing is covered once per pass. Stroked separately, the
  // 0.35 halo would add up to a brighter patch in the middle.
  for (double width : {11.0, 6.0}) {
    cairo_set_source_rgba(cr, 1, 1, 1, width > 8 ? 0.35 : 1);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, -15, -15);
    cairo_line_to(cr, 15, 15);
    cairo_move_to(cr, 15, -15);
    cairo_line_to(cr, -15, 15);
    cairo_stroke(cr);
  }
}

// The four ticks run from 12 to 28 and so cut through the ring at 18. They set no colour and take
// the opaque white that Ring leaves behind.
void MirrorMarker(cairo_t* cr) {
  Ring(cr, 18, 2.5);
  cairo_set_line_width(cr, 2.5);
  for (int i = 0; i < 4; i++) {
    double a = M_PI / 2 * i;
    cairo_move_to(cr, 12 * cos(a), 12 * sin(a));
    cairo_line_to(cr, 28 * cos(a), 28 * sin(a));
  }
  cairo_stroke(cr);
  Glow(cr, 5, 1);
}

// Expects the origin at the cell's centre and may leave scale, line caps and colour changed, since
// DrawEffectSheet restores them. Cells 0 to 24 have their own case and return; 25 to 63 fall
// through to the second switch, which draws by row, with the column as the step.
void DrawCell(cairo_t* cr, int cell) {
  int group = cell / 8, variant = cell % 8;
  switch (cell) {
    case kSoftGlow: Glow(cr, 31, 1); return;
    case kStar4: SoftStar(cr, 4, 30, 5, 0); return;
    case kStar6: SoftStar(cr, 6, 24, 8, 0); return;
    case kRing: Ring(cr, 22, 3); return;
    case kDot: Glow(cr, 12, 1); Glow(cr, 5, 1); return;
    case kStreak:
      // Squashes the round glow into a flat streak: 31 to each side but only about 5.6 up and
      // down.
      cairo_scale(cr, 1, 0.18);
      Glow(cr, 31, 1);
      return;
    case kFlare: Flare(cr, 4, 31); return;
    case kSmoke: Smoke(cr, 0); return;
    case kHeart: Heart(cr); return;
    case kLeaf: Leaf(cr, 26, 14); return;
    case kPetal: Leaf(cr, 18, 16); return;
    case kSnowflake: Snowflake(cr); return;
    case kMenuGlow: Flare(cr, 2, 31); return;
    case kBubble: Bubble(cr); return;
    case kSparkleDisk: Glow(cr, 30, 0.6); Ring(cr, 11, 2); Glow(cr, 9, 1); return;
    case kZigzag: Zigzag(cr); return;
    case kStar8: SoftStar(cr, 8, 28, 9, 0); return;
    case 17: Flare(cr, 3, 31); return;
    case kDiamond: StarPath(cr, 2, 26, 12, 0); cairo_set_source_rgba(cr, 1, 1, 1, 1); cairo_fill(cr); return;
    case kConfetti: cairo_rectangle(cr, -12, -6, 24, 12); cairo_set_source_rgba(cr, 1, 1, 1, 1); cairo_fill(cr); return;
    case 20: StarPath(cr, 3, 18, 0.1, 0); cairo_set_source_rgba(cr, 1, 1, 1, 1); cairo_fill(cr); return;
    case 21: SoftStar(cr, 5, 26, 11, 0); return;
    case 22:
      cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
      cairo_arc_negative(cr, 8, -6, 18, 2 * M_PI, 0);
      cairo_set_source_rgba(cr, 1, 1, 1, 1);
      cairo_fill(cr);
      return;
    case kCross: Cross(cr); return;
    case kMirrorMarker: MirrorMarker(cr); return;
  }
  // The rest: soft glows of growing hardness, turning stars, widening rings
  // and drifting smoke, for animated and varied effects.
  switch (group) {
    // Column 0 of this row is the mirror marker, so the steps run from 1, with a haze of 0.4 and a
    // core of radius 5, to 7, with 1.0 and 11.
    case 3: Glow(cr, 31, 0.3 + 0.1 * variant); Glow(cr, 4 + variant, 1); return;
    case 4: Glow(cr, 12 + 2.5 * variant, 1); return;
    // A four-pointed star looks the same after a quarter turn, which is eight steps of pi / 16, so
    // the row can be played as a loop without a jump.
    case 5: SoftStar(cr, 4, 30, 5, M_PI / 16 * variant); return;
    case 6: Ring(cr, 6 + 3.2 * variant, 3.5 - 0.3 * variant); return;
    default: Smoke(cr, variant); return;
  }
}

Picture DrawEffectSheet() {
  CCairoCanvas canvas(8 * kCell, 8 * kCell);
  cairo_t* cr = canvas.Context();
  for (int cell = 0; cell < 64; cell++) {
    // Clips can only shrink within one saved state, so without the restore the second cell would
    // already be cut to nothing. The clip also keeps soft edges from bleeding into a neighbouring
    // cell.
    cairo_save(cr);
    cairo_rectangle(cr, (cell % 8) * kCell, (cell / 8) * kCell, kCell, kCell);
    cairo_clip(cr);
    // Set after the clip, whose rectangle is in sheet coordinates. Cell 10 is clipped from
    // (128,64) and gets its origin at (160,96).
    cairo_translate(cr, (cell % 8) * kCell + kCell / 2.0, (cell / 8) * kCell + kCell / 2.0);
    DrawCell(cr, cell);
    cairo_restore(cr);
  }
  // Additive effects ignore alpha, so the colour carries the fade as well.
  return canvas.ToPicture(true);
}

// One effect definition: every key, in an order where no key's search finds
// the tail of a later one ("rot=" before "drot=").
struct EffectDef {
  // The table below fills the fields by position, so a field added or moved here silently shifts
  // the numbers of each row. The name also becomes the file name, letter case included.
  const char* name;
  double color0[4], color0dev[4], color1[4], color1dev[4];
  // Despite its name, numparticle holds a SheetCell in the table, not a count: the row of "click"
  // puts kStar4 there.
  int blendtype, numparticle, simetria, simetriapar;
  // In the row of "click" these are 16, 34, 10, 6, 3, 700, 200, 40 and 20: a frequency, then pairs
  // of a value and its "dev".
  double parfrequency, radius0, radius0dev, radius1, radius1dev, partime, partimedev, gravity, gravitydev;
  // The effecttime is in milliseconds: the two seconds of "gametip" are 2000. The other effects
  // leave it at 0.
  double rot, rotdev, drot, drotdev, effecttime;
  // Eight brace lists in a row, of four or three numbers, where an empty one means zeros. Counting
  // them matters: the {8, 0, 0, 0} of "lightning" is the fifth, hence polar.
  double polarpar[4], polarpardev[4], lissparx[3], lisspary[3], polar[4], polardev[4], lissx[3], lissy[3];
  double positiondev[3], speed[3], speeddev[3];
};

// Writes up to six significant digits without trailing zeros, so 1 gives "1" and 0.05 gives
// "0.05". From a million upwards it switches to an exponent, as in "1e+06".
std::string Number(double value) {
  char text[32];
  snprintf(text, sizeof text, "%g", value);
  return text;
}

// Gives for example "(1,0.9,0.5,1)", without spaces. The count must match the array, as nothing
// here checks it.
std::string List(const double* values, int count) {
  std::string text = "(";
  for (int i = 0; i < count; i++) {
    if (i) text.append(",");
    text.append(Number(values[i]));
  }
  text.append(")");
  return text;
}

Bytes EffectText(const EffectDef& d) {
  std::string text;
  // One key per line with no space round the equals sign, ended by CR and LF. The sign directly
  // after the key is what tells "speed=" from "speeddev=".
  auto line = [&](const char* key, const std::string& value) {
    text.append(key).append("=").append(value).append("\r\n");
  };
  line("color0", List(d.color0, 4));
  line("color0dev", List(d.color0dev, 4));
  line("color1", List(d.color1, 4));
  line("color1dev", List(d.color1dev, 4));
  line("blendtype", Number(d.blendtype));
  line("numparticle", Number(d.numparticle));
  line("simetria", Number(d.simetria));
  line("simetriapar", Number(d.simetriapar));
  line("parfrequency", Number(d.parfrequency));
  line("radius0", Number(d.radius0));
  line("radius0dev", Number(d.radius0dev));
  line("radius1", Number(d.radius1));
  line("radius1dev", Number(d.radius1dev));
  line("partime", Number(d.partime));
  line("partimedev", Number(d.partimedev));
  line("gravity", Number(d.gravity));
  line("gravitydev", Number(d.gravitydev));
  // The text "rotdev=" also occurs inside "drotdev=", so this pair has to stay ahead of the drot
  // pair.
  line("rot", Number(d.rot));
  line("rotdev", Number(d.rotdev));
  line("drot", Number(d.drot));
  line("drotdev", Number(d.drotdev));
  line("effecttime", Number(d.effecttime));
  line("polarpar", List(d.polarpar, 4));
  line("polarpardev", List(d.polarpardev, 4));
  line("lissparx", List(d.lissparx, 3));
  line("lisspary", List(d.lisspary, 3));
  line("polar", List(d.polar, 4));
  line("polardev", List(d.polardev, 4));
  line("lissx", List(d.lissx, 3));
  line("lissy", List(d.lissy, 3));
  line("positiondev", List(d.positiondev, 3));
  line("speed", List(d.speed, 3));
  line("speeddev", List(d.speeddev, 3));
  // Only the characters are copied, without a closing zero.
  return Bytes(text.begin(), text.end());
}

// The effects the game starts by name, each looking like what it names.
const EffectDef kEffects[] = {
    // A found object: a burst of golden stars flying out and fading.
    {"click", {1, 0.9, 0.5, 1}, {0, 0.1, 0.2, 0}, {1, 0.5, 0.1, 0}, {0, 0.1, 0.1, 0}, 0, kStar4, 0, 0,
     16, 34, 10, 6, 3, 700, 200, 40, 20, 0, 180, 0, 240, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {3, 3, 0}, {0, 20, 0}, {140, 140, 0}},
    // A miss: a small red cross in a puff of grey smoke.
    {"miss", {0.9, 0.2, 0.15, 0.9}, {0.05, 0.05, 0.05, 0}, {0.5, 0.45, 0.45, 0}, {}, 1, kCross, 0, 0,
     1, 34, 0, 46, 0, 450, 0, 0, 0, -10, 10, 0, 0, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {}, {0, 10, 0}, {}},
    // The sparkling trail of a found object flying to the head-up display.
    {"effect01", {1, 0.95, 0.7, 1}, {0, 0.05, 0.2, 0}, {1, 0.6, 0.2, 0}, {}, 0, kStar8, 0, 0,
     2, 22, 8, 2, 1, 650, 150, 30, 10, 0, 180, 0, 120, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {6, 6, 0}, {0, -10, 0}, {30, 30, 0}},
    // A letter taken: a soft blue ring widening round it.
    {"effect02", {0.6, 0.85, 1, 1}, {}, {0.3, 0.5, 1, 0}, {}, 0, kRing, 0, 0,
     1, 16, 0, 70, 0, 420, 0, 0, 0, 0, 0, 0, 0, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
    // A pair meeting: blue-white sparks crackling outward in six arms.
    {"lightning", {0.8, 0.9, 1, 1}, {0.1, 0.05, 0, 0}, {0.3, 0.4, 1, 0}, {}, 0, kZigzag, 6, 0,
     2, 40, 10, 26, 6, 350, 100, 0, 0, 0, 25, 0, 0, 0,
     {}, {}, {}, {}, {8, 0, 0, 0}, {}, {}, {}, {2, 2, 0}, {0, 0, 0}, {90, 90, 0}},
    // A hint: a golden glow circling the spot for two seconds.
    {"gametip", {1, 0.85, 0.4, 0.9}, {0, 0.1, 0.1, 0}, {1, 0.5, 0.1, 0}, {}, 0, kSoftGlow, 3, 0,
     30, 26, 6, 8, 2, 700, 150, 0, 0, 0, 0, 0, 0, 2000,
     {}, {}, {}, {}, {28, 0, 0, 200}, {2, 0, 30, 20}, {}, {}, {2, 2, 0}, {0, 15, 0}, {10, 10, 0}},
    // With it, two wide rings pulsing out from the spot.
    {"gametip2", {1, 0.95, 0.6, 1}, {}, {1, 0.6, 0.2, 0}, {}, 0, kRing, 0, 0,
     2, 20, 4, 120, 20, 900, 200, 0, 0, 0, 0, 0, 0, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
    // The hint button pressed: a big star burst with a flash.
    {"gametipclick", {1, 1, 0.8, 1}, {0, 0, 0.2, 0}, {1, 0.6, 0.1, 0}, {}, 0, kFlare, 8, 0,
     2, 48, 8, 10, 4, 600, 150, 0, 0, 0, 90, 0, 200, 0,
     {}, {}, {}, {}, {6, 0, 0, 0}, {}, {}, {}, {}, {0, 0, 0}, {120, 120, 0}},
    // The trail of a piece swapping sides: a soft green-turquoise glow.
    {"Osric_1", {0.5, 1, 0.7, 0.8}, {0.1, 0, 0.1, 0}, {0.2, 0.6, 1, 0}, {}, 0, kSoftGlow, 0, 0,
     2, 30, 8, 6, 2, 500, 100, 0, 0, 0, 0, 0, 0, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {5, 5, 0}, {0, 0, 0}, {20, 20, 0}},
    // A mini-game piece settling home: petals and confetti showering down.
    {"mg03", {1, 0.8, 0.9, 1}, {0, 0.2, 0.1, 0}, {1, 0.5, 0.6, 0}, {}, 1, kPetal, 0, 0,
     14, 16, 5, 10, 3, 1100, 300, 220, 60, 0, 180, 0, 200, 0,
     {}, {}, {}, {}, {}, {}, {}, {}, {10, 10, 0}, {0, 80, 0}, {110, 60, 0}},
};

}  // namespace

// The sheet is only queued here and reaches the disk with WritePacks, while the definitions are
// written at once as loose files, such as "effects/click.par".
void GenerateEffects() {
  AddPackedFile("targa.dat", "exploanim.tga", EncodeTga(DrawEffectSheet()));
  for (const EffectDef& effect : kEffects) {
    std::string path = "effects/";
    path.append(effect.name).append(".par");
    AddDataFile(path, EffectText(effect));
  }
}
