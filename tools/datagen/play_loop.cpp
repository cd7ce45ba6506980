#include "tools/datagen/play_loop.h"

#include <cmath>

#include "tools/datagen/cairo_picture.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/texts.h"
#include "tools/datagen/tga_writer.h"

namespace {

// Where the parts of the bar lie, in the bar's pixels (800 x 32, the screen's
// top strip): the hint meter under the tip label, the clock track under the
// time label, and the panels of the other labels. The meter and the track
// match the texture rectangles the display cuts from "mtip.tga" and
// "mtime.tga" (texel 3 of the meter picture is bar pixel 4.5, texel 16 of the
// clock picture bar pixel 288).
constexpr double kBarWidth = 800, kBarHeight = 32;
constexpr double kMeterLeft = 4.5, kMeterRight = 95.5;
constexpr double kTrackLeft = 288, kTrackRight = 512;
constexpr double kMeterShift = 1.5;   // bar pixel - meter texel
constexpr double kTrackShift = 272;   // bar pixel - clock texel
// Centred on bar row 13, where the labels stand (scene y 288).
constexpr double kGrooveTop = 4, kGrooveHeight = 18;

const Rgb kBarTop = Hex(0x4a3472), kBarBottom = Hex(0x21163a);
const Rgb kTrim = Hex(0xe2b652);

// The strip itself, from x 0 over `width` pixels.
void PaintStrip(cairo_t* cr, double width) {
  cairo_rectangle(cr, 0, 0, width, kBarHeight);
  FillVertical(cr, kBarTop, kBarBottom, 0, kBarHeight);
  // A thin gold rim along the lower edge, a faint light along the upper one.
  cairo_rectangle(cr, 0, kBarHeight - 3, width, 2);
  FillFlat(cr, kTrim);
  cairo_rectangle(cr, 0, kBarHeight - 1, width, 1);
  FillFlat(cr, Shade(kTrim, 0.45));
  cairo_rectangle(cr, 0, 1, width, 1);
  SetColor(cr, Hex(0xffffff), 0.18);
  cairo_fill(cr);
}

// A sunken groove between two bar x positions, empty (dark) or lit with a fill.
void PaintGroove(cairo_t* cr, double left, double right, bool lit, Rgb top, Rgb bottom) {
  RoundedRect(cr, left, kGrooveTop, right - left, kGrooveHeight, 8);
  if (lit) {
    FillVertical(cr, top, bottom, kGrooveTop, kGrooveTop + kGrooveHeight);
    // A gloss along the upper half of the fill.
    RoundedRect(cr, left + 3, kGrooveTop + 2, right - left - 6, kGrooveHeight / 2 - 2, 4);
    SetColor(cr, Hex(0xffffff), 0.3);
    cairo_fill(cr);
  } else {
    FillVertical(cr, Hex(0x120b20), Hex(0x2c2046), kGrooveTop, kGrooveTop + kGrooveHeight);
  }
  RoundedRect(cr, left, kGrooveTop, right - left, kGrooveHeight, 8);
  SetColor(cr, Shade(kTrim, 0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A raised button panel centred on a bar x position.
void PaintPanel(cairo_t* cr, double centreX, double width) {
  RoundedRect(cr, centreX - width / 2, 2, width, 22, 7);
  FillVertical(cr, Hex(0x6a4f9c), Hex(0x33255a), 2, 24);
  RoundedRect(cr, centreX - width / 2, 2, width, 22, 7);
  SetColor(cr, kTrim);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A small gold diamond between the panels.
void PaintGem(cairo_t* cr, double x) {
  const double xy[] = {x, 6, x + 5, 13, x, 20, x - 5, 13};
  Polygon(cr, xy, 4);
  FillShaded(cr, kTrim, x - 5, 6, 10, 14, 1);
}

Picture DrawGamebar() {
  return DrawPicture((int)kBarWidth, (int)kBarHeight, [](cairo_t* cr) {
    PaintStrip(cr, kBarWidth);
    PaintGroove(cr, kMeterLeft, kMeterRight, true, Hex(0xffe28a), Hex(0xd98a1c));
    PaintPanel(cr, 190, 70);
    PaintGroove(cr, kTrackLeft, kTrackRight, true, Hex(0x8ff0c8), Hex(0x1f8f78));
    PaintPanel(cr, 610, 70);
    PaintPanel(cr, 751, 70);
    for (double x : {125.0, 255.0, 545.0, 680.0}) PaintGem(cr, x);
  });
}

// The hint meter's empty groove over the strip, in meter texels.
Picture DrawEmptyMeter() {
  return DrawPicture(128, (int)kBarHeight, [](cairo_t* cr) {
    cairo_translate(cr, -kMeterShift, 0);
    PaintStrip(cr, 128 + kMeterShift);
    PaintGroove(cr, kMeterLeft, kMeterRight, false, Rgb{}, Rgb{});
  });
}

// The clock track's spent (dark) look over the strip, in clock texels.
Picture DrawSpentClock() {
  return DrawPicture(256, (int)kBarHeight, [](cairo_t* cr) {
    PaintStrip(cr, 256);
    cairo_translate(cr, -kTrackShift, 0);
    PaintGroove(cr, kTrackLeft, kTrackRight, false, Rgb{}, Rgb{});
  });
}

void AddTexts() {
  const char* strings = "strings.txt";
  AddLanguageText(strings, "ready", "Ready...", "Внимание...");
  AddLanguageText(strings, "go", "Go!", "Марш!");
  AddLanguageText(strings, "timeend", "One minute left!", "Осталась одна минута!");
  AddLanguageText(strings, "timelose", "Too many misses: -20 seconds!", "Слишком много промахов: -20 секунд!");
  AddLanguageText(strings, "lcomplete", "Level complete!", "Уровень пройден!");
  AddLanguageText(strings, "timeup1", "Time is up!", "Время вышло!");
  AddLanguageText(strings, "timeup2", "Try again", "Попробуйте ещё раз");
  AddLanguageText(strings, "endsolitertime_1", "Time is up!", "Время вышло!");
  AddLanguageText(strings, "endsolitertime_2", "The cards stay on the table", "Карты остались на столе");
  AddLanguageText(strings, "endsoliter_1", "No moves left!", "Ходов больше нет!");
  AddLanguageText(strings, "endsoliter_2", "The cards are stuck", "Карты застряли");
  AddLanguageText(strings, "keytoresume", "Click or press a key to continue", "Щёлкните или нажмите клавишу");
  AddLanguageText(strings, "tip", "Hint", "Подсказка");
  AddLanguageText(strings, "number", "Left", "Ещё");
  AddLanguageText(strings, "time", "Time", "Время");
  AddLanguageText(strings, "menu", "Menu", "Меню");
  AddLanguageText(strings, "comicsskip", "Skip", "Пропустить");
  // The button tips, with the screen's other texts.
  AddLanguageText(strings, "tiptip",
                  "The hint meter fills as you play. When it glows, click Hint and a sparkle shows you where to look.",
                  "Шкала подсказки заполняется во время игры. Когда она засияет, нажмите «Подсказка», и искры покажут, "
                  "куда смотреть.");
  AddLanguageText(strings, "targettip", "Forgot what to do? Click Task to read your task again.",
                  "Забыли, что делать? Нажмите «Задание», чтобы прочесть его снова.");
  AddLanguageText(strings, "numbertip", "How many things are still hidden in the picture.",
                  "Сколько предметов ещё спрятано на картинке.");
  // The balloons of Solitaire and the developer keys' test balloon.
  const char* tips = "tips.txt";
  AddLanguageText(tips, "tipsoliter_1", "An empty slot: click an open object first, then the slot to park it here.",
                  "Пустое место: сначала щёлкните открытый предмет, потом это место, чтобы положить его сюда.");
  AddLanguageText(tips, "tipsoliter_2", "This one is covered. Take away what lies on top of it first.",
                  "Этот предмет закрыт. Сначала уберите то, что лежит сверху.");
  AddLanguageText(tips, "tipsoliter_3", "The magnet works once it is free: click it, then any object to pull it here.",
                  "Магнит работает, когда он свободен: щёлкните его, а потом любой предмет, чтобы притянуть его.");
  AddLanguageText(tips, "tipsoliter_4", "The joker pairs with any object, but first it must be uncovered.",
                  "Джокер составляет пару с любым предметом, но сначала его нужно открыть.");
  AddLanguageText(tips, "tipname1", "A test balloon of the developer keys.", "Пробная подсказка клавиш разработчика.");
  AddLanguageText(strings, "timetip", "The time left. Four quick misses in a row cost twenty seconds!",
                  "Оставшееся время. Четыре промаха подряд стоят двадцать секунд!");
}

}  // namespace

void GeneratePlayLoopContent() {
  AddTexts();
  AddPackedFile("targa.dat", "gamebar.tga", EncodeTga(DrawGamebar()));
  AddPackedFile("targa.dat", "mtip.tga", EncodeTga(DrawEmptyMeter()));
  AddPackedFile("targa.dat", "mtime.tga", EncodeTga(DrawSpentClock()));
}
