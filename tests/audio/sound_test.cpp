// The game's audio: requests, cooldowns, the voice ring and the music fade,
// checked on the mixed output where the output shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/files/file_registry.h"
#include "tests/audio/mixed_output.h"
#include "tests/support/temp_folder.h"

namespace {

const CVec3 kOrigin(0, 0, 0);

// The sound state is global and outlives a test, so each one starts by emptying the tables,
// putting the ring index back to 0, the tracks to -1 for none and both volumes to 100.
void ResetSoundState() {
  for (SoundSample& s : g_SoundSamples) s = SoundSample();
  g_SoundSampleCount = 0;
  for (SoundVoice& v : g_SoundVoices) v = SoundVoice();
  g_SoundVoiceIndex = 0;
  g_MusicStreamCount = 0;
  g_RequestedTrack = g_PlayingTrack = -1;
  g_MusicFadeTimer = 0;
  g_MusicVolume = g_SoundVolume = 100;
}

// Cooldowns and the music fade move only by the time given here, while the output mixes in real
// time. Tests therefore step the one and wait for the other separately.
void StepSound(float frameTimeMs) {
  g_FrameTimeMs = frameTimeMs;
  UpdateSound();
}

// The 50 is the cooldown in milliseconds that later requests for the same name run into.
void PlayAtOrigin(const char* name) { PlaySoundEffect(name, kOrigin, false, 44100, 50.0f, 1.0f); }

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSoundState(); }
  void TearDown() override { ShutdownAudio(); }

  void StartOutput(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    // A failed ASSERT in a helper leaves only the helper, so the calling test still goes on.
    ASSERT_TRUE(InitSound());
  }
  bool StartDisk() {
    output_ = folder_.Path() + "/mixed.raw";
    if (!StartDiskOutput(output_)) return false;
    // The disk output is opened directly and not through InitSound, so the volume settings have to
    // be applied here.
    ApplyVolumes();
    return true;
  }

  CTempFolder folder_;
  std::string output_;
};

TEST_F(SoundTest, CooldownDropsASecondRequestUntilItHasRunOut) {
  WriteToneFile("find.ogg", 441.0f, 0.3f, 4410);
  float peak = DecodedPeak("find.ogg");
  ASSERT_TRUE(StartDisk());
  LoadSample("find.ogg");
  BASS_Pause();  // a second voice would start on the same frame as the first
  PlayAtOrigin("find.ogg");
  PlayAtOrigin("find.ogg");
  // The step starts the queued voice and also takes 10 ms off the cooldown, leaving 40. The long
  // wait for mixed frames that follows takes nothing off it; the later steps of 39 and 1 bring it
  // to 1 and then 0.
  StepSound(10);
  BASS_Start();
  WaitForMixedFrames(6000);
  PlayAtOrigin("find.ogg");  // 40 ms of cooldown left: dropped
  StepSound(39);
  PlayAtOrigin("find.ogg");  // 1 ms left: dropped
  StepSound(1);
  WaitForMixedFrames(6000);
  PlayAtOrigin("find.ogg");  // run out: accepted
  StepSound(10);
  WaitForMixedFrames(6000);

  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), 2u);
  // Two spans show that the late requests were dropped, and the single peak shows it for the
  // request made together with the first: two voices on the same frame would have doubled it.
  for (const FrameSpan& span : spans) {
    EXPECT_NEAR(PeakOf(out.left, span), peak, peak * 0.02f);
    EXPECT_NEAR(span.Length(), 4410, 50);
  }
}

