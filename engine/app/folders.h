// The program's folders, fixed at start-up. Loaders make one of them current
// and open files by bare name; every path, error paths included, returns to
// the data folder afterwards.
#pragma once

#include "platform/win32/types.h"

extern char g_StartDir[256];     // the current directory at start
extern char g_DataDir[256];      // start folder + "/data/"
extern char g_LevelsDir[256];    // data folder + "/levels/"
extern char g_UserDir[256];      // application-data folder + "/Glimmerbrook2"
extern char g_LanguageDir[256];  // data folder + "/txt/1/" or "/txt/2/"

extern HWND g_Window;  // the main window; null until it exists

// Makes the data folder current again.
void ReturnToDataDir();
