// The BASS stand-in, checked on what it actually mixed into SDL's disk audio
// output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/bass/bass.h"
#include "tests/audio/mixed_output.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int32_t kToneFrames = 11025;  // 0.25 s

class BassOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = folder_.Path() + "/mixed.raw";
    WriteToneFile("tone.ogg", 441.0f, 0.3f, kToneFrames);
    tonePeak_ = DecodedPeak("tone.ogg");
    // An amplitude of 0.3 is about 9830 of 32767, and the lossy codec moves that a little.
    // DecodedPeak gives 0 for a file it cannot decode, and every peak check relative to 0 would
    // then accept silence.
    ASSERT_GT(tonePeak_, 9000.0f);
    ASSERT_TRUE(StartDiskOutput(output_));
  }
  // Most tests have already closed the output through FinishDiskOutput; this closes it for those
  // that do not, or that stop early at a failed ASSERT.
  void TearDown() override { BASS_Free(); }

  HSAMPLE LoadTone(DWORD maxVoices = 255) { return BASS_SampleLoad(FALSE, "tone.ogg", 0, 0, maxVoices, 0); }

  // Lets the channel sound for `frames` frames, stops it and gives the output
  // with its one sounding stretch.
  FrameSpan SoundAlone(DWORD channel, int32_t frames, MixedOutput* out) {
    // The output is closed on the way, so a test can call this once and can play nothing
    // afterwards.
    WaitForMixedFrames(frames);
    BASS_ChannelStop(channel);
    WaitForMixedFrames(1024);
    *out = FinishDiskOutput(output_);
    std::vector<FrameSpan> spans = SoundingSpans(*out);
    EXPECT_EQ(spans.size(), 1u);
    // With nothing recorded, the caller gets a span of length 0, which its own length check
    // rejects, instead of an access to a missing element.
    return spans.empty() ? FrameSpan{0, 0} : spans[0];
  }

  CTempFolder folder_;
  std::string output_;
  float tonePeak_ = 0;
};

TEST_F(BassOutputTest, SamplePlaysAtTheRateVolumeAndPanAsked) {
  // The rate changes length and pitch together: at 22050 the 11025 frames take 22050 output frames
  // and 441 Hz becomes 220.5 Hz. A pan of -101 leaves both sides at the full volume, while -50
  // halves the right side and 100 silences the left, so volume 80 at pan 100 gives 0.0 and 0.8.
  struct Case {
    int freq, volume, pan;
    int32_t frames;
    float left, right, hertz;
  } cases[] = {
      {44100, 100, -101, kToneFrames, 1.0f, 1.0f, 441.0f},
      {22050, 50, -101, kToneFrames * 2, 0.5f, 0.5f, 220.5f},
      {88200, 80, 100, kToneFrames / 2, 0.0f, 0.8f, 882.0f},
      {44100, 100, -50, kToneFrames, 1.0f, 0.5f, 441.0f},
  };
  HSAMPLE tone = LoadTone();
  ASSERT_NE(tone, 0u);
  for (const Case& c : cases) {
    HCHANNEL channel = BASS_SamplePlayEx(tone, 0, c.freq, c.volume, c.pan, FALSE);
    ASSERT_NE(channel, 0u);
    WaitUntilInactive(channel);
    // The cases are told apart only by the silence between them. 1024 frames is well above the 256
    // zeros that SoundingSpans needs to end a stretch, so each case gives one span, in the order
    // played.
    WaitForMixedFrames(1024);
  }
  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), std::size(cases));
  for (size_t i = 0; i < spans.size(); i++) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_NEAR(spans[i].Length(), c.frames, c.frames / 100);
    EXPECT_NEAR(PeakOf(out.left, spans[i]), c.left * tonePeak_, tonePeak_ * 0.02f);
    EXPECT_NEAR(PeakOf(out.right, spans[i]), c.right * tonePeak_, tonePeak_ * 0.02f);
    // The third case is silent on the left, so its pitch has to be measured on the right.
    EXPECT_NEAR(FrequencyOf(c.left > 0 ? out.left : out.right, spans[i]), c.hertz, c.hertz * 0.02f);
  }
}

