// The "Layers" tool window (dialog 137): the level's objects in drawing
// order (row 0 is drawn first, at the back), a row chosen selects its object,
// and the move buttons take the selected object one place or a page of 46
// places toward the back or the front. The "sort" box lists only the objects
// of the Editor window's chosen group and its sub-groups, without moves.
#pragma once

#include <cstdint>

#include "game/level/level.h"

// Control ids of dialog 137.
enum LayersControl {
  kLayerList = 1047,
  kLayerUpButton = 1048,      // "Up"
  kLayerDownButton = 1049,    // "Down"
  kLayerPgUpButton = 1050,    // "PgUp"
  kLayerPgDownButton = 1051,  // "PgDown"
  kLayerSortBox = 1063,       // "sort"
};

// Places a page move takes an object.
constexpr int kLayerPage = 46;

struct LayersDialog {
  bool open = false;
  bool checked1063 = false;  // the group filter
  // The object index of each row of the list.
  int32_t rows1047[kMaxLevelObjects];
  int32_t rowCount1047 = 0;
  int32_t selection1047 = -1;  // -1 no row
  // The four move buttons, enabled together.
  bool enabled1048 = false, enabled1049 = false, enabled1050 = false, enabled1051 = false;

  // A button or the "sort" box.
  void OnCommand(int control);
  // A row chosen in the list: Select mode, and its object alone selected;
  // nothing for a row the list does not hold.
  void OnSelect(int row);
  void OnClose();
  void OnMouseMove();
};

extern LayersDialog g_LayersDialog;

// The moves of the list's current row; each marks the level as modified and
// refills the list, and does nothing at the end it moves toward or while
// the filter is on.
void MoveLayerUp();
void MoveLayerDown();
void MoveLayerUpPage();
void MoveLayerDownPage();
