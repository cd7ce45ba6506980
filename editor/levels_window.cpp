/*
 * Shows which level file, stage and level are being edited and turns button presses into calls of
 * the level-file operations. The window keeps no level data: its texts are copies of the editor's
 * globals, made by UpdateLevelsDialog, so they go stale until that runs again. Questions about
 * unsaved changes are left to the called operations.
 */
#include "editor/levels_window.h"

#include <cstdio>

#include "editor/level_files.h"
#include "editor/tool_windows.h"

LevelsDialog g_LevelsDialog;

// The array size is fixed by kLevelsButtonCount, so a new button needs that constant raised too.
// The part after "##" keeps the labels of the stage and level buttons distinct.
const LevelsButton kLevelsButtons[kLevelsButtonCount] = {
    {kPreviousStageButton, 134, "<##stage", "Previous stage (CTRL + DOWN)"},
    {kNextStageButton, 133, ">##stage", "Next stage (CTRL + UP)"},
    {kPreviousLevelButton, 134, "<##level", "Previous level (CTRL + LEFT)"},
    {kNextLevelButton, 133, ">##level", "Next level (CTRL + RIGHT)"},
    {kNewLevelButton, 123, "New", "New level (Ctrl+N)"},
    {kOpenLevelButton, 122, "Open", "Open level file (Ctrl+O)"},
    {kSaveLevelButton, 120, "Save", "Save level (F2 or Ctrl+S)"},
    {kRunTestButton, 121, "Run", "Run level for test (F5 or S)"},
    {kResetLevelButton, 115, "Reset", "Reset level"},
    {kOpenLevelFileButton, 125, "File", "Opne level file"},
    {kOpenComicsFileButton, 125, "Comics", "Open comics file"},
};

void CreateLevelsDialog() {
  LevelsDialog& dialog = g_LevelsDialog;
  // Starts from an empty tool-tip table, so reopening does not add the tips a second time.
  dialog = LevelsDialog();
  dialog.open = true;
  AddTooltip(&dialog.toolTips, kLevelFileEdit, "Name of file with the level");
  for (const LevelsButton& button : kLevelsButtons) AddTooltip(&dialog.toolTips, button.control, button.toolTip);
  UpdateLevelsDialog();
}

void DestroyLevelsDialog() { g_LevelsDialog.open = false; }

bool IsLevelsDialogOpen() { return g_LevelsDialog.open; }

void UpdateLevelsDialog() {
  LevelsDialog& dialog = g_LevelsDialog;
  snprintf(dialog.text1004, sizeof dialog.text1004, "%s", g_EditorLevelFile);
  // Indices count from 0 and the display from 1: stage index 0 shows "Stage #1".
  snprintf(dialog.text1040, sizeof dialog.text1040, "Stage #%i", (int)(g_EditorStageIndex + 1));
  snprintf(dialog.text1041, sizeof dialog.text1041, "Level #%i", (int)(g_EditorLevelIndex + 1));
}

// An unknown control id is ignored.
void LevelsDialog::OnCommand(int control) {
  switch (control) {
    case kPreviousStageButton: EditPreviousStage(); break;
    case kNextStageButton: EditNextStage(); break;
    case kPreviousLevelButton: EditPreviousLevel(); break;
    case kNextLevelButton: EditNextLevel(); break;
    case kNewLevelButton: AskClearLevel(); break;
    case kSaveLevelButton: SaveEditedLevel(); break;
    case kRunTestButton: RunLevelTest(); break;
    case kResetLevelButton: AskResetLevel(); break;
    case kOpenLevelFileButton: OpenLevelFileExternally(); break;
    case kOpenComicsFileButton: OpenComicsFileExternally(); break;
    default: break;  // 1005 has no command
  }
}

void LevelsDialog::OnClose() { CloseToolWindow(kLevelsWindow); }

// Only sets the flag; nothing in this window clears it.
void LevelsDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
