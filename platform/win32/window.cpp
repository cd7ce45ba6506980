/*
 * Keeps window classes and windows in fixed tables and carries out Win32 window calls on SDL2
 * windows. A class must be registered before CreateWindowExA can copy its style and procedure into
 * a free slot, whose address is the handle until DestroyWindow clears it. SDL video starts on
 * first need, from window creation or a desktop size query. Each slot holds the client size, from
 * which caption, frame and letterbox are worked out on demand. The cursor is tracked in client
 * pixels and converted to screen or SDL window units at the edges. The tables and cursor state are
 * plain globals without locking.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/class_cursor.h"
#include "platform/win32/codepage.h"
#include "platform/win32/messagebox.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window_table.h"

namespace {

constexpr int kMaxClasses = 16;
constexpr int kMaxWindows = 16;
constexpr int kCaptionHeight = 23;
constexpr int kFrameWidth = 4;

struct WindowClass {
  char name[64];
  UINT style;
  WNDPROC procedure;
};

// Packed: entries 0 to g_ClassCount - 1 are in use. Unregistering moves the last entry into the
// gap, so a WindowClass pointer must not be kept across that call.
WindowClass g_Classes[kMaxClasses];
int g_ClassCount;
// Handles are addresses of these slots, so the array must not be moved or compacted while a window
// exists.
HWND__ g_Windows[kMaxWindows];
HWND__ g_DesktopWindow;
WindowDestroyHook g_DestroyHook;
int g_CursorCount;
int g_CursorX, g_CursorY;
int g_StockObject;

WindowClass* FindClass(const char* name) {
  for (int i = 0; i < g_ClassCount; i++)
    if (strcmp(g_Classes[i].name, name) == 0) return &g_Classes[i];
  return nullptr;
}

// SDL falls back to drivers that show nothing when no display server answers;
// those are taken only when the environment names them (as the tests do).
bool IsAskedForDriver(const char* driver) {
  // A real driver such as "x11" passes without a look at the environment. The other two need their
  // name somewhere in SDL_VIDEODRIVER, so a list like "x11,offscreen" also admits "offscreen".
  if (!driver) return false;
  if (strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0) return true;
  const char* asked = getenv("SDL_VIDEODRIVER");
  return asked && strstr(asked, driver);
}

// The desktop pseudo-window is excluded because it has no SDL window; callers that accept it must
// test for it first.
bool IsLive(HWND window) { return window && window != &g_DesktopWindow && window->used; }

// Starts video itself, so the size can be asked for before a window exists. When video or the mode
// query fails, the answer is 800 by 600.
void DesktopSize(int* width, int* height) {
  StartVideo();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    mode.w = 800;
    mode.h = 600;
  }
  *width = mode.w;
  *height = mode.h;
}

// WS_CAPTION is two bits, so the whole mask is compared: 0x00400000 alone gives no caption.
int CaptionOf(HWND window) { return (window->style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0; }

// Top-left of the client area in screen pixels.
void ClientOrigin(HWND window, int* x, int* y) {
  *x = 0;
  *y = 0;
  if (!window->fullscreen) SDL_GetWindowPosition(window->sdl, x, y);
}

}  // namespace

// Can be called repeatedly: a running subsystem returns true at once, and after one failure the
// static flag returns false without a second attempt or message box.
bool StartVideo() {
  static bool refused;
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (refused) return false;
  // Without this, SDL would add a quit event of its own when the last window closes.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const char* cause = nullptr;
  char why[512];
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Copies the error text at once, since later SDL calls may replace it. The buffer lives
    // outside this branch because cause points into it until the message is built.
    snprintf(why, sizeof why, "the video output could not start (%s)", SDL_GetError());
    cause = why;
  } else if (!IsAskedForDriver(SDL_GetCurrentVideoDriver())) {
    // Shutting the subsystem down again matters: left running, it would make the SDL_WasInit test
    // above report success on the next call.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    cause = "no display server was found";
  }
  if (cause) {
    refused = true;
    char message[1024];
    snprintf(message, sizeof message,
             "No display: %s. Start the game in a desktop session (DISPLAY or WAYLAND_DISPLAY), or set "
             "SDL_VIDEODRIVER=offscreen to run it without a window.",
             cause);
    MessageBoxA(nullptr, message, "Initialization failed", MB_OK | MB_ICONERROR);
    return false;
  }
  // Held for the whole process: unloading the GL driver with the last window
  // would drop the driver's own allocations out of sight of the leak checker.
  SDL_GL_LoadLibrary(nullptr);
  // The device draws its frames straight into the window, with the depth and
  // stencil buffer of its own targets.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // SDL reads these attributes when a window is created, so they have to be set before the first
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  return true;
}

HWND FindWindowBySdlId(Uint32 id) {
  for (HWND__& window : g_Windows)
    if (window.used && SDL_GetWindowID(window.sdl) == id) return &window;
  return nullptr;
}

HWND FirstWindow() {
  for (HWND__& window : g_Windows)
    if (window.used) return &window;
  return nullptr;
}

void GetClientPlacement(HWND window, int areaWidth, int areaHeight, int* x, int* y, int* width, int* height) {
  *x = 0;
  *y = 0;
  *width = areaWidth;
  *height = areaHeight;
  // Windowed, or without a client area, the whole area is the answer, which also keeps the
  // divisions below from a zero divisor. Example: a 640x480 client in 1920x1080 compares 921600
  // with 691200, so the width becomes 1440 and x 240. In 1280x1024 it is 614400 against 655360, so
  // the height becomes 960 and y 32.
  if (!IsLive(window) || !window->fullscreen || window->clientWidth <= 0 || window->clientHeight <= 0) return;
  // Letterbox: the largest client-shaped area, centred.
  if ((long)areaWidth * window->clientHeight > (long)areaHeight * window->clientWidth) {
    *width = (int)((long)areaHeight * window->clientWidth / window->clientHeight);
    *x = (areaWidth - *width) / 2;
  } else {
    *height = (int)((long)areaWidth * window->clientHeight / window->clientWidth);
    *y = (areaHeight - *height) / 2;
  }
}

// Undoes the letterbox for a mouse position; the window must be live. With a 640x480 client in
// 1920x1080, (960, 540) becomes (320, 240). Points on the bars are not clamped: x = 0 gives -106.
void WindowUnitsToClient(HWND window, int x, int y, int* clientX, int* clientY) {
  *clientX = x;
  *clientY = y;
  if (!window->fullscreen) return;
  int areaWidth, areaHeight, px, py, pw, ph;
  SDL_GetWindowSize(window->sdl, &areaWidth, &areaHeight);
  GetClientPlacement(window, areaWidth, areaHeight, &px, &py, &pw, &ph);
  *clientX = pw > 0 ? (x - px) * window->clientWidth / pw : 0;
  *clientY = ph > 0 ? (y - py) * window->clientHeight / ph : 0;
}

void GetTrackedCursor(int* x, int* y) {
  *x = g_CursorX;
  *y = g_CursorY;
}

void SetTrackedCursor(int x, int y) {
  g_CursorX = x;
  g_CursorY = y;
}

SDL_Window* GetSdlWindow(HWND window) { return IsLive(window) ? window->sdl : nullptr; }

// A window manager gives a window that asks for full screen the whole
// desktop; a bare X server leaves it as it was. So the window first takes
// the desktop's place and size itself, without a border, and asks then.
void SetWindowFullscreen(HWND window, bool fullscreen) {
  if (!IsLive(window) || window->fullscreen == fullscreen) return;
  // The stored client size is left alone, so it still shapes the letterbox and can be restored on
  // the way back.
  window->fullscreen = fullscreen;
  if (fullscreen) {
    int display = SDL_GetWindowDisplayIndex(window->sdl);
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0) {
      SDL_SetWindowBordered(window->sdl, SDL_FALSE);
      SDL_SetWindowPosition(window->sdl, desktop.x, desktop.y);
      SDL_SetWindowSize(window->sdl, desktop.w, desktop.h);
    }
    SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Full screen has to end first, because SDL does not change the border of a full-screen window.
  SDL_SetWindowFullscreen(window->sdl, 0);
  SDL_SetWindowBordered(window->sdl, SDL_TRUE);
  SDL_SetWindowSize(window->sdl, window->clientWidth, window->clientHeight);
}

bool IsWindowFullscreen(HWND window) { return IsLive(window) && window->fullscreen; }

// There is one hook; a later call replaces it and null removes it.
void SetWindowDestroyHook(WindowDestroyHook hook) { g_DestroyHook = hook; }

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  // Refuses a full table, a missing or duplicate name, and names of 64 characters or more; the
  // length test is what lets the strcpy below fit with its terminator.
  if (!windowClass || !windowClass->lpszClassName || g_ClassCount == kMaxClasses ||
      strlen(windowClass->lpszClassName) >= sizeof g_Classes[0].name || FindClass(windowClass->lpszClassName))
    return 0;
  WindowClass& added = g_Classes[g_ClassCount++];
  strcpy(added.name, windowClass->lpszClassName);
  added.style = windowClass->style;
  added.procedure = windowClass->lpfnWndProc;
  return (ATOM)g_ClassCount;
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
  WindowClass* found = FindClass(className);
  if (!found) return FALSE;
  *found = g_Classes[--g_ClassCount];
  return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  WindowClass* windowClass = FindClass(className);
  if (!windowClass) return nullptr;
  HWND window = nullptr;
  for (HWND__& slot : g_Windows)
    if (!slot.used) {
      window = &slot;
      break;
    }
  // The slot is not marked used until the SDL window exists, so each failing return from here on
  // leaves it free for the next call.
  if (!window || !StartVideo()) return nullptr;
  *window = HWND__();
  window->style = style;
  window->exStyle = exStyle;
  window->classStyle = windowClass->style;
  window->procedure = windowClass->procedure;
  int caption = CaptionOf(window);
  window->clientWidth = width;
  window->clientHeight = height - caption;
  if (window->clientWidth <= 0 || window->clientHeight <= 0) return nullptr;
  char utf8Title[512];
  Cp1251ToUtf8(title ? title : "", utf8Title, sizeof utf8Title);
  int frame = caption ? kFrameWidth : 0;
  // x and y name the outer corner, while SDL positions the client area. A captioned 640x503 window
  // at (100, 50) gets a 640x480 client at (104, 73).
  window->sdl = SDL_CreateWindow(utf8Title, x + frame, y + caption, window->clientWidth, window->clientHeight,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window->sdl) return nullptr;
  window->used = true;
  return window;
}

BOOL DestroyWindow(HWND window) {
  if (!IsLive(window)) return FALSE;
  // The hook runs while the handle still passes IsLive, so it can still reach the SDL window;
  // clearing the slot comes last.
  if (g_DestroyHook) g_DestroyHook(window);
  SDL_DestroyWindow(window->sdl);
  *window = HWND__();
  return TRUE;
}

BOOL IsWindow(HWND window) { return IsLive(window); }

BOOL ShowWindow(HWND window, int command) {
  if (!IsLive(window)) return FALSE;
  // Read before the change, because the result is the earlier visibility, not success.
  BOOL wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
  if (command == SW_HIDE) {
    SDL_HideWindow(window->sdl);
  } else {
    SDL_ShowWindow(window->sdl);
    if (command == SW_SHOWMAXIMIZED) {
      // Windows are created with a fixed size, which a window manager may decline to maximise, so
      // resizing is allowed first.
      SDL_SetWindowResizable(window->sdl, SDL_TRUE);
      SDL_MaximizeWindow(window->sdl);
    }
  }
  return wasVisible;
}

BOOL SetForegroundWindow(HWND window) {
  if (!IsLive(window)) return FALSE;
  SDL_RaiseWindow(window->sdl);
  return TRUE;
}

HWND SetFocus(HWND window) { return IsLive(window) ? window : nullptr; }
HWND SetActiveWindow(HWND window) { return IsLive(window) ? window : nullptr; }
HWND GetDesktopWindow() { return &g_DesktopWindow; }

int GetSystemMetrics(int index) {
  int width, height;
  switch (index) {
    case SM_CXSCREEN: DesktopSize(&width, &height); return width;
    case SM_CYSCREEN: DesktopSize(&width, &height); return height;
    case SM_CYCAPTION: return kCaptionHeight;
    default: return 0;
  }
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (window == &g_DesktopWindow) {
    int width, height;
    DesktopSize(&width, &height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
  }
  if (!IsLive(window)) return FALSE;
  *rect = RECT{0, 0, window->clientWidth, window->clientHeight};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  // GetClientRect answers for the desktop and returns FALSE for other handles that are not live.
  if (!IsLive(window)) return GetClientRect(window, rect);
  int x, y;
  ClientOrigin(window, &x, &y);
  int caption = window->fullscreen ? 0 : CaptionOf(window);
  // Reverses the offsets of CreateWindowExA: a 640x480 client at (104, 73) with a caption gives
  // (100, 50, 748, 557), so the rectangle is 8 wider and 4 taller than the size asked for.
  int frame = caption ? kFrameWidth : 0;
  *rect = RECT{x - frame, y - caption, x + window->clientWidth + frame, y + window->clientHeight + frame};
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  if (!IsLive(window)) return FALSE;
  int caption = window->fullscreen ? 0 : CaptionOf(window);
  if (width <= 0 || height - caption <= 0) return FALSE;
  window->clientWidth = width;
  window->clientHeight = height - caption;
  // In full screen just the client size is recorded, with no caption taken off. The SDL window
  // keeps covering the desktop, and SetWindowFullscreen applies the size on leaving.
  if (!window->fullscreen) {
    SDL_SetWindowSize(window->sdl, window->clientWidth, window->clientHeight);
    SDL_SetWindowPosition(window->sdl, x + (caption ? kFrameWidth : 0), y + caption);
  }
  if (flags & SWP_SHOWWINDOW) SDL_ShowWindow(window->sdl);
  return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  // 0 is also a possible old value, so it does not by itself signal failure.
  if (!IsLive(window) || (index != GWL_STYLE && index != GWL_EXSTYLE)) return 0;
  DWORD* field = index == GWL_STYLE ? &window->style : &window->exStyle;
  LONG old = (LONG)*field;
  *field = (DWORD)value;
  return old;
}

// Adds the first live window's client origin to the tracked position. That origin is (0, 0) in
// full screen, where the result is therefore in client pixels, and also when no window exists.
BOOL GetCursorPos(POINT* point) {
  HWND window = FirstWindow();
  int x = 0, y = 0;
  if (window) ClientOrigin(window, &x, &y);
  *point = POINT{x + g_CursorX, y + g_CursorY};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  HWND window = FirstWindow();
  if (!window) return FALSE;
  int originX, originY;
  ClientOrigin(window, &originX, &originY);
  // Recorded at once, so GetCursorPos agrees before SDL reports the motion.
  SetTrackedCursor(x - originX, y - originY);
  // A client without area (minimised) has nowhere to show the cursor.
  if (window->clientWidth <= 0 || window->clientHeight <= 0) return TRUE;
  int areaWidth, areaHeight, px, py, pw, ph;
  SDL_GetWindowSize(window->sdl, &areaWidth, &areaHeight);
  GetClientPlacement(window, areaWidth, areaHeight, &px, &py, &pw, &ph);
  // The inverse of WindowUnitsToClient: with a 640x480 client in 1920x1080, (320, 240) warps to
  // 240 + 320 * 1440 / 640 = 960 and 540.
  SDL_WarpMouseInWindow(window->sdl, px + g_CursorX * pw / window->clientWidth,
                        py + g_CursorY * ph / window->clientHeight);
  return TRUE;
}

int ShowCursor(BOOL show) {
  g_CursorCount += show ? 1 : -1;
  // The count changes even before video has started. Two hides from 0 give -2, so two shows are
  // needed before the cursor returns.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return g_CursorCount;
}

// The program's icon and the arrow are the system's own; only a handle is needed.
HICON LoadIconA(HINSTANCE, const char*) { return &g_StockObject; }
// The name is compared as a pointer, not as text: IDC_ values such as IDC_ARROW are small integers
// cast to a pointer and must not be read through.
HCURSOR LoadCursorA(HINSTANCE, const char* name) {
  return name == IDC_BLANK_CURSOR ? BlankCursorHandle() : &g_StockObject;
}
HGDIOBJ GetStockObject(int) { return &g_StockObject; }
