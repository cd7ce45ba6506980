/*
 * Paints the front end's pictures with cairo, turns the map's place table into bytes and collects
 * the gallery, credit and caption texts. GenerateFrontEnd drives it: it encodes each Picture that
 * a Draw function returns, registers it with the data writer, then adds the texts. The place table
 * feeds the map picture, the point data and the scene captions, so editing a row changes that
 * place in all three and reordering rows renumbers them. Scattered details come from fmod and sin
 * of a loop index, not from a random source, so they repeat from run to run.
 */
#include "tools/datagen/front_end_content.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "tools/datagen/cairo_canvas.h"
#include "tools/datagen/cairo_picture.h"
#include "tools/datagen/cairo_text.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/jpeg_writer.h"
#include "tools/datagen/texts.h"

namespace {

// Size of a full-screen picture in pixels. Kept as double so that halves and gradient ends need no
// conversion; DrawPicture gets them cast to int.
constexpr double W = 800, H = 600;

// One stop on the map. The origin is the middle of the 800 x 600 picture and y grows upward,
// unlike cairo's pixels, so drawing goes through PixelX and PixelY.
struct Place {
  float x, y, heading;  // scene units; the arrow's resting direction in degrees
  const char* english;
  const char* russian;
};

// The ten places of the map, in "p.dat" order.
const Place kPlaces[10] = {
    {-250, 120, 0, "Willow Village", "Ивовая деревня"},
    {-80, 190, 20, "The Old Mill", "Старая мельница"},
    {120, 200, -15, "Castle on the Hill", "Замок на холме"},
    {-330, -60, 30, "Lighthouse Point", "Мыс маяка"},
    {-120, 30, 0, "Whispering Wood", "Шепчущий лес"},
    {60, 60, -20, "Mirror Lake", "Зеркальное озеро"},
    {180, -40, 10, "Stone Bridge", "Каменный мост"},
    {230, 110, -30, "Crystal Mine", "Хрустальная шахта"},
    {-230, -170, 15, "Fishers' Harbour", "Рыбацкая гавань"},
    {40, -160, -10, "Star Tower", "Звёздная башня"},
};

double PixelX(double x) { return x + W / 2; }
// Flips the axis as well as shifting it: the first place, at (-250, 120), lands on pixel (150,
// 180).
double PixelY(double y) { return H / 2 - y; }

// Picks one of five icons by index % 5, so places 0 and 5 share the houses, 1 and 6 the tower, and
// so on. (x, y) is the place's own pixel; each icon reaches further above it than below.
void PlaceIcon(cairo_t* cr, int index, double x, double y) {
  switch (index % 5) {
    case 0:  // houses
      for (int i = 0; i < 3; i++) {
        double hx = x - 18 + i * 14, hy = y - 4 + (i % 2) * 6;
        cairo_rectangle(cr, hx - 6, hy - 6, 12, 10);
        FillShaded(cr, Hex(0xE8D8B8), hx - 6, hy - 6, 12, 10, 1);
        double roof[] = {hx - 8, hy - 6, hx, hy - 14, hx + 8, hy - 6};
        Polygon(cr, roof, 3);
        FillFlat(cr, Hex(0xB0483A), 1);
      }
      break;
    case 1: {  // a tower with a flag
      cairo_rectangle(cr, x - 7, y - 26, 14, 30);
      FillShaded(cr, Hex(0xB8B0A4), x - 7, y - 26, 14, 30, 1);
      Line(cr, x, y - 26, x, y - 40, Hex(0x5A3E26), 1.5);
      double flag[] = {x, y - 40, x + 12, y - 36, x, y - 32};
      Polygon(cr, flag, 3);
      FillFlat(cr, Hex(0xD84A3A));
      break;
    }
    case 2:  // trees
      for (int i = 0; i < 4; i++) {
        // Trees are 16 wide but 12 apart, and every second one sits 8 pixels higher, so they
        // overlap into a clump with later trees over earlier ones.
        double tx = x - 18 + i * 12, ty = y - (i % 2) * 8;
        double tree[] = {tx, ty - 22, tx - 8, ty, tx + 8, ty};
        Polygon(cr, tree, 3);
        FillShaded(cr, Hex(0x3E7A3A), tx - 8, ty - 22, 16, 22, 1);
      }
      break;
    case 3:  // water
      Ellipse(cr, x, y - 4, 22, 11);
      // The shading box is the ellipse's bounds: centre y - 4 with radii 22 and 11 gives x - 22, y
      // - 15, 44 x 22. Change both together.
      FillShaded(cr, Hex(0x4A8AC8), x - 22, y - 15, 44, 22, 1);
      break;
    default: {  // a hill with a cave
      double hill[] = {x - 24, y + 4, x, y - 22, x + 24, y + 4};
      Polygon(cr, hill, 3);
      FillShaded(cr, Hex(0x9A8A70), x - 24, y - 22, 48, 26, 1);
      Ellipse(cr, x, y, 6, 5);
      FillFlat(cr, Hex(0x2A2420));
      break;
    }
  }
}

Picture DrawMap() {
  return DrawPicture((int)W, (int)H, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, Hex(0x6FA7C9), Hex(0x3F7FA8), 0, H);
    for (int i = 0; i < 60; i++) {
      // Wrapping multiples of two strides scatters the waves: wave 6 gives 786 - 660 = 126 and 426
      // + 10 = 436. Wave 5 starts at 655 and runs to 670, past the 664 where the right panel
      // begins, so that panel has to be painted later.
      double x = fmod(i * 131.0, 660), y = fmod(i * 71.0, 540) + 10;
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 5, y - 3, x + 10, y - 3, x + 15, y);
      SetColor(cr, Hex(0xDDEEF8), 0.6);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    // The island.
    cairo_move_to(cr, 90, 70);
    // Each curve starts where the last one ended and the fourth returns to (90, 70), so the
    // outline closes without a straight edge.
    cairo_curve_to(cr, 250, 20, 520, 40, 640, 110);
    cairo_curve_to(cr, 690, 220, 660, 420, 560, 500);
    cairo_curve_to(cr, 420, 560, 200, 540, 110, 470);
    cairo_curve_to(cr, 30, 380, 20, 160, 90, 70);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xC9B98A), 20, 20, 670, 540, 3);
    // A dotted road from place to place.
    cairo_set_dash(cr, (const double[]){6, 5}, 2, 0);
    cairo_move_to(cr, PixelX(kPlaces[0].x), PixelY(kPlaces[0].y));
    // The road joins the places in table order, so reordering kPlaces also changes the route. The
    // first step goes to the point where the path already stands.
    for (const Place& place : kPlaces) cairo_line_to(cr, PixelX(place.x), PixelY(place.y));
    SetColor(cr, Hex(0x7A5A3A), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Dashes belong to the context, not to one stroke; without this reset, later strokes that set
    // no pattern of their own would come out dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Icons go on after the road, which runs through each place's point and would otherwise cross
    // them.
    for (int i = 0; i < 10; i++) PlaceIcon(cr, i, PixelX(kPlaces[i].x), PixelY(kPlaces[i].y));
    // The column of stage markers on the right and the gallery row below.
    cairo_rectangle(cr, 664, 0, 136, H);
    FillVertical(cr, Hex(0x7A5230), Hex(0x5A3A20), 0, H);
    // The two panels leave a map area of 664 x 540: the column is 136 wide to reach 800, the row
    // 60 high to reach 600.
    cairo_rectangle(cr, 0, 540, 664, 60);
    FillVertical(cr, Hex(0x7A5230), Hex(0x5A3A20), 540, H);
    Line(cr, 664, 0, 664, 540, Hex(0x3A2410), 3);
    Line(cr, 0, 540, 664, 540, Hex(0x3A2410), 3);
    // A compass rose.
    double rose[] = {70, 420, 78, 448, 70, 476, 62, 448};
    Polygon(cr, rose, 4);
    FillFlat(cr, Hex(0xF2E6C8), 1);
    DrawCaption(cr, "N", 70, 414, 14, Hex(0xF2E6C8), CaptionFace::Bold);
  });
}

