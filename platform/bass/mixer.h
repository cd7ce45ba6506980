// The software mixer behind the BASS stand-in: the sample voices and the
// streams summed into 16-bit stereo. The output thread calls MixOutput; every
// change of the tables below is made with g_MixLock held, and only for as
// long as the change takes, so the output never waits on decoding or files.
// The stream rings are filled by the decoder (stream_decoder.h) and read by
// the mixer without the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

constexpr int kMaxMixSamples = 1024;
constexpr int kMaxMixVoices = 256;
constexpr int kMaxMixStreams = 64;
constexpr uint32_t kStreamRingFrames = 1u << 16;  // stereo frames, about 1.5 s

struct MixGain {
  float left, right;
};

struct MixSample {
  int16_t* pcm;  // interleaved, `channels` per frame; null for a free slot
  int32_t frames;
  int channels;
  int rate;
  int maxVoices;
  int playingVoices;
};

struct MixVoice {
  bool active;
  bool loop;
  int sample;
  uint32_t serial;  // counts the uses of the slot, so old channel handles go stale
  double position;  // in sample frames
  double step;      // sample frames per output frame
  int volume;       // 0..100
  int pan;          // -100..100
  MixGain gain;     // applied now; moves to the target over one mixing block
};

struct MixStream {
  void* decoder;  // the open Ogg Vorbis file; null for a free slot
  int channels;
  int rate;
  bool loop;
  std::atomic<bool> playing;
  std::atomic<bool> ended;  // decoded to the end without looping
  int16_t* ring;            // kStreamRingFrames stereo frames
  std::atomic<uint32_t> written;
  std::atomic<uint32_t> read;
  double fraction;  // between the ring's read frame and the next
  double step;      // stream frames per output frame
  int volume;
  int pan;
  MixGain gain;
};

extern std::mutex g_MixLock;
extern MixSample g_MixSamples[kMaxMixSamples];
extern MixVoice g_MixVoices[kMaxMixVoices];
extern MixStream g_MixStreams[kMaxMixStreams];
extern int g_MixRate;           // output frames per second
extern int g_MixSampleVolume;   // 0..100, scales every voice
extern int g_MixStreamVolume;   // 0..100, scales every stream

// Writes `frames` stereo frames of the mix; takes g_MixLock. Allocates nothing.
void MixOutput(int16_t* out, int frames);

// The gain of a channel at volume 0..100 and pan -100..100 under a global
// volume 0..100: linear, the far side falling off as the pan moves.
MixGain ChannelGain(int volume, int pan, int globalVolume);

// Ends a voice and gives its place back to its sample's voice limit.
void StopVoice(MixVoice& voice);

// Frees every sample, voice and stream.
void ClearMixer();
