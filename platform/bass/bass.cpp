/*
 * Turns integer handles into slots of the mixer's tables and runs the two threads that work on
 * them. SDL's audio thread pulls mixed frames through OutputCallback, while the decoder thread
 * tops up the rings of playing streams about every 5 ms. While both run, the calls change the
 * tables under g_MixLock and use a stream's decoder under g_DecodeLock; a call that needs both
 * takes g_DecodeLock first. g_Ready gates the calls, and BASS_Free ends both threads before the
 * tables are emptied.
 */
#include "platform/bass/bass.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>

#include "platform/bass/mixer.h"
#include "platform/bass/stream_decoder.h"

namespace {

// Handles carry their kind in the top bits; sample and stream handles hold
// their slot + 1, channel handles their slot and the slot's use count.
constexpr DWORD kKindMask = 0xF0000000;
constexpr DWORD kSampleKind = 0x10000000;
constexpr DWORD kVoiceKind = 0x20000000;
constexpr DWORD kStreamKind = 0x40000000;

constexpr int kDefaultPan = -101;
constexpr uint32_t kStreamStartFrames = 16384;  // decoded before a stream starts
constexpr uint32_t kStreamAheadFrames = kStreamRingFrames * 3 / 4;

bool g_Ready;
SDL_AudioDeviceID g_Output;

// Held while a stream decoder is used: by the decoder thread, and by the
// calls that rewind or start a stream. The output never takes it.
std::mutex g_DecodeLock;
// An SDL thread, so that a program ending without BASS_Free just ends.
SDL_Thread* g_DecoderThread;
std::atomic<bool> g_DecoderQuit;

// SDL counts in bytes and the mixer in frames of two 16-bit values, hence the 4: a buffer of 4096
// bytes is 1024 frames.
void OutputCallback(void*, Uint8* stream, int bytes) { MixOutput((int16_t*)stream, bytes / 4); }

int RunDecoder(void*) {
  while (!g_DecoderQuit.load()) {
    DecodeStreamsAhead();
    SDL_Delay(5);
  }
  return 0;
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The default must be tested before clamping, which would turn -101 into -100, the far left.
int PanOrMiddle(int pan) { return pan == kDefaultPan ? 0 : Clamp(pan, -100, 100); }

// The lookups below expect g_MixLock to be held.
MixSample* FindSample(DWORD handle) {
  if ((handle & kKindMask) != kSampleKind) return nullptr;
  // A handle with no slot bits wraps to 0xFFFFFFFF here, so the one range check below rejects it
  // as well as slots that are too high.
  DWORD slot = (handle & ~kKindMask) - 1;
  if (slot >= (DWORD)kMaxMixSamples || !g_MixSamples[slot].pcm) return nullptr;
  return &g_MixSamples[slot];
}

// A voice handle is 4 bits of kind, 20 of serial and 8 of slot, which is just enough for 256
// voices. Slot 3 on its fifth use gives 0x20000503; once the slot is reused the serial is 6, so
// the old handle no longer matches and cannot stop or alter the new sound.
MixVoice* FindVoice(DWORD handle) {
  if ((handle & kKindMask) != kVoiceKind) return nullptr;
  MixVoice& v = g_MixVoices[handle & 0xFF];
  if (!v.active || (v.serial & 0xFFFFF) != ((handle >> 8) & 0xFFFFF)) return nullptr;
  return &v;
}

MixStream* FindStream(DWORD handle) {
  if ((handle & kKindMask) != kStreamKind) return nullptr;
  DWORD slot = (handle & ~kKindMask) - 1;
  if (slot >= (DWORD)kMaxMixStreams || !g_MixStreams[slot].decoder) return nullptr;
  return &g_MixStreams[slot];
}

BOOL SetOutputPaused(int paused) {
  if (!g_Ready) return FALSE;
  SDL_PauseAudioDevice(g_Output, paused);
  return TRUE;
}

}  // namespace

// Holding the decode lock for the whole pass keeps BASS_StreamPlay from rewinding a decoder in
// use. Streams that are not playing are skipped, so they cost no decoding until they are started.
void DecodeStreamsAhead() {
  std::lock_guard<std::mutex> lock(g_DecodeLock);
  for (MixStream& s : g_MixStreams)
    if (s.decoder && s.playing.load()) FillStreamRing(s, kStreamAheadFrames);
}

BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window) {
  if (g_Ready || device < -1) return FALSE;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return FALSE;
  SDL_AudioSpec wanted = {};
  // A rate outside 8000 to 192000 falls back to 44100 instead of failing the call.
  wanted.freq = freq >= 8000 && freq <= 192000 ? (int)freq : 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = OutputCallback;
  SDL_AudioSpec obtained;
  g_Output = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (!g_Output) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return FALSE;
  }
  // No format changes were allowed when the device was opened, so SDL converts where the hardware
  // differs and the callback really runs at the wanted rate. The device opens paused, so the rate
  // is set before the first mix.
  g_MixRate = wanted.freq;
  // Cleared before the thread starts; after an earlier BASS_Free it is still true and the new
  // thread would end at once.
  g_DecoderQuit = false;
  g_DecoderThread = SDL_CreateThread(RunDecoder, "stream decoder", nullptr);
  if (!g_DecoderThread) {
    SDL_CloseAudioDevice(g_Output);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return FALSE;
  }
  g_Ready = true;
  SDL_PauseAudioDevice(g_Output, 0);
  return TRUE;
}

