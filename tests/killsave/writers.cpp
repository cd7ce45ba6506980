#include "tests/killsave/writers.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/editor_screen.h"
#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/player/player_data.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/level.h"
#include "game/play/front_end_services.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"

namespace {

namespace fs = std::filesystem;

void SetFolder(char* folder, size_t size, const std::string& path) { snprintf(folder, size, "%s", path.c_str()); }

// ---- player data ----

// Player data saved in the work folder, as the real program saves it.
void BeginPlayerData(const std::string& work) {
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  SetFolder(g_DataDir, sizeof g_DataDir, work + "/data/");
  SetFolder(g_UserDir, sizeof g_UserDir, work + "/Glimmerbrook2");
  ReturnToDataDir();
}

// The demo data's menu tree, for the page actions that save.
void LoadDemoMenu() {
  ReturnToDataDir();
  InitMenu();
}

// Three players part of the way through the game, with a few best times:
// the files at the sizes every save writes.
void StartPlayers() {
  ResetPlayerData();
  g_MusicVolume = 60;
  g_SoundVolume = 90;
  g_Fullscreen = 1;
  for (const char16_t* name : {u"Anna", u"Boris", u"Вера"}) AddProfile(name);
  SelectProfile(1);
  SetReachedStage(4);
  g_CurrentProfile->savedStage = 4;
  g_CurrentProfile->savedLevel = 2;
  for (int stage = 0; stage < 5; stage++)
    for (int level = 0; level < 8; level++) {
      g_StageIndex = stage;
      g_LevelIndex = level;
      SubmitRecord(30000 + stage * 4000 + level * 700);
    }
  g_StageIndex = 4;
  g_LevelIndex = 2;
}

void PreparePlayerData(const std::string& work) {
  fs::create_directories(work + "/data");
  fs::copy_file(std::string(GLIMMER_TEST_DATA) + "/menu.txt", work + "/data/menu.txt");
}

Outcome SaveNewProfileAtShutDown(int state) {
  StartPlayers();
  if (state) AddProfile(u"Dmitri");
  // What WinMain does after the message loop.
  return SavePlayerData() ? Outcome::Saved : Outcome::Failed;
}

Outcome SaveOnLeavingOptions(int state) {
  StartPlayers();
  g_MusicVolume = state ? 15 : 75;
  g_SoundVolume = state ? 40 : 85;
  g_Fullscreen = state ? 0 : 1;
  g_CurrentMenuPage = FindMenuPage(u"options");
  ActivateMenuBack();
  return Outcome::Unreported;
}

Outcome SaveRecordOnReturnToMap(int state) {
  StartPlayers();
  g_StageIndex = 2;
  g_LevelIndex = 5;
  SubmitRecord(state ? 21250 : 26500);
  ReturnToStageMap();
  return Outcome::Unreported;
}

Outcome SaveReachedStageOnReturnToMap(int state) {
  StartPlayers();
  SetReachedStage(state ? 6 : 5);
  g_CurrentProfile->savedStage = state ? 6 : 5;
  g_CurrentProfile->savedLevel = 0;
  ReturnToStageMap();
  return Outcome::Unreported;
}

void BeginOptions(const std::string& work) {
  BeginPlayerData(work);
  LoadDemoMenu();
}

// ---- the editor ----

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Replaces `from` by `to` in every level file under `folder`.
void ReplaceInLevels(const fs::path& folder, const std::string& from, const std::string& to) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string text = ReadAll(entry.path());
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << text;
  }
}

// The demo data's catalogue, pictures, backgrounds and levels, and a second
// levels tree ("levelsB") in which a phrase, a caption and the one use of
// an object differ: the export and the optimiser write other files from it.
void PrepareEditor(const std::string& work) {
  const std::string demo = GLIMMER_TEST_DATA, data = work + "/data";
  fs::create_directories(data);
  for (const char* file : {"tree.txt", "gameobjs.txt"}) fs::copy_file(demo + "/" + file, data + "/" + file);
  for (const char* folder : {"objects", "backs", "minigames", "levels"})
    fs::copy(demo + "/" + folder, data + "/" + folder, fs::copy_options::recursive);
  fs::copy(data + "/levels", data + "/levelsB", fs::copy_options::recursive);
  ReplaceInLevels(data + "/levelsB", "mg_str=FIND THE OLD TOYS\r\n", "mg_str=FIND THE NEW TOYS\r\n");
  ReplaceInLevels(data + "/levelsB", "cname0=Teapot\r\n", "cname0=Kettle\r\n");
  ReplaceInLevels(data + "/levelsB", "    name=dice_red\r\n", "    name=apple\r\n");
}

