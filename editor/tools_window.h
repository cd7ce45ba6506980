// The "Editor" tool window (dialog 110): the four mode buttons, zoom 1,
// mirror, delete, Undo and Redo, the level's background choice, the tree of
// the catalogue's object groups and, below it, the palette of the chosen
// group's objects with their thumbnails. The model holds the controls'
// state by control id and the dialog procedure's logic; a panel draws it.
#pragma once

#include <cstdint>

#include "game/catalog/game_objects.h"

class CLevelObject;
struct BitmapItem;

// Control ids of dialog 110.
enum ToolsControl {
  kToolsDefaultButton = 1,  // Enter
  kSelectModeButton = 1001,
  kGroupBox = 1009,
  kMoveModeButton = 1013,
  kRotateModeButton = 1014,
  kScaleModeButton = 1015,
  kZoomOneButton = 1029,
  kMirrorButton = 1030,
  kDeleteButton = 1031,
  kUndoButton = 1033,
  kRedoButton = 1034,
  kBackgroundCombo = 1035,
  kGroupTree = 1042,
};

// Button pictures: Undo 127 (129 with nothing to undo), Redo 128 (130 with
// nothing to redo).
constexpr int kUndoBitmap = 127, kUndoEmptyBitmap = 129;
constexpr int kRedoBitmap = 128, kRedoEmptyBitmap = 130;

// Palette geometry in pixels of the group box: row k at y = 195 + 35 k, a
// 30 x 30 thumbnail at x 10, its text at (50, y + 6).
constexpr int kPaletteTop = 195, kPaletteRowPitch = 35, kPaletteThumbSize = 30;
constexpr int kPaletteThumbX = 10, kPaletteTextX = 50, kPaletteClickWidth = 60;

constexpr int kMaxToolTips = 16;
constexpr int kMaxToolTipText = 63;

struct ToolTip {
  int32_t control;
  char text[kMaxToolTipText + 1];  // Windows-1251
};

// The tool-tips attached to one dialog's controls.
struct ToolTipTable {
  ToolTip tips[kMaxToolTips];
  int32_t count = 0;

  // The text of a control's tool-tip, or null.
  const char* Find(int control) const;
};

// One item of the group tree: a catalogue group under its parent's item.
struct GroupTreeItem {
  int32_t group;        // index in g_ObjectGroups
  int32_t parentItem;   // index of the parent's item; -1 at the top level
  bool hasChildren;
};

struct ToolsDialog {
  bool open = false;   // the window exists
  bool shown = false;  // shown by the editor screen (hidden while another screen runs)
  bool pressed1001 = false, pressed1013 = false, pressed1014 = false, pressed1015 = false;
  int32_t bitmap1033 = kUndoBitmap;
  int32_t bitmap1034 = kRedoBitmap;
  int32_t selection1035 = -1;  // row of g_BackgroundNames
  int32_t selection1042 = -1;  // tree item
  GroupTreeItem tree[kMaxObjectGroups];
  int32_t treeCount = 0;
  ToolTipTable toolTips;

  // A button or the default command.
  void OnCommand(int control);
  // The background combo box's new row.
  void OnBackgroundSelect(int row);
  // The tree's new selection.
  void OnTreeSelect(int item);
  // A left press at (x, y) in pixels of the group box.
  void OnPaletteClick(int x, int y);
  // The close box.
  void OnClose();
  // The mouse over the window.
  void OnMouseMove();
};

extern ToolsDialog g_ToolsDialog;
// The group whose objects the palette shows, -1 none.
extern int32_t g_PaletteGroup;
extern int32_t g_PaletteItem;
extern CLevelObject* g_PlaceCandidate;
// The tick mark drawn over the chosen palette entry ("tick.tga").
extern BitmapItem* g_TickBitmap;

// Opens the window with its controls filled from the catalogue and the level.
void CreateToolsDialog();
void DestroyToolsDialog();
// The mode buttons pressed as g_EditorMode says; a mode other than Place
// drops the palette choice.
void UpdateModeButtons();
// The level's undo hook: the Undo and Redo pictures by the undo state.
void UpdateUndoRedoBitmaps();
// The combo box row whose name is the level's background (the last of equal names).
void SelectCurrentBackground();
// The n-th object (from 0) of the palette group becomes the one to place;
// nothing when the group has fewer objects.
void PickPaletteObject(int n);
// Catalogue index of the k-th object of the palette group, -1 when none.
int PaletteObject(int k);
// Objects in the palette group.
int PaletteObjectCount();
// Attaches a tool-tip to a control of a dialog; nothing when the table is full.
void AddTooltip(ToolTipTable* dialog, int control, const char* text);
