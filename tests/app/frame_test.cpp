// The frame step: timing and its frame-rate text, the screen switch at the
// end of the frame, and frames of an inactive window.
#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "platform/win32/sdl_window.h"
#include "engine/text/wide_string.h"

#include <cstring>
#include "platform/win32/kernel.h"
#include "tests/app/app_fixture.h"

namespace {

// Stands in for the system clock and moves only when a test adds to it, so every frame length
// below is exact. Being a DWORD it wraps at 2^32, which the wrapping test uses.
DWORD g_FakeClock;
DWORD FakeClock() { return g_FakeClock; }

std::u16string Widen(const char* text) { return std::u16string(text, text + strlen(text)); }
std::u16string FpsText() { return std::u16string(g_FpsText); }

class FrameTest : public AppTest {
 protected:
  // The order matters: the fake clock has to be installed before RestartFrameClock, so that the
  // first frame is measured from 1000 and not from a reading of another clock.
  void SetUp() override {
    AppTest::SetUp();
    g_FakeClock = 1000;
    SetTimeSourceForTest(FakeClock);
    RestartFrameClock();
  }
  void TearDown() override {
    SetTimeSourceForTest(nullptr);
    AppTest::TearDown();
  }
  // Runs the timing step alone, without drawing or updating a screen. The clock moves before each
  // call, so each call sees a delta of exactly `milliseconds`.
  void Frames(int count, DWORD milliseconds) {
    for (int i = 0; i < count; i++) {
      g_FakeClock += milliseconds;
      UpdateFrameTiming();
    }
  }
};

TEST_F(FrameTest, FrameRateTextOfSteadyTwentyMillisecondFrames) {
  Frames(15, 20);  // 300 ms are not more than 300
  EXPECT_EQ(FpsText(), u"");
  Frames(1, 20);
  EXPECT_EQ(FpsText(), Widen("50.0 FPS"));  // 16 frames in 320 ms
  // The first text left 20 of its 320 ms over, so 14 frames bring the sum to 300 again, which is
  // still not enough for a new text.
  Frames(14, 20);
  EXPECT_EQ(FpsText(), Widen("50.0 FPS"));
  Frames(1, 20);
  // 15 frames in 20 + 300 = 320 ms give 15 * 1000 / 320 = 46.875, shown rounded to one decimal.
  EXPECT_EQ(FpsText(), Widen("46.9 FPS"));  // the carried 20 ms count as time, not as a frame
  // Another 20 ms are carried over, so these 15 frames give the same quotient and the text stays
  // as it is.
  Frames(15, 20);
  EXPECT_EQ(FpsText(), Widen("46.9 FPS"));
  EXPECT_EQ(g_FrameTimeMs, 20.0f);
}

TEST_F(FrameTest, WrappingClockGivesTheSmallDelta) {
  g_FakeClock = 0xFFFFFFF0u;
  RestartFrameClock();
  // From 0xFFFFFFF0 there are 16 ms to the wrap and 16 after it. Unsigned subtraction gives 32,
  // where a signed or widened one would give a huge negative step.
  g_FakeClock = 0x10;
  UpdateFrameTiming();
  EXPECT_EQ(g_FrameTimeMs, 32.0f);
}

TEST_F(FrameTest, ActivationRestartsTheFrameClock) {
  PostMessageA(g_Window, WM_ACTIVATE, WA_INACTIVE, 0);
  PumpMessages();
  g_FakeClock = 61000;  // a minute away
  PostMessageA(g_Window, WM_ACTIVATE, WA_ACTIVE, 0);
  PumpMessages();
  EXPECT_EQ(g_FrameTimeMs, 0.0f);
  // 16 and not 60016: the activation has to take the new clock reading as its starting point,
  // besides clearing the frame time.
  Frames(1, 16);
  EXPECT_EQ(g_FrameTimeMs, 16.0f);
}

TEST_F(FrameTest, ScreenSwitchHappensAtTheEndOfTheFrame) {
  StartDevice();
  RecordingScreen next;
  // The request is made while the old screen runs its frame, yet that screen still finishes Render
  // and Update before Leave. The new screen gets only Enter in this frame and first draws in the
  // next one.
  screen.switchTo = &next;
  g_TotalTimeMs = 0;
  g_FakeClock += 25;
  RunFrame();
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"Render", "Update", "Leave"}));
  EXPECT_EQ(next.calls, (std::vector<std::string>{"Enter"}));
  EXPECT_EQ(g_CurrentScreen, &next);
  EXPECT_EQ(g_TotalTimeMs, 25.0f);
  g_FakeClock += 20;
  RunFrame();
  EXPECT_EQ(next.calls, (std::vector<std::string>{"Enter", "Render", "Update"}));
  EXPECT_EQ(g_TotalTimeMs, 45.0f);
}

