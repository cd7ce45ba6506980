/*
 * Gives each test a fresh main window and known shell globals, then makes the recording screen
 * current. SetUp pumps the messages left by window creation before that switch, so they do not
 * land in the recorded calls.
 */
#include "tests/app/app_fixture.h"
#include "tests/support/test_device.h"

#include <cstdlib>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "platform/win32/window.h"

int g_PauseGameCalls;

// Replaces the library's idle stand-in, so the tests see the pause.
void PauseGame() { g_PauseGameCalls++; }

void RecordingScreen::Update() {
  calls.push_back("Update");
  if (switchTo) g_IdleScreen.SetNextScreen(switchTo);
  switchTo = nullptr;
  IBaseInterface::Update();
}

void RecordingScreen::OnSysKeyDown(int32_t key) {
  // The quit flag is read at the moment of the call, which lets a test see whether the screen or
  // the quit came first.
  calls.push_back("SysKeyDown " + std::to_string(key) + (g_QuitRequested ? " after quit" : " before quit"));
}

void AppTest::SetUp() {
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  BuildSqrtTable();
  g_Fullscreen = 0;
  g_QuitRequested = 0;
  g_AppActive = 1;
  g_FpsText[0] = 0;
  g_FpsAccumulator = 0;
  g_FpsFrames = 0;
  ASSERT_TRUE(CreateMainWindow());
  PumpMessages();
  g_CurrentScreen = &screen;
}

void AppTest::StartDevice() {
  ASSERT_TRUE(InitDirect3D(g_Window));
  SetupProjection();
}

void AppTest::TearDown() {
  // The recording screen dies with the fixture, so the global must stop pointing at it.
  g_CurrentScreen = &g_IntroScreen;
  CloseTestDevice();
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
