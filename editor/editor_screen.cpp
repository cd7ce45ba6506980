// The editing view's slots: entering and leaving, the key table and the
// mouse rules. The per-frame view and drawing are in editor_view.cpp.
#include "editor/editor_screen.h"

#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "editor/panels/panels.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/scene.h"
#include "game/minigames/minigame.h"
#include "game/play/clicks.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "editor/window_modes.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/level.h"
#include "platform/win32/keys.h"
#include "platform/win32/messagebox.h"

ILevelEditor g_LevelEditor;
IBaseInterface& g_LevelEditorScreen = g_LevelEditor;

namespace {

constexpr float kHandleHalf = 8;  // the handle squares are 16 x 16 scene units

// Function keys by their distance from F1.
constexpr int kF2 = VK_F1 + 1, kF6 = VK_F1 + 5, kF7 = VK_F1 + 6, kF8 = VK_F1 + 7, kF9 = VK_F1 + 8,
              kF11 = VK_F1 + 10;

// "The feature is closed, press the button" (Windows-1251).
const char kClosedFeatureText[] =
    "\xD4\xE8\xF8\xEA\xE0 \xE7\xE0\xEA\xF0\xFB\xF2\xE0, \xEA\xED\xEE\xEF\xEA\xF3 \xE6\xEC\xE8";

// Whether the selected object's move or corner drag since the press changed it.
bool g_DragMoved;


void SetMode(int mode) {
  g_EditorMode = mode;
  UpdateModeButtons();
}

void UndoOrRedo(bool redo) {
  if (redo) {
    g_Level.Redo();
  } else {
    g_Level.Undo();
  }
  RefreshObjectLists();
}

void LeavePlacing() {
  g_ObjectPlaced = 0;
  g_EditorMode = Select;
  g_PaletteItem = -1;
  UpdateModeButtons();
}

bool InHandle(const CVec2& point, const CVec2& center) {
  return point.x >= center.x - kHandleHalf && point.x <= center.x + kHandleHalf && point.y >= center.y - kHandleHalf &&
         point.y <= center.y + kHandleHalf;
}

// The handle of the selected object under the point: 0 its centre, 1 to 4 a
// corner; -1 none.
int HandleAt(const CLevelObject* object, const CVec2& point) {
  if (InHandle(point, object->position)) return 0;
  for (int i = 0; i < 4; i++)
    if (InHandle(point, object->position + object->corners[i])) return i + 1;
  return -1;
}

// A placing click: a new selected object of the palette's entry at the
// cursor. A full level or an entry without a picture places nothing.
void PlaceObject() {
  CLevelObject* added = g_PlaceCandidate ? g_Level.AddObjectLike(g_PlaceCandidate) : nullptr;
  if (!added) return;
  added->position = g_EditorMouseWorld;
  added->UpdateCorners();
  added->state = Idle;
  g_EditorGrip = 0;
  g_ObjectPlaced = 1;
  g_DragMoved = false;
  RefreshObjectLists();
  SetMode(Select);
}

void SelectOrGrab() {
  g_MouseScenePos = g_EditorMouseWorld;
  int selected = g_Level.GetSelectedIndex();
  if (selected >= 0) {
    if (g_EditorCtrl) {
      g_EditorGrip = 0;
      return;
    }
    int handle = HandleAt(g_Level.objects[selected], g_EditorMouseWorld);
    if (handle >= 0) {
      g_EditorGrip = handle;
      return;
    }
  }
  g_Level.DeselectAll();
  int picked = PickObjectEditor(1.0f);
  if (picked < 0 || picked >= g_Level.objectCount) return;
  g_Level.objects[picked]->selected = 1;
  g_EditorGrip = -1;
  LoadColorTrackbars();
  RefreshLayerList();
}

// The first key table: the first matching row wins.
void ApplyCommandKey(int32_t key) {
  RECT client;
  if (key == VK_DELETE) {
    g_DeleteRequest = 1;
  } else if (g_EditorCtrl && key == 'Z') {
    UndoOrRedo(false);
  } else if (g_EditorCtrl && key == 'Y') {
    UndoOrRedo(true);
  } else if (g_EditorCtrl && key == 'R') {
    LoadEditedLevel();
  } else if (key == 'Z' || key == '0') {
    g_EditorScale = 1;
  } else if (key == 'X') {
    g_EditorCamera = CVec2(0, 0);
  } else if (key == 'C') {
    // A window without width (minimised) keeps the zoom.
    if (GetClientRect(g_Window, &client) && client.right > 0) g_EditorScale = 800.0f / (float)client.right;
  } else if (key == 'B') {
    g_EditorOverlay = !g_EditorOverlay;
  } else if (key == 'P') {
    MessageBoxA(g_Window, "!!!", "", MB_OK);
    OptimizeResources();
  } else if (key == 'S') {
    SetMode(Scale);
  } else if (key == 'M') {
    g_EditorGrip = 0;
    SetMode(Move);
  } else if (key == 'R') {
    SetMode(Rotate);
  } else if (key == 'T') {
    WriteCatalogueLists();
  } else if (key == VK_ESCAPE) {
    LeavePlacing();
  }
}

// The second key table: the first matching row ends the handling.
void ApplyViewKey(int32_t key) {
  if (key == VK_OEM_PLUS) {
    g_LevelEditor.IBaseInterface::OnMouseWheel(140);
  } else if (key == VK_OEM_MINUS) {
    g_LevelEditor.IBaseInterface::OnMouseWheel(-140);
  } else if (key == VK_SHIFT) {
    g_EditorShift = 1;
  } else if (key == VK_SPACE) {
    g_EditorSpace = 1;
  } else if (key == kF2 || (g_EditorCtrl && key == 'S')) {
    SaveEditedLevel();
  } else if (key == VK_F5 || key == kF6) {
    // The test run starts from the Levels window's Run button.
    MessageBoxA(g_Window, kClosedFeatureText, "", MB_OK);
  } else if (key == VK_F1) {
    ToggleConfigureDialog();
  } else if (key == kF7 || key == kF8 || key == kF9 || key == kF11) {
    // Keys without a command that end the handling.
  } else if (g_EditorCtrl && key == 'Q') {
    ExportClassicNames();
  } else if (g_EditorCtrl && key == 'M') {
    ExportMiniGameStrings();
  } else if (g_EditorCtrl && key == 'O') {
    // Opening a level file by name has no command.
  } else if (key >= '1' && key <= '9') {
    PickPaletteObject(key - '1');
  } else if (g_EditorCtrl && key == VK_LEFT) {
    EditPreviousLevel();
  } else if (g_EditorCtrl && key == VK_RIGHT) {
    EditNextLevel();
  } else if (key == VK_LEFT) {
    g_EditorCamera.x += g_EditorScale;
  } else if (key == VK_RIGHT) {
    g_EditorCamera.x -= g_EditorScale;
  } else if (key == VK_UP) {
    g_EditorCamera.y -= g_EditorScale;
  } else if (key == VK_DOWN) {
    g_EditorCamera.y += g_EditorScale;
  } else if (key == VK_PRIOR) {
    g_LevelEditor.IBaseInterface::OnMouseWheel(20);
  } else if (key == VK_NEXT) {
    g_LevelEditor.IBaseInterface::OnMouseWheel(-20);
  }
}

}  // namespace

