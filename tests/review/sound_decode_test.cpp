// A sample longer than the decoder keeps is cut at its limit, and the cut is
// said on standard error rather than made silently.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bass/mixer.h"
#include "platform/bass/stream_decoder.h"
#include "tests/support/temp_folder.h"
#include "tools/encoders/ogg_encoder.h"

namespace {

TEST(SoundDecode, SampleLongerThanTheLimitIsCutAndSaysSo) {
  CTempFolder folder;
  constexpr int kRate = 8000, kFrames = 3 * kRate;
  std::vector<float> tone(kFrames);
  for (int i = 0; i < kFrames; i++) tone[i] = 0.5f * sinf((float)i * 0.2f);
  std::vector<unsigned char> ogg;
  ASSERT_TRUE(EncodeOggVorbis(tone.data(), kFrames, 1, kRate, 0.1f, 1, &ogg));
  folder.Write("tone.ogg", std::string(ogg.begin(), ogg.end()));

  struct Case {
    int32_t limit, frames;
    bool told;
  };
  for (Case c : {Case{kRate, kRate, true}, Case{10 * kRate, kFrames, false}, Case{kFrames, kFrames, false}}) {
    int16_t* pcm = nullptr;
    int32_t frames = 0;
    int channels = 0, rate = 0;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(DecodeFileStart("tone.ogg", c.limit, &pcm, &frames, &channels, &rate));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(frames, c.frames) << c.limit;
    EXPECT_EQ(said.find("tone.ogg: longer than") != std::string::npos, c.told) << said;
    free(pcm);
  }
}

}  // namespace

namespace {

// A damaged Ogg whose open fails is refused by both decoders. libvorbisfile
// keeps 8 bytes of it (its own leak, suppressed in app/leak_suppressions.cpp).
TEST(SoundDecode, OggWhoseOpenFailsIsRefused) {
  CTempFolder folder;
  std::ifstream in(std::string(GLIMMER_SOURCE_DIR) + "/fuzz/sound_sample/regressions/ogg-open-fails-leaks.ogg",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty());
  folder.Write("damaged.ogg", bytes.str());
  int16_t* pcm = nullptr;
  int32_t frames = 0;
  int channels = 0, rate = 0;
  EXPECT_FALSE(DecodeWholeFile("damaged.ogg", &pcm, &frames, &channels, &rate));
  EXPECT_EQ(OpenStreamDecoder("damaged.ogg", &channels, &rate), nullptr);
}

}  // namespace

namespace {

// A damaged looping stream that reaches its end is rewound by a seek to its
// first byte: after a sample seek libogg overran its buffer on this file.
TEST(SoundDecode, DamagedLoopingStreamRewindsSafely) {
  CTempFolder folder;
  std::ifstream in(std::string(GLIMMER_SOURCE_DIR) + "/fuzz/music_stream/regressions/ogg-loop-after-damage-overruns.ogg",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty());
  folder.Write("damaged.ogg", bytes.str());
  static MixStream stream;
  std::vector<int16_t> ring((size_t)kStreamRingFrames * 2);
  stream.decoder = OpenStreamDecoder("damaged.ogg", &stream.channels, &stream.rate);
  ASSERT_NE(stream.decoder, nullptr);
  stream.loop = true;
  stream.ended = false;
  stream.ring = ring.data();
  stream.written = 0;
  stream.read = 0;
  for (int pass = 0; pass < 4; pass++) {
    FillStreamRing(stream, kStreamRingFrames);
    stream.read = stream.written.load();
  }
  EXPECT_GT(stream.written.load(), 0u);
  CloseStreamDecoder(stream.decoder);
  stream.decoder = nullptr;
}

}  // namespace
