// Sound samples played on request from anywhere, and one looping music track
// at a time with an 800 ms fade between tracks, on BASS. A play request only
// queues a voice; the per-frame step starts the queued voices, follows the
// playing ones, runs the cooldowns down and runs the fade.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "platform/bass/bass.h"

constexpr int kMaxSoundSamples = 256;
constexpr int kSoundVoiceCount = 256;
constexpr int kMaxMusicStreams = 32;
constexpr int kMaxSoundName = 31;
constexpr int kMusicTrackCount = 8;
constexpr float kMusicFadeMs = 800.0f;
// What the music counts for on the loading screen, whatever its files hold.
constexpr int32_t kMusicLoadBytes = 881289;

struct SoundSample {
  HSAMPLE handle;  // 0 when loading failed
  char name[kMaxSoundName + 1];
  float cooldown;  // ms; requests are refused while above 0
};

enum SoundVoiceState : int32_t {
  kVoiceQueued = -1,
  kVoiceFree = 0,
  kVoicePlaying = 1,
};

struct SoundVoice {
  int32_t state;  // a SoundVoiceState, or what the activity query returned
  HCHANNEL channel;
  HSAMPLE sample;
  CVec3 position;
  uint8_t loop;
  int32_t frequency;  // Hz
  float volume;       // 0..1
};

extern SoundSample g_SoundSamples[kMaxSoundSamples];
extern int g_SoundSampleCount;
extern SoundVoice g_SoundVoices[kSoundVoiceCount];
extern int g_SoundVoiceIndex;  // the next slot of the ring to fill

extern HSTREAM g_MusicStreams[kMaxMusicStreams];
extern int g_MusicStreamCount;
extern int32_t g_RequestedTrack;  // -1 while none
extern int32_t g_PlayingTrack;    // -1 while none
extern float g_MusicFadeTimer;    // ms left of the fade; 0 while none runs

// The music files in track order.
extern const char* const kMusicFiles[kMusicTrackCount];

// 0..100, kept with the player's settings.
extern int32_t g_MusicVolume;
extern int32_t g_SoundVolume;

// Starts the output; false (and nothing else done) when there is none.
bool InitSound();
// Every "*.ogg" of "Sounds" as samples and the music list from "music", with
// their sizes reported to the loading screen.
void LoadSounds();
void LoadSample(const char* fileName);
void LoadMusicFile(const char* fileName);

// Queues one voice of the sample with that exact name, unless the sample is
// cooling down from an earlier request.
void PlaySoundEffect(const char* name, const CVec3& position, bool loop, int32_t frequency, float cooldownMs,
                     float volume);
// At the origin, once, at 44100 Hz with a 50 ms cooldown.
void PlaySoundEffectAtVolume(const char* name, float volume);

// The per-frame step, g_FrameTimeMs after the previous one.
void UpdateSound();

// Asks for a track; the switch happens when the 800 ms fade-out ends.
void SelectMusic(int32_t track);
// Switches to a track at once.
void PlayMusic(int32_t track);

void ApplyVolumes();
void PauseAudio();
void ResumeAudio();
void ShutdownAudio();
// Stops every voice of the samples with that exact name.
void StopSound(const char* name);
void StopAllSounds();
