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

extern char** environ;

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glimmer-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  // Starts a program of the build with an input script; returns its process
  // id. With `captureErrors` its standard error goes to "<name>.err".
  pid_t Start(const char* program, const std::string& script, const std::string& name, bool captureErrors = false) {
    std::string scriptPath = folder + "/" + name + ".txt";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> settings = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "GLIMMER_MESSAGEBOX=stderr", "XDG_RUNTIME_DIR=" + folder,
                                         "XDG_DATA_HOME=" + folder, "GLIMMER_INPUT_SCRIPT=" + scriptPath};
    std::vector<char*> environment;
    for (char** entry = environ; *entry; entry++) {
      std::string text = *entry;
      bool replaced = false;
      for (const std::string& setting : settings)
        replaced = replaced || text.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
      if (!replaced) environment.push_back(*entry);
    }
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::string path = std::string(GLIMMER_BUILD_DIR) + "/" + program;
    char* arguments[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, GLIMMER_BUILD_DIR);
    std::string errors = folder + "/" + name + ".err";
    if (captureErrors) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
  }

  static int WaitForExit(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string folder;
};

TEST_F(ProgramTest, AltF4EndsTheRunWithExitCodeZero) {
  EXPECT_EQ(WaitForExit(Start("glimmerbrook", "800 WM_SYSKEYDOWN 0x73 0\n", "altf4")), 0);
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheRunWithExitCodeZero) {
  EXPECT_EQ(WaitForExit(Start("glimmerbrook", "500 WM_CLOSE\n", "close")), 0);
  EXPECT_EQ(WaitForExit(Start("glimmerbrook-editor", "500 WM_CLOSE\n", "editor")), 0);
}

TEST_F(ProgramTest, SecondCopyEndsAtOnceWhileTheFirstRuns) {
  pid_t first = Start("glimmerbrook", "4000 WM_CLOSE\n", "first");
  usleep(1500 * 1000);
  auto started = std::chrono::steady_clock::now();
  pid_t second = Start("glimmerbrook", "", "second", true);
  EXPECT_EQ(WaitForExit(second), 0);
  std::ifstream errors(folder + "/second.err");
  ASSERT_TRUE(errors.is_open());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()), "");  // no box
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  EXPECT_LT(took.count(), 2000);
  int status;
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);  // still running
  EXPECT_EQ(WaitForExit(first), 0);
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST_F(ProgramTest, RunningWindowShowsTheFirstSplashPicture) {
  std::string shot = folder + "/running.png";
  EXPECT_EQ(WaitForExit(Start("glimmerbrook", "600 screenshot " + shot + "\n1200 WM_CLOSE\n", "shot")), 0);
  std::vector<unsigned char> png = ReadBytes(shot);
  std::vector<unsigned char> jpeg = ReadBytes(std::string(GLIMMER_TEST_DATA) + "/splash1.jpg");
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  int width = 0, height = 0, channels = 0;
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
