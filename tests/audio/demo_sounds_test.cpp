// The generated sounds of the demo data, measured as the game decodes them:
// the rate every request plays them at, levels that leave room, cues that
// die away before they end, and music loops that join without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/bass/stream_decoder.h"

namespace {

struct Decoded {
  int16_t* pcm = nullptr;
  int32_t frames = 0;
  int channels = 0, rate = 0;
  ~Decoded() { free(pcm); }
  int At(int32_t frame, int channel) const { return pcm[frame * channels + channel]; }
};

constexpr int32_t kWindow = 441;  // 10 ms

double WindowLevel(const Decoded& d, int32_t first) {
  double sum = 0;
  for (int32_t i = first; i < first + kWindow; i++)
    for (int c = 0; c < d.channels; c++) sum += (double)d.At(i, c) * d.At(i, c);
  return sqrt(sum / (kWindow * d.channels));
}

// Decodes every file of a data folder and checks what all sounds share: the
// rate every request plays them at and a level that leaves room. Gives the
// number of files.
int CheckEachFile(const char* folder, const std::function<void(const Decoded&)>& check) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GLIMMER_TEST_DATA) + "/" + folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    count++;
    Decoded d;
    if (!DecodeWholeFile(entry.path().c_str(), &d.pcm, &d.frames, &d.channels, &d.rate)) {
      ADD_FAILURE() << "does not decode";
      continue;
    }
    int peak = 0;
    for (int32_t i = 0; i < d.frames * d.channels; i++) peak = std::max(peak, std::abs((int)d.pcm[i]));
    EXPECT_EQ(d.rate, 44100);
    EXPECT_GT(peak, 32767 * 3 / 10);
    EXPECT_LT(peak, 32767 * 95 / 100);
    check(d);
  }
  return count;
}

TEST(DemoSounds, CuesLeaveHeadroomAndDieAwayBeforeTheyEnd) {
  int count = CheckEachFile("Sounds", [](const Decoded& d) {
    ASSERT_GT(d.frames, kWindow);
    double loudest = 0;
    for (int32_t first = 0; first + kWindow <= d.frames; first += kWindow) loudest = std::max(loudest, WindowLevel(d, first));
    // 30 dB down: a ringing note faded out, not cut off.
    EXPECT_LT(WindowLevel(d, d.frames - kWindow), loudest / 31.6);
  });
  EXPECT_GE(count, 11);
}

TEST(DemoSounds, MusicLoopsJoinWithoutAClick) {
  int count = CheckEachFile("music", [](const Decoded& d) {
    EXPECT_GT(d.frames, 20 * 44100);
    EXPECT_LT(d.frames, 60 * 44100);
    int largest = 0, join = 0;
    for (int c = 0; c < d.channels; c++) {
      for (int32_t i = 1; i < d.frames; i++) largest = std::max(largest, std::abs(d.At(i, c) - d.At(i - 1, c)));
      join = std::max(join, std::abs(d.At(0, c) - d.At(d.frames - 1, c)));
    }
    EXPECT_LE(join, largest / 4);
  });
  EXPECT_EQ(count, 8);
}

}  // namespace