TEST_F(BassOutputTest, SampleAtItsVoiceLimitRefusesAnotherVoice) {
  HSAMPLE tone = LoadTone(2);
  BASS_Pause();  // both voices start on the same output frame
  HCHANNEL first = BASS_SamplePlayEx(tone, 0, 44100, 100, -101, FALSE);
  HCHANNEL second = BASS_SamplePlayEx(tone, 0, 44100, 100, -101, FALSE);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  // The refusal comes while the output is paused, so a voice counts towards the limit from the
  // moment it is started, not from its first mixed frame.
  EXPECT_EQ(BASS_SamplePlayEx(tone, 0, 44100, 100, -101, FALSE), 0u);
  BASS_Start();
  WaitUntilInactive(first);
  WaitUntilInactive(second);
  WaitForMixedFrames(1024);
  HCHANNEL afterwards = BASS_SamplePlayEx(tone, 0, 44100, 100, -101, FALSE);
  EXPECT_NE(afterwards, 0u);
  WaitUntilInactive(afterwards);
  WaitForMixedFrames(1024);

  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), 2u);
  // Two equal waves on the same frame add up to twice the peak, about 19,660, which still fits 16
  // bits without clipping. If they started apart, their phases would differ and the sum would be
  // unpredictable.
  EXPECT_NEAR(PeakOf(out.left, spans[0]), 2 * tonePeak_, tonePeak_ * 0.04f);
  EXPECT_NEAR(PeakOf(out.left, spans[1]), tonePeak_, tonePeak_ * 0.02f);
}

TEST_F(BassOutputTest, LoopingSampleWrapsWithinItselfAtAStepLongerThanTheSample) {
  // One period of the tone; stepping 201 frames a frame moves it on by one.
  WriteToneFile("period.ogg", 441.0f, 0.3f, 100);
  HSAMPLE period = BASS_SampleLoad(FALSE, "period.ogg", 0, 0, 255, 0);
  ASSERT_NE(period, 0u);
  // One step passes the end of the 100 frames more than once: from position 50 it lands on 251,
  // which must come back to 51. Taking the length off a single time would leave 151, still outside
  // the sample.
  HCHANNEL channel = BASS_SamplePlayEx(period, 0, 201 * 44100, 100, -101, TRUE);
  ASSERT_NE(channel, 0u);
  MixedOutput out;
  FrameSpan span = SoundAlone(channel, 8192, &out);
  EXPECT_GT(span.Length(), 4096);
  EXPECT_NEAR(FrequencyOf(out.left, span), 441.0f, 441.0f * 0.02f);
}

TEST_F(BassOutputTest, PauseFreezesChannelsAndStartResumesThem) {
  WriteToneFile("long.ogg", 441.0f, 0.3f, 44100);
  HSAMPLE tone = BASS_SampleLoad(FALSE, "long.ogg", 0, 0, 255, 0);
  HCHANNEL channel = BASS_SamplePlayEx(tone, 0, 44100, 100, -101, FALSE);
  // The pause has to fall inside the tone. This waits for 11025 frames and the 2048 that may sit
  // in the file buffer, far fewer than the 44100 of the tone.
  WaitForMixedFrames(11025);
  BASS_Pause();
  // A paused output does not change a channel's state: it still counts as playing, before and
  // after silent frames have been written.
  EXPECT_EQ(BASS_ChannelIsActive(channel), (DWORD)BASS_ACTIVE_PLAYING);
  WaitForMixedFrames(4096);
  EXPECT_EQ(BASS_ChannelIsActive(channel), (DWORD)BASS_ACTIVE_PLAYING);
  BASS_Start();
  WaitUntilInactive(channel);
  WaitForMixedFrames(1024);

  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), 2u);
  // Nothing was lost or repeated: the two parts make up the tone, and the
  // wave goes on across the pause as it does everywhere else.
  EXPECT_NEAR(spans[0].Length() + spans[1].Length(), 44100, 100);
  // At 441 Hz and a peak near 9830, neighbouring frames differ by at most about 617, so the jump
  // over the pause may be about 926. The check compares the last frame before the silence with the
  // first one after it.
  int join = std::abs(out.left[spans[1].begin] - out.left[spans[0].end - 1]);
  EXPECT_LE(join, LargestStep(out.left, spans[0]) * 3 / 2);
}

