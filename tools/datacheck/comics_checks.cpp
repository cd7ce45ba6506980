// "pers.txt" with its portraits and "comics.txt" of both languages, read
// through the game's own parsers; the portraits load on a hidden window's
// device. Each stage's scene must hold one task line per level file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/comics/comics_script.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// Stages are numbered 1 to 22 in the folder names, scenes 0 to 21 in the script: stage n plays
// scene n - 1, so stage22 goes with scene 21.
constexpr int kStages = 22;

// Looks `path` up from the current folder, so callers pass names relative to the data folder. A
// failed search leaves no handle to close.
bool ExistsOnDisk(const char* path) {
  WIN32_FIND_DATAA found;
  HANDLE handle = FindFirstFileA(path, &found);
  if (handle == INVALID_HANDLE_VALUE) return false;
  FindClose(handle);
  return true;
}

// The levels a stage plays: its level files numbered from 1 without a gap.
int StageLevelCount(int stage) {
  // With level_01.lev and level_02.lev present and level_03.lev absent, the third probe fails
  // while count is 2, and 2 is returned. Files after a gap are not counted. A missing stage folder
  // gives 0.
  int count = 0;
  for (;; count++) {
    char path[64];
    snprintf(path, sizeof path, "levels/stage%.2i/level_%.2i.lev", stage, count + 1);
    if (!ExistsOnDisk(path)) return count;
  }
}

// Null gives an empty string, because a step may carry no text. The buffer allows two bytes for
// each unit of the longest line, plus the closing zero.
std::string Narrow(const char16_t* text) {
  if (!text) return "";
  char out[kMaxComicsLineLength * 2 + 1];
  WideToAnsi(out, text, sizeof out - 1);
  return out;
}

// The layout the line reader depends on: a byte-order mark, whole units, a
// final line end (text after it is ignored).
void CheckLayout(const char* path, const char* data, int32_t size) {
  // Plain char may be signed, and then 0xFF would read as -1 and the byte-order mark would not
  // match.
  const unsigned char* bytes = (const unsigned char*)data;
  // Each size test comes first in its condition, so a file of 0 to 3 bytes is reported without
  // reading outside it.
  if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) ReportFailure(path, "no UTF-16LE byte-order mark");
  if (size % 2) ReportFailure(path, "odd length: not whole UTF-16 units");
  // CR LF is the four bytes 0D 00 0A 00 in UTF-16LE. The zeros inside rule out a string
  // comparison, hence memcmp.
  if (size < 4 || memcmp(bytes + size - 4, "\r\0\n\0", 4) != 0)
    ReportFailure(path, "does not end with CR LF, so its last line is lost");
}

// The variables are set before the window is created, and the last argument 0 keeps a value the
// user has already set. The device is made on g_Window, so it is tried only after the window
// succeeds.
bool OpenHiddenDevice() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("GLIMMER_MESSAGEBOX", "stderr", 0);
  g_Fullscreen = 0;
  return CreateMainWindow() && InitDirect3D(g_Window);
}

// Needs g_Persons filled and the device open. The picture names are relative to "pers", so that
// folder is entered for the loads and left at the end; the "pers/" prefix serves the report alone.
void CheckPortraits() {
  if (!SetCurrentDirectoryA("pers")) {
    ReportFailure("pers", "folder cannot be entered");
    return;
  }
  for (int i = 0; i < g_PersonCount; i++) {
    std::string file = Narrow(g_Persons[i].file);
    std::string path = "pers/" + file;
    TextureEntry* entry = g_TextureHost.GetTexture(file.c_str(), false, 2);
    if (!entry || !entry->texture)
      ReportFailure(path.c_str(), "portrait of %s does not load", Narrow(g_Persons[i].name).c_str());
    else if (entry->width != entry->height)
      ReportFailure(path.c_str(), "portrait is %d x %d, not square", entry->width, entry->height);
  }
  ReturnToDataDir();
}

// Fills g_Persons, which CheckSteps later searches for the portraits the scripts name, so the
// table has to outlive this check. The hidden window lasts only for the portrait loads.
void CheckPersons() {
  int32_t size = 0;
  char* data = LoadFile("pers.txt", &size, false);
  if (!data) {
    ReportFailure("pers.txt", "missing: the game would stop");
    return;
  }
  CheckLayout("pers.txt", data, size);
  int persons = ParsePersons(data, size);
  ReleaseFile(data);
  if (persons == 0) ReportFailure("pers.txt", "names no person");
  // A full table looks the same whether the file names exactly kMaxPersons or more, so reaching
  // the limit is already reported.
  if (persons == kMaxPersons)
    ReportFailure("pers.txt", "fills all %d entries: further persons are dropped", kMaxPersons);
  for (int i = 0; i < g_PersonCount; i++) {
    std::string name = Narrow(g_Persons[i].name);
    if (IsVoidPortrait(g_Persons[i].name)) ReportFailure("pers.txt", "\"void\" is reserved for no portrait");
    // The same reasoning holds for lengths: a name that fills its field may have been cut there,
    // so an exact fit is reported too.
    if (name.size() == kMaxPersonName || Narrow(g_Persons[i].file).size() == kMaxPersonName)
      ReportFailure("pers.txt", "%s: name or picture name may be cut at %d characters", name.c_str(), kMaxPersonName);
  }
  if (!OpenHiddenDevice()) {
    ReportFailure("pers", "no device to load the portraits on");
    return;
  }
  CheckPortraits();
  // The textures belong to the device, so they are released before the shutdown takes it down.
  g_TextureHost.ReleaseAll();
  ShutdownApp();
}

