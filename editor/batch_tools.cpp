// The batch tools over every level file of the levels folder: the resource
// optimiser and the phrase and caption exports. Each asks about unsaved
// edits first, walks the levels (each replacing g_Level), and reads the
// edited level back at the end.
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/render/texture_host.h"
#include "engine/text/wide_string.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "platform/win32/messagebox.h"

namespace {

// True when the stage folder (from 1) under the levels folder became current.
bool EnterWalkStage(int stage) {
  char name[32];
  snprintf(name, sizeof name, "stage%.2i", stage);
  return SetCurrentDirectoryA(g_LevelsDir) && SetCurrentDirectoryA(name);
}

// Loads every level of every stage in turn and calls `visit` with the
// zero-based stage and level indices. The level loader looks captions and the
// phrase up under the walked level's own keys.
void WalkLevels(void (*visit)(int stage, int level)) {
  for (int s = 1; EnterWalkStage(s); s++) {
    for (int l = 1;; l++) {
      char file[32];
      snprintf(file, sizeof file, "level_%.2i.lev", l);
      FILE* probe = OpenFileA(file, "rb");
      if (!probe) break;
      fclose(probe);
      g_StageIndex = s - 1;
      g_LevelIndex = l - 1;
      g_Level.Load(file);
      visit(s - 1, l - 1);
      if (!EnterWalkStage(s)) return;
    }
  }
  SetCurrentDirectoryA(g_DataDir);
}

// The question about unsaved edits before a walk replaces the level; false
// on Cancel. After No the edits are given up, so the reload does not ask.
bool AgreeToWalk() {
  int answer = AskSaveChanges();
  if (answer == IDCANCEL) return false;
  g_LevelModified = 0;
  return true;
}

void MarkUsedEntries(int, int) {
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* object = g_Level.objects[i];
    if (!object) continue;
    for (int k = 0; k < g_GameObjectCount; k++)
      if (strcmp(g_GameObjects[k].name, object->name) == 0) g_GameObjects[k].optimizeMark = 0;
  }
}

// Copies the picture of every used entry from "objects" into "optimal";
// the number of pictures that could not be read or written.
int CopyUsedPictures(const char* optimal) {
  int failed = 0;
  for (int k = 0; k < g_GameObjectCount; k++) {
    const GameObjectInfo& entry = g_GameObjects[k];
    if (entry.optimizeMark != 0 || !entry.image) continue;
    SetCurrentDirectoryA(g_DataDir);
    int32_t size = 0;
    char* data = SetCurrentDirectoryA("objects") ? LoadFile(entry.image->name, &size, false) : nullptr;
    SetCurrentDirectoryA(optimal);
    if (!data || !SaveFile(entry.image->name, data, (size_t)size)) failed++;
    if (data) ReleaseFile(data);
  }
  SetCurrentDirectoryA(g_DataDir);
  return failed;
}

// The export text: UTF-16 after a byte-order mark, grown as lines come.
std::u16string g_ExportText;

void AppendExport(const char* format, int a, int b, int c, const char16_t* text) {
  char16_t line[400];
  WideFormat(line, sizeof line / sizeof line[0], format, a, b, c);
  g_ExportText += line;
  if (text) g_ExportText += text;
}

void CollectPhrase(int stage, int level) {
  if (g_Level.gamemode != MiniGame || g_MiniGame.mg_type != 3) return;
  char16_t phrase[256];
  WideCopy(phrase, 256, g_MiniGame.mg_str);
  AppendExport("mgs_%.2i_%.2i=", stage, level, 0, phrase);
  g_ExportText += u"\n";
}

void CollectCaptions(int stage, int level) {
  if (g_Level.gamemode != NameList) return;
  int count = g_Level.numselect < 0 ? 0 : g_Level.numselect > kMaxSelect ? kMaxSelect : g_Level.numselect;
  for (int i = 0; i < count; i++) {
    char16_t caption[129];
    WideCopy(caption, 129, g_Level.caption[i]);
    AppendExport("cname_%.2i_%.2i_%.2i=", stage, level, i, caption);
    g_ExportText += u"\n";
  }
  g_ExportText += u"\n";
}

// Walks the levels collecting lines and writes them into the data folder as
// UTF-16LE with a byte-order mark; false when the file could not be written.
bool ExportText(const char* fileName, void (*collect)(int, int)) {
  g_ExportText.assign(1, u'\xFEFF');
  WalkLevels(collect);
  std::string bytes;
  bytes.reserve(g_ExportText.size() * 2);
  for (char16_t unit : g_ExportText) {
    bytes += (char)(unit & 0xFF);
    bytes += (char)(unit >> 8);
  }
  g_ExportText.clear();
  g_ExportText.shrink_to_fit();
  SetCurrentDirectoryA(g_DataDir);
  bool saved = SaveFile(fileName, bytes.data(), bytes.size());
  LoadEditedLevel();
  if (!saved) {
    char text[96];
    snprintf(text, sizeof text, "%s could not be written.", fileName);
    MessageBoxA(g_Window, text, "", MB_ICONWARNING | MB_OK);
  }
  return saved;
}

// The box after an optimiser run that left something undone: the folder,
// the pictures that were not copied, the lists that were not written.
void ReportUnfinishedOptimization(bool ready, int failed, bool listed) {
  char text[200];
  int length = 0;
  if (!ready)
    length = snprintf(text, sizeof text, "The folder \"optimal\" could not be made.");
  else if (failed > 0)
    length = snprintf(text, sizeof text, "%i pictures could not be copied into \"optimal\".", failed);
  if (ready && !listed)
    snprintf(text + length, sizeof text - (size_t)length,
             "%sThe lists \"!tree.txt\" and \"!gameobjs.txt\" could not be written.", length ? " " : "");
  MessageBoxA(g_Window, text, "", MB_ICONWARNING | MB_OK);
}

}  // namespace

bool OptimizeResources() {
  if (!AgreeToWalk()) return false;
  for (int k = 0; k < g_GameObjectCount; k++) g_GameObjects[k].optimizeMark = -1;
  WalkLevels(MarkUsedEntries);
  char optimal[sizeof g_DataDir + 16];
  snprintf(optimal, sizeof optimal, "%soptimal", g_DataDir);
  SetCurrentDirectoryA(g_DataDir);
  bool ready = SetCurrentDirectoryA(optimal) || (CreateDirectoryA(optimal, nullptr) && SetCurrentDirectoryA(optimal));
  int failed = ready ? CopyUsedPictures(optimal) : -1;
  SetCurrentDirectoryA(g_DataDir);
  bool listed = ready && WriteCatalogueLists();
  LoadEditedLevel();
  if (failed != 0 || !listed) {
    ReportUnfinishedOptimization(ready, failed, listed);
    return false;
  }
  return true;
}

bool ExportMiniGameStrings() { return AgreeToWalk() && ExportText("mgstings.txt", CollectPhrase); }

bool ExportClassicNames() {
  if (!AgreeToWalk()) return false;
  if (!ExportText("classicnames.txt", CollectCaptions)) return false;
  MessageBoxA(g_Window, "\xC8\xEC\xE5\xED\xE0 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2 \xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xFB", "", MB_OK);
  return true;
}
