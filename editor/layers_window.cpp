#include "editor/layers_window.h"

#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/play/level_start.h"

LayersDialog g_LayersDialog;

namespace {

void EnableMoves(LayersDialog* dialog, bool enabled) {
  dialog->enabled1048 = dialog->enabled1049 = dialog->enabled1050 = dialog->enabled1051 = enabled;
}

bool Listed(int object) {
  if (!g_LayersDialog.checked1063) return true;
  if (g_PaletteGroup < 0 || g_PaletteGroup >= g_ObjectGroupCount) return false;
  return IsInTargetGroup(object, g_ObjectGroups[g_PaletteGroup].name);
}

// The current row as an object index, or -1 when no move applies.
int MovableRow() {
  const LayersDialog& dialog = g_LayersDialog;
  if (dialog.checked1063) return -1;
  int row = dialog.selection1047;
  return row >= 0 && row < g_Level.objectCount ? row : -1;
}

// The object at `from` goes to `to`, the ones between shift one place
// toward `from`. The level's list of pointers is reordered, not the
// records, so the undo entries keep naming the objects they were made for.
void MoveObject(int from, int to) {
  CLevelObject** objects = g_Level.objects;
  CLevelObject* moved = objects[from];
  for (int i = from; i > to; i--) objects[i] = objects[i - 1];
  for (int i = from; i < to; i++) objects[i] = objects[i + 1];
  objects[to] = moved;
  g_LevelModified = 1;
  RefreshObjectLists();
}

}  // namespace

void CreateLayersDialog() {
  g_LayersDialog.open = true;
  g_LayersDialog.checked1063 = false;
  RefreshLayerList();
}

void DestroyLayersDialog() { g_LayersDialog.open = false; }

bool IsLayersDialogOpen() { return g_LayersDialog.open; }

bool IsLayerSortOn() { return g_LayersDialog.open && g_LayersDialog.checked1063; }

void RefreshLayerList() {
  LayersDialog& dialog = g_LayersDialog;
  if (!dialog.open) return;
  dialog.rowCount1047 = 0;
  dialog.selection1047 = -1;
  int selected = g_Level.GetSelectedIndex();
  for (int i = 0; i < g_Level.objectCount && dialog.rowCount1047 < kMaxLevelObjects; i++) {
    if (!Listed(i)) continue;
    if (i == selected) dialog.selection1047 = dialog.rowCount1047;
    dialog.rows1047[dialog.rowCount1047++] = i;
  }
  EnableMoves(&dialog, selected >= 0 && !dialog.checked1063);
}

void MoveLayerUp() {
  int a = MovableRow();
  if (a > 0) MoveObject(a, a - 1);
}

void MoveLayerDown() {
  int a = MovableRow();
  if (a >= 0 && a < g_Level.objectCount - 1) MoveObject(a, a + 1);
}

void MoveLayerUpPage() {
  int a = MovableRow();
  if (a > 0) MoveObject(a, a - kLayerPage < 0 ? 0 : a - kLayerPage);
}

void MoveLayerDownPage() {
  int a = MovableRow();
  int last = g_Level.objectCount - 1;
  if (a >= 0 && a < last) MoveObject(a, a + kLayerPage > last ? last : a + kLayerPage);
}

void LayersDialog::OnCommand(int control) {
  switch (control) {
    case kLayerUpButton: MoveLayerUp(); break;
    case kLayerDownButton: MoveLayerDown(); break;
    case kLayerPgUpButton: MoveLayerUpPage(); break;
    case kLayerPgDownButton: MoveLayerDownPage(); break;
    case kLayerSortBox:
      checked1063 = !checked1063;
      RefreshLayerList();
      break;
    default: break;
  }
}

// The row is checked against the level as it is now, so a list left behind
// by another window's edit never reaches past the last object. The colour
// sliders follow the new selection.
void LayersDialog::OnSelect(int row) {
  if (row < 0 || row >= rowCount1047) return;
  int object = rows1047[row];
  if (object < 0 || object >= g_Level.objectCount) return;
  g_EditorMode = Select;
  UpdateModeButtons();
  g_Level.DeselectAll();
  g_Level.objects[object]->selected = 1;
  selection1047 = row;
  if (!checked1063) EnableMoves(this, true);
  LoadColorTrackbars();
}

void LayersDialog::OnClose() { CloseToolWindow(kLayersWindow); }

void LayersDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
