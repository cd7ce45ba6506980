// The game-play screen's content: every text key its clocks, display and
// tips show, in both languages, and the bar pictures in the sizes the
// display's texture rectangles are cut for.
#include <cstdio>

#include "engine/files/file_registry.h"
#include "engine/text/text_table.h"
#include "platform/d3dx8/image_decode.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// A missing key shows nothing in play (a label stays empty, a warning silent).
const char* const kPlayLoopKeys[] = {
    "ready",        "go",           "timeend",          "timelose",         "lcomplete",    "timeup1",
    "timeup2",      "endsolitertime_1", "endsolitertime_2", "endsoliter_1", "endsoliter_2", "keytoresume",
    "tip",          "number",       "time",             "target",           "menu",         "comicsskip",
    "tiptip",       "numbertip",    "timetip",          "targettip",
};

struct BarPicture {
  const char* name;
  int width, height;  // 0: any height
};
// The bar fills 800 of its texture's 1024 columns; the meter's and the
// clock's cuts are in 128ths and 256ths of their pictures.
const BarPicture kBarPictures[] = {{"gamebar.tga", 800, 32}, {"mtip.tga", 128, 0}, {"mtime.tga", 256, 0}};

void CheckLanguage(const char* folder) {
  FreeTexts();
  char path[64];
  for (const char* table : {"strings.txt", "tips.txt"}) {
    snprintf(path, sizeof path, "%s%s", folder, table);
    LoadTextFile(path);
  }
  for (const char* key : kPlayLoopKeys) {
    char16_t wide[kMaxTextKey + 1];
    AnsiToWide(key, wide, kMaxTextKey);
    if (!GetText(wide)) ReportFailure(folder, "no text for the game-play key \"%s\"", key);
  }
}

void CheckBarPicture(const BarPicture& picture) {
  int32_t size = 0;
  char* data = LoadFile(picture.name, &size, false);
  if (!data) {
    ReportFailure(picture.name, "missing");
    return;
  }
  DecodedImage image;
  if (DecodeImage(data, (size_t)size, &image) &&
      (image.width != picture.width || (picture.height && image.height != picture.height)))
    ReportFailure(picture.name, "is %d x %d; the head-up display cuts it for %d columns", image.width, image.height,
                  picture.width);
  ReleaseFile(data);
}

}  // namespace

void CheckPlayLoopContent() {
  for (const char* folder : {"txt/1/", "txt/2/"}) CheckLanguage(folder);
  FreeTexts();
  for (const BarPicture& picture : kBarPictures) CheckBarPicture(picture);
}
