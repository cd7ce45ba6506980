// The program's entry point and its one loop: a single instance, the folders,
// the window, the device, the message loop, the frame step with its timing,
// the deferred full load and the shut-down.
#pragma once

#include <cstdint>

#include "platform/win32/types.h"
#include "platform/win32/window.h"

extern HINSTANCE g_Instance;
extern int32_t g_QuitRequested;
extern int32_t g_AppActive;
extern int32_t g_MouseX, g_MouseY;
extern float g_FrameTimeMs;
extern char16_t g_FpsText[128];
// The frame-rate count: milliseconds and frames since `g_FpsText` was last written.
extern DWORD g_FpsAccumulator;
extern int32_t g_FpsFrames;
extern uint8_t g_FullLoadRequested;
extern uint8_t g_EditorEnabled;
extern int32_t g_ScreenWidth, g_ScreenHeight;
extern int32_t g_Use32BitColor;
extern int32_t g_VSync;
extern int32_t g_Fullscreen;

// Set by the program's entry before WinMain: game play's head-up display
// layout, run at the end of the deferred load (engine code cannot call up
// into game play); null runs nothing.
extern void (*g_HudLayoutHook)();

// Set by the editor's entry point before WinMain: the start-up then runs in
// editor mode, windowed (the answer Yes to "Editor?").
extern bool g_StartInEditorMode;

// The intro's pictures, loaded once the device exists and before the message
// loop; the program's composition (app/) sets the hook before WinMain.
extern void (*g_LoadIntroImagesHook)();
// Run first by the shut-down: the comics' release, set by the program's entry
// point (the engine does not see the comics).
extern void (*g_ComicsReleaseHook)();
// The player data's reading of the settings and writing of all three files,
// which the program's composition (app/) sets before WinMain; null hooks run
// without player data.
extern void (*g_LoadSettingsHook)();
extern bool (*g_SavePlayerDataHook)();
// Set by the editor program before WinMain: the deferred load's editor set-up
// (the view, its resources and tool windows), and the close question in
// editor mode, which returns false when the program is to keep running.
extern void (*g_EditorStartHook)();
extern bool (*g_CloseQuestionHook)();

// The start-up loading of the shared resources, run first by the deferred
// full load; set by the program's composition (app/).
extern int (*g_GlobalResourcesHook)();

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
// True when no other process holds the mutex of that name.
bool EnsureSingleInstance(const char* name);
bool CreateMainWindow();
LRESULT MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void RunFrame();
void UpdateFrameTiming();
void RunDeferredLoad();
// Ends the audio and frees the text table, after the device and DirectInput
// are released and before the window goes.
void ReleaseGlobalResources();
void ShutdownApp();
// Takes the first reading of the frame clock (start-up and activation).
void RestartFrameClock();