std::string g_Work;

void UseLevels(int state) {
  SetFolder(g_LevelsDir, sizeof g_LevelsDir, g_Work + (state ? "/data/levelsB/" : "/data/levels/"));
}

// The editor's start over the work folder: window, device, catalogue with its
// pictures, and stage 1's first level loaded for editing.
void BeginEditor(const std::string& work) {
  g_Work = work;
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  BuildSqrtTable();
  g_Fullscreen = 0;
  g_EditorEnabled = 1;
  SetFolder(g_DataDir, sizeof g_DataDir, work + "/data/");
  UseLevels(0);
  if (!CreateMainWindow() || !InitDirect3D(g_Window)) _exit(3);
  SetupProjection();
  ReturnToDataDir();
  LoadObjectTree();
  LoadGameObjects();
  g_EditorStageIndex = 0;
  g_EditorLevelIndex = 0;
  LoadEditedLevel();
}

// The edited level becomes the demo's stage 1 level 1 or level 8 with
// unsaved edits, then is saved as the editor's keys save it.
Outcome SaveEditedLevelState(int state) {
  UseLevels(1);
  SetCurrentDirectoryA(g_LevelsDir);
  SetCurrentDirectoryA("stage01");
  g_Level.Load(state ? "level_08.lev" : "level_01.lev");
  UseLevels(0);
  ReturnToDataDir();
  g_LevelModified = 1;
  g_EditorSavedTimer = 0;
  g_LevelSavedRequest = 0;
  bool saved = SaveEditedLevel();
  // Claimed saved: by its result, the "Level Saved!" indicator, or the level no longer counted as changed.
  return saved || g_LevelSavedRequest || !g_LevelModified ? Outcome::Saved : Outcome::Failed;
}

Outcome ExportPhrases(int state) {
  UseLevels(state);
  return ExportMiniGameStrings() ? Outcome::Saved : Outcome::Failed;
}

Outcome ExportCaptions(int state) {
  UseLevels(state);
  return ExportClassicNames() ? Outcome::Saved : Outcome::Failed;
}

Outcome Optimize(int state) {
  UseLevels(state);
  return OptimizeResources() ? Outcome::Saved : Outcome::Failed;
}

const char kSavingError[] = "[Saving Error] Can't save";

}  // namespace

const std::vector<Writer> g_Writers = {
    {"ProfileMadeSavedAtShutDown", PreparePlayerData, BeginPlayerData, SaveNewProfileAtShutDown,
     {"Glimmerbrook2/"}, kSavingError, nullptr, 60},
    {"OptionsLeft", PreparePlayerData, BeginOptions, SaveOnLeavingOptions, {"Glimmerbrook2/"}, kSavingError, nullptr,
     60},
    {"RecordSubmittedBackAtTheStageMap", PreparePlayerData, BeginPlayerData, SaveRecordOnReturnToMap,
     {"Glimmerbrook2/"}, kSavingError, nullptr, 60},
    {"StageReachedBackAtTheStageMap", PreparePlayerData, BeginPlayerData, SaveReachedStageOnReturnToMap,
     {"Glimmerbrook2/"}, kSavingError, nullptr, 60},
    {"EditorLevelSave", PrepareEditor, BeginEditor, SaveEditedLevelState, {"data/levels/stage01/level_01.lev"},
     "The level could not be saved.", nullptr, 30},
    {"PhraseExport", PrepareEditor, BeginEditor, ExportPhrases, {"data/mgstings.txt"},
     "mgstings.txt could not be written.", nullptr, 30},
    {"CaptionExport", PrepareEditor, BeginEditor, ExportCaptions, {"data/classicnames.txt"},
     "classicnames.txt could not be written.",
     "\xD0\x98\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0 \xD0\xBE\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82\xD0\xBE\xD0\xB2", 30},
    {"Optimizer", PrepareEditor, BeginEditor, Optimize, {"data/!tree.txt", "data/!gameobjs.txt", "data/optimal/"},
     "The lists \"!tree.txt\" and \"!gameobjs.txt\" could not be written.", nullptr, 30},
};
