#include "engine/app/shell.h"

HINSTANCE g_Instance;
int32_t g_QuitRequested;
int32_t g_AppActive = 1;
int32_t g_MouseX, g_MouseY;
float g_FrameTimeMs;
char16_t g_FpsText[128];
uint8_t g_FullLoadRequested;
uint8_t g_EditorEnabled;
int32_t g_ScreenWidth = 800, g_ScreenHeight = 600;
int32_t g_Use32BitColor = 1;
int32_t g_VSync;
int32_t g_Fullscreen;
bool g_StartInEditorMode;
