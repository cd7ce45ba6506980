/*
 * Keeps one cursor handle for the whole program, whichever window is named, and shows it through
 * SDL as either a transparent cursor or the system default.
 */
#include "platform/win32/class_cursor.h"

#include <SDL.h>

namespace {

// Only its address is used, as a handle value that no other object can share.
int g_BlankCursorObject;
HCURSOR g_ClassCursor;
SDL_Cursor* g_BlankSdlCursor;

// Every pixel transparent: AND mask all ones, XOR mask all zeros.
SDL_Cursor* BlankSdlCursor() {
  if (!g_BlankSdlCursor) {
    Uint8 data[32 * 32 / 8] = {};
    Uint8 mask[32 * 32 / 8] = {};
    g_BlankSdlCursor = SDL_CreateCursor(data, mask, 32, 32, 0, 0);
  }
  return g_BlankSdlCursor;
}

}  // namespace

HCURSOR BlankCursorHandle() { return &g_BlankCursorObject; }

uintptr_t SetClassLongA(HWND window, int index, uintptr_t value) {
  if (index != GCL_HCURSOR) return 0;
  HCURSOR previous = g_ClassCursor;
  g_ClassCursor = (HCURSOR)value;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Cursor* cursor = g_ClassCursor == BlankCursorHandle() ? BlankSdlCursor() : SDL_GetDefaultCursor();
    if (cursor) SDL_SetCursor(cursor);
  }
  return (uintptr_t)previous;
}