Picture DrawLock() {
  return DrawPicture(128, 96, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 128, 96);
    FillVertical(cr, Hex(0x4A4E58), Hex(0x2A2C34), 0, 96);
    // From pi to 2 pi is the upper half of the circle here, since cairo's y grows downward. The
    // shackle ends at y 40, exactly where the body painted next begins.
    cairo_arc(cr, 64, 40, 16, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 7);
    SetColor(cr, Hex(0xB8B8C0));
    cairo_stroke(cr);
    RoundedRect(cr, 42, 40, 44, 34, 5);
    FillShaded(cr, Hex(0xD8B04A), 42, 40, 44, 34, 1.5);
    Ellipse(cr, 64, 54, 4, 4);
    FillFlat(cr, Hex(0x3A2A10));
    // Starts at y 56, inside the round hole that ends at 58, so the two fills join into one
    // keyhole.
    cairo_rectangle(cr, 62, 56, 4, 10);
    FillFlat(cr, Hex(0x3A2A10));
  });
}

Picture DrawQuestion() {
  return DrawPicture(64, 64, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 64, 64);
    FillVertical(cr, Hex(0x6A6A78), Hex(0x40404C), 0, 64);
    DrawCaption(cr, "?", 32, 48, 44, Hex(0xE8E0C8), CaptionFace::Bold);
  });
}

