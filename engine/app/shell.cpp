/*
 * Runs the program from start-up to shut-down: WinMain prepares folders, window, device and input,
 * then loops until g_QuitRequested is set. The loop serves waiting window messages first and runs
 * a frame when there are none; input messages and frames both go to g_CurrentScreen. RunFrame
 * draws, measures the time and then updates, so g_FrameTimeMs is fresh when the screen's Update
 * runs. The full loading waits until a frame has run with g_FullLoadRequested set, and
 * g_FullLoadDone then allows saving at exit. Hooks connect game and editor code, and a null hook
 * is skipped.
 */
#include "engine/app/shell.h"

#include <cstdio>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/audio/sound.h"
#include "engine/input/direct_input.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/cursor.h"
#include "platform/win32/files.h"
#include "platform/win32/kernel.h"
#include "platform/win32/keys.h"
#include "platform/win32/messagebox.h"

HINSTANCE g_Instance;
int32_t g_QuitRequested;
int32_t g_AppActive = 1;
int32_t g_MouseX, g_MouseY;
float g_FrameTimeMs;
char16_t g_FpsText[128];
DWORD g_FpsAccumulator;
int32_t g_FpsFrames;
uint8_t g_FullLoadRequested;
uint8_t g_EditorEnabled;
int32_t g_ScreenWidth = 800, g_ScreenHeight = 600;
int32_t g_Use32BitColor = 1;
int32_t g_VSync;
int32_t g_Fullscreen;
bool g_StartInEditorMode;
int (*g_GlobalResourcesHook)();
void (*g_LoadIntroImagesHook)();
void (*g_ComicsReleaseHook)();
void (*g_LoadSettingsHook)();
bool (*g_SavePlayerDataHook)();
void (*g_EditorStartHook)();
bool (*g_CloseQuestionHook)();
void (*g_HudLayoutHook)();

namespace {

const char kMutexName[] = "Glimerbrook 2";
const char kWindowClass[] = "D3D";
const char kWindowTitle[] = "Glimmerbrook 2";
// Scales the frame time the screens receive in g_FrameTimeMs; the frame-rate count uses the
// unscaled milliseconds.
constexpr float kSpeedFactor = 1.0f;

// The frame clock.
DWORD g_LastReading;
DWORD g_FrameDelta;

// Set once the deferred load has run, so that shut-down writes the player
// data only when it was read.
bool g_FullLoadDone;

// The joined path is measured before out is written, so a failure leaves out as it was. snprintf
// returns the full length wanted: 255 characters fit, 256 do not.
bool FitsAfter(char* out, const char* first, const char* second) {
  char joined[256];
  int written = snprintf(joined, sizeof joined, "%s%s", first, second);
  if (written < 0 || (size_t)written >= sizeof joined) return false;
  snprintf(out, 256, "%s", joined);
  return true;
}

// The four folders; false when one of them does not fit its 256 bytes, or
// when there is no application-data folder to put the player data in.
bool FixFolders() {
  DWORD length = GetCurrentDirectoryA(sizeof g_StartDir, g_StartDir);
  if (length == 0 || length >= sizeof g_StartDir) return false;
  char appData[MAX_PATH];
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData))) return false;
  // The order matters, since the levels folder is built on the data folder: C:\game gives
  // C:\game/data/ and then C:\game/data//levels/.
  return FitsAfter(g_DataDir, g_StartDir, "/data/") && FitsAfter(g_LevelsDir, g_DataDir, "/levels/") &&
         FitsAfter(g_UserDir, appData, "/Glimmerbrook2");
}

void ShowAndFocusWindow() {
  SetForegroundWindow(g_Window);
  SetFocus(g_Window);
  ShowWindow(g_Window, SW_SHOW);
}

void PresentBlackFrame() {
  BeginRender();
  ClearTarget(0);
  EndRender();
  PresentFrame();
}

void RunMessageLoop() {
  MSG message;
  while (!g_QuitRequested) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        g_QuitRequested = 1;
      } else {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    } else {
      RunFrame();
      if (g_FullLoadRequested) RunDeferredLoad();
    }
  }
}

// Deactivation pauses a running game unless a timed sequence runs or an
// in-game dialog is open.
bool DeactivationPausesGame() {
  // Timers are negative while idle, so one standing at exactly 0 counts as running and prevents
  // the pause.
  return g_CurrentScreen == &g_GameplayScreen && g_CompleteTimer < 0 && g_DefeatTimer < 0 && g_RetryTimer < 0 &&
         g_ComicsTimer < 0 && g_ReadyGoTimer < 0 && g_PauseTimer < 0 && !g_GameDialogOpen;
}

