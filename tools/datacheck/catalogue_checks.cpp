// The catalogue, the backgrounds and the level files, read through the
// game's own loaders; the pictures load on a hidden window's device.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/files/key_values.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame_settings.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// A zero last argument to setenv keeps a value that is already set, so the caller's environment
// can choose another video driver. g_Fullscreen is cleared before the window is made, and the
// device is tried only once there is a window.
bool OpenHiddenDevice() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("GLIMMER_MESSAGEBOX", "stderr", 0);
  g_Fullscreen = 0;
  return CreateMainWindow() && InitDirect3D(g_Window);
}

bool HasFile(const char* name) {
  char* data = LoadFile(name, nullptr, false);
  return data != nullptr;
}

void CheckGroupsAndEntries() {
  for (int i = 0; i < g_GameObjectCount; i++) {
    const GameObjectInfo& entry = g_GameObjects[i];
    if (entry.group < 0) ReportFailure("gameobjs.txt", "%s: its group is not in tree.txt", entry.name);
    if (!entry.image) ReportFailure("gameobjs.txt", "%s: picture %s does not load", entry.name, entry.fileName);
    // The mask is asked for only when the picture loaded, so one missing picture gives one
    // failure, not two.
    if (entry.image && !entry.whiteMask) ReportFailure("gameobjs.txt", "%s: no white mask", entry.name);
    // A name held by entries 3 and 9 gets a single index from the lookup, so the entry that is not
    // at that index is reported.
    if (FindGameObject(entry.name) != i) ReportFailure("gameobjs.txt", "%s: listed twice", entry.name);
  }
  if (g_GameObjectCount == 0) ReportFailure("gameobjs.txt", "holds no objects");
  for (const char* name : {"zcut", "soliter_place", "soliter_joker", "soliter_b_magnit"}) {
    if (FindGameObject(name) < 0) ReportFailure("gameobjs.txt", "no entry %s", name);
  }
}

// The raw text of a value, however long, for the field-width checks.
size_t RawLength(const char* text, const char* key) {
  // Counts from just after the key to the end of its line: "levelname=abc" gives 3. A missing key
  // gives 0 and so passes the width check.
  const char* found = strstr(text, key);
  return found ? strcspn(found + strlen(key), "\r\n") : 0;
}

void CheckWidth(const char* path, const char* text, const char* key, size_t width) {
  if (RawLength(text, key) > width) ReportFailure(path, "%s longer than %zu characters", key, width);
}

void CheckRange(const char* path, const char* what, double value, double low, double high) {
  // Written as a negated test so that a NaN, which fails both comparisons, is reported too.
  if (!(value >= low && value <= high)) ReportFailure(path, "%s %g outside %g..%g", what, value, low, high);
}

