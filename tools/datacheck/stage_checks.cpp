// The game as a whole: how its stages are laid out, which modes it plays,
// whether each FindGroup task names its group, whether the gallery and the
// credits show portraits that exist, and whether every text the game asks
// for is in both languages' tables.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/files/file_registry.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "frontend/screens/people.h"
#include "game/comics/comics_script.h"
#include "game/level/game_mode.h"
#include "game/minigames/minigame_settings.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

constexpr int kStages = 22;
constexpr int kLevelsPerStage = 10;  // the player data keeps ten levels a stage
const char* const kModeNames[] = {"FindGroup", "Differences", "PictureList", "NameList",
                                  "MiniGame",  "Pairs",       "SwapSides",   "Solitaire"};
const char* const kMiniGameNames[] = {"MatchPairs", "RotateTiles", "SwapPieces", "UnscramblePhrase"};

// The text the game asks for under each key, gathered from its sources at build time.
const char16_t* const kAskedTextKeys[] = {
#include "asked_text_keys.inc"
};

std::string LevelPath(int stage, int level) {
  char path[64];
  snprintf(path, sizeof path, "levels/stage%.2i/level_%.2i.lev", stage, level);
  return path;
}

// The header value of a level file's key, empty when the file or key is missing.
std::string LevelKey(const std::string& path, const char* key) {
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t at = text.find(std::string(key) + "=");
  if (at == std::string::npos) return "";
  at += strlen(key) + 1;
  return text.substr(at, text.find_first_of("\r\n", at) - at);
}

bool LevelExists(int stage, int level) { return std::ifstream(LevelPath(stage, level)).good(); }

int LevelCount(int stage) {
  int count = 0;
  while (count < 99 && LevelExists(stage, count + 1)) count++;
  return count;
}

std::string Narrow(const char16_t* text) {
  if (!text) return "";
  char out[kMaxComicsLineLength * 2 + 1];
  WideToAnsi(out, text, sizeof out - 1);
  return out;
}

// Levels per stage, the comic start of each stage's last level, and the
// modes and mini-game kinds the whole game plays.
void CheckStageLayout() {
  std::set<int> modes, kinds;
  for (int stage = 1; stage <= kStages; stage++) {
    int levels = LevelCount(stage);
    char folder[32];
    snprintf(folder, sizeof folder, "levels/stage%.2i", stage);
    if (levels > kLevelsPerStage)
      ReportFailure(folder, "%d levels: the player data keeps %d a stage", levels, kLevelsPerStage);
    for (int level = 1; level <= levels; level++) {
      std::string path = LevelPath(stage, level);
      int mode = atoi(LevelKey(path, "gamemode").c_str());
      modes.insert(mode);
      if (mode == MiniGame) kinds.insert(atoi(LevelKey(path, "mg_type").c_str()));
      // A SwapSides or Solitaire level's comic part shows the level file after it.
      bool showsNext = mode == SwapSides || mode == Solitaire;
      if (showsNext && !LevelExists(stage, level + 1))
        ReportFailure(path.c_str(), "%s level: its comic start shows %s, which is not there", kModeNames[mode],
                      LevelPath(stage, level + 1).c_str());
    }
  }
  for (int mode = FindGroup; mode <= Solitaire; mode++)
    if (!modes.count(mode)) ReportFailure("levels", "no level of the mode %s in the game", kModeNames[mode]);
  for (int kind = MatchPairs; kind <= UnscramblePhrase; kind++)
    if (!kinds.count(kind)) ReportFailure("levels", "no MiniGame level of the kind %s in the game", kMiniGameNames[kind]);
}

// The task line of each FindGroup level, the level's task in its "target"
// dialog, holds the name of its group as the text table gives it.
void CheckGroupTasks(const char* language) {
  std::string path = std::string(language) + "comics.txt";
  int32_t size = 0;
  char* data = LoadFile(path.c_str(), &size, false);
  if (!data) return;  // reported with the comics
  ReadComicsLines(data, size);
  ReleaseFile(data);
  ParseComicsLines();
  FreeComicsLines();
  for (int stage = 1; stage <= kStages; stage++) {
    int level = 0;
    for (int i = 0; i < g_ComicsStepCount; i++) {
      if (g_ComicsSteps[i].scene != stage - 1 || g_ComicsSteps[i].type != ComicsStepType::Task) continue;
      std::string file = LevelPath(stage, ++level);
      if (atoi(LevelKey(file, "gamemode").c_str()) != FindGroup) continue;
      std::string group = LevelKey(file, "targetgroup"), key = "group_" + group;
      char16_t wideKey[64];
      AnsiToWide(key.c_str(), wideKey, 63);
      const char16_t* name = GetText(wideKey);
      std::string task = Narrow(g_ComicsSteps[i].text);
      if (!name)
        ReportFailure(path.c_str(), "no text %s to name the group of %s", key.c_str(), file.c_str());
      else if (task.find(Narrow(name)) == std::string::npos)
        ReportFailure(path.c_str(), "the task of %s does not name its group %s", file.c_str(), group.c_str());
    }
  }
  FreeComicsSteps();
}

std::set<std::string> g_Portraits;
std::string g_PeopleFile;

void CheckPersname(int entry, const char16_t* key, int keyLength, const char16_t* value, int valueLength) {
  std::u16string k(key, (size_t)keyLength), v(value, (size_t)valueLength);
  if (k != u"persname") return;
  std::string name = Narrow(v.c_str());
  if (!g_Portraits.count(name))
    ReportFailure(g_PeopleFile.c_str(), "entry %d: %s has no portrait in pers.txt", entry, name.c_str());
}

// The gallery's and the credits' people are the comics' persons.
void CheckPeople(const char* language) {
  for (const char* name : {"persdesc.txt", "credits.txt"}) {
    g_PeopleFile = std::string(language) + name;
    int32_t size = 0;
    char* data = LoadFile(g_PeopleFile.c_str(), &size, false);
    if (!data) {
      ReportFailure(g_PeopleFile.c_str(), "missing: the game would stop");
      continue;
    }
    ParseTaggedBlocks(data, size, CheckPersname);
    ReleaseFile(data);
  }
}

void LoadPortraitNames() {
  g_Portraits.clear();
  int32_t size = 0;
  char* data = LoadFile("pers.txt", &size, false);
  if (!data) return;  // reported with the comics
  ParsePersons(data, size);
  ReleaseFile(data);
  for (int i = 0; i < g_PersonCount; i++) g_Portraits.insert(Narrow(g_Persons[i].name));
}

void CheckAskedTexts(const char* language) {
  for (const char16_t* key : kAskedTextKeys)
    if (!GetText(key)) ReportFailure(language, "no text %s, which the game asks for", Narrow(key).c_str());
}

}  // namespace

void CheckGameLayout() {
  CheckStageLayout();
  LoadPortraitNames();
  for (const char* language : kLanguageFolders) {
    LoadLanguageTexts(language);
    CheckAskedTexts(language);
    CheckGroupTasks(language);
    CheckPeople(language);
  }
  FreeTexts();
}
