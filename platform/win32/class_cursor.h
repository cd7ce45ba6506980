// The window class's cursor (SetClassLongA with GCL_HCURSOR) and the
// program's cursor resource 135, a 32 x 32 cursor whose pixels are all
// transparent.
#pragma once

#include <cstdint>

#include "platform/win32/window.h"

#define GCL_HCURSOR (-12)
#define IDC_HELP MAKEINTRESOURCEA(32651)
#define IDC_BLANK_CURSOR MAKEINTRESOURCEA(135)

// The handle LoadCursorA gives for the blank cursor resource.
HCURSOR BlankCursorHandle();
// Sets a class value of the window; only GCL_HCURSOR is kept. Returns the old value.
uintptr_t SetClassLongA(HWND window, int index, uintptr_t value);