// What the reader would cut, clamp or skip, from the file's own text.
void CheckLevelText(const char* path, char* text, int32_t size) {
  // The size test comes first, since a file of 0 or 1 bytes has no last two characters to read.
  if (size < 2 || text[size - 2] != '\r' || text[size - 1] != '\n') ReportFailure(path, "does not end with CR LF");
  for (int32_t i = 0; i < size; i++) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      ReportFailure(path, "a line ends without CR");
      // One report is enough: a file saved with bare line feeds would repeat it at every line.
      break;
    }
  }
  const struct {
    const char* key;
    size_t width;
  } widths[] = {{"levelname=", 63}, {"targetgroup=", 63}, {"targetstring=", 255}, {"levelbackname=", 31},
                {"mg_tex=", 31},    {"mg_str=", 255}};
  for (const auto& w : widths) CheckWidth(path, text, w.key, w.width);
  CheckRange(path, "screenx", GetKeyFloat(text, "screenx="), 0, 0.5);
  CheckRange(path, "gamemode", GetKeyInt(text, "gamemode="), FindGroup, Solitaire);
  CheckRange(path, "time", GetKeyInt(text, "time="), 1, 3600);
  int numselect = GetKeyInt(text, "numselect=");
  CheckRange(path, "numselect", numselect, 0, kMaxSelect);
  // A numselect above kMaxSelect is already reported, and the second bound keeps the loop short in
  // that case. A negative count checks no keys.
  for (int i = 0; i < numselect && i < kMaxSelect; i++) {
    char key[32];
    snprintf(key, sizeof key, "select%i=", i);
    CheckWidth(path, text, key, 63);
    snprintf(key, sizeof key, "cname%i=", i);
    CheckWidth(path, text, key, 127);
  }
  CheckRange(path, "mg_numfigures", GetKeyInt(text, "mg_numfigures="), 0, kMaxFigures);

  int blocks = 0;
  // Stepping 4 characters on gets past this "<obj". A closing "</obj" does not count as a block,
  // because its slash breaks the match.
  for (char* block = strstr(text, "<obj"); block; block = strstr(block + 4, "<obj")) {
    blocks++;
    // The closing mark is overwritten with a zero while the block's keys are read, so a key
    // missing here is not picked up from a later block. Its '<' is put back afterwards, or the
    // search for the next block would end at that zero.
    char* closing = strstr(block, "</obj");
    if (!closing) {
      ReportFailure(path, "object block %d has no closing mark", blocks - 1);
      break;
    }
    *closing = 0;
    char name[64];
    GetKeyValue(name, block, "name=");
    if (FindGameObject(name) < 0) ReportFailure(path, "object %d: the catalogue has no %s", blocks - 1, name);
    // Zeroed first, so numbers the list does not fill in stay within 0..255 and a short list is
    // reported just once.
    float dc[4] = {};
    if (GetKeyFloatList(block, dc, "dc=") != 4) ReportFailure(path, "object %d: dc is not four numbers", blocks - 1);
    for (float c : dc) CheckRange(path, "dc", c, 0, 255);
    *closing = '<';
  }
  // After an early stop at an unclosed block the count covers only the blocks up to that one, so
  // this can report a mismatch as well.
  if (GetKeyInt(text, "numlevelobjs=") != blocks)
    ReportFailure(path, "numlevelobjs=%d but %d object blocks", GetKeyInt(text, "numlevelobjs="), blocks);
}

// The loaded level against the catalogue and the backgrounds.
void CheckLoadedLevel(const char* path) {
  const CLevel& level = g_Level;
  bool background = false;
  for (int i = 0; i < g_BackgroundCount; i++) background = background || strcmp(g_BackgroundNames[i], level.levelbackname) == 0;
  if (!background) ReportFailure(path, "background %s is not in backs", level.levelbackname);
  if (level.gamemode == FindGroup && FindObjectGroup(level.targetgroup) < 0)
    ReportFailure(path, "target group %s is not in the tree", level.targetgroup);
  if (level.gamemode == PictureList || level.gamemode == NameList) {
    for (int i = 0; i < level.numselect; i++) {
      if (level.FindObjectByName(level.select[i]) < 0) ReportFailure(path, "select%d %s is not in the level", i, level.select[i]);
    }
  }
  if (level.gamemode == Differences) {
    int candidates = 0;
    CRectF window = DifferencesWindow(level.screenx);
    for (int i = 0; i < level.objectCount; i++) {
      const CLevelObject* object = level.objects[i];
      // The bool adds 1 for an object that is idle, under 70 in radius and positioned inside the
      // window. With a targetnumber of 5 and 4 such objects, the level is reported.
      candidates += object->state == Idle && object->radius < 70 && window.Contains(object->position);
    }
    if (candidates < level.targetnumber)
      ReportFailure(path, "only %d of %d differences can be chosen", candidates, level.targetnumber);
  }
  if (level.gamemode == MiniGame) {
    // These settings are read as g_Level.Load left them, so the check has to follow a successful
    // load.
    CheckRange(path, "mg_type", g_MiniGame.mg_type, MatchPairs, UnscramblePhrase);
    CheckRange(path, "mg_sizex", g_MiniGame.mg_sizex, 3, 8);
    CheckRange(path, "mg_sizey", g_MiniGame.mg_sizey, 3, 8);
  }
}

// The level `file` in the current folder, reported as `path`.
void CheckLevelHere(const char* path, const char* file) {
  int32_t size = 0;
  char* text = LoadFile(file, &size, false);
  // A file that cannot be read skips the text checks and is left for the load below to report.
  if (text) {
    CheckLevelText(path, text, size);
    ReleaseFile(text);
  }
  if (!g_Level.Load(file)) {
    ReportFailure(path, "does not load");
  } else {
    CheckLoadedLevel(path);
    CheckLevelRules(path);
  }
}