// Points down, its tip at the bottom: at rest it stands above its place.
Picture DrawArrow() {
  return DrawPicture(64, 64, [](cairo_t* cr) {
    // Seven points: the tip, a head 48 wide at y 30 and a shaft 20 wide. No background is painted,
    // and the picture is stored as TGA because JPEG carries no alpha.
    double arrow[] = {32, 62, 8, 30, 22, 30, 22, 2, 42, 2, 42, 30, 56, 30};
    Polygon(cr, arrow, 7);
    FillShaded(cr, Hex(0xE84A2A), 8, 2, 48, 60, 2.5);
  });
}

// The night scene shared by the title splash and the load screen. It covers the whole canvas, so
// callers run it before writing their captions.
void GlowingBrook(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  FillVertical(cr, Hex(0x0E1838), Hex(0x2A3A6A), 0, H);
  for (int i = 0; i < 80; i++) {
    // Stars wrap within the top 300 rows, clear of the meadow below: star 10 lands at (170, 130).
    Ellipse(cr, fmod(i * 97.0, W), fmod(i * 43.0, 300), 1.2, 1.2);
    FillFlat(cr, Hex(0xFFF6D0));
  }
  cairo_move_to(cr, 0, 420);
  cairo_curve_to(cr, 200, 360, 600, 480, W, 400);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x1E3A2A), Hex(0x0A1A10), 360, H);
  cairo_move_to(cr, 0, 520);
  cairo_curve_to(cr, 250, 450, 500, 580, W, 470);
  // The brook is one open curve from edge to edge, stroked 26 pixels wide, not a filled outline.
  cairo_set_line_width(cr, 26);
  SetColor(cr, Hex(0x7FD8F0), 0.85);
  cairo_stroke(cr);
  for (int i = 0; i < 30; i++) {
    // x wraps across the width while y swings 40 pixels either side of 470: glow 16 sits at x 48
    // and about y 431.
    double x = fmod(i * 53.0, W), y = 470 + 40 * sin(i * 0.7);
    const double inner[4] = {1, 0.95, 0.6, 0.9}, outer[4] = {1, 0.9, 0.4, 0};
    FillRadialGlow(cr, x, y, 10, inner, outer);
  }
}

Picture DrawTitleSplash() {
  return DrawPicture((int)W, (int)H, [](cairo_t* cr) {
    GlowingBrook(cr);
    DrawCaption(cr, "Glimmerbrook 2", W / 2, 230, 72, Hex(0xFFE89A), CaptionFace::Serif);
    DrawCaption(cr, "The Lost Lights", W / 2, 290, 30, Hex(0xE8F0FF), CaptionFace::Regular);
  });
}

