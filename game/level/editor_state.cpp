/*
 * Defines the editor's shared state and forwards Undo and Redo changes to an optional hook.
 */
#include "game/level/editor_state.h"

int32_t g_EditorMode = Select;
int32_t g_EditorGrip = 0;
uint8_t g_EditorShift = 0;
uint8_t g_EditorViewActive = 0;
CColor32 g_SelectionColor;

void (*g_UndoRedoButtonsHook)() = nullptr;

void UpdateUndoRedoButtons() {
  if (g_UndoRedoButtonsHook) g_UndoRedoButtonsHook();
}
