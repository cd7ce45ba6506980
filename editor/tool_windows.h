// The editor's tool windows and their visibility flags. Every window is a
// plain model (the dialog's state and procedure logic) drawn by a panel over
// the editing view; a window exists while its model is open. SyncToolWindows
// opens and closes the windows so that they match the flags; the Configure
// window's six check boxes show and flip the flags.
#pragma once

#include <cstdint>

enum ToolWindow {
  kLevelsWindow = 0,      // dialog 138
  kEditorWindow = 1,      // dialog 110
  kLayersWindow = 2,      // dialog 137
  kColorWindow = 3,       // dialog 136
  kLevelParamsWindow = 4,  // dialog 139
  kMiniGamesWindow = 5,   // dialog 144
  kConfigureWindow = 6,   // dialog 140
  kToolWindowCount = 7,
};

// Visibility flags: Levels, Editor and Configure set at start.
extern uint8_t g_ToolWindowFlags[kToolWindowCount];
// Set by the panels while the mouse is over one of them; cleared by the
// editing view's mouse-move slot.
extern uint8_t g_MouseOverToolWindow;

// Dialog 140 "Configure": check boxes 1062 "level dlg", 1063 "tools dlg",
// 1064 "color dlg", 1065 "layer dlg", 1066 "params dlg", 1067 "minigames".
struct ConfigureDialog {
  bool open = false;
  bool checked1062 = false;
  bool checked1063 = false;
  bool checked1064 = false;
  bool checked1065 = false;
  bool checked1066 = false;
  bool checked1067 = false;

  // A check box's command: its flag flipped, then the windows synchronised.
  void OnCommand(int control);
  // The close box: the Configure flag cleared and the window closed.
  void OnClose();
  // The mouse over the window.
  void OnMouseMove();
};

extern ConfigureDialog g_ConfigureDialog;

// The check box of a window's flag (1062 to 1067), or -1 for Configure.
int ConfigureControlOf(int window);
// Whether the window exists.
bool IsToolWindowOpen(int window);

// For Levels, Editor, Layers, Color, Level Params and MiniGames in this
// order: a window whose flag is clear is closed, one whose flag is set and
// that does not exist is created; then the check boxes show the flags.
void SyncToolWindows();
// Opens the Configure window, then synchronises the others.
void CreateConfigureDialog();
void DestroyConfigureDialog();
// F1 in the view: the Configure flag flipped, the window opened or closed.
void ToggleConfigureDialog();
// The shared convention of a tool window's close box: its flag cleared, then
// the windows synchronised (which closes it).
void CloseToolWindow(int window);

// The level's objects changed: placed, deleted, cleared, reordered, or taken
// or brought back by Undo and Redo. Every window that lists the objects or
// shows the selected one follows the level.
void RefreshObjectLists();

// The windows of the second half of the editor. Each call does nothing while
// its window does not exist.
void CreateLevelsDialog();
void DestroyLevelsDialog();
bool IsLevelsDialogOpen();
void UpdateLevelsDialog();
void CreateLayersDialog();
void DestroyLayersDialog();
bool IsLayersDialogOpen();
void RefreshLayerList();
// The Layers window's "sort" filter box.
bool IsLayerSortOn();
void CreateColorDialog();
void DestroyColorDialog();
bool IsColorDialogOpen();
void LoadColorTrackbars();
void CreateLevelParamsDialog();
void DestroyLevelParamsDialog();
bool IsLevelParamsDialogOpen();
void UpdateLevelParamsDialog();
// The target list refilled from the level's objects, with the available count.
void RefreshTargetList();
void CreateMiniGamesDialog();
void DestroyMiniGamesDialog();
bool IsMiniGamesDialogOpen();
void UpdateMiniGamesDialog();
