/*
 * Keeps the open tool windows in step with g_ToolWindowFlags. User actions change a flag first,
 * then SyncToolWindows compares the flags with the windows and calls create or destroy through the
 * kWindows table. The Configure window has a flag but no table row, so its own functions open and
 * close it.
 */
#include "editor/tool_windows.h"

#include "editor/tools_window.h"

uint8_t g_ToolWindowFlags[kToolWindowCount] = {1, 1, 0, 0, 0, 0, 1};
uint8_t g_MouseOverToolWindow;
ConfigureDialog g_ConfigureDialog;

namespace {

// One row per window, indexed by its ToolWindow value, so the rows must keep the enum's order. The
// check box ids do not follow that order: 1065 belongs to window 2 and 1064 to window 3.
struct ToolWindowCalls {
  void (*create)();
  void (*destroy)();
  bool (*isOpen)();
  int configureControl;
};

bool IsToolsOpen() { return g_ToolsDialog.open; }

// In the order SyncToolWindows takes them, by ToolWindow.
const ToolWindowCalls kWindows[kConfigureWindow] = {
    {CreateLevelsDialog, DestroyLevelsDialog, IsLevelsDialogOpen, 1062},
    {CreateToolsDialog, DestroyToolsDialog, IsToolsOpen, 1063},
    {CreateLayersDialog, DestroyLayersDialog, IsLayersDialogOpen, 1065},
    {CreateColorDialog, DestroyColorDialog, IsColorDialogOpen, 1064},
    {CreateLevelParamsDialog, DestroyLevelParamsDialog, IsLevelParamsDialogOpen, 1066},
    {CreateMiniGamesDialog, DestroyMiniGamesDialog, IsMiniGamesDialogOpen, 1067},
};

// SyncToolWindows uses the result without a null check, so every configureControl in kWindows
// needs a case here.
bool* CheckBox(ConfigureDialog* dialog, int control) {
  switch (control) {
    case 1062: return &dialog->checked1062;
    case 1063: return &dialog->checked1063;
    case 1064: return &dialog->checked1064;
    case 1065: return &dialog->checked1065;
    case 1066: return &dialog->checked1066;
    case 1067: return &dialog->checked1067;
    default: return nullptr;
  }
}

int WindowOfControl(int control) {
  for (int i = 0; i < kConfigureWindow; i++)
    if (kWindows[i].configureControl == control) return i;
  return -1;
}

}  // namespace

int ConfigureControlOf(int window) {
  return window >= 0 && window < kConfigureWindow ? kWindows[window].configureControl : -1;
}

bool IsToolWindowOpen(int window) {
  if (window == kConfigureWindow) return g_ConfigureDialog.open;
  return window >= 0 && window < kConfigureWindow && kWindows[window].isOpen();
}

void SyncToolWindows() {
  for (int i = 0; i < kConfigureWindow; i++) {
    // The state is read once, so at most one of the two calls runs for a window. A window that
    // already matches its flag is left alone and keeps its state.
    bool open = kWindows[i].isOpen();
    if (!g_ToolWindowFlags[i] && open) kWindows[i].destroy();
    if (g_ToolWindowFlags[i] && !open) kWindows[i].create();
  }
  // The boxes are set from the flags, not from isOpen, and are updated even while the Configure
  // window is closed.
  for (int i = 0; i < kConfigureWindow; i++)
    *CheckBox(&g_ConfigureDialog, kWindows[i].configureControl) = g_ToolWindowFlags[i] != 0;
}

void CreateConfigureDialog() {
  g_ConfigureDialog.open = true;
  SyncToolWindows();
}

void DestroyConfigureDialog() { g_ConfigureDialog.open = false; }

void ToggleConfigureDialog() {
  g_ToolWindowFlags[kConfigureWindow] = !g_ToolWindowFlags[kConfigureWindow];
  if (g_ToolWindowFlags[kConfigureWindow]) {
    CreateConfigureDialog();
  } else {
    DestroyConfigureDialog();
  }
}

void RefreshObjectLists() {
  RefreshLayerList();
  RefreshTargetList();
  LoadColorTrackbars();
}

// The Configure window is refused here because it has no row in kWindows; ConfigureDialog::OnClose
// clears its flag itself.
void CloseToolWindow(int window) {
  if (window < 0 || window >= kConfigureWindow) return;
  g_ToolWindowFlags[window] = 0;
  SyncToolWindows();
}

void ConfigureDialog::OnCommand(int control) {
  int window = WindowOfControl(control);
  if (window < 0) return;
  // Only the flag is flipped here; SyncToolWindows then sets the box's checked state from it.
  g_ToolWindowFlags[window] = !g_ToolWindowFlags[window];
  SyncToolWindows();
}

void ConfigureDialog::OnClose() {
  g_ToolWindowFlags[kConfigureWindow] = 0;
  DestroyConfigureDialog();
}

void ConfigureDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
