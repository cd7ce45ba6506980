// Causes the game leaves silent: names that match only when letter case is
// ignored (the file lookup ignores it, the game's own name tables do not),
// and a catalogue or tree that leaves the levels nothing to find. Each is
// one line, reported before the levels it empties.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/file_registry.h"
#include "engine/files/key_values.h"
#include "game/catalog/game_objects.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// The names of the files (or the folders) that match `pattern`, as they are on disk.
std::vector<std::string> ListNames(const char* pattern, bool folders) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(pattern, &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders) names.push_back(entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return names;
}

std::vector<std::string> ListFiles(const char* pattern) { return ListNames(pattern, false); }

bool Listed(const std::vector<std::string>& names, const char* name) {
  for (const std::string& listed : names)
    if (listed == name) return true;
  return false;
}

// The listed name that equals `name` only when letter case is ignored; null
// when the name is listed as it stands, or not at all.
const char* CaselessOnly(const std::vector<std::string>& names, const char* name) {
  if (Listed(names, name)) return nullptr;
  for (const std::string& listed : names)
    if (strcasecmp(listed.c_str(), name) == 0) return listed.c_str();
  return nullptr;
}

void CheckSampleNames() {
  std::vector<std::string> samples = ListFiles("Sounds/*.ogg");
  for (int i = 0; i < kCueCount; i++)
    if (const char* found = CaselessOnly(samples, kCueNames[i]))
      ReportFailure(("Sounds/" + std::string(found)).c_str(),
                    "should be named %s, the name the game plays: the names match only when letter case is ignored",
                    kCueNames[i]);
}

// One background name the levels give, with the first level and how many give it.
struct NamedBackground {
  std::string name, firstLevel;
  int levels;
};

std::vector<NamedBackground> LevelBackgroundNames() {
  std::vector<NamedBackground> named;
  for (const std::string& stage : ListNames("levels/stage*", true)) {
    for (const std::string& file : ListFiles(("levels/" + stage + "/level_*.lev").c_str())) {
      std::string path = "levels/" + stage + "/" + file;
      char* text = LoadFile(path.c_str(), nullptr, false);
      if (!text) continue;
      char name[32];
      GetKeyValue(name, text, "levelbackname=");
      ReleaseFile(text);
      bool counted = false;
      for (NamedBackground& background : named)
        if (background.name == name) {
          background.levels++;
          counted = true;
        }
      if (!counted) named.push_back(NamedBackground{name, path, 1});
    }
  }
  return named;
}

void CheckBackgroundNames() {
  std::vector<std::string> backgrounds = ListFiles("backs/*.jpg");
  for (const NamedBackground& named : LevelBackgroundNames())
    if (const char* found = CaselessOnly(backgrounds, named.name.c_str()))
      ReportFailure(("backs/" + std::string(found)).c_str(),
                    "should be named %s, the name %s gives it%s: the names match only when letter case is ignored",
                    named.name.c_str(), named.firstLevel.c_str(),
                    named.levels > 1 ? (" (and " + std::to_string(named.levels - 1) + " more levels)").c_str() : "");
}

void CheckCataloguePictureNames() {
  std::vector<std::string> pictures = ListFiles("objects/*");
  for (int i = 0; i < g_GameObjectCount; i++) {
    const GameObjectInfo& entry = g_GameObjects[i];
    // The game loads a picture only by a name holding ".tga" or ".jpg".
    if (strstr(entry.fileName, ".tga") || strstr(entry.fileName, ".jpg") ||
        !(strcasestr(entry.fileName, ".tga") || strcasestr(entry.fileName, ".jpg")))
      continue;
    const char* found = nullptr;
    for (const std::string& listed : pictures)
      if (strcasecmp(listed.c_str(), entry.fileName) == 0) found = listed.c_str();
    ReportFailure("gameobjs.txt",
                  "%s: %s should match objects/%s, with .tga or .jpg in lower case to be loaded: the names match "
                  "only when letter case is ignored",
                  entry.name, entry.fileName, found ? found : "(no such file)");
  }
}

// A catalogue without a picture to place empties every level; a tree that
// holds none of its groups leaves the levels that find a group no targets.
void CheckCatalogueGivesTargets() {
  int pictures = 0, grouped = 0;
  for (int i = 0; i < g_GameObjectCount; i++) {
    pictures += g_GameObjects[i].image != nullptr;
    grouped += g_GameObjects[i].group >= 0;
  }
  if (pictures == 0) ReportFailure("gameobjs.txt", "no entry has a picture: every level is empty");
  if (g_GameObjectCount > 0 && grouped == 0)
    ReportFailure("tree.txt", "holds none of the catalogue's groups: no level that finds a group has targets");
}

}  // namespace

void CheckNameCasesAndTargets() {
  CheckSampleNames();
  CheckBackgroundNames();
  CheckCataloguePictureNames();
  CheckCatalogueGivesTargets();
}