void NoteEditorDrag(bool moved) { g_DragMoved = g_DragMoved || moved; }

void ILevelEditor::OnEnter() {
  g_EditorScale = g_EditorSavedScale;
  g_EditorCamera = g_EditorSavedCamera;
  SetEditorWindowMode();
  if (g_Fullscreen) {
    g_Fullscreen = 0;
    RequestDeviceReset();
  } else {
    ShowWindow(g_Window, SW_SHOWMAXIMIZED);
  }
  g_ToolsDialog.shown = true;
  SetForegroundWindow(g_Window);
  SetFocus(g_Window);
  g_EditorViewActive = 1;
  LoadEditedLevel();
}

void ILevelEditor::OnLeave() {
  g_ToolsDialog.shown = false;
  // A "Level Saved!" bounce under way ends here, so that the zoom kept for
  // the return is the one it dips from.
  if (g_EditorSavedTimer > 0) {
    g_EditorSavedTimer = 0;
    g_EditorScale = g_EditorSavedScale;
  }
  g_EditorSavedScale = g_EditorScale;
  g_EditorSavedCamera = g_EditorCamera;
  g_EditorViewActive = 0;
  g_EditorScale = 1;
}

void ILevelEditor::OnKeyDown(int32_t key) {
  NoteModifierKey(key, true);
  if (PanelsTakeKey(key, true)) return;
  g_EditorCtrl = EditorCtrlHeld();
  ApplyCommandKey(key);
  ApplyViewKey(key);
}

void ILevelEditor::OnKeyUp(int32_t key) {
  NoteModifierKey(key, false);
  PanelsTakeKey(key, false);
  if (key == VK_SHIFT) g_EditorShift = 0;
  if (key == VK_SPACE) g_EditorSpace = 0;
}

void ILevelEditor::OnChar(int32_t utf16) { PanelsTakeChar(utf16); }

void ILevelEditor::OnLButtonDown() {
  if (PanelsTakeButton(0, true)) return;
  g_EditorButtonDown = 1;
  g_DragMoved = false;
  g_EditorCtrl = EditorCtrlHeld();
  if (g_EditorMode == Place && g_PaletteItem >= 0) {
    PlaceObject();
    return;
  }
  if (g_EditorMode != Select) return;
  SelectOrGrab();
}

void ILevelEditor::OnLButtonDblClk() {
  if (PanelsTakeDoubleClick(0)) return;
  if (g_EditorMode != Select) SetMode(Select);
}

// A drag of a handle in Select mode is one undo step too, so the move is
// neither lost unasked nor impossible to undo.
void ILevelEditor::OnLButtonUp() {
  PanelsTakeButton(0, false);
  if (!g_EditorButtonDown) return;
  bool selected = g_Level.GetSelectedIndex() >= 0;
  bool handleDrag = g_EditorMode == Select && selected && g_EditorGrip >= 0 && g_DragMoved;
  if (g_EditorMode == Select && selected) g_EditorGrip = -1;
  bool modifier = EditorCtrlHeld() || EditorAltHeld();
  if (g_EditorMode == Move || g_EditorMode == Scale || g_EditorMode == Rotate || modifier || handleDrag)
    g_Level.RecordChange();
  g_EditorButtonDown = 0;
  g_DragMoved = false;
}

void ILevelEditor::OnRButtonDown() { PanelsTakeButton(1, true); }
void ILevelEditor::OnRButtonUp() { PanelsTakeButton(1, false); }

void ILevelEditor::OnCancel() {
  if (g_ObjectPlaced) {
    g_ObjectPlaced = 0;
  } else if (g_EditorMode == Place) {
    LeavePlacing();
  }
}

void ILevelEditor::OnMouseMove() {
  PanelsTakeMouseMove();
  g_MouseOverToolWindow = 0;
}

void ILevelEditor::OnMouseWheel(int32_t delta) {
  if (PanelsTakeWheel(delta)) return;
  IBaseInterface::OnMouseWheel(delta);
}