TEST_F(BassOutputTest, GlobalVolumesScaleSamplesAndStreams) {
  // The second value scales samples and the third streams, as the quarter and half peaks below
  // show.
  ASSERT_TRUE(BASS_SetGlobalVolumes(100, 25, 50));
  HCHANNEL channel = BASS_SamplePlayEx(LoadTone(), 0, 44100, 100, -101, FALSE);
  WaitUntilInactive(channel);
  WaitForMixedFrames(1024);
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "tone.ogg", 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_NE(stream, 0u);
  BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP);
  // This is longer than the 11025 frames of the file, so the stream passes its loop point while it
  // sounds.
  WaitForMixedFrames(13230);
  BASS_ChannelStop(stream);
  WaitForMixedFrames(1024);
  BASS_SetGlobalVolumes(100, 300, -20);  // out of range: clamped to 100 and 0
  channel = BASS_SamplePlayEx(LoadTone(), 0, 44100, 100, -101, FALSE);
  BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP);
  WaitUntilInactive(channel);
  WaitForMixedFrames(1024);

  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_NEAR(PeakOf(out.left, spans[0]), 0.25f * tonePeak_, tonePeak_ * 0.02f);
  EXPECT_NEAR(PeakOf(out.left, spans[1]), 0.5f * tonePeak_, tonePeak_ * 0.02f);
  EXPECT_NEAR(PeakOf(out.left, spans[2]), tonePeak_, tonePeak_ * 0.02f);
  // The stream is started again beside this sample and loops. Its volume was clamped to 0, so the
  // stretch ends with the sample; an audible stream would make it longer.
  EXPECT_NEAR(spans[2].Length(), kToneFrames, kToneFrames / 100);
}

TEST_F(BassOutputTest, StreamStartsWithoutAClick) {
  // The wave is at its crest on the file's first frame.
  WriteToneFile("crest.ogg", 441.0f, 0.3f, 11000, (float)M_PI / 2);
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "crest.ogg", 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_NE(stream, 0u);
  // Silence has to come first, so that the span below can begin one frame before the sound.
  WaitForMixedFrames(1024);
  BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP);
  MixedOutput out;
  FrameSpan span = SoundAlone(stream, 8192, &out);
  ASSERT_GT(span.Length(), 4096);
  // LargestStep compares each frame with the one before it, so the span takes in the last silent
  // frame. Starting at the crest without a ramp would show there as a step of about 9830, against
  // some 617 in the steady wave.
  FrameSpan start = {span.begin - 1, span.begin + 1024};
  FrameSpan steady = {span.begin + 1024, span.begin + 4096};
  EXPECT_LE(LargestStep(out.left, start), LargestStep(out.left, steady) * 5 / 4);
}

TEST_F(BassOutputTest, StreamAtAFasterRateKeepsUpWithItsDecoding) {
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "tone.ogg", 0, 0, BASS_SAMPLE_LOOP);
  // The new rate is set while paused, so that no frame is mixed at the old one.
  BASS_Pause();
  BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP);
  ASSERT_TRUE(BASS_ChannelSetAttributes(stream, 3 * 44100, -1, -101));
  BASS_Start();
  // At three times the rate these frames use up 79,380 frames of the stream, more than seven
  // passes through the file.
  WaitForMixedFrames(26460);
  BASS_ChannelStop(stream);
  WaitForMixedFrames(1024);

  MixedOutput out = FinishDiskOutput(output_);
  // A gap of only 64 zeros splits a stretch here, so the longest one is free of decoder dropouts
  // of that length and gives a clean pitch of 1323 Hz.
  std::vector<FrameSpan> spans = SoundingSpans(out, 64);
  ASSERT_FALSE(spans.empty());
  // It sounds to the end, whatever a busy machine did to the decoder.
  int32_t sounding = 0;
  FrameSpan longest = spans[0];
  for (const FrameSpan& span : spans) {
    sounding += span.Length();
    if (span.Length() > longest.Length()) longest = span;
  }
  EXPECT_GT(sounding, 26460 * 3 / 4);
  EXPECT_NEAR(FrequencyOf(out.left, longest), 3 * 441.0f, 20.0f);
}