TEST_F(FrameTest, LastRequestOfAFrameWinsAndTheCurrentScreenCanBeEnteredAgain) {
  StartDevice();
  RecordingScreen first, second;
  // Two requests before one frame: the second replaces the first, so `first` is neither entered
  // nor left.
  g_IdleScreen.SetNextScreen(&first);
  g_IdleScreen.SetNextScreen(&second);
  RunFrame();
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(g_CurrentScreen, &second);
  // Drops the Enter of the switch just made, so that the list below holds one frame only.
  second.calls.clear();
  // A request for the screen that is already current is not ignored: it gets Leave and then Enter.
  second.switchTo = &second;
  RunFrame();
  EXPECT_EQ(second.calls, (std::vector<std::string>{"Render", "Update", "Leave", "Enter"}));
}

TEST_F(FrameTest, InactiveWindowSkipsFramesExceptForThePauseDimmingAndTheEditor) {
  StartDevice();
  g_AppActive = 0;
  RunFrame();
  EXPECT_TRUE(screen.calls.empty());

  g_EditorEnabled = 1;
  RunFrame();
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"Render", "Update"}));
  g_EditorEnabled = 0;

  // The game-play screen still draws while its pause page dims the scene.
  g_CurrentScreen = &g_GameplayScreen;
  // Zero or more means the pause timer is running, -1 that it is idle.
  g_PauseTimer = 0;
  g_DimTimer = 100;
  // An impossible frame time as a marker: a frame that runs overwrites it with 30, a skipped one
  // leaves -1. With the dim timer at 100 the frame runs, at 300 it is skipped.
  g_FrameTimeMs = -1;
  g_FakeClock += 30;
  RunFrame();
  EXPECT_EQ(g_FrameTimeMs, 30.0f);
  g_DimTimer = 300;
  g_FakeClock += 30;
  g_FrameTimeMs = -1;
  RunFrame();
  EXPECT_EQ(g_FrameTimeMs, -1.0f);
  // The timers are globals that outlive the test, so they go back to idle.
  g_PauseTimer = -1;
  g_DimTimer = -1;
}

}  // namespace

namespace {

using FullScreenTest = AppTest;

TEST_F(FullScreenTest, FullScreenLetterboxesTheClientAndGoesBackToAWindow) {
  g_Fullscreen = 1;
  ShutdownApp();  // the fixture's window was made windowed
  ASSERT_TRUE(CreateMainWindow());
  StartDevice();
  EXPECT_TRUE(IsWindowFullscreen(g_Window));
  RECT client;
  GetClientRect(g_Window, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  int x, y, width, height;
  // The smaller of 1920 / 800 = 2.4 and 1080 / 600 = 1.8 sets the scale: 800 * 1.8 = 1440 wide,
  // with (1920 - 1440) / 2 = 240 left free on each side.
  GetClientPlacement(g_Window, 1920, 1080, &x, &y, &width, &height);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(width, 1440);
  EXPECT_EQ(height, 1080);
  PresentFrame();

  // The options switch to a captioned window: reset at the next present,
  // the caption added to the window's height.
  g_Fullscreen = 0;
  SetWindowLongA(g_Window, GWL_STYLE, (LONG)(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  SetWindowLongA(g_Window, GWL_EXSTYLE, 0);
  RequestDeviceReset();
  // The parameters change with the request itself; the window is checked only after the next
  // present.
  EXPECT_TRUE(g_PresentParams.Windowed);
  PresentFrame();
  EXPECT_FALSE(IsWindowFullscreen(g_Window));
  GetClientRect(g_Window, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  GetClientPlacement(g_Window, 800, 600, &x, &y, &width, &height);
  EXPECT_EQ(width, 800);
}

}  // namespace
