// The editing view's frame: the input and editing state brought up to date,
// then the level, the placing object, the mode overlay, the status texts and
// the tool-window panels drawn.
#include <cmath>

#include "editor/editor_screen.h"
#include "editor/editor_start.h"
#include "editor/panels/panels.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/scene.h"
#include "game/minigames/minigame.h"
#include "game/play/clicks.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/input/direct_input.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/menu_skin.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "platform/win32/kernel.h"
#include "platform/win32/keys.h"

float g_EditorSavedScale = 1.0f;
CVec2 g_EditorCamera;
CVec2 g_EditorSavedCamera;
float g_EditorViewWidth = 800, g_EditorViewHeight = 600;
CVec2 g_EditorMouseWorld;
CVec2 g_EditorDragDelta;
uint8_t g_EditorButtonDown;
uint8_t g_EditorCtrl, g_EditorAlt;
uint8_t g_EditorSpace;
uint8_t g_EditorOverlay = 1;
float g_EditorSavedTimer;
float g_EditorClock;
uint8_t g_ObjectPlaced;
uint8_t g_DeleteRequest;
uint8_t g_ClearLevelRequest;
uint8_t g_LevelSavedRequest;

namespace {

constexpr float kSavedIndicatorMs = 300;
const CColor32 kOpaqueWhite(255, 255, 255, 255);

CVec2 g_PreviousScaledOffset;
// Ctrl and Shift held by their key messages.
bool g_CtrlMessageHeld, g_ShiftMessageHeld;

// Sprites here have their top edge first: CRectF(left, top, right, bottom).
CRectF Centred(float x, float y, float width, float height) {
  return CRectF(x - width / 2, y + height / 2, x + width / 2, y - height / 2);
}

void DrawTexturedBox(TextureEntry* texture, float x, float y, float width, float height) {
  if (!texture) return;
  BindTexture(texture);
  DrawSprite(Centred(x, y, width, height), CRectF(0, 0, 1, 1), kOpaqueWhite, 0);
}

void ReadModifiers() {
  PollInput();
  g_EditorCtrl = EditorCtrlHeld();
  g_EditorAlt = EditorAltHeld();
  g_EditorShift = EditorShiftHeld();
}

// The "Level Saved!" bounce: the zoom dips by c (1 - c) and comes back.
void RunSavedIndicator() {
  if (g_LevelSavedRequest) {
    g_EditorSavedScale = g_EditorScale;
    g_EditorSavedTimer = kSavedIndicatorMs;
    g_LevelSavedRequest = 0;
  }
  if (g_EditorSavedTimer <= 0) return;
  // c runs from 0 to 1 over the 300 ms; at 150 ms left it is 0.5 and the zoom is 0.25 below the
  // saved one. Each frame starts from the saved zoom, so the dips do not add up.
  g_EditorSavedTimer -= g_FrameTimeMs;
  float c = 1 - g_EditorSavedTimer / kSavedIndicatorMs;
  g_EditorScale = g_EditorSavedScale - c * (1 - c);
  // The last frame may overshoot: with the timer at -30, c is 1.1 and the formula gives 0.11 above
  // the saved zoom. Putting the saved value back ends the bounce exactly.
  if (g_EditorSavedTimer <= 0) g_EditorScale = g_EditorSavedScale;
}

void RunRequests() {
  if (g_ClearLevelRequest) {
    // Emptying a level of its objects is an edit to ask about before leaving.
    if (g_Level.objectCount > 0) g_LevelModified = 1;
    g_Level.Clear();
    g_ClearLevelRequest = 0;
    RefreshObjectLists();
  }
  if (g_DeleteRequest) {
    g_Level.DeleteSelected();
    g_DeleteRequest = 0;
    RefreshObjectLists();
  }
}

// Pixels become scene units by multiplying with the zoom, so a larger g_EditorScale shows more of
// the scene. At zoom 0.5 a cursor 100 pixels right of the centre is at 50; with the camera at x 20
// its scene position is 30.
void TrackCursor() {
  RECT client;
  GetClientRect(g_Window, &client);
  g_EditorViewWidth = g_EditorScale * (float)client.right;
  g_EditorViewHeight = g_EditorScale * (float)client.bottom;
  float x, y;
  GetCursorClientOffset(&x, &y);
  CVec2 scaled(x * g_EditorScale, y * g_EditorScale);
  g_EditorMouseWorld = scaled - g_EditorCamera;
  // The camera is left out, so panning does not feed back into the delta. Measuring in each frame,
  // button held or not, keeps a new drag from jumping by the distance moved before the press.
  g_EditorDragDelta = scaled - g_PreviousScaledOffset;
  g_PreviousScaledOffset = scaled;
}

// The drag rules of a held left button, each applied on its own.
void DragSelected() {
  bool selected = g_Level.GetSelectedIndex() >= 0;
  bool moves = g_EditorDragDelta.x != 0 || g_EditorDragDelta.y != 0;
  if (g_EditorMode == Select && selected && g_EditorGrip >= 0) {
    g_Level.MoveSelected(g_EditorDragDelta);
    // A press on a handle without movement reports false, so the handle drag alone adds no undo
    // step on release.
    NoteEditorDrag(moves);
  }
  if (g_EditorMode == Move || g_EditorCtrl || g_EditorAlt) g_Level.MoveSelected(g_EditorDragDelta);
  if (g_EditorMode == Scale) g_Level.ScaleSelected(g_EditorDragDelta);
  if (g_EditorMode == Rotate) g_Level.RotateSelected(g_EditorDragDelta * 0.1f);
}

void DrawStatusLine(float x, float y, float size, const char16_t* text) { DrawTextAt(x, y, size, text, false); }

}  // namespace

