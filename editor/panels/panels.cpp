/*
 * Connects the editor's view with the panel toolkit: input is offered here first, and the return
 * value tells the view whether to leave it alone. DrawToolPanels runs one toolkit frame, passing
 * in cursor, modifiers and sizes before drawing each open window. Nothing is drawn until
 * OpenToolPanels has made the toolkit ready.
 */
#include "editor/panels/panels.h"

#include "editor/color_window.h"
#include "editor/editor_screen.h"
#include "editor/minigames_window.h"
#include "editor/layers_window.h"
#include "editor/level_params_window.h"
#include "editor/levels_window.h"
#include "editor/text_entry.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "game/level/editor_state.h"
#include "platform/gui/gui.h"
#include "platform/win32/codepage.h"

namespace {

void FeedCursor() {
  int x, y;
  GetCursorClientPos(&x, &y);
  GuiMouseMove(x, y);
}

// The cursor handed to the panels first; whether a button message there is
// theirs.
bool PanelsHavePress(bool down) {
  int x, y;
  GetCursorClientPos(&x, &y);
  GuiMouseMove(x, y);
  // A press also counts when it lands on a panel the toolkit has not yet claimed the mouse for; a
  // release goes by the toolkit's claim alone.
  return GuiWantsMouse() || (down && GuiPanelAt(x, y));
}

}  // namespace

void OpenToolPanels() { GuiInit(); }
void CloseToolPanels() { GuiShutdown(); }

void DrawToolPanels() {
  if (!GuiReady()) return;
  RECT client;
  GetClientRect(g_Window, &client);
  // Cursor and modifiers have to be in place before the frame begins, since the panels react to
  // them while being drawn.
  FeedCursor();
  // The keys held now: a panel that takes the keyboard also takes the
  // modifier key messages, which the view then never sees.
  GuiModifiers(EditorCtrlHeld(), EditorShiftHeld(), EditorAltHeld());
  GuiBeginFrame(g_FrameTimeMs, client.right, client.bottom, (int)g_PresentParams.BackBufferWidth,
                (int)g_PresentParams.BackBufferHeight);
  if (g_ToolsDialog.open && g_ToolsDialog.shown) DrawToolsPanel();
  if (g_ConfigureDialog.open) DrawConfigurePanel();
  if (g_MiniGamesDialog.open) DrawMiniGamesPanel();
  if (g_ColorDialog.open) DrawColorPanel();
  if (g_LayersDialog.open) DrawLayersPanel();
  if (g_LevelsDialog.open) DrawLevelsPanel();
  if (g_LevelParamsDialog.open) DrawLevelParamsPanel();
  // Drawn last, after the windows it covers.
  if (g_TextEntryDialog.open) DrawTextEntryPanel();
  GuiEndFrame();
}

bool PanelsTakeKey(int virtualKey, bool down) {
  // The toolkit gets releases as well as presses, but a release is never reported as taken, so the
  // view sees it too.
  GuiKey(virtualKey, down);
  return down && GuiWantsKeyboard();
}

bool PanelsTakeButton(int button, bool down) {
  // Asked before the button is handed over, so the answer reflects the state before this press or
  // release.
  bool taken = PanelsHavePress(down);
  GuiMouseButton(button, down);
  return taken;
}

bool PanelsTakeDoubleClick(int button) {
  bool taken = PanelsHavePress(true);
  GuiMouseDoubleClick(button);
  return taken;
}

bool PanelsTakeWheel(int delta) {
  if (!GuiWantsMouse()) return false;
  GuiMouseWheel(delta);
  return true;
}

bool PanelsTakeChar(int utf16) {
  if (!GuiWantsKeyboard()) return false;
  GuiChar(utf16);
  return true;
}

void PanelsTakeMouseMove() { FeedCursor(); }

const char* PanelText(const char* text, char* out, int capacity) {
  // A failed conversion yields an empty string, so callers can use the result directly as an ImGui
  // label.
  if (!Cp1251ToUtf8(text, out, (size_t)capacity) && capacity > 0) out[0] = 0;
  return out;
}
