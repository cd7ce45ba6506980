// The main window's editor, game and full-screen shapes on the window stand-in.
#include <gtest/gtest.h>

#include "editor/window_modes.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "platform/win32/sdl_window.h"
#include "tests/app/app_fixture.h"

namespace {

class WindowModes : public AppTest {
 protected:
  // The mode flags and the screen size are globals that outlive a test. The first test ends in
  // editor mode, at 1024x768, so the size is put back to 800x600 for whatever runs next.
  void TearDown() override {
    g_Fullscreen = 0;
    g_DeviceResetRequested = 0;
    AppTest::TearDown();
    g_ScreenWidth = 800;
    g_ScreenHeight = 600;
  }
};

// Reads the style through the setter, which returns the value it replaces: the first call leaves 0
// in place, the second puts the old style back.
DWORD StyleOf(HWND window) {
  DWORD style = (DWORD)SetWindowLongA(window, GWL_STYLE, 0);
  SetWindowLongA(window, GWL_STYLE, (LONG)style);
  return style;
}

// From the maximised editor, as a test run starts: the game window is
// restored and its frame no longer sizes it.
TEST_F(WindowModes, ATestRunGetsAnEightHundredBySixHundredClientAndTheEditorItsSizingFrame) {
  SetEditorWindowMode();
  ShowWindow(g_Window, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(g_Window));
  EXPECT_TRUE(IsWindowResizable(g_Window));
  DWORD editor = StyleOf(g_Window);
  EXPECT_EQ(editor & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            (DWORD)(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(g_ScreenWidth, 1024);
  EXPECT_EQ(g_ScreenHeight, 768);
  // Raised beforehand so that the 0 expected below shows SetGameWindowMode clearing it.
  g_Fullscreen = 1;
  SetGameWindowMode();
  EXPECT_EQ(g_Fullscreen, 0);
  // Compared whole, not masked as above, so a leftover maximise box or sizing frame bit fails
  // here.
  EXPECT_EQ(StyleOf(g_Window), (DWORD)(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  EXPECT_FALSE(IsZoomed(g_Window));
  EXPECT_FALSE(IsWindowResizable(g_Window));
  RECT client;
  GetClientRect(g_Window, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  SetEditorWindowMode();
  EXPECT_EQ(StyleOf(g_Window), editor);
}

TEST_F(WindowModes, FullScreenIsAPopupAtEightHundredBySixHundredWithAReset) {
  StartDevice();
  // Cleared after the device starts, so a request found at the end was raised by the mode switch.
  g_DeviceResetRequested = 0;
  SetFullscreenWindowMode();
  EXPECT_EQ(g_Fullscreen, 1);
  EXPECT_EQ(StyleOf(g_Window), (DWORD)WS_POPUP);
  EXPECT_EQ(g_ScreenWidth, 800);
  EXPECT_EQ(g_ScreenHeight, 600);
  EXPECT_NE(g_DeviceResetRequested, 0);
}

}  // namespace
