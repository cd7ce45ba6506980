// WinMain in a child process of the test: the start-up to the message loop
// and the shut-down, and start-ups that cannot fix their folders or make
// their device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/shell.h"
#include "engine/ui/cursor.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/window.h"
#include "tests/support/temp_folder.h"

namespace {

// The run's lock and user folder go to the test's folder; the settings are
// made in the child, so the test program's own environment stays as it was.
// The children start afresh (fork and exec): a child forked from a process
// whose software renderer has worker threads running can hang in its first
// present.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  int RunWinMain(const std::string& userFolder) const {
    setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);  // a lock of its own
    setenv("XDG_DATA_HOME", userFolder.c_str(), 1);
    return WinMain(nullptr, nullptr, nullptr, 0);
  }
  CTempFolder folder;
};

// A quit already queued ends the loop before the first frame.
TEST_F(StartupTest, RunEndsWithExitCodeZeroAndTheDrawnCursorOff) {
  EXPECT_EXIT(
      {
        g_CustomCursor = true;
        PostQuitMessage(0);
        int code = RunWinMain(folder.Path());
        std::exit(code == 0 && !g_CustomCursor ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(StartupTest, UserFolderTooLongForItsBufferEndsWithExitCodeOne) {
  std::string deep = folder.Path() + "/" + std::string(250 - folder.Path().size(), 'd');
  EXPECT_EXIT(std::exit(RunWinMain(deep)), testing::ExitedWithCode(1),
              "\\[Initialization failed\\] The program's folder or the user's data folder cannot be found or has too long a path");
}

// An adapter without a usable mode leaves the device nothing to be made in.
TEST_F(StartupTest, DeviceThatCannotBeCreatedIsReportedAndEndsWithExitCodeOne) {
  const D3DDISPLAYMODE wideOnly[] = {{1280, 1024, 60, D3DFMT_X8R8G8B8}, {1920, 1080, 60, D3DFMT_X8R8G8B8}};
  EXPECT_EXIT(
      {
        SetAdapterModesForTest(wideOnly, 2);
        std::exit(RunWinMain(folder.Path()));
      },
      testing::ExitedWithCode(1), "\\[Initialization failed\\] Can't init Direct3D");
}

}  // namespace
