// The level editor's state that the level model reads: the editing mode, the
// grabbed handle, the Shift key, whether the editor view is current
// and the selection colour. The editor screen writes them; the undo code
// tells the editor through a hook when Undo or Redo change availability.
#pragma once

#include <cstdint>

#include "engine/math/color.h"

enum EditMode {
  Select = 0,
  Move = 1,
  Rotate = 2,
  Scale = 3,
  Place = 4,
};

extern int32_t g_EditorMode;   // EditMode
extern int32_t g_EditorGrip;   // -1 none, 0 the whole object, 1 to 4 a corner
extern uint8_t g_EditorShift;  // either Shift key held
extern uint8_t g_EditorViewActive;
extern CColor32 g_SelectionColor;

// Set by the editor to refresh its Undo and Redo buttons; null without an
// editor. The level calls UpdateUndoRedoButtons after each change of its undo
// ring or redo stack.
extern void (*g_UndoRedoButtonsHook)();
void UpdateUndoRedoButtons();
