/*
 * Plays named sound effects through a ring of voice slots and keeps one music track running.
 * PlaySoundEffect and SelectMusic only write to the shared tables and timers; UpdateSound, called
 * once a frame, turns these into BASS calls. InitSound has to come before LoadSounds, which fills
 * the sample table and the track list that the later requests search.
 */
#include "engine/audio/sound.h"

#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "platform/win32/files.h"

SoundSample g_SoundSamples[kMaxSoundSamples];
int g_SoundSampleCount;
SoundVoice g_SoundVoices[kSoundVoiceCount];
int g_SoundVoiceIndex;

HSTREAM g_MusicStreams[kMaxMusicStreams];
int g_MusicStreamCount;
int32_t g_RequestedTrack = -1;
int32_t g_PlayingTrack = -1;
float g_MusicFadeTimer;

// A file's position here is its track number, so reordering the list changes what SelectMusic and
// PlayMusic start.
const char* const kMusicFiles[kMusicTrackCount] = {
    "music1.ogg", "music2.ogg", "music3.ogg", "music4.ogg", "music5.ogg", "dialog1.ogg", "dialog2.ogg", "dialog3.ogg",
};

int32_t g_MusicVolume = 50;
int32_t g_SoundVolume = 50;

namespace {

// Lies outside the pan range of -100 to 100; BASS takes it as "use the default" when starting a
// sample and "leave unchanged" when setting attributes.
constexpr int kDefaultPan = -101;
constexpr DWORD kSampleVoiceLimit = 255;

void ReportLoaded(int32_t bytes) {
  if (g_LoadProgressCallback) g_LoadProgressCallback(bytes);
}

// Exactly zero marks a sound without a place: it keeps the default pan. PlaySoundEffectAtVolume
// relies on this.
bool AtOrigin(const CVec3& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// Volume (0..100) and pan of a voice placed away from the origin: the scene's
// 800 units across span the pan from left to right.
void PlaceVoice(const SoundVoice& voice, int* volume, int* pan) {
  *volume = (int)(voice.volume * 100.0f);
  // Only x counts: 200 gives pan 50, and 600 gives 150, which is cut to 100.
  float side = voice.position.x / 4.0f;
  *pan = side < -100.0f ? -100 : side > 100.0f ? 100 : (int)side;
}

void StartVoice(SoundVoice& voice) {
  int volume = (int)(voice.volume * 100.0f), pan = kDefaultPan;
  if (!AtOrigin(voice.position)) PlaceVoice(voice, &volume, &pan);
  // A failed start needs no special case: the next PollVoice finds the channel inactive and frees
  // the voice.
  voice.channel = BASS_SamplePlayEx(voice.sample, 0, voice.frequency, volume, pan, voice.loop);
  voice.state = kVoicePlaying;
}

void PollVoice(SoundVoice& voice) {
  if (!AtOrigin(voice.position)) {
    int volume, pan;
    PlaceVoice(voice, &volume, &pan);
    BASS_ChannelSetAttributes(voice.channel, -1, volume, pan);
  }
  // BASS answers 0 for stopped and 1 for playing, matching kVoiceFree and kVoicePlaying, so a
  // finished voice is no longer polled.
  voice.state = (int32_t)BASS_ChannelIsActive(voice.channel);
}

// Rejects -1, the value for no track. A track whose file failed to load still counts as valid and
// is simply silent.
bool ValidTrack(int32_t track) { return track >= 0 && track < g_MusicStreamCount; }

void StartTrack(int32_t track) {
  BASS_StreamPlay(g_MusicStreams[track], TRUE, BASS_SAMPLE_LOOP);
  g_PlayingTrack = track;
}

void StopPlayingTrack() {
  if (ValidTrack(g_PlayingTrack)) BASS_ChannelStop(g_MusicStreams[g_PlayingTrack]);
}

// The remaining time doubles as the volume: 800 ms left is 100, 400 ms is 50. With no track
// playing, the full time still passes before the new one starts.
void AdvanceFade(float elapsedMs) {
  if (g_MusicFadeTimer <= 0.0f) return;
  g_MusicFadeTimer -= elapsedMs;
  if (g_MusicFadeTimer <= 0.0f) {
    // The requested stream may have been faded down when it last played, so its volume is restored
    // before it starts.
    BASS_ChannelSetAttributes(g_MusicStreams[g_RequestedTrack], -1, 100, kDefaultPan);
    StopPlayingTrack();
    StartTrack(g_RequestedTrack);
  } else if (ValidTrack(g_PlayingTrack)) {
    BASS_ChannelSetAttributes(g_MusicStreams[g_PlayingTrack], -1, (int)(g_MusicFadeTimer / 8.0f), kDefaultPan);
  }
}

// Enters a folder of the data folder; false when it is missing.
bool EnterDataFolder(const char* folder) { return SetCurrentDirectoryA(g_DataDir) && SetCurrentDirectoryA(folder); }

void LoadSampleFolder() {
  if (!EnterDataFolder("Sounds")) return;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA("*.ogg", &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // In a do-while loop, continue goes to the condition, so FindNextFileA still advances.
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    LoadSample(entry.cFileName);
    // Counted even when LoadSample skips the file, so the reported total equals the sizes of the
    // files found.
    ReportLoaded((int32_t)entry.nFileSizeLow);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}

}  // namespace

bool InitSound() {
  if (!BASS_Init(-1, 44100, 32, g_Window)) return false;
  BASS_Start();
  for (SoundVoice& voice : g_SoundVoices) voice = SoundVoice();
  ApplyVolumes();
  return true;
}

void LoadSounds() {
  LoadSampleFolder();
  bool haveMusicFolder = EnterDataFolder("music");
  for (const char* file : kMusicFiles) {
    if (haveMusicFolder) {
      LoadMusicFile(file);
    } else if (g_MusicStreamCount < kMaxMusicStreams) {
      // The empty entry keeps later indices equal to their track numbers.
      g_MusicStreams[g_MusicStreamCount++] = 0;  // the track stays silent
    }
  }
  // Loading moved the current directory, and other code opens files relative to the data folder.
  ReturnToDataDir();
  ReportLoaded(kMusicLoadBytes);
}

void LoadSample(const char* fileName) {
  // A name that does not fit could never be asked for; such files are skipped.
  if (g_SoundSampleCount >= kMaxSoundSamples || strlen(fileName) > (size_t)kMaxSoundName) return;
  SoundSample& sample = g_SoundSamples[g_SoundSampleCount++];
  strcpy(sample.name, fileName);
  sample.cooldown = 0.0f;
  // A failed load leaves the entry in the table with handle 0. The limit lets one sample sound up
  // to 255 times at once.
  sample.handle = BASS_SampleLoad(FALSE, fileName, 0, 0, kSampleVoiceLimit, 0);
}

void LoadMusicFile(const char* fileName) {
  if (g_MusicStreamCount >= kMaxMusicStreams) return;
  g_MusicStreams[g_MusicStreamCount++] = BASS_StreamCreateFile(FALSE, fileName, 0, 0, BASS_SAMPLE_LOOP);
}

// Matches the whole file name, case included; an unknown name does nothing. BASS is not called
// here.
void PlaySoundEffect(const char* name, const CVec3& position, bool loop, int32_t frequency, float cooldownMs,
                     float volume) {
  for (int i = 0; i < g_SoundSampleCount; i++) {
    SoundSample& sample = g_SoundSamples[i];
    if (strcmp(sample.name, name) != 0) continue;
    // Looping voices keep their slots; a ring full of them takes no more.
    int steps = 0;
    while (g_SoundVoices[g_SoundVoiceIndex].loop == 1 && steps < kSoundVoiceCount) {
      g_SoundVoiceIndex = (g_SoundVoiceIndex + 1) % kSoundVoiceCount;
      steps++;
    }
    if (steps == kSoundVoiceCount || sample.cooldown > 0.0f) continue;
    sample.cooldown = cooldownMs;
    // The slot's state is not checked, so a one-shot sound still playing there plays on without
    // being followed.
    SoundVoice& voice = g_SoundVoices[g_SoundVoiceIndex];
    voice.state = kVoiceQueued;
    voice.loop = loop ? 1 : 0;
    voice.position = position;
    voice.sample = sample.handle;
    voice.frequency = frequency;
    voice.volume = volume;
    g_SoundVoiceIndex = (g_SoundVoiceIndex + 1) % kSoundVoiceCount;
  }
}

void PlaySoundEffectAtVolume(const char* name, float volume) {
  PlaySoundEffect(name, CVec3(0, 0, 0), false, 44100, 50.0f, volume);
}

// Cooldowns drop first. With 16 ms frames, a cooldown of 50 goes 34, 18, 2, -14, so the sample is
// accepted again after the fourth step.
void UpdateSound() {
  for (int i = 0; i < g_SoundSampleCount; i++)
    if (g_SoundSamples[i].cooldown > 0.0f) g_SoundSamples[i].cooldown -= g_FrameTimeMs;
  for (SoundVoice& voice : g_SoundVoices) {
    if (voice.state == kVoiceQueued) {
      StartVoice(voice);
    } else if (voice.state == kVoicePlaying) {
      PollVoice(voice);
    }
  }
  AdvanceFade(g_FrameTimeMs);
}

// Asking for the same track every frame is harmless: the early return keeps the fade from starting
// over.
void SelectMusic(int32_t track) {
  if (track == g_RequestedTrack || !ValidTrack(track)) return;
  g_RequestedTrack = track;
  g_MusicFadeTimer = kMusicFadeMs;
}

void PlayMusic(int32_t track) {
  if (track == g_RequestedTrack || !ValidTrack(track)) return;
  StopPlayingTrack();
  StartTrack(track);
  g_RequestedTrack = track;
  // Cancels a fade in progress, which would otherwise restart the track when it ended.
  g_MusicFadeTimer = 0.0f;
}

// The arguments are BASS's module music, sample and stream volumes. The tracks are streams, so the
// music volume is the third one too.
void ApplyVolumes() { BASS_SetGlobalVolumes(g_MusicVolume, g_SoundVolume, g_MusicVolume); }

void PauseAudio() { BASS_Pause(); }

void ResumeAudio() { BASS_Start(); }

// BASS_Free releases all samples and streams, so the handles left in the tables must not be used
// afterwards.
void ShutdownAudio() {
  BASS_Stop();
  BASS_Free();
}

// Acts on sounding channels only; a voice still queued starts at the next UpdateSound.
void StopSound(const char* name) {
  for (int i = 0; i < g_SoundSampleCount; i++)
    if (strcmp(g_SoundSamples[i].name, name) == 0) BASS_SampleStop(g_SoundSamples[i].handle);
}

void StopAllSounds() {
  for (int i = 0; i < g_SoundSampleCount; i++) BASS_SampleStop(g_SoundSamples[i].handle);
}