void NoteModifierKey(int32_t key, bool down) {
  if (key == VK_CONTROL) g_CtrlMessageHeld = down;
  if (key == VK_SHIFT) g_ShiftMessageHeld = down;
}

// The indexes are DirectInput scan codes, left key then right key. Alt has no message flag beside
// it, as NoteModifierKey follows only Ctrl and Shift.
bool EditorCtrlHeld() { return g_KeyState[0x1D] || g_KeyState[0x9D] || g_CtrlMessageHeld; }
bool EditorAltHeld() { return g_KeyState[0x38] || g_KeyState[0xB8]; }
bool EditorShiftHeld() { return g_KeyState[0x2A] || g_KeyState[0x36] || g_ShiftMessageHeld; }

// A client rectangle starts at 0, so its right and bottom are sizes. For a window of 816 x 639
// with a client of 800 x 600 the frame is 8, and the client's top lies 639 - 8 - 600 = 31 below
// the window's top.
void GetCursorClientPos(int* x, int* y) {
  POINT cursor;
  RECT window, client;
  GetCursorPos(&cursor);
  GetWindowRect(g_Window, &window);
  GetClientRect(g_Window, &client);
  // The frame is as wide on the left as on the right and at the bottom.
  int frame = ((window.right - window.left) - client.right) / 2;
  *x = cursor.x - (window.left + frame);
  *y = cursor.y - (window.bottom - frame - client.bottom);
}

void GetCursorClientOffset(float* x, float* y) {
  RECT client;
  GetClientRect(g_Window, &client);
  int px, py;
  GetCursorClientPos(&px, &py);
  *x = (float)(px - client.right / 2);
  *y = (float)(client.bottom / 2 - py);
}

void ILevelEditor::InitView() {
  SetDeviceRenderState(D3DRS_LIGHTING, 0);
  SetDeviceRenderState(D3DRS_CULLMODE, 1);
  LoadEditorSettings();
  g_EditorCamera = CVec2(0, 0);
}

// The order matters: the saved-level bounce sets the zoom before TrackCursor scales by it, and the
// requests run before the drag, so an object deleted in this frame is not moved first.
void ILevelEditor::UpdateView() {
  ReadModifiers();
  g_EditorClock += g_FrameTimeMs;
  g_EditorViewActive = 1;
  RunSavedIndicator();
  RunRequests();
  // The clock counts milliseconds, so the second colour component swings between 0 and 255 with a
  // period of about 628 ms.
  g_SelectionColor = CColor32(255, (int)(fabsf(sinf(0.01f * g_EditorClock) + 1) / 2 * 255), 0, 255);
  TrackCursor();
  bool rightHeld = g_MouseButtons[2] != 0;
  // The camera and the scaled cursor grow by the same amount, so the scene point under the cursor
  // stays under it while panning.
  if (rightHeld || (g_EditorSpace && g_EditorButtonDown)) g_EditorCamera += g_EditorDragDelta;
  if (g_EditorButtonDown) DragSelected();
}

