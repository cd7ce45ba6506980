#include "editor/level_files.h"

#include <cstdio>

#include "editor/editor_screen.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/scene.h"
#include "game/minigames/minigame.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "editor/window_modes.h"
#include "engine/app/screen.h"
#include "engine/audio/sound.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "game/level/editor_state.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "platform/win32/messagebox.h"
#include "platform/win32/shell_open.h"

// Both indexes count from zero while the names count from one: 0 and 0 stand for stage01 and
// level_01.lev.
int32_t g_EditorStageIndex;
int32_t g_EditorLevelIndex;
char g_EditorLevelFile[64] = "level_01.lev";

namespace {

// Only saving passes create, so looking at a stage makes no folders. A failure can leave the
// levels folder current, which is why callers restore the data folder on either result.
bool EnterStageFolder(bool create) {
  char stage[32];
  snprintf(stage, sizeof stage, "stage%.2i", (int)(g_EditorStageIndex + 1));
  if (!SetCurrentDirectoryA(g_LevelsDir)) {
    if (!create || !CreateDirectoryA(g_LevelsDir, nullptr) || !SetCurrentDirectoryA(g_LevelsDir)) return false;
  }
  if (SetCurrentDirectoryA(stage)) return true;
  return create && CreateDirectoryA(stage, nullptr) && SetCurrentDirectoryA(stage);
}

void ActivateMainWindow() {
  SetActiveWindow(g_Window);
  SetFocus(g_Window);
}

void RefreshOpenWindows() {
  UpdateLevelsDialog();
  UpdateLevelParamsDialog();
  RefreshLayerList();
  LoadColorTrackbars();
  UpdateMiniGamesDialog();
  if (g_ToolsDialog.open) SelectCurrentBackground();
}

// A step asks once: after No the edits are given up, so the load that follows
// neither asks again nor saves them under the new level's name.
bool AgreeToLeave() {
  int answer = AskSaveChanges();
  if (answer == IDNO) g_LevelModified = 0;
  return answer != IDCANCEL;
}

}  // namespace

// An unmodified level answers IDNO without a box, and a failed save turns Yes into IDCANCEL, so
// callers need to test only for IDCANCEL to keep edits from being lost.
int AskSaveChanges() {
  if (!g_LevelModified) return IDNO;
  char text[160];
  snprintf(text, sizeof text, "\n%s  has been changed.\n\nSave changes?\n\n", g_EditorLevelFile);
  int answer = MessageBoxA(g_Window, text, "Caption", MB_ICONQUESTION | MB_YESNOCANCEL);
  if (answer == IDYES && !SaveEditedLevel()) return IDCANCEL;
  return answer;
}

// Nothing while "Level Saved!" runs: a second start of its bounce would take
// the dipped zoom for the one to return to. The file still holds the level
// unless it changed since the save before.
bool SaveEditedLevel() {
  if (g_EditorSavedTimer > 0) return !g_LevelModified;
  bool saved = EnterStageFolder(true) && g_Level.Save(g_EditorLevelFile);
  SetCurrentDirectoryA(g_DataDir);
  if (saved) {
    g_LevelSavedRequest = 1;
  } else {
    MessageBoxA(g_Window, "The level could not be saved.", "Caption", MB_ICONWARNING | MB_OK);
  }
  ActivateMainWindow();
  return saved;
}

// The stage index follows the edited stage too, so the level's captions and
// phrase are looked up under its own keys.
void LoadEditedLevel() {
  if (AskSaveChanges() == IDCANCEL) return;
  // The Editor window's buttons show the mode the load sets.
  g_EditorMode = Select;
  UpdateModeButtons();
  g_LevelIndex = g_EditorLevelIndex;
  g_StageIndex = g_EditorStageIndex;
  snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_%.2i.lev", (int)(g_EditorLevelIndex + 1));
  // A stage without a folder reads as a missing file: an empty level whose
  // keys are reset too, so that none of the level before it carries over.
  g_Level.Load(EnterStageFolder(false) ? g_EditorLevelFile : "");
  SetCurrentDirectoryA(g_DataDir);
  SetLevelBackground(g_Level.levelbackname);
  InitMiniGame();
  RefreshOpenWindows();
  UpdateUndoRedoBitmaps();
  ActivateMainWindow();
}

void EditPreviousLevel() {
  if (g_EditorLevelIndex <= 0 || !AgreeToLeave()) return;
  g_EditorLevelIndex--;
  LoadEditedLevel();
}

void EditNextLevel() {
  if (!AgreeToLeave()) return;
  g_EditorLevelIndex++;
  LoadEditedLevel();
}

void EditPreviousStage() {
  // The question comes before the index changes because a save takes its folder from
  // g_EditorStageIndex; asked later, it would write the old level into the new stage's folder.
  if (g_EditorStageIndex <= 0 || !AgreeToLeave()) return;
  g_EditorLevelIndex = 0;
  g_EditorStageIndex--;
  LoadEditedLevel();
}

void EditNextStage() {
  if (!AgreeToLeave()) return;
  g_EditorLevelIndex = 0;
  // There is no upper limit: a stage without a folder opens as an empty level, and the first save
  // makes the folder.
  g_EditorStageIndex++;
  LoadEditedLevel();
}

void AskResetLevel() {
  char text[160];
  snprintf(text, sizeof text, "\nAre you sure to reset\n%s level?", g_EditorLevelFile);
  if (MessageBoxA(g_Window, text, "Caption", MB_ICONQUESTION | MB_YESNO) == IDYES) {
    // With the flag cleared, the load asks nothing and reads the file again over the edits.
    g_LevelModified = 0;
    LoadEditedLevel();
  }
  SetFocus(g_Window);
}

void AskClearLevel() {
  int answer = MessageBoxA(g_Window, "Are you sure to clear the level?", "Caption!", MB_ICONQUESTION | MB_YESNO);
  // The level is cleared by the view's next update, in RunRequests, not here.
  g_ClearLevelRequest = answer == IDYES;
  SetFocus(g_Window);
}

void OpenLevelFileExternally() {
  if (EnterStageFolder(false)) ShellExecuteA(g_Window, "open", g_EditorLevelFile, nullptr, nullptr, SW_SHOWNORMAL);
  SetCurrentDirectoryA(g_DataDir);
}

// The script the game plays: "comics.txt" of the language folder.
void OpenComicsFileExternally() {
  if (SetCurrentDirectoryA(g_LanguageDir))
    ShellExecuteA(g_Window, "open", "comics.txt", nullptr, nullptr, SW_SHOWNORMAL);
  SetCurrentDirectoryA(g_DataDir);
}

void RunLevelTest() {
  if (!SaveEditedLevel()) return;
  ResumeAudio();
  // Drops the request the save has just made, so the "Level Saved!" bounce does not start when the
  // editing view is next drawn.
  g_LevelSavedRequest = 0;
  SetGameWindowMode();
  g_LevelIndex = g_EditorLevelIndex;
  g_StageIndex = g_EditorStageIndex;
  StartLevelWithComics();
  g_IdleScreen.SetNextScreen(&g_GameplayScreen);
}