void OnActivate(bool active) {
  if (active) {
    if (!g_EditorEnabled) ResumeAudio();
    g_AppActive = 1;
    // The time spent away must not reach the screens as one huge frame, so both the frame time and
    // the clock start afresh.
    g_FrameTimeMs = 0;
    RestartFrameClock();
    return;
  }
  PauseAudio();
  if (DeactivationPausesGame()) PauseGame();
  g_AppActive = 0;
}

void OnCloseRequest() {
  // In editor mode the save question comes first; its Cancel keeps the
  // program running.
  if (g_EditorEnabled && g_CloseQuestionHook && !g_CloseQuestionHook()) return;
  g_QuitRequested = 1;
}

}  // namespace

bool EnsureSingleInstance(const char* name) {
  // CreateMutexA also returns a handle when the name exists, so the error code has to tell the
  // cases apart. The first copy keeps its handle open until the process ends, which keeps the name
  // taken.
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  return true;
}

bool CreateMainWindow() {
  HICON icon = LoadIconA(g_Instance, MAKEINTRESOURCEA(145));
  // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK; the second press then arrives as that
  // message instead of WM_LBUTTONDOWN.
  WNDCLASSEXA windowClass = {sizeof(WNDCLASSEXA), CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, MainWndProc, 0, 0, g_Instance,
                             icon, LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)GetStockObject(BLACK_BRUSH), nullptr,
                             kWindowClass, icon};
  RegisterClassExA(&windowClass);
  int width = g_ScreenWidth, height = g_ScreenHeight;
  DWORD style, exStyle;
  if (g_Fullscreen) {
    style = WS_POPUP;
    exStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;
  } else {
    style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    exStyle = 0;
    height += GetSystemMetrics(SM_CYCAPTION);
  }
  int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  g_Window = CreateWindowExA(exStyle, kWindowClass, kWindowTitle, style, x, y, width, height, GetDesktopWindow(),
                             nullptr, g_Instance, nullptr);
  return g_Window != nullptr;
}

// Start-up failures after the single-instance check end with exit code 1.
int WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
  if (!EnsureSingleInstance(kMutexName)) {
    // No box: one line for whoever started the second copy.
    fprintf(stderr, "%s is already running.\n", kWindowTitle);
    return 0;
  }
  g_Instance = instance;
  BuildSqrtTable();
  if (!FixFolders()) {
    MessageBoxA(nullptr, "The program's folder or the user's data folder cannot be found or has too long a path.",
                "Initialization failed", MB_OK);
    return 1;
  }
  SetCurrentDirectoryA(g_DataDir);
  // The player's settings: g_Fullscreen, the volumes and the profile.
  if (g_LoadSettingsHook) g_LoadSettingsHook();
  // These come after the settings hook and so override whatever it set; editor mode likewise
  // forces a window.
  g_ScreenWidth = 800;
  g_ScreenHeight = 600;
  g_Use32BitColor = 1;
  g_VSync = 0;
  g_EditorEnabled = g_StartInEditorMode;
  if (g_EditorEnabled) g_Fullscreen = 0;
  if (!CreateMainWindow()) return 1;
  if (!g_Fullscreen) ShowAndFocusWindow();
  if (!InitDirect3D(g_Window)) return 1;
  if (g_Fullscreen) ShowAndFocusWindow();
  // The drawn cursor is kept in the settings but off in every run.
  g_CustomCursor = false;
  InitDirectInput();
  RestartFrameClock();
  SetupProjection();
  PresentBlackFrame();
  // The current screen must be set before the loop, since message handling and RunFrame call
  // through it.
  g_CurrentScreen = &g_IntroScreen;
  if (g_LoadIntroImagesHook) g_LoadIntroImagesHook();
  RunMessageLoop();
  // Shut-down precedes saving, so the save hook cannot count on the device, the sound, the texts
  // or the window.
  ShutdownApp();
  // The three player-data files, only when the deferred load read them.
  if (g_FullLoadDone && g_SavePlayerDataHook) g_SavePlayerDataHook();
  ShowCursor(TRUE);
  return 0;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE: SetupProjection(); return 0;
    case WM_ACTIVATE: OnActivate(LOWORD(wparam) != WA_INACTIVE); return 0;
    case WM_KEYDOWN: g_CurrentScreen->OnKeyDown((int32_t)wparam); return 0;
    case WM_KEYUP: g_CurrentScreen->OnKeyUp((int32_t)wparam); return 0;
    case WM_CHAR: g_CurrentScreen->OnChar((int32_t)wparam); return 0;
    case WM_SYSKEYDOWN:
      g_CurrentScreen->OnSysKeyDown((int32_t)wparam);
      if (wparam == VK_F4) OnCloseRequest();
      return 0;
    // The default handler would destroy the window at once; here it stays until ShutdownApp, so a
    // refused close changes nothing.
    case WM_CLOSE: OnCloseRequest(); return 0;
    case WM_MOUSEMOVE:
      // The words are signed, as the pointer can lie left of or above the client area: 0xFFFB is
      // -5, not 65531.
      g_MouseX = (int16_t)LOWORD(lparam);
      g_MouseY = (int16_t)HIWORD(lparam);
      g_CurrentScreen->OnMouseMove();
      return 0;
    case WM_LBUTTONDOWN: g_CurrentScreen->OnLButtonDown(); return 0;
    case WM_LBUTTONUP: g_CurrentScreen->OnLButtonUp(); return 0;
    case WM_LBUTTONDBLCLK: g_CurrentScreen->OnLButtonDblClk(); return 0;
    case WM_RBUTTONDOWN: g_CurrentScreen->OnRButtonDown(); return 0;
    case WM_RBUTTONUP: g_CurrentScreen->OnRButtonUp(); return 0;
    case WM_MBUTTONDOWN: g_CurrentScreen->OnMButtonDown(); return 0;
    case WM_MOUSEWHEEL: g_CurrentScreen->OnMouseWheel((int16_t)HIWORD(wparam)); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