TEST_F(SoundTest, MusicSwitchFadesTheOldTrackOver800MsAndLoopsWithoutAGap) {
  // Whole periods in each file, so that a gapless loop is one unbroken wave.
  WriteToneFile("low.ogg", 441.0f, 0.3f, 11000);
  WriteToneFile("high.ogg", 882.0f, 0.3f, 11000);
  float peak = DecodedPeak("low.ogg");
  ASSERT_TRUE(StartDisk());
  LoadMusicFile("low.ogg");
  LoadMusicFile("high.ogg");
  ASSERT_EQ(g_MusicStreamCount, 2);

  // Each stretch between pauses is played at one fade step.
  BASS_Pause();
  PlayMusic(0);
  BASS_Start();
  // More than the 11000 frames of the file, so the first stretch contains the loop point that is
  // examined at the end.
  WaitForMixedFrames(16000);
  BASS_Pause();
  WaitForMixedFrames(1024);
  SelectMusic(1);
  // Each step takes 100 ms off the 800 ms fade while the output is paused, so the stretch that
  // follows has one volume throughout. The 1024 silent frames after it separate it from the next
  // one.
  for (int step = 0; step < 8; step++) {
    StepSound(100);
    BASS_Start();
    WaitForMixedFrames(4096);
    BASS_Pause();
    WaitForMixedFrames(1024);
  }
  EXPECT_EQ(g_PlayingTrack, 1);
  EXPECT_LE(g_MusicFadeTimer, 0.0f);

  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), 9u);
  // Volume = remaining fade / 8 after each 100 ms; the last step switches.
  const int levels[] = {100, 87, 75, 62, 50, 37, 25, 12, 100};
  // After the first step 700 ms remain, and 700 / 8 = 87.5 is cut to 87. Stretch 0 precedes the
  // fade, 1 to 7 are the old track getting quieter, and 8 is the new track at full volume with
  // twice the pitch.
  for (int i = 0; i < 9; i++) {
    SCOPED_TRACE(i);
    FrameSpan steady = {spans[i].begin + 1024, spans[i].end};  // past the ramp to the new volume
    ASSERT_GT(steady.Length(), 2000);
    EXPECT_NEAR(PeakOf(out.left, steady), peak * levels[i] / 100, peak * 0.03f);
    EXPECT_NEAR(FrequencyOf(out.left, steady), i < 8 ? 441.0f : 882.0f, 10.0f);
  }
  // The first stretch starts with the track and runs past its loop point.
  FrameSpan first = spans[0];
  // The extra 500 frames keep the window of 200 frames on each side of the loop point inside the
  // stretch.
  ASSERT_GT(first.Length(), 11000 + 500);
  FrameSpan aroundLoop = {first.begin + 11000 - 200, first.begin + 11000 + 200};
  FrameSpan elsewhere = {first.begin + 5000, first.begin + 9000};
  EXPECT_LE(LargestStep(out.left, aroundLoop), LargestStep(out.left, elsewhere) * 5 / 4);
  // A single zero can occur where the wave crosses, but two in a row would mean that silence was
  // put in.
  for (int32_t i = first.begin + 1; i < first.end; i++)
    ASSERT_FALSE(out.left[i] == 0 && out.left[i - 1] == 0) << "gap at frame " << i - first.begin;
}

// The settings volume and the request's own volume multiply, and the place then lowers the far
// side: at x = 200, halfway to the right edge, the left side gets half while the right stays
// whole. At x = -400 the right side is silent.
TEST_F(SoundTest, SettingsVolumeAndPlaceScaleAndPanTheVoice) {
  struct {
    int soundVolume;
    CVec3 position;
    float volume, left, right;
  } cases[] = {
      {40, kOrigin, 1.0f, 0.4f, 0.4f},
      {80, kOrigin, 1.0f, 0.8f, 0.8f},
      {100, CVec3(-400, 0, 0), 0.5f, 0.5f, 0.0f},  // the scene's left edge
      {100, CVec3(200, 0, 0), 1.0f, 0.5f, 1.0f},
  };
  WriteToneFile("chpok1.ogg", 441.0f, 0.3f, 4410);
  float peak = DecodedPeak("chpok1.ogg");
  ASSERT_TRUE(StartDisk());
  LoadSample("chpok1.ogg");
  for (const auto& c : cases) {
    g_SoundVolume = c.soundVolume;
    ApplyVolumes();
    PlaySoundEffect("chpok1.ogg", c.position, false, 44100, 50.0f, c.volume);
    // The 60 ms start the voice and also outlast the 50 ms cooldown; with a shorter step the next
    // case's request for the same sample would be dropped.
    StepSound(60);
    WaitForMixedFrames(6000);
  }

  MixedOutput out = FinishDiskOutput(output_);
  std::vector<FrameSpan> spans = SoundingSpans(out);
  ASSERT_EQ(spans.size(), std::size(cases));
  for (size_t i = 0; i < spans.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(PeakOf(out.left, spans[i]), peak * cases[i].left, peak * 0.02f);
    EXPECT_NEAR(PeakOf(out.right, spans[i]), peak * cases[i].right, peak * 0.02f);
  }
}

