/*
 * Holds the state and commands of a tool window: button pictures, list selections and the palette
 * of placeable objects. CreateToolsDialog resets g_ToolsDialog, fills it from the catalogue and
 * the level, then derives the pressed buttons from g_EditorMode. Input arrives through the
 * ToolsDialog handlers, and those that change the mode call UpdateModeButtons afterwards so that
 * the flags follow. Choosing a palette object sets g_PaletteItem, g_PlaceCandidate and
 * g_EditorMode together. The chosen group is a global outside the dialog, so it survives the
 * reset.
 */
#include "editor/tools_window.h"

#include <cstdio>
#include <cstring>

#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/scene.h"
#include "editor/tool_windows.h"
#include "engine/app/screen.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "game/level/editor_state.h"
#include "game/level/level.h"

ToolsDialog g_ToolsDialog;
int32_t g_PaletteGroup = -1;
int32_t g_PaletteItem = -1;
CLevelObject* g_PlaceCandidate;
BitmapItem* g_TickBitmap;

namespace {

struct ToolTipText {
  int control;
  const char* text;
};

const ToolTipText kToolTips[] = {
    {kSelectModeButton, "Selection mode"},
    {kMoveModeButton, "Move mode (Ctrl+left mouse button)"},
    {kRotateModeButton, "Rotate mode"},
    {kScaleModeButton, "Scale mode"},
    {kBackgroundCombo, "Select background type"},
    {kMirrorButton, "Invert selected object(s)"},
    {kDeleteButton, "Delete selected object(s) (Del)"},
    {kUndoButton, "Undo (Ctrl+Z)"},
    {kRedoButton, "Redo (Ctrl+Y)"},
};

// Hands the keyboard back to the main window, whose procedure passes key messages on to the
// current screen.
void ActivateMainWindow() {
  SetActiveWindow(g_Window);
  SetFocus(g_Window);
}

// Each group becomes the last child of its parent's item; a parent that
// comes later in the table than its child leaves the child at the top level.
void FillGroupTree(ToolsDialog* dialog) {
  dialog->treeCount = 0;
  int itemOfGroup[kMaxObjectGroups];
  int groups = g_ObjectGroupCount < kMaxObjectGroups ? g_ObjectGroupCount : kMaxObjectGroups;
  for (int g = 0; g < groups; g++) {
    // The parent is stored one-based, with 0 for none: parent 1 becomes group 0, and parent 0
    // becomes -1 and so a top-level item.
    int parentGroup = g_ObjectGroups[g].parent - 1;
    // Only groups before g have an entry in itemOfGroup, so the test against g also keeps unset
    // elements from being read.
    int parentItem = parentGroup >= 0 && parentGroup < g ? itemOfGroup[parentGroup] : -1;
    itemOfGroup[g] = dialog->treeCount;
    dialog->tree[dialog->treeCount++] = GroupTreeItem{g, parentItem, g_ObjectGroups[g].childCount > 0};
  }
}

// The candidate for placing becomes a fresh object of the chosen entry.
void ChoosePlaceCandidate(int catalogueIndex) {
  g_PaletteItem = catalogueIndex;
  delete g_PlaceCandidate;
  g_PlaceCandidate = CreateLevelObject(g_PaletteItem);
  // Callers follow with UpdateModeButtons, which keeps g_PaletteItem only because the mode is
  // already Place by then.
  g_EditorMode = Place;
}

}  // namespace

const char* ToolTipTable::Find(int control) const {
  for (int i = 0; i < count; i++)
    if (tips[i].control == control) return tips[i].text;
  return nullptr;
}

void AddTooltip(ToolTipTable* dialog, int control, const char* text) {
  if (dialog->count >= kMaxToolTips) return;
  ToolTip& tip = dialog->tips[dialog->count++];
  tip.control = control;
  snprintf(tip.text, sizeof tip.text, "%s", text);
}

// Walks the catalogue and counts k down on each member of the group. With catalogue groups 2, 5, 2
// and group 2 chosen, k = 1 passes index 0, ignores index 1 and returns 2.
int PaletteObject(int k) {
  if (g_PaletteGroup < 0 || k < 0) return -1;
  for (int i = 0; i < g_GameObjectCount; i++)
    if (g_GameObjects[i].group == g_PaletteGroup && k-- == 0) return i;
  return -1;
}

int PaletteObjectCount() {
  int count = 0;
  if (g_PaletteGroup < 0) return 0;
  for (int i = 0; i < g_GameObjectCount; i++) count += g_GameObjects[i].group == g_PaletteGroup;
  return count;
}