void RunFrame() {
  if (!g_AppActive && !g_EditorEnabled) {
    // The editor keeps drawing while inactive. The game sleeps instead, except while the pause
    // page is still dimming, until g_DimTimer reaches 300.
    bool pauseDimming = g_CurrentScreen == &g_GameplayScreen && g_PauseTimer >= 0 && g_DimTimer < 300;
    if (!pauseDimming) {
      Sleep(200);
      return;
    }
  }
  BeginRender();
  g_CurrentScreen->Render();
  DrawDebugOverlay();
  EndRender();
  PresentFrame();
  UpdateFrameTiming();
  g_CurrentScreen->Update();
  // The switch comes last, so a requested change does not replace the screen while it is still
  // rendering or updating.
  ApplyScreenSwitch();
}

void RestartFrameClock() {
  g_FrameDelta = 0;
  g_LastReading = timeGetTime();
}

void UpdateFrameTiming() {
  DWORD reading = timeGetTime();
  // Unsigned subtraction stays right when timeGetTime wraps past zero: from 0xFFFFFFF0 to 0x10
  // gives 32 ms.
  g_FrameDelta = reading - g_LastReading;
  g_LastReading = reading;
  g_FpsAccumulator += g_FrameDelta;
  g_FpsFrames++;
  // At 16 ms a frame the sum first exceeds 300 after 19 frames, at 304: 1000 / 304 * 19 shows 62.5
  // FPS, and 4 ms carry over.
  if (g_FpsAccumulator > 300) {
    float fps = 1000.0f / (float)g_FpsAccumulator * (float)g_FpsFrames;
    WideFormat(g_FpsText, 128, "%.1f FPS", fps);
    g_FpsAccumulator -= 300;
    g_FpsFrames = 0;
  }
  g_FrameTimeMs = (float)g_FrameDelta * kSpeedFactor;
}

void RunDeferredLoad() {
  if (g_GlobalResourcesHook) g_GlobalResourcesHook();
  if (g_HudLayoutHook) g_HudLayoutHook();
  if (g_EditorEnabled) {
    // The editor view (ILevelEditor::InitView) and its tool windows (OpenEditor).
    if (g_EditorStartHook) g_EditorStartHook();
    // The message loop calls this after a frame has ended, so the switch takes place at the end of
    // the next one.
    g_IdleScreen.SetNextScreen(&g_LevelEditorScreen);
    ShowWindow(g_Window, SW_SHOWMAXIMIZED);
    SetActiveWindow(g_Window);
  }
  InitSound();
  LoadSounds();
  g_FullLoadRequested = 0;
  g_FullLoadDone = true;
}

void ReleaseGlobalResources() {
  ShutdownAudio();
  FreeTexts();
}

void ShutdownApp() {
  if (g_ComicsReleaseHook) g_ComicsReleaseHook();
  // The device was created on the window, so it goes first; the class can be unregistered only
  // once its window is gone.
  ReleaseDirect3D();
  ReleaseDirectInput();
  ReleaseGlobalResources();
  if (g_Window) DestroyWindow(g_Window);
  UnregisterClassA(kWindowClass, g_Instance);
}