TEST_F(SoundTest, RequestsQueueVoicesThatTheFrameStepStartsAndFollows) {
  WriteToneFile("menu2.ogg", 441.0f, 0.3f, 441);
  StartOutput("dummy");
  LoadSample("menu2.ogg");
  PlayAtOrigin("menu2.ogg");
  PlayAtOrigin("Menu2.ogg");    // names compare case-sensitively
  PlayAtOrigin("unknown.ogg");  // no such sample
  EXPECT_EQ(g_SoundVoices[0].state, kVoiceQueued);
  EXPECT_EQ(g_SoundVoices[1].state, kVoiceFree);
  // Only the accepted request moves the index on; the two unknown names take no slot.
  EXPECT_EQ(g_SoundVoiceIndex, 1);
  StepSound(16);
  EXPECT_EQ(g_SoundVoices[0].state, kVoicePlaying);
  EXPECT_NE(g_SoundVoices[0].channel, 0u);
  // A voice's slot is given back by a frame step and not by the output itself, so the loop keeps
  // stepping while the 10 ms tone ends, for at most about a second.
  for (int i = 0; i < 100 && g_SoundVoices[0].state == kVoicePlaying; i++) {
    SleepMs(10);
    StepSound(16);
  }
  EXPECT_EQ(g_SoundVoices[0].state, kVoiceFree);
}

TEST_F(SoundTest, ARingFullOfLoopingVoicesDropsTheRequest) {
  WriteToneFile("find.ogg", 441.0f, 0.3f, 441);
  StartOutput("dummy");
  LoadSample("find.ogg");
  // The loop flag alone keeps a slot from being taken, even though its state is still free.
  for (SoundVoice& v : g_SoundVoices) v.loop = 1;
  g_SoundVoiceIndex = 17;
  PlayAtOrigin("find.ogg");
  EXPECT_EQ(g_SoundVoiceIndex, 17);
  for (const SoundVoice& v : g_SoundVoices) EXPECT_EQ(v.state, kVoiceFree);
  g_SoundVoices[20].loop = 0;  // one slot free three places on
  // No step lies between the two requests, so this one passes only if the dropped request started
  // no cooldown. The search goes on from slot 17 past 18 and 19, and the index ends just after the
  // slot taken.
  PlayAtOrigin("find.ogg");
  EXPECT_EQ(g_SoundVoices[20].state, kVoiceQueued);
  EXPECT_EQ(g_SoundVoiceIndex, 21);
}

TEST_F(SoundTest, MusicIgnoresTracksOutOfRangeAndFadesInWithNothingPlaying) {
  WriteToneFile("a.ogg", 441.0f, 0.3f, 4410);
  StartOutput("dummy");
  LoadMusicFile("a.ogg");
  LoadMusicFile("a.ogg");
  // Two tracks are loaded, so 0 and 1 are valid and 2 is the first number past the end.
  for (int track : {-1, -5, 2, 8}) {
    SelectMusic(track);
    PlayMusic(track);
    EXPECT_EQ(g_RequestedTrack, -1);
    EXPECT_EQ(g_MusicFadeTimer, 0.0f);
  }
  // Nothing plays yet: the fade runs over no stream, then the track starts.
  SelectMusic(1);
  StepSound(400);
  EXPECT_EQ(g_PlayingTrack, -1);
  StepSound(400);
  EXPECT_EQ(g_PlayingTrack, 1);
  EXPECT_EQ(BASS_ChannelIsActive(g_MusicStreams[1]), (DWORD)BASS_ACTIVE_PLAYING);
  // Selecting the track already requested changes nothing, even in a fade.
  SelectMusic(0);
  StepSound(300);
  SelectMusic(0);
  // 800 - 300 = 500 ms are left; a fade started over by the second request would stand at 800.
  EXPECT_FLOAT_EQ(g_MusicFadeTimer, 500.0f);
  // Playing the track being faded to leaves the fade alone; another ends it.
  PlayMusic(0);
  EXPECT_FLOAT_EQ(g_MusicFadeTimer, 500.0f);
  PlayMusic(1);
  EXPECT_EQ(g_MusicFadeTimer, 0.0f);
  EXPECT_EQ(g_PlayingTrack, 1);
}

