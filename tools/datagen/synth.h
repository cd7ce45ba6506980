// A small synthesiser for the demo sounds: notes of a few soft instruments
// added into float buffers. Buffers can wrap, so a note that rings past the
// end of a music loop sounds again at its start and the loop joins cleanly.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kSynthRate = 44100;

// Mono or interleaved stereo float audio.
struct SoundBuffer {
  int channels;
  std::vector<float> pcm;
  bool wraps;  // notes past the end continue at the start

  SoundBuffer(int channels_, float seconds, bool wraps_);
  int32_t Frames() const { return (int32_t)(pcm.size() / channels); }
  // Adds a value at a frame, spread over the sides by pan (-1 left .. 1 right).
  void Add(int32_t frame, float value, float pan);
  // Adds a mono sound from a frame on, at a volume, spread by pan.
  void Mix(const std::vector<float>& mono, int32_t first, float volume, float pan);
  // Scales the whole buffer so its loudest value is `peak`.
  void Normalize(float peak);
};

enum Instrument {
  kBell,     // struck metal: bright, inharmonic partials, long decay
  kPluck,    // plucked string: soft harmonics, medium decay
  kPad,      // slow-rising sustained chord tone
  kBass,     // round low tone
  kBrass,    // bright, sustained, with a little vibrato
  kWood,     // very short knock
};

// Hz of a MIDI note number (69 = A 440 Hz).
float NoteHz(float midi);

// Adds one note: `seconds` is how long it is held (decaying instruments ring
// on after it).
void AddNote(SoundBuffer& out, Instrument instrument, float hz, float start, float seconds, float volume,
             float pan = 0.0f);

// A tone whose pitch glides from `fromHz` to `toHz`, decaying with time
// constant `decay` seconds.
void AddGlide(SoundBuffer& out, float fromHz, float toHz, float start, float seconds, float decay, float volume);

// Soft noise (deterministic), decaying with time constant `decay`.
void AddNoiseBurst(SoundBuffer& out, float start, float seconds, float decay, float volume, uint32_t seed);

// A short fade at the end, so a cue stops without a click.
void FadeOutTail(SoundBuffer& out, float seconds);
