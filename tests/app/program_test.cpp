// The real program, started headless on the demo data and driven by a
// scripted list of timed messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// A first run as a new player: the intro, the name asked for, the main menu,
// the stage map and the first stage's comic scene; the player's files are
// written at the end, holding the new profile.
TEST_F(ProgramTest, ANewPlayerNamesAProfileAndReachesTheFirstStage) {
  std::string map = folder + "/map.png", comics = folder + "/comics.png";
  std::string script =
      "300 WM_KEYDOWN 32\n900 WM_KEYDOWN 32\n"  // both splash pictures cut short
      "7000 WM_KEYDOWN 32\n"                     // the loading screen fades out
      "10000 WM_KEYDOWN 65\n10100 WM_KEYDOWN 78\n10200 WM_KEYDOWN 78\n10300 WM_KEYDOWN 65\n"
      "10600 WM_KEYDOWN 13\n"                    // the name, then the main menu
      "13000 WM_KEYDOWN 13\n"                    // its first item: the stage map
      "16000 screenshot " + map + "\n"
      "16500 WM_KEYDOWN 13\n"                    // "start": the first stage's comics
      "21000 screenshot " + comics + "\n"
      "21500 WM_CLOSE\n";
  ASSERT_EQ(WaitForExit(Start("glimmerbrook", script, "newplayer")), 0);
  std::vector<unsigned char> profiles = ReadBytes(folder + "/Glimmerbrook2/profiles.dat");
  ASSERT_EQ(profiles.size(), 704u);
  const unsigned char anna[] = {'A', 0, 'n', 0, 'n', 0, 'a', 0, 0, 0};  // typed names start with a capital
  EXPECT_TRUE(std::equal(anna, anna + sizeof anna, profiles.begin()));
  EXPECT_EQ(ReadBytes(folder + "/Glimmerbrook2/settings.dat").size(), 28u);
  EXPECT_EQ(ReadBytes(folder + "/Glimmerbrook2/records.dat").size(), 34816u);
  // The map and the comic scene are both on screen in turn: pictures, not black.
  for (const std::string& shot : {map, comics}) {
    std::vector<unsigned char> png = ReadBytes(shot);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), (int)png.size(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << shot;
    long sum = 0;
    for (int i = 0; i < width * height * 3; i++) sum += pixels[i];
    EXPECT_GT(sum / (width * height * 3), 40) << shot;
    stbi_image_free(pixels);
  }
}

}  // namespace