void ILevelEditor::Render() {
  UpdateView();
  ClearTarget(0xFFC8C8C8);
  SetOrthoProjection(g_EditorViewWidth, g_EditorViewHeight, 1, 500);
  SetEditorCamera(g_EditorCamera.x, g_EditorCamera.y);
  DrawLevelBackground();
  DrawObjects();
  DrawPlacingObject();
  SetBlendMode(Alpha);
  DrawOverlay();
  DrawStatusText();
  DrawToolPanels();
  Sleep(20);
}

void ILevelEditor::DrawObjects() {
  // Index 0 is drawn first and lies at the back; the Layers window changes the depth by reordering
  // these pointers.
  for (int i = 0; i < g_Level.objectCount; i++) {
    CLevelObject* object = g_Level.objects[i];
    BindTexture(object->texture);
    object->DrawVertexSet(World);
    object->DrawEditorHandles();
  }
}

// An entry without a picture has nothing to show.
void ILevelEditor::DrawPlacingObject() {
  if (g_EditorMode != Place || g_PaletteItem < 0 || g_PaletteItem >= g_GameObjectCount) return;
  TextureEntry* image = g_GameObjects[g_PaletteItem].image;
  if (!image) return;
  EnableState(LinearFilter);
  DrawTexturedBox(image, g_EditorMouseWorld.x, g_EditorMouseWorld.y, (float)image->width, (float)image->height);
  DisableState(LinearFilter);
}

void ILevelEditor::DrawOverlay() {
  if (!g_EditorOverlay) return;
  switch (g_Level.gamemode) {
    case Differences: {
      // A screenx of 0 frames the left half, x from -400 to 0; 0.5 frames the right half, 0 to
      // 400.
      float x0 = g_Level.screenx * 800 - 400;
      const CVec3 corners[4] = {CVec3(x0, 300, 0), CVec3(x0 + 400, 300, 0), CVec3(x0 + 400, -300, 0),
                                CVec3(x0, -300, 0)};
      BindTexture(g_WhiteTexture);
      // The modulo joins the last corner to the first. The beam width grows with the zoom factor,
      // which keeps it equally thick on the screen.
      for (int i = 0; i < 4; i++)
        DrawBeam(corners[i], corners[(i + 1) % 4], 0.8f * g_EditorScale, CColor32(0, 255, 0, 255));
      break;
    }
    case PictureList:
    case NameList: DrawTexturedBox(g_MenuTex02Texture, -349, 47, 128, 512); break;
    case MiniGame:
      SetMiniGameTint(kOpaqueWhite);
      DrawMiniGame();
      break;
    default: break;
  }
  DrawTexturedBox(g_GamebarTexture, 0, 284, 800, 32);
}

// Without a font there is no text to draw.
void ILevelEditor::DrawStatusText() {
  if (g_FontCount == 0) return;
  Begin2D();
  g_TextColor = kOpaqueWhite;
  SetCurrentFont(0);
  char16_t text[128];
  WideFormat(text, 128, "Objects: %i", (int)g_Level.objectCount);
  DrawStatusLine(290, 290, 10, text);
  // A higher percentage means a wider view and smaller objects: 200.0% shows twice the scene width
  // of 100.0%.
  WideFormat(text, 128, "Scale: %.1f%%", g_EditorScale * 100);
  DrawStatusLine(290, 275, 10, text);
  char16_t background[33];
  AnsiToWide(g_Level.levelbackname, background, 32);
  char16_t line[64];
  WideFormat(line, 64, "curbackname: %s", background);
  DrawStatusLine(190, 260, 8, line);
  if (g_EditorSavedTimer > 0) DrawTextCentered(0, 0, 20, u"Level Saved!");
}
