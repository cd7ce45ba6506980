/*
 * Stores the shared folder paths and the main window handle, and makes the data folder current on
 * request.
 */
#include "engine/app/folders.h"

#include "platform/win32/files.h"

char g_StartDir[256];
char g_DataDir[256];
char g_LevelsDir[256];
char g_UserDir[256];
char g_LanguageDir[256];

HWND g_Window;

void ReturnToDataDir() {
  SetCurrentDirectoryA(g_DataDir);
}
