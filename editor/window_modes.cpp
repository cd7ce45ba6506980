/*
 * Switches the main window between three shapes by rewriting its styles and the screen size
 * globals; the game window is also restored and placed at once, while full screen asks for a
 * device reset.
 */
#include "editor/window_modes.h"

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "platform/win32/window.h"

namespace {

constexpr DWORD kOverlappedWindow = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int kBackBufferWidth = 1024, kBackBufferHeight = 768;

void SetStyles(DWORD style, DWORD exStyle) {
  SetWindowLongA(g_Window, GWL_STYLE, (LONG)style);
  SetWindowLongA(g_Window, GWL_EXSTYLE, (LONG)exStyle);
}

}  // namespace

void SetEditorWindowMode() {
  g_ScreenWidth = kBackBufferWidth;
  g_ScreenHeight = kBackBufferHeight;
  SetStyles(kOverlappedWindow, 0);
}

// The height counts the caption, so the client is 800 x 600.
void SetGameWindowMode() {
  g_Fullscreen = 0;
  g_ScreenWidth = kBackBufferWidth;
  g_ScreenHeight = kBackBufferHeight;
  SetStyles(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0);
  // A maximised window is restored first so that the fixed size below takes hold.
  ShowWindow(g_Window, SW_RESTORE);
  // SWP_FRAMECHANGED makes Windows recompute the frame from the styles just written, which
  // SetWindowLongA alone does not do.
  SetWindowPos(g_Window, HWND_NOTOPMOST, 200, 100, 800, 600 + GetSystemMetrics(SM_CYCAPTION),
               SWP_SHOWWINDOW | SWP_FRAMECHANGED);
}

void SetFullscreenWindowMode() {
  g_Fullscreen = 1;
  g_ScreenWidth = 800;
  g_ScreenHeight = 600;
  SetStyles(WS_POPUP, WS_EX_APPWINDOW | WS_EX_TOPMOST);
  RequestDeviceReset();
}
