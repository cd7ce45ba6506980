// MessageBoxA. Texts are Windows-1251. The box is written to standard error
// and answered with GLIMMER_MESSAGEBOX_ANSWER (a button id) when that is set,
// else with the box's default button. A box closed with the window's close
// button (or a scripted answer of -1) answers Cancel, or OK where that is its
// only button; a Yes/No question cannot be closed and is asked again (its
// default under a script).
#pragma once

#include "platform/win32/types.h"

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_ICONERROR 0x00000010
#define MB_ICONQUESTION 0x00000020
#define MB_ICONWARNING 0x00000030
#define MB_ICONINFORMATION 0x00000040

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
