#include "tools/datagen/audio.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tools/encoders/ogg_encoder.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/synth.h"

namespace {

// ---- Cues -------------------------------------------------------------

// A found object: two quick rising bell notes.
SoundBuffer FindChime() {
  SoundBuffer b(1, 0.9f, false);
  AddNote(b, kBell, NoteHz(88), 0.0f, 0.1f, 0.6f);   // E6
  AddNote(b, kBell, NoteHz(95), 0.08f, 0.1f, 0.7f);  // B6
  FadeOutTail(b, 0.35f);
  return b;
}

// A click that hit nothing: a dull low thud.
SoundBuffer MissThud() {
  SoundBuffer b(1, 0.35f, false);
  AddGlide(b, 150, 55, 0.0f, 0.35f, 0.08f, 0.9f);
  AddNoiseBurst(b, 0.0f, 0.06f, 0.015f, 0.35f, 11);
  return b;
}

// Time lost: a short low knock, repeated quickly by the game.
SoundBuffer TimeLossKnock() {
  SoundBuffer b(1, 0.12f, false);
  AddGlide(b, 220, 110, 0.0f, 0.12f, 0.03f, 0.8f);
  return b;
}

// A hint used: a sparkling rising arpeggio.
SoundBuffer HintSparkle() {
  SoundBuffer b(1, 1.2f, false);
  const int notes[] = {84, 88, 91, 96, 100, 103};
  for (int i = 0; i < 6; i++) AddNote(b, kBell, NoteHz(notes[i]), i * 0.045f, 0.05f, 0.35f + i * 0.04f);
  AddNoiseBurst(b, 0.0f, 0.4f, 0.12f, 0.04f, 23);
  FadeOutTail(b, 0.4f);
  return b;
}

// The hint meter is full again: a soft two-note "ready" chime.
SoundBuffer HintReady() {
  SoundBuffer b(1, 1.0f, false);
  AddNote(b, kBell, NoteHz(79), 0.0f, 0.1f, 0.45f);   // G5
  AddNote(b, kBell, NoteHz(84), 0.12f, 0.1f, 0.55f);  // C6
  FadeOutTail(b, 0.4f);
  return b;
}

// Menu clicks.
SoundBuffer MenuClick(float hz, float seconds) {
  SoundBuffer b(1, seconds, false);
  AddNote(b, kWood, hz, 0.0f, 0.01f, 0.7f);
  AddNoiseBurst(b, 0.0f, 0.01f, 0.003f, 0.2f, 5);
  return b;
}

// A level completed: a bright fanfare ending on a held major chord.
SoundBuffer Fanfare() {
  SoundBuffer b(1, 2.6f, false);
  const float steps[][2] = {{67, 0.0f}, {72, 0.13f}, {76, 0.26f}, {79, 0.39f}};
  for (const auto& s : steps) AddNote(b, kBrass, NoteHz(s[0]), s[1], 0.11f, 0.45f);
  AddNote(b, kBrass, NoteHz(76), 0.55f, 0.12f, 0.4f);
  for (int note : {72, 76, 79, 84}) AddNote(b, kBrass, NoteHz(note), 0.72f, 1.3f, 0.3f);
  AddNote(b, kBell, NoteHz(96), 0.72f, 0.1f, 0.25f);
  FadeOutTail(b, 0.3f);
  return b;
}

// A lost level: a slow falling "wah-wah".
SoundBuffer DefeatFall() {
  SoundBuffer b(1, 2.4f, false);
  const float steps[][3] = {{67, 0.0f, 0.35f}, {66, 0.4f, 0.35f}, {65, 0.8f, 0.35f}, {64, 1.2f, 0.9f}};
  for (const auto& s : steps) AddNote(b, kBrass, NoteHz(s[0] - 12), s[1], s[2], 0.5f);
  FadeOutTail(b, 0.3f);
  return b;
}

// The running-out clock: a dry wooden tick.
SoundBuffer ClockTick() {
  SoundBuffer b(1, 0.07f, false);
  AddNote(b, kWood, 2400, 0.0f, 0.01f, 0.6f);
  AddNote(b, kWood, 1150, 0.0f, 0.01f, 0.4f);
  AddNoiseBurst(b, 0.0f, 0.004f, 0.0015f, 0.3f, 7);
  return b;
}

// A volume slider moved: a soft "pok".
SoundBuffer Pop() {
  SoundBuffer b(1, 0.12f, false);
  AddGlide(b, 700, 220, 0.0f, 0.12f, 0.025f, 0.8f);
  return b;
}

// ---- Music ------------------------------------------------------------

struct TrackStyle {
  const char* file;
  int bpm;
  int bars;
  int tonic;  // MIDI note of the key
  bool minor;
  int chords[4];  // scale degrees, one a bar, repeated
  Instrument lead;
  bool arpeggio;  // plucked broken chords in place of a held pad
  float density;  // share of eighth notes that start a melody note
  uint32_t seed;
};

const TrackStyle kTracks[] = {
    {"music1.ogg", 96, 12, 60, false, {0, 4, 5, 3}, kBell, false, 0.45f, 101},
    {"music2.ogg", 108, 16, 67, false, {0, 5, 3, 4}, kPluck, true, 0.5f, 202},
    {"music3.ogg", 88, 12, 57, true, {0, 5, 2, 6}, kBell, false, 0.4f, 303},
    {"music4.ogg", 100, 12, 65, false, {0, 3, 5, 4}, kPluck, true, 0.45f, 404},
    {"music5.ogg", 92, 12, 62, true, {0, 3, 6, 2}, kPluck, false, 0.4f, 505},
    {"dialog1.ogg", 72, 8, 63, false, {0, 3, 0, 4}, kBell, false, 0.25f, 606},
    {"dialog2.ogg", 70, 8, 64, true, {0, 5, 3, 4}, kPluck, false, 0.25f, 707},
    {"dialog3.ogg", 76, 8, 58, false, {0, 2, 3, 4}, kBell, true, 0.3f, 808},
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// MIDI note of a scale degree (any integer; 7 is the octave).
int DegreeNote(const TrackStyle& style, int degree) {
  const int* scale = style.minor ? kMinor : kMajor;
  int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return style.tonic + octave * 12 + scale[degree - octave * 7];
}

struct Melody {
  uint32_t state;
  int Next(int range) {
    state = state * 1103515245u + 12345u;
    return (int)((state >> 16) % (uint32_t)range);
  }
};

// One bar of melody, eighth notes from `start`, moving by steps around the
// bar's chord and landing on a chord tone on the bar's first beat.
void AddMelodyBar(SoundBuffer& out, const TrackStyle& style, Melody& melody, int chord, float start, float eighth,
                  int* degree) {
  for (int e = 0; e < 8; e++) {
    bool onBeat = e == 0;
    if (!onBeat && melody.Next(100) >= (int)(style.density * 100)) continue;
    if (onBeat) {
      int tones[3] = {chord, chord + 2, chord + 4};
      int best = tones[0] + 7;
      for (int t : tones)
        for (int octave : {7, 14})
          if (abs(t + octave - *degree) < abs(best - *degree)) best = t + octave;
      *degree = best;
    } else {
      *degree += melody.Next(5) - 2;
      *degree = std::max(6, std::min(15, *degree));
    }
    float length = eighth * (melody.Next(3) == 0 ? 2.0f : 1.0f);
    AddNote(out, style.lead, NoteHz((float)DegreeNote(style, *degree)), start + e * eighth, length, 0.3f, 0.15f);
  }
}

void AddChordBar(SoundBuffer& out, const TrackStyle& style, int chord, float start, float bar) {
  int tones[3] = {chord, chord + 2, chord + 4};
  if (style.arpeggio) {
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; e++)
      AddNote(out, kPluck, NoteHz((float)DegreeNote(style, tones[order[e]]) - 12), start + e * bar / 8, bar / 8,
              0.12f, -0.3f);
  } else {
    const float pans[3] = {-0.4f, 0.0f, 0.4f};
    for (int t = 0; t < 3; t++)
      AddNote(out, kPad, NoteHz((float)DegreeNote(style, tones[t]) - 12), start, bar * 0.92f, 0.09f, pans[t]);
  }
  AddNote(out, kBass, NoteHz((float)DegreeNote(style, chord) - 24), start, bar / 2, 0.24f, 0.0f);
  AddNote(out, kBass, NoteHz((float)DegreeNote(style, chord) - 24), start + bar / 2, bar / 2, 0.18f, 0.0f);
}

// A whole loop: phrases of four bars, the melody of the first phrase coming
// back with new endings, every note that rings past the end wrapping to the
// start.
SoundBuffer ComposeTrack(const TrackStyle& style) {
  float bar = 4 * 60.0f / style.bpm;
  SoundBuffer out(2, bar * style.bars, true);
  Melody melody = {style.seed};
  int degree = 9;
  for (int b = 0; b < style.bars; b++) {
    int chord = style.chords[b % 4];
    AddChordBar(out, style, chord, b * bar, bar);
    // Bars 0-2 of every phrase repeat the first phrase's melody.
    if (b % 4 == 0) {
      melody.state = style.seed;
      degree = 9;
    }
    if (b % 4 == 3) melody.state = style.seed + (uint32_t)b;
    AddMelodyBar(out, style, melody, chord, b * bar, bar / 8, &degree);
  }
  out.Normalize(0.6f);
  return out;
}

// ---- Files ------------------------------------------------------------

Bytes Encode(const SoundBuffer& sound, float quality, int serial) {
  Bytes bytes;
  if (!EncodeOggVorbis(sound.pcm.data(), sound.Frames(), sound.channels, kSynthRate, quality, serial, &bytes))
    FailGeneration("the Ogg Vorbis encoder refused a sound");
  return bytes;
}

void WriteCues() {
  struct Cue {
    const char* name;
    SoundBuffer sound;
  } cues[] = {
      {"find.ogg", FindChime()},
      {"miss_one.ogg", MissThud()},
      {"miss_full.ogg", TimeLossKnock()},
      {"tip_use.ogg", HintSparkle()},
      {"tip_full.ogg", HintReady()},
      {"menu.ogg", MenuClick(900, 0.08f)},
      {"menu2.ogg", MenuClick(1500, 0.06f)},
      {"levelcomplete.ogg", Fanfare()},
      {"defeat.ogg", DefeatFall()},
      {"timeup.ogg", ClockTick()},
      {"chpok1.ogg", Pop()},
  };
  int serial = 1000;
  for (Cue& cue : cues) {
    cue.sound.Normalize(0.7f);
    FadeOutTail(cue.sound, 0.005f);
    AddDataFile(std::string("Sounds/") + cue.name, Encode(cue.sound, 0.5f, serial++));
  }
}

// The loops are composed and encoded side by side; the bytes do not depend
// on the order in which they finish.
void WriteMusic() {
  constexpr int kCount = sizeof kTracks / sizeof kTracks[0];
  std::vector<Bytes> files(kCount);
  std::vector<std::thread> workers;
  for (int i = 0; i < kCount; i++)
    workers.emplace_back([i, &files] { files[i] = Encode(ComposeTrack(kTracks[i]), 0.3f, 2000 + i); });
  for (std::thread& worker : workers) worker.join();
  for (int i = 0; i < kCount; i++) AddDataFile(std::string("music/") + kTracks[i].file, files[i]);
}

}  // namespace

void GenerateAudio() {
  WriteCues();
  WriteMusic();
}