void CreateToolsDialog() {
  ToolsDialog& dialog = g_ToolsDialog;
  // Starting from a fresh value empties the tool-tip table and the selections; without it a second
  // opening would append the tips again.
  dialog = ToolsDialog();
  dialog.open = true;
  dialog.shown = true;
  for (const ToolTipText& tip : kToolTips) AddTooltip(&dialog.toolTips, tip.control, tip.text);
  FillGroupTree(&dialog);
  // Restores the tree selection from the surviving g_PaletteGroup; with -1 no item matches and
  // nothing is selected.
  for (int i = 0; i < dialog.treeCount; i++)
    if (dialog.tree[i].group == g_PaletteGroup) dialog.selection1042 = i;
  SelectCurrentBackground();
  UpdateModeButtons();
  UpdateUndoRedoBitmaps();
}

void DestroyToolsDialog() { g_ToolsDialog.open = false; }

void UpdateModeButtons() {
  ToolsDialog& dialog = g_ToolsDialog;
  dialog.pressed1001 = dialog.pressed1013 = dialog.pressed1014 = dialog.pressed1015 = false;
  // The choice is cleared first and given back only in Place mode, so every other mode, including
  // one without a button, ends with -1.
  int remembered = g_PaletteItem;
  g_PaletteItem = -1;
  switch (g_EditorMode) {
    case Select: dialog.pressed1001 = true; break;
    case Move: dialog.pressed1013 = true; break;
    case Rotate: dialog.pressed1014 = true; break;
    case Scale: dialog.pressed1015 = true; break;
    case Place: g_PaletteItem = remembered; break;
    default: break;
  }
}

void UpdateUndoRedoBitmaps() {
  g_ToolsDialog.bitmap1033 = g_Level.CanUndo() ? kUndoBitmap : kUndoEmptyBitmap;
  g_ToolsDialog.bitmap1034 = g_Level.CanRedo() ? kRedoBitmap : kRedoEmptyBitmap;
}

// With no matching name the earlier selection stays, which is -1 just after the dialog is reset.
void SelectCurrentBackground() {
  for (int i = 0; i < g_BackgroundCount; i++)
    if (strcmp(g_BackgroundNames[i], g_Level.levelbackname) == 0) g_ToolsDialog.selection1035 = i;
}

void PickPaletteObject(int n) {
  int index = PaletteObject(n);
  if (index < 0) return;
  ChoosePlaceCandidate(index);
  UpdateModeButtons();
}

void ToolsDialog::OnCommand(int control) {
  switch (control) {
    case kMirrorButton: g_Level.ToggleMirror(); break;
    case kDeleteButton:
      g_Level.DeleteSelected();
      RefreshObjectLists();
      break;
    case kUndoButton:
      g_Level.Undo();
      RefreshObjectLists();
      break;
    case kRedoButton:
      g_Level.Redo();
      RefreshObjectLists();
      break;
    case kZoomOneButton: g_EditorScale = 1; break;
    case kSelectModeButton:
      g_EditorGrip = -1;
      g_EditorMode = Select;
      UpdateModeButtons();
      break;
    case kMoveModeButton:
      g_EditorGrip = 0;
      g_EditorMode = Move;
      UpdateModeButtons();
      break;
    case kRotateModeButton:
      g_EditorMode = Rotate;
      UpdateModeButtons();
      break;
    case kScaleModeButton:
      g_EditorMode = Scale;
      UpdateModeButtons();
      break;
    case kToolsDefaultButton: ActivateMainWindow(); break;
    default: break;
  }
}

// The new background counts as a change of the level, so it is not lost unasked.
void ToolsDialog::OnBackgroundSelect(int row) {
  if (row < 0 || row >= g_BackgroundCount) return;
  selection1035 = row;
  snprintf(g_Level.levelbackname, sizeof g_Level.levelbackname, "%s", g_BackgroundNames[row]);
  SetLevelBackground(g_Level.levelbackname);
  g_LevelModified = 1;
  ActivateMainWindow();
}

// The item's own group, so that two groups of one name each show their objects.
void ToolsDialog::OnTreeSelect(int item) {
  if (item < 0 || item >= treeCount) return;
  selection1042 = item;
  g_PaletteGroup = tree[item].group;
  if (IsLayerSortOn()) RefreshLayerList();
}

void ToolsDialog::OnPaletteClick(int x, int y) {
  // Select with no choice is the outcome unless a row is hit below, so a press on empty space ends
  // placing.
  g_PaletteItem = -1;
  g_EditorMode = Select;
  int dx = x - kPaletteThumbX, dy = y - kPaletteTop;
  for (int k = 0;; k++) {
    int index = PaletteObject(k);
    if (index < 0) break;
    // Both edges count, so row 1 takes dy from 35 to 65 and the 4 pixels below it belong to no
    // row. A press at (20, 235) gives dx 10 and dy 40 and picks row 1.
    if (dx >= 0 && dx <= kPaletteClickWidth && dy >= kPaletteRowPitch * k &&
        dy <= kPaletteRowPitch * k + kPaletteThumbSize) {
      ChoosePlaceCandidate(index);
      break;
    }
  }
  UpdateModeButtons();
}

void ToolsDialog::OnClose() { CloseToolWindow(kEditorWindow); }

void ToolsDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
