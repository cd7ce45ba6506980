// The level editor's start-up files: the palette's tick mark "tick.tga",
// which the editor requires, and "settings/lesettings.dat" when present.
#include <cstdio>

#include "engine/files/file_registry.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

void CheckEditorFiles() {
  int32_t size = 0;
  char* tick = LoadFile("tick.tga", &size, false);
  DecodedImage image;
  if (!tick) {
    ReportFailure("tick.tga", "missing: the editor cannot start without it");
  } else if (!DecodeImage((const unsigned char*)tick, (size_t)size, &image)) {
    ReportFailure("tick.tga", "the picture cannot be decoded");
  }
  if (tick) ReleaseFile(tick);
  FILE* settings = OpenFileA("settings/lesettings.dat", "rb");
  if (!settings) return;
  unsigned char bytes[4];
  if (fread(bytes, 1, 4, settings) != 4)
    ReportFailure("settings/lesettings.dat", "shorter than its 4-byte level index");
  fclose(settings);
}
