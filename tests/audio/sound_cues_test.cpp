// The ten sound cues of game play through the real request path: each
// queues one voice of its own sample, at the origin, without looping, at
// full volume, and holds that sample back for 50 ms; the clock tick's
// frequency follows the time left.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/audio/sound.h"
#include "game/play/target_list.h"

namespace {

const char* const kCueFiles[] = {"miss_one.ogg",      "find.ogg",   "tip_use.ogg", "miss_full.ogg", "menu2.ogg",
                                 "levelcomplete.ogg", "defeat.ogg", "tip_full.ogg", "timeup.ogg"};

class SoundCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_SoundSampleCount = 0;
    for (const char* name : kCueFiles) {
      SoundSample& sample = g_SoundSamples[g_SoundSampleCount++];
      sample = SoundSample();
      snprintf(sample.name, sizeof sample.name, "%s", name);
      sample.handle = (HSAMPLE)(100 + g_SoundSampleCount);
    }
    for (SoundVoice& voice : g_SoundVoices) voice = SoundVoice();
    g_SoundVoiceIndex = 0;
  }

  void TearDown() override {
    for (SoundSample& sample : g_SoundSamples) sample = SoundSample();
    g_SoundSampleCount = 0;
    for (SoundVoice& voice : g_SoundVoices) voice = SoundVoice();
    g_SoundVoiceIndex = 0;
  }

  static const SoundSample& Sample(const char* name) {
    for (int i = 0; i < g_SoundSampleCount; i++)
      if (strcmp(g_SoundSamples[i].name, name) == 0) return g_SoundSamples[i];
    static SoundSample none;
    return none;
  }

  // Runs the cue and checks the one voice it queued and its sample's cooldown.
  static void ExpectCue(const std::function<void()>& cue, const char* file, int frequency = 44100) {
    SCOPED_TRACE(file);
    for (int i = 0; i < g_SoundSampleCount; i++) g_SoundSamples[i].cooldown = 0;
    int slot = g_SoundVoiceIndex;
    cue();
    ASSERT_EQ(g_SoundVoiceIndex, slot + 1) << "one voice queued";
    const SoundVoice& voice = g_SoundVoices[slot];
    EXPECT_EQ(voice.state, kVoiceQueued);
    EXPECT_EQ(voice.sample, Sample(file).handle);
    EXPECT_EQ(voice.frequency, frequency);
    EXPECT_EQ(voice.volume, 1.0f);
    EXPECT_EQ(voice.loop, 0);
    EXPECT_EQ(voice.position.x, 0);
    EXPECT_EQ(voice.position.y, 0);
    EXPECT_EQ(voice.position.z, 0);
    EXPECT_EQ(Sample(file).cooldown, 50);
    cue();  // within the cooldown: dropped
    EXPECT_EQ(g_SoundVoiceIndex, slot + 1);
  }
};

TEST_F(SoundCuesTest, EachCueQueuesItsOwnFileOnceWithinItsCooldown) {
  ExpectCue(PlayMissSound, "miss_one.ogg");
  ExpectCue(PlayFindSound, "find.ogg");
  ExpectCue(PlayTipUseSound, "tip_use.ogg");
  ExpectCue(PlayTimeLoseSound, "miss_full.ogg");
  ExpectCue(PlayComicsClickSound, "menu2.ogg");
  ExpectCue(PlayMenuClickSound, "menu2.ogg");
  ExpectCue(PlayLevelCompleteSound, "levelcomplete.ogg");
  ExpectCue(PlayDefeatSound, "defeat.ogg");
  ExpectCue(PlayTipFullSound, "tip_full.ogg");
}

// 40000 Hz with the clock's last moment, 55000 with 15 s left, truncated
// between.
TEST_F(SoundCuesTest, ClockTickRisesWithTheTimeLeft) {
  struct Case {
    float x;
    int frequency;
  } cases[] = {{0, 40000}, {0.5f, 47500}, {1, 55000}, {0.11113f, 41666}, {0.99999f, 54999}};
  for (const Case& c : cases) ExpectCue([&] { PlayClockTick(c.x); }, "timeup.ogg", c.frequency);
}

}  // namespace
