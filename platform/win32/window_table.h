// The window stand-in's own records, shared by its window and message files.
#pragma once

#include <SDL2/SDL.h>

#include "platform/win32/window.h"

struct HWND__ {
  bool used;
  bool fullscreen;
  bool maximized;
  bool resizable;  // the sizing frame of the style in effect
  SDL_Window* sdl;
  WNDPROC procedure;
  UINT classStyle;
  DWORD style;
  DWORD exStyle;
  int clientWidth, clientHeight;
};

// The window of an SDL window id, or null.
HWND FindWindowBySdlId(Uint32 id);
// The first live window (scripted input and SDL's quit go to it).
HWND FirstWindow();
// Client coordinates of a point given in SDL window units.
void WindowUnitsToClient(HWND window, int x, int y, int* clientX, int* clientY);
// The cursor in client coordinates, as last moved, and its update.
void GetTrackedCursor(int* x, int* y);
void SetTrackedCursor(int x, int y);
// Starts SDL's video once; false, after a box naming the cause, when there
// is no display to show a window on.
bool StartVideo();