// The reserved "void" name passes without an entry in pers.txt. The null test in the loop
// condition keeps a missing name away from WideCompare.
bool IsPerson(const char16_t* name) {
  if (IsVoidPortrait(name)) return true;
  for (int i = 0; name && i < g_PersonCount; i++)
    if (WideCompare(g_Persons[i].name, name) == 0) return true;
  return false;
}

// A label counts only within the scene of its goto; the same label in another scene does not help.
// A goto without text finds nothing and is therefore reported.
bool HasLabel(int32_t scene, const char16_t* label) {
  for (int i = 0; label && i < g_ComicsStepCount; i++) {
    const ComicsStep& step = g_ComicsSteps[i];
    if (step.scene == scene && step.type == ComicsStepType::Label && step.text && WideCompare(step.text, label) == 0)
      return true;
  }
  return false;
}

void CheckSteps(const char* path) {
  for (int i = 0; i < g_ComicsStepCount; i++) {
    const ComicsStep& step = g_ComicsSteps[i];
    std::string text = Narrow(step.text);
    bool portrait = step.type == ComicsStepType::PortraitLeft || step.type == ComicsStepType::PortraitRight;
    if (portrait && !IsPerson(step.text))
      ReportFailure(path, "scene %d: portrait %s is not in pers.txt", step.scene, text.c_str());
    if (step.type == ComicsStepType::Goto && !HasLabel(step.scene, step.text))
      ReportFailure(path, "scene %d: goto %s has no label in its scene", step.scene, text.c_str());
    if (step.type == ComicsStepType::Sound && !ExistsOnDisk(("Sounds/" + text).c_str()))
      ReportFailure(path, "scene %d: sound %s is not in Sounds", step.scene, text.c_str());
  }
}

// Steps of a scene no stage plays: after a closing marker, or after an
// opening marker read as one (its "/" before position 7, as in "[sc3/]").
void CheckUnplayedScenes(const char* path) {
  // The inner loop moves i past a whole run of one scene, so the outer loop has no step of its
  // own. Scenes 0, 0, 25, 25, 25 give one report: scene 25 with 3 steps. The run holds at least
  // the step it starts with, so the loop ends.
  for (int i = 0; i < g_ComicsStepCount;) {
    int32_t scene = g_ComicsSteps[i].scene;
    int steps = 0;
    for (; i < g_ComicsStepCount && g_ComicsSteps[i].scene == scene; i++) steps++;
    if (scene < 0 || scene >= kStages) ReportFailure(path, "scene %d: %d steps that no stage plays", scene, steps);
  }
}

// The text passes from file to lines to steps, and each stage is freed once the next is built. The
// steps are freed last, after the checks that read them, so the next language starts afresh.
void CheckScript(const char* path) {
  int32_t size = 0;
  char* data = LoadFile(path, &size, false);
  if (!data) {
    ReportFailure(path, "missing: the game would stop");
    return;
  }
  CheckLayout(path, data, size);
  if (ReadComicsLines(data, size) == kMaxComicsLines)
    ReportFailure(path, "fills all %d lines: further lines are dropped", kMaxComicsLines);
  ReleaseFile(data);
  if (ParseComicsLines() == kMaxComicsSteps)
    ReportFailure(path, "fills all %d steps: further steps are dropped", kMaxComicsSteps);
  FreeComicsLines();
  CheckSteps(path);
  CheckUnplayedScenes(path);
  for (int stage = 1; stage <= kStages; stage++) {
    int levels = StageLevelCount(stage), tasks = 0;
    // Each comparison adds 0 or 1. For stage 3 this counts the Task steps of scene 2, so five
    // level files need exactly five; too many are reported as well as too few.
    for (int i = 0; i < g_ComicsStepCount; i++)
      tasks += g_ComicsSteps[i].scene == stage - 1 && g_ComicsSteps[i].type == ComicsStepType::Task;
    if (tasks != levels)
      ReportFailure(path, "scene %d has %d task lines, but stage%.2i has %d level files", stage - 1, tasks, stage,
                    levels);
  }
  FreeComicsSteps();
}

}  // namespace

// The persons come first, because the portrait steps of both scripts are looked up in g_Persons.
void CheckComics() {
  CheckPersons();
  for (const char* script : {"txt/1/comics.txt", "txt/2/comics.txt"}) CheckScript(script);
}
