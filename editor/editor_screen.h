// The level editor's editing view: the one level g_Level drawn over a grey
// field at any zoom, with the camera, selection, moving, turning, scaling,
// placing from the palette, deleting and the key commands; the tool-window
// panels are drawn over it. The screen reads DirectInput for the modifier
// keys and the right button; keys and the left button come as messages.
#pragma once

#include <cstdint>

#include "engine/app/screen.h"
#include "engine/math/vector.h"

class ILevelEditor : public IBaseInterface {
 public:
  void OnEnter() override;
  void OnLeave() override;
  void OnTick() override {}
  void Render() override;
  void OnSysKeyDown(int32_t key) override {}
  void OnKeyDown(int32_t key) override;
  void OnKeyUp(int32_t key) override;
  // Typed text goes to the panel edit line that has the keyboard.
  void OnChar(int32_t utf16) override;
  void OnLButtonDown() override;
  void OnLButtonDblClk() override;
  void OnLButtonUp() override;
  void OnRButtonDown() override;
  void OnRButtonUp() override;
  void OnCancel() override;
  void OnMButtonDown() override {}
  void OnMouseMove() override;
  void OnMouseWheel(int32_t delta) override;

  // Once at start-up in editor mode: lighting off, no culling, the editor's
  // settings, the camera at the origin.
  void InitView();
  // The steps of Render.
  void UpdateView();
  void DrawObjects();
  void DrawPlacingObject();
  void DrawOverlay();
  void DrawStatusText();
};

extern ILevelEditor g_LevelEditor;

extern float g_EditorSavedScale;
extern CVec2 g_EditorCamera;  // the scene point at the window centre is minus this vector
extern CVec2 g_EditorSavedCamera;
extern float g_EditorViewWidth, g_EditorViewHeight;
extern CVec2 g_EditorMouseWorld;
extern CVec2 g_EditorDragDelta;
extern uint8_t g_EditorButtonDown;
extern uint8_t g_EditorCtrl, g_EditorAlt;
extern uint8_t g_EditorSpace;
extern uint8_t g_EditorOverlay;
extern float g_EditorSavedTimer;  // ms left of "Level Saved!"
extern float g_EditorClock;
extern uint8_t g_ObjectPlaced;
extern uint8_t g_DeleteRequest;
extern uint8_t g_ClearLevelRequest;
extern uint8_t g_LevelSavedRequest;

// Told by the per-frame drag whether the held button changed the selected
// object, so that the release records the drag.
void NoteEditorDrag(bool moved);

// Either Ctrl, Alt or Shift key held now, as DirectInput reads it; Ctrl and
// Shift also while their key messages hold them, as scripted input sends only
// messages.
bool EditorCtrlHeld();
bool EditorAltHeld();
bool EditorShiftHeld();
// The key messages of Ctrl and Shift.
void NoteModifierKey(int32_t key, bool down);

// The cursor in pixels from the top-left of the main window's true client
// area, and from its centre with y up.
void GetCursorClientPos(int* x, int* y);
void GetCursorClientOffset(float* x, float* y);
