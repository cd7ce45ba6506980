// The real program, started headless on the demo data and driven by a
// scripted list of timed messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "engine/image/jpeg_codec.h"
#include "tests/app/program_fixture.h"

namespace {

using ProgramTest = ProgramFixture;

TEST_F(ProgramTest, AltF4EndsTheRunWithExitCodeZero) {
  EXPECT_EQ(WaitForExit(Start("glimmerbrook", "800 WM_SYSKEYDOWN 0x73 0\n", "altf4")), 0);
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheRunWithExitCodeZero) {
  EXPECT_EQ(WaitForExit(Start("glimmerbrook", "500 WM_CLOSE\n", "close")), 0);
  EXPECT_EQ(WaitForExit(Start("glimmerbrook-editor", "500 WM_CLOSE\n", "editor")), 0);
}

// Starts the game with its lock's runtime folder and its application-data
// folder as told (an empty runtime folder is none), standard error to
// "<name>.err".
pid_t StartGame(const std::string& folder, const std::string& runtime, const std::string& appData,
                const std::string& script, const std::string& name) {
  std::string scriptPath = folder + "/" + name + ".txt";
  std::ofstream(scriptPath) << script;
  return StartProgram("glimmerbrook",
                      {"XDG_RUNTIME_DIR=" + runtime, "XDG_DATA_HOME=" + appData, "GLIMMER_INPUT_SCRIPT=" + scriptPath},
                      GLIMMER_BUILD_DIR, folder + "/" + name + ".err");
}

// A second copy ends at once with one line on standard error, its lock in
// the runtime folder or, where none can be made there, in the user's
// application-data folder.
TEST_F(ProgramTest, SecondCopyEndsAtOnceWhileTheFirstRuns) {
  std::ofstream(folder + "/file") << "not a folder";
  const struct {
    const char* what;
    std::string runtime;
  } cases[] = {
      {"runtime folder", folder},
      {"missing runtime folder", folder + "/missing"},
      {"runtime folder a file", folder + "/file"},
      {"no runtime folder", ""},
  };
  for (const auto& c : cases) {
    pid_t first = StartGame(folder, c.runtime, folder, "4000 WM_CLOSE\n", "first");
    usleep(1500 * 1000);
    auto started = std::chrono::steady_clock::now();
    // Were it not stopped, the second copy would run until its own close.
    pid_t second = StartGame(folder, c.runtime, folder, "3000 WM_CLOSE\n", "second");
    EXPECT_EQ(WaitForExit(second), 0) << c.what;
    EXPECT_EQ(ReadText(folder + "/second.err"), "Glimmerbrook 2 is already running.\n") << c.what;  // no box
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_LT(took.count(), 2000) << c.what;
    int status;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << c.what;  // still running
    EXPECT_EQ(WaitForExit(first), 0) << c.what;
  }
}

// Without a runtime folder, two users' copies (each with an application-data
// folder of its own) do not share a lock: both run.
TEST_F(ProgramTest, TwoUsersCopiesRunSideBySide) {
  const std::string users[2] = {folder + "/vera", folder + "/ivan"};
  pid_t copies[2];
  for (int i = 0; i < 2; i++) {
    mkdir(users[i].c_str(), 0700);
    copies[i] = StartGame(folder, "", users[i], "1000 screenshot " + users[i] + "/running.png\n3000 WM_CLOSE\n",
                          "user" + std::to_string(i));
  }
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(WaitForExit(copies[i]), 0) << users[i];
    EXPECT_FALSE(ReadBytes(users[i] + "/running.png").empty()) << users[i] << " did not run";
  }
}

// On an X11 display (a virtual one) the run ends as cleanly as on the
// offscreen driver the other runs use: the sanitizer build carries the
// suppression of the leak on SDL's X11 path, which is a system library's.
// Its virtual server looks for a display from a number of its own, apart
// from the full-screen tests' (tests/CMakeLists.txt).
TEST_F(ProgramTest, RunOnAnX11DisplayEndsWithExitCodeZero) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::ofstream(folder + "/x11.txt") << "800 WM_CLOSE\n";
  std::string command = "cd '" GLIMMER_BUILD_DIR "' && SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR='" + folder +
                        "' XDG_DATA_HOME='" + folder + "' GLIMMER_INPUT_SCRIPT='" + folder +
                        "/x11.txt' xvfb-run -a -n 171 ./glimmerbrook 2>'" + folder + "/x11.err'";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(folder + "/x11.err");
}

TEST_F(ProgramTest, RunningWindowShowsTheFirstSplashPicture) {
  std::string shot = folder + "/running.png";
  // The file is read only after the program has exited, so the picture taken at 600 ms is complete
  // by then.
  EXPECT_EQ(WaitForExit(Start("glimmerbrook", "600 screenshot " + shot + "\n1200 WM_CLOSE\n", "shot")), 0);
  std::vector<unsigned char> png = ReadBytes(shot);
  std::vector<unsigned char> jpeg = ReadBytes(std::string(GLIMMER_TEST_DATA) + "/splash1.jpg");
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  int width = 0, height = 0, channels = 0;
  // Three channels are forced whatever the file holds, so pixel `at` begins at byte at * 3. In the
  // decoded splash the same three colours sit in bits 16, 8 and 0 of one word, hence the shift of
  // 16 - 8 * c below.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), (int)png.size(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  std::vector<uint32_t> splash(800 * 600);
  int32_t splashWidth = 0, splashHeight = 0, kind = 0;
  ASSERT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), splash.data(), splash.size() * 4, &splashWidth,
                                 &splashHeight, &kind, kJpegFormatArgb, kJpegAccurate),
            1);
  // Undimmed in its first three seconds, the picture fills the window.
  for (int at : {300 * 800 + 400, 40 * 800 + 40, 560 * 800 + 700})
    for (int c = 0; c < 3; c++) EXPECT_NEAR(pixels[at * 3 + c], (int)(splash[(size_t)at] >> (16 - 8 * c) & 0xFF), 16) << at;
  stbi_image_free(pixels);
}

}  // namespace