Picture DrawStudioSplash() {
  return DrawPicture((int)W, (int)H, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, Hex(0xF4EEE0), Hex(0xD8CCB0), 0, H);
    Ellipse(cr, W / 2, 250, 70, 70);
    FillShaded(cr, Hex(0x5A8AC8), W / 2 - 70, 180, 140, 140, 3);
    DrawCaption(cr, "Brookside Games", W / 2, 380, 40, Hex(0x3A4A6A), CaptionFace::Bold);
    DrawCaption(cr, "presents", W / 2, 420, 22, Hex(0x5A6A8A), CaptionFace::Regular);
  });
}

Picture DrawLoadScreen() {
  return DrawPicture((int)W, (int)H, [](cairo_t* cr) {
    GlowingBrook(cr);
    DrawCaption(cr, "Glimmerbrook 2", W / 2, 160, 56, Hex(0xFFE89A), CaptionFace::Serif);
    // The slot the bar fills, centred under the prompt that the screen writes
    // across it: the bar is copied in at (236, 533), 310 x 48, and shows
    // from its 18th column, so that it too is centred.
    RoundedRect(cr, 248, 527, 304, 60, 10);
    FillFlat(cr, Hex(0x201810), 2);
  });
}

// A dark amber bar with a bright rim: the pale prompt written over it when
// loading ends stays readable.
Picture DrawLoadBar() {
  return DrawPicture(310, 48, [](cairo_t* cr) {
    // The 18 columns left of the bar keep this flat colour, the same one that fills the load
    // screen's slot.
    cairo_rectangle(cr, 0, 0, 310, 48);
    FillFlat(cr, Hex(0x201810));
    RoundedRect(cr, 18, 0, 292, 48, 8);
    FillVertical(cr, Hex(0x8A4A12), Hex(0x4A2408), 0, 48);
    // Inset by one pixel because a 2-pixel stroke lies half outside its path: the right edge at
    // 309 paints up to 310, the picture's width.
    RoundedRect(cr, 19, 1, 290, 46, 8);
    SetColor(cr, Hex(0xE8B04A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
}

// Writes 16 bytes per place, 160 in all: x, y, heading and a zero, each as a 32-bit float with its
// low byte first. There is no count or header.
Bytes MapPoints() {
  Bytes out;
  for (const Place& place : kPlaces) {
    const float values[4] = {place.x, place.y, place.heading, 0};
    for (float value : values) {
      uint32_t bits;
      // Copies the float's bits unchanged into an integer; the shifts then give the same byte
      // order on any host. A heading of 30 is 0x41F00000 and goes out as 00 00 F0 41.
      memcpy(&bits, &value, 4);
      for (int i = 0; i < 4; i++) out.push_back((unsigned char)(bits >> (8 * i)));
    }
  }
  return out;
}

struct Character {
  int stage;
  // Written unchanged into both language blocks, while `english` and `russian` fill the translated
  // "name" line.
  const char* persname;
  const char* english;
  const char* russian;
  const char* descEnglish;
  const char* descRussian;
};

// The cast of the comics, in the order the story meets them; `stage` is the
// stage (from 0) after which a character shows in the gallery.
const Character kCharacters[] = {
    {0, "Anna", "Anna", "Анна", "Oswald's granddaughter, come to the village to find what went missing.",
     "Внучка Освальда, приехала в деревню искать пропажи."},
    {0, "Oswald", "Oswald", "Освальд", "Anna's grandfather, who wrote the letter that called her here.",
     "Дедушка Анны, написавший письмо, которое её позвало."},
    {0, "Mira", "Mira", "Мира", "The grocer on the square, whose shelves were emptied first.",
     "Лавочница с площади: её полки опустели первыми."},
    {0, "Bruno", "Bruno", "Бруно", "The village carpenter, who likes every tool in its place.",
     "Деревенский плотник, у которого всё лежит на своих местах."},
    {0, "Pip", "Pip", "Пип", "Grandpa's cat, who goes out at night and knows more than he says.",
     "Дедушкин кот: гуляет по ночам и знает больше, чем говорит."},
    {4, "Greta", "Greta", "Грета", "She mends the nets on the beach and reads the weather in the clouds.",
     "Чинит сети на пляже и угадывает погоду по облакам."},
    {7, "Lena", "Lena", "Лена", "The village teacher, who notices which pupils come to school sleepy.",
     "Деревенская учительница: замечает, кто приходит в школу сонным."},
    {8, "Tim", "Tim", "Тим", "Bruno's nephew, a dreamer who borrows things for a good cause.",
     "Племянник Бруно, мечтатель, который берёт вещи ради доброго дела."},
};

// Keys are char0, char1 and so on by table position, so inserting a character in the middle
// renumbers those after it. Each field takes one line of the block, so a text must not contain a
// line break.
void AddCharacters() {
  int index = 0;
  for (const Character& c : kCharacters) {
    std::string key = "char" + std::to_string(index++);
    std::string common = "stage=" + std::to_string(c.stage) + "\npersname=" + c.persname + "\n";
    AddLanguageBlock("persdesc.txt", key, common + "name=" + c.english + "\ndesc=" + c.descEnglish,
                     common + "name=" + c.russian + "\ndesc=" + c.descRussian);
  }
}

void AddCredits() {
  AddLanguageBlock("credits.txt", "c0", "position=A game by\nname=Brookside Games",
                   "position=Игра студии\nname=Brookside Games");
  AddLanguageBlock("credits.txt", "c1", "position=Pictures\nname=Drawn by the generator",
                   "position=Картинки\nname=Нарисованы генератором");
  AddLanguageBlock("credits.txt", "c2", "position=Music and sound\nname=Synthesised",
                   "position=Музыка и звук\nname=Синтезированы");
  AddLanguageBlock("credits.txt", "c3", "persname=Anna\nposition=Finder\nname=Anna\ntext=Thank you for searching with me!",
                   "persname=Anna\nposition=Сыщица\nname=Анна\ntext=Спасибо, что искали вместе со мной!");
  AddLanguageBlock("credits.txt", "c4",
                   "persname=Oswald\nposition=Grandpa\nname=Oswald\ntext=Thank you for playing!",
                   "persname=Oswald\nposition=Дедушка\nname=Освальд\ntext=Спасибо за игру!");
}

void AddTexts() {
  AddLanguageText("strings.txt", "presskey", "Click to continue", "Щёлкните, чтобы продолжить");
  AddLanguageText("strings.txt", "scene", "Scene", "Сцена");
  // Captions scene0 to scene9 use the same index as the places and their records in "p.dat".
  for (int i = 0; i < 10; i++) AddLanguageText("strings.txt", "scene" + std::to_string(i), kPlaces[i].english, kPlaces[i].russian);
}

}  // namespace

void GenerateFrontEnd() {
  // The intro's pictures are read before the packs are mounted.
  AddDataFile("splash1.jpg", EncodeJpeg(DrawStudioSplash(), 90));
  AddDataFile("splash2.jpg", EncodeJpeg(DrawTitleSplash(), 90));
  AddDataFile("loadscreen.jpg", EncodeJpeg(DrawLoadScreen(), 90));
  AddDataFile("loadbar.jpg", EncodeJpeg(DrawLoadBar(), 92));
  AddPackedFile("jpeg.dat", "map.jpg", EncodeJpeg(DrawMap(), 90));
  // The padlock picture is stored under this name.
  AddPackedFile("jpeg.dat", "zagl.jpg", EncodeJpeg(DrawLock(), 90));
  AddPackedFile("jpeg.dat", "question.jpg", EncodeJpeg(DrawQuestion(), 90));
  AddPackedFile("targa.dat", "arrow.tga", EncodeTga(DrawArrow()));
  AddPackedFile("texts.dat", "p.dat", MapPoints());
  AddCharacters();
  AddCredits();
  AddTexts();
}
