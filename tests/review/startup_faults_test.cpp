// Start-ups and shut-downs that meet a machine unlike a desktop session:
// no display, no usable application-data folder, and the audio output that
// must be closed at the end.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "platform/bass/bass.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window.h"
#include "tests/support/temp_folder.h"

namespace {

// Each start-up runs in a fresh copy of the test program, so no earlier test's
// video or audio is still open in it.
class StartupFaults : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  int RunWinMain(const std::string& userFolder) const {
    setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", userFolder.c_str(), 1);
    PostQuitMessage(0);
    return WinMain(nullptr, nullptr, nullptr, 0);
  }
  CTempFolder folder;
};

TEST_F(StartupFaults, NoDisplayEndsWithTheCauseAndExitCodeOne) {
  EXPECT_EXIT(
      {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::exit(RunWinMain(folder.Path()));
      },
      testing::ExitedWithCode(1), "\\[Initialization failed\\] No display: ");
}

// An application-data folder longer than the shell's path: the player data
// would have gone to "/Glimmerbrook2".
TEST_F(StartupFaults, UnusableUserFolderEndsWithTheBoxAndExitCodeOne) {
  std::string tooLong = folder.Path() + "/" + std::string(300, 'u');
  EXPECT_EXIT(std::exit(RunWinMain(tooLong)), testing::ExitedWithCode(1),
              "\\[Initialization failed\\] The program's folder or the user's data folder cannot be found");
}

TEST(UserFolder, WithoutHomeComesFromThePasswordDatabase) {
  std::string dataHome = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  char path[MAX_PATH] = "";
  HRESULT found = SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path);
  if (!dataHome.empty()) setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  ASSERT_EQ(found, S_OK);
  EXPECT_EQ(std::string(path), std::string(account->pw_dir) + "/.local/share");
}

TEST(Shutdown, EndsTheAudioOutput) {
  ASSERT_TRUE(InitSound());
  EXPECT_TRUE(BASS_Start());
  ShutdownApp();
  EXPECT_FALSE(BASS_Start());  // every call after BASS_Free fails
}

}  // namespace