BOOL BASS_Start() { return SetOutputPaused(0); }

BOOL BASS_Pause() { return SetOutputPaused(1); }

// Voices give up their slots, so their handles go stale. Streams merely stop: they keep their
// decoder and ring position, and BASS_StreamPlay without flush carries on from there.
BOOL BASS_Stop() {
  if (!SetOutputPaused(1)) return FALSE;
  std::lock_guard<std::mutex> lock(g_MixLock);
  for (MixVoice& v : g_MixVoices)
    if (v.active) StopVoice(v);
  for (MixStream& s : g_MixStreams) s.playing = false;
  return TRUE;
}

BOOL BASS_Free() {
  if (!g_Ready) return FALSE;
  // The order matters: closing the device ends the callback and waiting for the thread ends the
  // decoding, so ClearMixer can free the pcm, rings and decoders without a lock.
  SDL_CloseAudioDevice(g_Output);
  g_DecoderQuit = true;
  SDL_WaitThread(g_DecoderThread, nullptr);
  ClearMixer();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_Ready = false;
  return TRUE;
}

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD maxVoices, DWORD flags) {
  if (!g_Ready || mem || !file || maxVoices == 0) return 0;
  MixSample loaded = {};
  // Decoded before the lock is taken, so a long file does not hold up the output. The slot then
  // takes over the pcm; when all slots are full it is freed here.
  if (!DecodeWholeFile((const char*)file, &loaded.pcm, &loaded.frames, &loaded.channels, &loaded.rate)) return 0;
  // Limited before the cast, as a huge DWORD such as 0xFFFFFFFF would become -1 and make every
  // play look over the limit.
  loaded.maxVoices = maxVoices > 65535 ? 65535 : (int)maxVoices;
  std::lock_guard<std::mutex> lock(g_MixLock);
  for (int slot = 0; slot < kMaxMixSamples; slot++) {
    if (g_MixSamples[slot].pcm) continue;
    g_MixSamples[slot] = loaded;
    return kSampleKind | (DWORD)(slot + 1);
  }
  free(loaded.pcm);
  return 0;
}

HCHANNEL BASS_SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop) {
  if (!g_Ready) return 0;
  std::lock_guard<std::mutex> lock(g_MixLock);
  MixSample* s = FindSample(sample);
  if (!s || s->playingVoices >= s->maxVoices) return 0;
  for (int slot = 0; slot < kMaxMixVoices; slot++) {
    MixVoice& v = g_MixVoices[slot];
    if (v.active) continue;
    v.active = true;
    v.loop = loop != 0;
    v.sample = (int)(s - g_MixSamples);
    // Raised on each use so that handles to the slot's previous sound stop matching.
    v.serial++;
    v.position = 0;
    // A 22050 Hz sample on a 44100 Hz output advances 0.5 frames per output frame; a freq of 0 or
    // less means the file's own rate.
    v.step = (double)(freq > 0 ? freq : s->rate) / g_MixRate;
    v.volume = Clamp(volume, 0, 100);
    v.pan = PanOrMiddle(pan);
    // Starts at the target gain, so the attack of a short sound is not softened by the ramp that
    // later volume changes get.
    v.gain = ChannelGain(v.volume, v.pan, g_MixSampleVolume);
    s->playingVoices++;
    return kVoiceKind | ((v.serial & 0xFFFFF) << 8) | (DWORD)slot;
  }
  return 0;
}

