// The size an X server holds a window at, apart from the test code, as
// Xlib's macros clash with GoogleTest's names.
#pragma once

struct SDL_Window;

// False when the window is not an X window.
bool GetXWindowSize(SDL_Window* window, int* width, int* height);
