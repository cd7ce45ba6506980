/*
 * Checks the game's sounds by running the audio loader itself and reporting what it leaves without
 * a handle or stream. CheckSounds records the data folder and starts the output first, since
 * decoding depends on both. The listing pass then reads the Sounds folder directly, and only after
 * it does LoadSounds fill the table that the handle and cue checks search.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/audio/sound.h"
#include "platform/bass/stream_decoder.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

const char* const kCueNames[] = {
    "find.ogg",          "miss_one.ogg", "miss_full.ogg", "tip_use.ogg", "tip_full.ogg", "menu.ogg",
    "menu2.ogg",         "levelcomplete.ogg", "defeat.ogg", "timeup.ogg", "chpok1.ogg",
};
const int kCueCount = (int)(sizeof kCueNames / sizeof kCueNames[0]);

namespace {

// Compares names exactly, case included, so "Find.ogg" does not satisfy the cue "find.ogg".
const SoundSample* FindSample(const char* name) {
  for (int i = 0; i < g_SoundSampleCount; i++)
    if (strcmp(g_SoundSamples[i].name, name) == 0) return &g_SoundSamples[i];
  return nullptr;
}

// Every request passes 44,100 Hz as the playback rate, so a sample of
// another rate plays at the wrong pitch.
void CheckSampleRate(const char* name, const char* path) {
  int16_t* pcm = nullptr;
  int32_t frames = 0;
  int channels = 0, rate = 0;
  // The bare name resolves only while Sounds is the current folder; path serves the report alone.
  // A failed decode passes quietly here, as CheckSounds reports samples without a handle.
  if (!DecodeWholeFile(name, &pcm, &frames, &channels, &rate)) return;
  free(pcm);
  if (rate != 44100) ReportFailure(path, "%d Hz: plays at the wrong pitch (44100 Hz expected)", rate);
}

// What the loader skips without a word.
void CheckSampleListing() {
  if (!SetCurrentDirectoryA("Sounds")) {
    ReportFailure("Sounds", "missing: the game runs without its sounds");
    return;
  }
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA("*.ogg", &entry);
  int count = 0;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      char path[MAX_PATH + 8];
      snprintf(path, sizeof path, "Sounds/%s", entry.cFileName);
      // An overlong name is reported before count rises, so it takes up none of the
      // kMaxSoundSamples places.
      if (strlen(entry.cFileName) > (size_t)kMaxSoundName)
        ReportFailure(path, "name over %d characters: never loaded", kMaxSoundName);
      else if (++count > kMaxSoundSamples)
        ReportFailure(path, "more than %d sounds: never loaded", kMaxSoundSamples);
      else
        CheckSampleRate(entry.cFileName, path);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  ReturnToDataDir();
}

}  // namespace

void CheckSounds() {
  // The size passed is one short to leave room for the slash appended next.
  GetCurrentDirectoryA(sizeof g_DataDir - 1, g_DataDir);
  strcat(g_DataDir, "/");
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // decoding needs the output started, not a sound card
  if (!InitSound()) {
    ReportFailure("Sounds", "no audio output could be started to decode the sounds with");
    return;
  }
  CheckSampleListing();
  LoadSounds();
  for (int i = 0; i < g_SoundSampleCount; i++) {
    if (g_SoundSamples[i].handle) continue;
    char path[64];
    snprintf(path, sizeof path, "Sounds/%s", g_SoundSamples[i].name);
    ReportFailure(path, "does not decode as Ogg Vorbis of one or two channels");
  }
  for (const char* cue : kCueNames)
    if (!FindSample(cue)) ReportFailure("Sounds", "%s is missing: the game plays it", cue);
  for (int track = 0; track < kMusicTrackCount; track++) {
    if (g_MusicStreams[track]) continue;
    char path[64];
    snprintf(path, sizeof path, "music/%s", kMusicFiles[track]);
    ReportFailure(path, "missing or does not decode as Ogg Vorbis");
  }
  ShutdownAudio();
  ReturnToDataDir();
}