BOOL BASS_SampleStop(HSAMPLE sample) {
  if (!g_Ready) return FALSE;
  std::lock_guard<std::mutex> lock(g_MixLock);
  MixSample* s = FindSample(sample);
  if (!s) return FALSE;
  for (MixVoice& v : g_MixVoices)
    if (v.active && &g_MixSamples[v.sample] == s) StopVoice(v);
  return TRUE;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  if (!g_Ready || mem || !file) return 0;
  int channels = 0, rate = 0;
  void* decoder = OpenStreamDecoder((const char*)file, &channels, &rate);
  if (!decoder) return 0;
  // Allocated before the locks are taken, so the output never waits on it.
  int16_t* ring = (int16_t*)calloc(kStreamRingFrames * 2, sizeof(int16_t));
  if (!ring) {
    CloseStreamDecoder(decoder);
    return 0;
  }
  // Both locks are needed: the decoder thread looks at s.decoder under the first, the output under
  // the second. BASS_StreamPlay takes them in the same order, so the two cannot deadlock.
  std::lock_guard<std::mutex> decodeLock(g_DecodeLock);
  std::lock_guard<std::mutex> mixLock(g_MixLock);
  for (int slot = 0; slot < kMaxMixStreams; slot++) {
    MixStream& s = g_MixStreams[slot];
    if (s.decoder) continue;
    s.ring = ring;
    s.decoder = decoder;
    s.channels = channels;
    s.rate = rate;
    s.loop = (flags & BASS_SAMPLE_LOOP) != 0;
    s.playing = false;
    s.ended = false;
    s.written = 0;
    s.read = 0;
    s.fraction = 0;
    s.step = (double)rate / g_MixRate;
    s.volume = 100;
    s.pan = 0;
    return kStreamKind | (DWORD)(slot + 1);
  }
  free(ring);
  CloseStreamDecoder(decoder);
  return 0;
}

BOOL BASS_StreamPlay(HSTREAM stream, BOOL flush, DWORD flags) {
  if (!g_Ready) return FALSE;
  std::lock_guard<std::mutex> decodeLock(g_DecodeLock);
  MixStream* s;
  {
    std::lock_guard<std::mutex> lock(g_MixLock);
    s = FindStream(stream);
    if (!s) return FALSE;
    s->playing = false;
  }
  // The output no longer reads this stream and the decoder thread waits on
  // the decode lock, so the ring can be reset and refilled here.
  if (flags & BASS_SAMPLE_LOOP) s->loop = true;
  // An ended stream is rewound even without flush, since it has nothing left to play. Otherwise
  // the ring and its position stay and play resumes where it stopped.
  if (flush || s->ended.load()) {
    RewindStreamDecoder(s->decoder);
    s->written = 0;
    s->read = 0;
    s->fraction = 0;
    s->ended = false;
  }
  // Filled before playing is set, so the first block finds frames waiting. Only the decode lock is
  // held, and other channels keep sounding meanwhile.
  FillStreamRing(*s, kStreamStartFrames);
  std::lock_guard<std::mutex> lock(g_MixLock);
  // Rises from silence over the first block: a loop's first frame carries on
  // from its last, so it seldom starts at 0.
  s->gain = MixGain{0.0f, 0.0f};
  s->playing = true;
  return TRUE;
}

DWORD BASS_ChannelIsActive(DWORD channel) {
  if (!g_Ready) return BASS_ACTIVE_STOPPED;
  std::lock_guard<std::mutex> lock(g_MixLock);
  if (FindVoice(channel)) return BASS_ACTIVE_PLAYING;
  MixStream* s = FindStream(channel);
  return s && s->playing.load() ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
}

// A stopped voice is gone and its handle is dead, while a stopped stream keeps its slot and can be
// played again.
BOOL BASS_ChannelStop(DWORD channel) {
  if (!g_Ready) return FALSE;
  std::lock_guard<std::mutex> lock(g_MixLock);
  if (MixVoice* v = FindVoice(channel)) {
    StopVoice(*v);
    return TRUE;
  }
  MixStream* s = FindStream(channel);
  if (!s) return FALSE;
  s->playing = false;
  return TRUE;
}

// Pointers to the three fields let voices and streams share the same update. The applied gain is
// left alone, so the next mixing block glides to the new volume and pan; a new rate takes effect
// at once.
BOOL BASS_ChannelSetAttributes(DWORD channel, int freq, int volume, int pan) {
  if (!g_Ready) return FALSE;
  std::lock_guard<std::mutex> lock(g_MixLock);
  double* step;
  int* channelVolume;
  int* channelPan;
  if (MixVoice* v = FindVoice(channel)) {
    step = &v->step;
    channelVolume = &v->volume;
    channelPan = &v->pan;
  } else if (MixStream* s = FindStream(channel)) {
    step = &s->step;
    channelVolume = &s->volume;
    channelPan = &s->pan;
  } else {
    return FALSE;
  }
  if (freq > 0) *step = (double)freq / g_MixRate;
  if (volume >= 0) *channelVolume = Clamp(volume, 0, 100);
  if (pan != kDefaultPan) *channelPan = Clamp(pan, -100, 100);
  return TRUE;
}

BOOL BASS_SetGlobalVolumes(int music, int sample, int stream) {
  if (!g_Ready) return FALSE;
  std::lock_guard<std::mutex> lock(g_MixLock);
  g_MixSampleVolume = Clamp(sample, 0, 100);
  g_MixStreamVolume = Clamp(stream, 0, 100);
  return TRUE;
}
