// The living menu background: "animbackobjs.txt" names textures that decode,
// and background 0's picture and objects load, every object of a known kind.
#include <cstdio>
#include <cstring>

#include "engine/files/file_registry.h"
#include "frontend/background/menu_background.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// Decodes one file of the current folder as a picture; false when it is missing.
bool CheckPictureFile(const char* name) {
  int32_t size = 0;
  char* data = LoadFile(name, &size, false);
  if (!data) return false;
  // A picture that loads but does not decode is reported in here and still returns true, so
  // callers add only the report of a missing file.
  CheckPicture(name, data, size);
  ReleaseFile(data);
  return true;
}

// The comparison is exact, so a kind written in another letter case is unknown.
bool IsKind(const MenuBackgroundKindName* kinds, int count, const char* name) {
  for (int i = 0; i < count; i++)
    if (strcmp(kinds[i].name, name) == 0) return true;
  return false;
}

}  // namespace

void CheckMenuBackground() {
  // The names below are relative to "menuback", so the starting folder is kept here and restored
  // at the end. If "menuback" cannot be entered, the current folder has not changed and there is
  // nothing to restore.
  char dataFolder[1024];
  GetCurrentDirectoryA(sizeof dataFolder, dataFolder);
  if (!SetCurrentDirectoryA("menuback")) {
    ReportFailure("menuback", "the folder is missing");
    return;
  }
  int32_t size = 0;
  char* text = LoadFile("animbackobjs.txt", &size, false);
  MenuBackgroundKindName kinds[kMaxMenuBackgroundKinds];
  // Without the text there are no kinds: the texture loop is skipped, and each object of
  // level0.lev is then reported as of an unknown kind as well.
  int kindCount = text ? ParseMenuBackgroundKinds(text, kinds, kMaxMenuBackgroundKinds) : 0;
  if (!text) ReportFailure("menuback/animbackobjs.txt", "the file is missing");
  ReleaseFile(text);
  for (int i = 0; i < kindCount; i++)
    if (!CheckPictureFile(kinds[i].texture))
      ReportFailure(kinds[i].texture, "the texture of kind \"%s\" is missing", kinds[i].name);
  if (!CheckPictureFile("_a_back0.jpg")) ReportFailure("menuback/_a_back0.jpg", "the picture is missing");
  char* level = LoadFile("level0.lev", &size, false);
  if (!level) ReportFailure("menuback/level0.lev", "the object list is missing");
  MenuBackgroundRecord records[kMaxMenuBackgroundObjects];
  // The records are parsed before the level's text is released; a missing level leaves count at 0,
  // so the loop below does nothing.
  int count = level ? ParseMenuBackgroundLevel(level, size, records, kMaxMenuBackgroundObjects) : 0;
  ReleaseFile(level);
  for (int i = 0; i < count; i++)
    if (!IsKind(kinds, kindCount, records[i].kind))
      ReportFailure("menuback/level0.lev", "object %d is of the unknown kind \"%s\"", i, records[i].kind);
  SetCurrentDirectoryA(dataFolder);
}
