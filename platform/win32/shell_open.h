// SHELL32's ShellExecuteA for the one verb the program uses, "open": the file
// goes to xdg-open as a single argument (never through a shell), which opens
// it in the desktop's associated program; the call does not wait for it.
// With GLIMMER_SHELL_OPEN=stderr (under test) the request is only written to
// standard error as "[open] <path>".
#pragma once

#include "platform/win32/types.h"

#define SW_SHOWNORMAL 1

// Returns a value above 32 when the opener was started; 2 for a file that
// does not exist, 31 for another verb or when the opener cannot start.
intptr_t ShellExecuteA(HWND window, const char* verb, const char* file, const char* parameters,
                       const char* directory, int show);