void CheckLevelFile(const char* stage, const char* file) {
  char path[512];
  snprintf(path, sizeof path, "levels/%s/%s", stage, file);
  // g_LevelsDir is a full path, so the first step does not depend on the current folder; the stage
  // name is then relative to it.
  if (!SetCurrentDirectoryA(g_LevelsDir) || !SetCurrentDirectoryA(stage)) {
    ReportFailure(path, "folder cannot be entered");
    return;
  }
  CheckLevelHere(path, file);
  // The search patterns in CheckLevelFiles are relative to the data folder, so the next stage
  // depends on coming back here.
  ReturnToDataDir();
}

void CheckLevelFiles() {
  WIN32_FIND_DATAA stage;
  HANDLE stages = FindFirstFileA("levels/stage*", &stage);
  if (stages == INVALID_HANDLE_VALUE) {
    ReportFailure("levels", "no stage folders");
    return;
  }
  int levels = 0;
  do {
    std::string pattern = std::string("levels/") + stage.cFileName + "/level_*.lev";
    WIN32_FIND_DATAA file;
    HANDLE files = FindFirstFileA(pattern.c_str(), &file);
    // In a do-while loop, continue still evaluates the condition, so a stage without level files
    // moves on to the next stage.
    if (files == INVALID_HANDLE_VALUE) continue;
    std::string folder = stage.cFileName;
    do {
      CheckLevelFile(folder.c_str(), file.cFileName);
      levels++;
    } while (FindNextFileA(files, &file));
    FindClose(files);
  } while (FindNextFileA(stages, &stage));
  FindClose(stages);
  if (levels == 0) ReportFailure("levels", "no level files");
}

// Loads the catalogue of the current data folder on a hidden device; false
// (reported) when it cannot.
bool OpenCatalogue() {
  char folder[240];
  GetCurrentDirectoryA(sizeof folder, folder);
  // With "/data" current, g_DataDir becomes "/data/" and g_LevelsDir "/data/levels/".
  // ReturnToDataDir and CheckLevelFile depend on these, so they are set before anything loads.
  snprintf(g_DataDir, sizeof g_DataDir, "%.240s/", folder);
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%.240s/levels/", folder);
  // Both lists are required: the game would stop without them.
  if (!HasFile("tree.txt") || !HasFile("gameobjs.txt")) {
    ReportFailure("tree.txt, gameobjs.txt", "missing");
    return false;
  }
  if (!OpenHiddenDevice()) {
    ReportFailure("objects", "no device to load the pictures on");
    return false;
  }
  // The tree goes before the objects, whose group numbers refer to it. The background list is what
  // CheckLoadedLevel later compares each levelbackname with.
  LoadObjectTree();
  LoadGameObjects();
  ListBackgrounds();
  return true;
}

void CloseCatalogue() {
  // The level is cleared and the catalogue emptied before their textures go: with a count of 0,
  // loops over g_GameObjects no longer reach the image pointers. ShutdownApp comes last, after the
  // textures are released.
  g_Level.Clear();
  g_GameObjectCount = 0;
  g_TextureHost.ReleaseAll();
  ShutdownApp();
}

}  // namespace

void CheckCatalogueAndLevels() {
  if (!OpenCatalogue()) return;
  CheckGroupsAndEntries();
  CheckNameCasesAndTargets();
  if (g_BackgroundCount == 0) ReportFailure("backs", "no background pictures");
  CheckLevelFiles();
  CloseCatalogue();
}

void CheckCatalogue() {
  if (!OpenCatalogue()) return;
  CheckGroupsAndEntries();
  CloseCatalogue();
}

void CheckOneLevel(const char* path, const char* levelFolder, const char* file) {
  if (!OpenCatalogue()) return;
  // OpenCatalogue leaves the data folder current, which is what makes the relative levelFolder
  // resolve. `path` serves only to name the level in reports.
  if (SetCurrentDirectoryA(levelFolder))
    CheckLevelHere(path, file);
  else
    ReportFailure(path, "folder cannot be entered");
  ReturnToDataDir();
  CloseCatalogue();
}