TEST_F(SoundTest, LoadSoundsReadsTheFoldersAndReportsSizes) {
  WriteToneFile("data/Sounds/find.ogg", 441.0f, 0.3f, 4410);
  WriteToneFile("data/music/music1.ogg", 441.0f, 0.3f, 4410);
  folder_.Write("data/Sounds/broken.ogg", "not a sound");
  folder_.Write("data/Sounds/a_name_far_too_long_for_the_table.ogg", "x");
  folder_.Write("data/Sounds/notes.txt", "not listed");
  snprintf(g_DataDir, sizeof g_DataDir, "%s/data/", folder_.Path().c_str());
  // Static, so that the lambda can use it without a capture and still convert to a plain function
  // pointer.
  static int32_t reported;
  reported = 0;
  g_LoadProgressCallback = [](int32_t bytes) { reported += bytes; };
  StartOutput("dummy");
  LoadSounds();
  g_LoadProgressCallback = nullptr;

  ASSERT_EQ(g_SoundSampleCount, 2);
  EXPECT_STREQ(g_SoundSamples[0].name, "broken.ogg");
  EXPECT_EQ(g_SoundSamples[0].handle, 0u);
  EXPECT_STREQ(g_SoundSamples[1].name, "find.ogg");
  EXPECT_NE(g_SoundSamples[1].handle, 0u);
  // The last 1 is the single byte of the file with the overlong name: it gets no table entry, but
  // its size is still reported. The text file counts for neither.
  int32_t files = (int32_t)(folder_.Read("data/Sounds/find.ogg").size() + strlen("not a sound") + 1);
  EXPECT_EQ(reported, files + kMusicLoadBytes);
  // A track that cannot be loaded keeps its place with a handle of 0, so the track numbers stay
  // the same whichever files exist.
  ASSERT_EQ(g_MusicStreamCount, kMusicTrackCount);
  EXPECT_NE(g_MusicStreams[0], 0u);
  for (int i = 1; i < kMusicTrackCount; i++) EXPECT_EQ(g_MusicStreams[i], 0u);
  PlayAtOrigin("broken.ogg");  // a failed sample is queued and fails quietly
  StepSound(16);
}

TEST_F(SoundTest, WithoutOutputTheGameGoesOnSilent) {
  WriteToneFile("data/Sounds/find.ogg", 441.0f, 0.3f, 4410);
  snprintf(g_DataDir, sizeof g_DataDir, "%s/data/", folder_.Path().c_str());
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(InitSound());
  LoadSounds();  // no "music" folder either
  ASSERT_EQ(g_SoundSampleCount, 1);
  // The sample is still listed by name without an output, so a request finds it and goes through
  // the usual steps with a handle of 0.
  EXPECT_EQ(g_SoundSamples[0].handle, 0u);
  EXPECT_EQ(g_MusicStreamCount, kMusicTrackCount);
  PlayMusic(0);
  SelectMusic(3);
  PlayAtOrigin("find.ogg");
  // 60 steps of 16 ms make 960 ms, past the 800 ms fade, so the switch to track 3 completes though
  // no stream exists.
  for (int i = 0; i < 60; i++) StepSound(16);
  EXPECT_EQ(g_PlayingTrack, 3);
  PauseAudio();
  ResumeAudio();
  StopAllSounds();
}

}  // namespace