TEST_F(BassOutputTest, OutputGoesOnWhileTheProgramDecodesASample) {
  // Two minutes, so that even an idle machine decodes it over several blocks
  // of the output.
  WriteToneFile("long.ogg", 441.0f, 0.3f, 44100 * 120);
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "tone.ogg", 0, 0, BASS_SAMPLE_LOOP);
  BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP);
  WaitForMixedFrames(2048);
  // The output was not held up by the decoding: it wrote on meanwhile. A busy
  // machine can hold up the output thread on its own account now and then,
  // so the decoding is tried a few times; held up by it, the output never
  // writes on.
  size_t grown = 0;
  // The growth is counted in bytes. More than 8192 is asked because the disk file is written
  // through a buffer of that size, so a single flush of frames mixed earlier proves nothing. The
  // loop stops at the first attempt that passes.
  for (int attempt = 0; attempt < 5 && grown <= 2 * 4096; attempt++) {
    size_t before = folder_.Read("mixed.raw").size();
    ASSERT_NE(BASS_SampleLoad(FALSE, "long.ogg", 0, 0, 255, 0), 0u);  // decoded whole, here
    grown = folder_.Read("mixed.raw").size() - before;
  }
  EXPECT_GT(grown, 2 * 4096u);
}

TEST(BassWithoutOutput, EveryCallIsAQuietNoOp) {
  CTempFolder folder;
  // The file itself is good, so the zero handles below come from the output that did not open and
  // not from the decoding.
  WriteToneFile("tone.ogg", 441.0f, 0.3f, 1000);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(BASS_Init(-1, 44100, 32, nullptr));
  EXPECT_EQ(BASS_SampleLoad(FALSE, "tone.ogg", 0, 0, 255, 0), 0u);
  EXPECT_EQ(BASS_StreamCreateFile(FALSE, "tone.ogg", 0, 0, BASS_SAMPLE_LOOP), 0u);
  EXPECT_EQ(BASS_SamplePlayEx(0, 0, 44100, 100, -101, FALSE), 0u);
  EXPECT_FALSE(BASS_StreamPlay(0, TRUE, BASS_SAMPLE_LOOP));
  EXPECT_EQ(BASS_ChannelIsActive(0), (DWORD)BASS_ACTIVE_STOPPED);
  EXPECT_FALSE(BASS_ChannelSetAttributes(0, -1, 100, -101));
  EXPECT_FALSE(BASS_SetGlobalVolumes(50, 50, 50));
  EXPECT_FALSE(BASS_Start());
  EXPECT_FALSE(BASS_Pause());
  EXPECT_FALSE(BASS_Stop());
  EXPECT_FALSE(BASS_Free());
}

TEST(BassFiles, DamagedOrMissingFilesLoadAsNoSound) {
  CTempFolder folder;
  WriteToneFile("good.ogg", 441.0f, 0.3f, 441000);
  std::string good = folder.Read("good.ogg");
  folder.Write("empty.ogg", "");
  folder.Write("noise.ogg", std::string(5000, '\x5a'));
  folder.Write("header.ogg", good.substr(0, 60));
  // The first 200 bytes are kept and the rest is zeros, at the full length, so the damage is in
  // the content and not in the size.
  folder.Write("flipped.ogg", good.substr(0, 200) + std::string(good.size() - 200, '\x00'));
  // SDL's dummy driver opens without a device, so the loads below can fail only because of the
  // files.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(BASS_Init(-1, 44100, 32, nullptr));
  for (const char* name : {"missing.ogg", "empty.ogg", "noise.ogg", "header.ogg", "flipped.ogg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BASS_SampleLoad(FALSE, name, 0, 0, 255, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, name, 0, 0, BASS_SAMPLE_LOOP), 0u);
  }
  // Cut short, the file plays what it holds.
  folder.Write("short.ogg", good.substr(0, good.size() / 2));
  HSAMPLE sample = BASS_SampleLoad(FALSE, "short.ogg", 0, 0, 255, 0);
  EXPECT_NE(sample, 0u);
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "short.ogg", 0, 0, BASS_SAMPLE_LOOP);
  EXPECT_NE(stream, 0u);
  EXPECT_TRUE(BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP));
  EXPECT_NE(BASS_SamplePlayEx(sample, 0, 44100, 100, -101, FALSE), 0u);
  // The stream loops and half of a ten-second file is left, so it must still be playing after 100
  // ms.
  SleepMs(100);
  EXPECT_EQ(BASS_ChannelIsActive(stream), (DWORD)BASS_ACTIVE_PLAYING);
  BASS_Free();
}

}  // namespace
