#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/files/file_registry.h"
#include "engine/text/text_table.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// The layout rules the table reader depends on: a byte-order mark, whole
// units, and a final line end (the reader stops one unit before the end).
void CheckTextLayout(const char* path, const char* data, int32_t size) {
  const unsigned char* bytes = (const unsigned char*)data;
  if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) ReportFailure(path, "no UTF-16LE byte-order mark");
  if (size % 2) ReportFailure(path, "odd length: not whole UTF-16 units");
  if (size < 6 || memcmp(bytes + size - 4, "\r\0\n\0", 4) != 0)
    ReportFailure(path, "does not end with CR LF, so its last entry is lost");
}

}  // namespace

void CheckTextTable(const char* folder, const char* name) {
  char path[512];
  snprintf(path, sizeof path, "%s%s", folder, name);
  int32_t size = 0;
  char* data = LoadFile(path, &size, false);
  if (!data) return;
  CheckTextLayout(path, data, size);
  ReleaseFile(data);
  int dropped = 0;
  if (LoadTextFile(path, &dropped) == 0) ReportFailure(path, "holds no entries");
  if (dropped) ReportFailure(path, "%d entries dropped (key over 19 characters or table full)", dropped);
}

void CheckTextTables() {
  CheckTextTable("", "settings.txt");
  // The game's table holds the settings and one language, so each language is
  // counted against the table's size on its own.
  const char* tables[] = {"strings.txt", "tips.txt", "menutext.txt", "classicnames.txt", "mgstrings.txt"};
  for (const char* folder : {"txt/1/", "txt/2/"}) {
    FreeTexts();
    LoadTextFile("settings.txt");
    for (const char* table : tables) CheckTextTable(folder, table);
  }
}
