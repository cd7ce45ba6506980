// What the other stand-ins need from the window stand-in; not a Win32 call.
#pragma once

#include <cstddef>

#include "platform/win32/types.h"

struct SDL_Window;

SDL_Window* GetSdlWindow(HWND window);

// Full screen shows the client letterboxed in the desktop-sized window;
// windowed, the client fills the window.
void SetWindowFullscreen(HWND window, bool fullscreen);
bool IsWindowFullscreen(HWND window);
// Whether the frame of the style in effect lets the user resize the window.
bool IsWindowResizable(HWND window);

// Where the client appears within an area of the window's size in the units
// of that area (window units for the mouse, drawable pixels for presenting).
void GetClientPlacement(HWND window, int areaWidth, int areaHeight, int* x, int* y, int* width, int* height);

// Called just before a window goes, while its SDL window still exists.
typedef void (*WindowDestroyHook)(HWND window);
void SetWindowDestroyHook(WindowDestroyHook hook);

// A scripted input line may ask for a picture of the next presented frame;
// this hands out the path once.
bool TakeScreenshotRequest(char* path, size_t capacity);
