// Full screen under a real X server (ctest runs this under Xvfb, bare and
// with a window manager): the window covers the desktop, shows the whole
// 800 x 600 client scaled and centred, and a click lands on the client
// where it is drawn. Elsewhere the test is skipped.
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/x_window_size.h"

namespace {

using XFullScreenTest = AppTest;

// Where a press at a point of the window reaches the client.
POINT ClientPointOfPress(int x, int y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = SDL_GetWindowID(GetSdlWindow(g_Window));
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    if (message.message == WM_LBUTTONDOWN) return POINT{(int16_t)LOWORD(message.lParam), (int16_t)HIWORD(message.lParam)};
  return POINT{-1, -1};
}

TEST_F(XFullScreenTest, WindowCoversTheDesktopAndClicksLandWhereTheClientIsDrawn) {
  if (strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) GTEST_SKIP() << "needs an X server";
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  g_Fullscreen = 1;
  ShutdownApp();  // the fixture's window was made windowed
  ASSERT_TRUE(CreateMainWindow());
  StartDevice();
  ShowWindow(g_Window, SW_SHOW);
  PresentFrame();
  int width = 0, height = 0;
  ASSERT_TRUE(GetXWindowSize(GetSdlWindow(g_Window), &width, &height));
  EXPECT_EQ(width, desktop.w);
  EXPECT_EQ(height, desktop.h);
  // The client's corner and middle, pressed where the letterbox shows them.
  int x, y, shownWidth, shownHeight;
  GetClientPlacement(g_Window, desktop.w, desktop.h, &x, &y, &shownWidth, &shownHeight);
  EXPECT_EQ(shownWidth * 600, shownHeight * 800);
  EXPECT_TRUE(x == 0 || y == 0);
  const POINT clientPoints[] = {{40, 60}, {400, 300}, {760, 540}};
  for (POINT at : clientPoints) {
    POINT reached = ClientPointOfPress(x + at.x * shownWidth / 800, y + at.y * shownHeight / 600);
    EXPECT_EQ(reached.x, at.x);
    EXPECT_EQ(reached.y, at.y);
  }

  // Windowed again, the window is the client's size.
  g_Fullscreen = 0;
  SetWindowLongA(g_Window, GWL_STYLE, (LONG)(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  RequestDeviceReset();
  PresentFrame();
  ASSERT_TRUE(GetXWindowSize(GetSdlWindow(g_Window), &width, &height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  POINT reached = ClientPointOfPress(400, 300);
  EXPECT_EQ(reached.x, 400);
  EXPECT_EQ(reached.y, 300);
}

}  // namespace
