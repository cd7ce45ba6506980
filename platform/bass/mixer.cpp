/*
 * Sums the active voices and playing streams into a float block, then clamps it to 16 bits.
 * MixOutput cuts the request into blocks under g_MixLock, and within each block a channel's gain
 * glides from its last value to the one its volume and pan now ask for. Voices read whole samples
 * in memory; streams read a ring that the decoder fills, with the written and read counters as the
 * only link between the two.
 */
#include "platform/bass/mixer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/bass/stream_decoder.h"

std::mutex g_MixLock;
MixSample g_MixSamples[kMaxMixSamples];
MixVoice g_MixVoices[kMaxMixVoices];
MixStream g_MixStreams[kMaxMixStreams];
int g_MixRate = 44100;
int g_MixSampleVolume = 100;
int g_MixStreamVolume = 100;

namespace {

constexpr int kBlockFrames = 512;

// The block being summed; only the output thread uses it, under the lock.
float g_Block[kBlockFrames * 2];

// Moves a gain from `from` to `to` across the block, one step per frame.
struct GainRamp {
  float left, right, stepLeft, stepRight;
  // From 0 to 1 over 512 frames each step is 1/512. The last frame gets 511/512 and the next block
  // starts at exactly 1, because the caller stores the target itself.
  GainRamp(const MixGain& from, const MixGain& to, int frames)
      : left(from.left), right(from.right),
        stepLeft((to.left - from.left) / frames), stepRight((to.right - from.right) / frames) {}
  void Next() {
    left += stepLeft;
    right += stepRight;
  }
};

// One frame of a sample at a fractional position, as a left and right value.
inline void SampleFrame(const MixSample& s, int32_t index, float fraction, int32_t next, float* l, float* r) {
  // Positions count frames, so stereo data is indexed at twice the frame. Between values 100 and
  // 200 a fraction of 0.25 gives 125.
  if (s.channels == 1) {
    float a = s.pcm[index], b = s.pcm[next];
    *l = *r = a + (b - a) * fraction;
  } else {
    float al = s.pcm[index * 2], bl = s.pcm[next * 2];
    float ar = s.pcm[index * 2 + 1], br = s.pcm[next * 2 + 1];
    *l = al + (bl - al) * fraction;
    *r = ar + (br - ar) * fraction;
  }
}

void MixVoiceBlock(MixVoice& v, int frames) {
  const MixSample& s = g_MixSamples[v.sample];
  MixGain target = ChannelGain(v.volume, v.pan, g_MixSampleVolume);
  GainRamp gain(v.gain, target, frames);
  v.gain = target;
  double position = v.position;
  for (int i = 0; i < frames; i++, gain.Next()) {
    // Checked before reading, so index stays inside the sample. A one-shot voice that ends here
    // leaves the rest of the block to the other channels.
    if (position >= s.frames) {
      if (!v.loop) {
        StopVoice(v);
        return;
      }
      // A step longer than the sample wraps more than once.
      position = fmod(position, (double)s.frames);
    }
    int32_t index = (int32_t)position;
    // The last frame blends into the first when looping, which hides the seam, and into itself
    // otherwise.
    int32_t next = index + 1 < s.frames ? index + 1 : (v.loop ? 0 : index);
    float l, r;
    SampleFrame(s, index, (float)(position - index), next, &l, &r);
    g_Block[i * 2] += l * gain.left;
    g_Block[i * 2 + 1] += r * gain.right;
    position += v.step;
  }
  v.position = position;
}

void MixStreamBlock(MixStream& s, int frames) {
  MixGain target = ChannelGain(s.volume, s.pan, g_MixStreamVolume);
  GainRamp gain(s.gain, target, frames);
  s.gain = target;
  uint32_t read = s.read.load(std::memory_order_relaxed);
  uint32_t written = s.written.load(std::memory_order_acquire);
  double fraction = s.fraction;
  for (int i = 0; i < frames; i++, gain.Next()) {
    // Interpolation needs two frames. The counters run on freely and the unsigned difference
    // survives their wrap: written 1 minus read 0xFFFFFFFF is 2. The ring size is a power of two,
    // so the modulo stays continuous there too.
    if (written - read < 2) {
      // Starved: only a stream that has ended stops; otherwise the decoder
      // will catch up and the stream resumes where it was.
      if (s.ended.load(std::memory_order_acquire)) s.playing.store(false);
      break;
    }
    const int16_t* a = s.ring + (read % kStreamRingFrames) * 2;
    const int16_t* b = s.ring + ((read + 1) % kStreamRingFrames) * 2;
    float f = (float)fraction;
    g_Block[i * 2] += (a[0] + (b[0] - a[0]) * f) * gain.left;
    g_Block[i * 2 + 1] += (a[1] + (b[1] - a[1]) * f) * gain.right;
    fraction += s.step;
    // With a step of 1.5, a fraction of 0.25 becomes 1.75: read moves by 1 and 0.75 is kept.
    uint32_t whole = (uint32_t)fraction;
    // A fast stream may step past what is decoded; it waits there instead.
    read = whole <= written - read ? read + whole : written;
    fraction -= whole;
  }
  s.fraction = fraction;
  // Published after the block's ring reads; release order keeps those reads from slipping behind
  // the store that gives the frames up.
  s.read.store(read, std::memory_order_release);
}

void MixBlock(int16_t* out, int frames) {
  memset(g_Block, 0, sizeof(float) * 2 * frames);
  for (MixVoice& v : g_MixVoices)
    if (v.active) MixVoiceBlock(v, frames);
  for (MixStream& s : g_MixStreams)
    if (s.decoder && s.playing.load(std::memory_order_relaxed)) MixStreamBlock(s, frames);
  // Clamped only after everything is summed, so loud channels can cancel out: 30000 and 30000 give
  // 32767, but a further -40000 gives 20000.
  for (int i = 0; i < frames * 2; i++) {
    float value = g_Block[i];
    out[i] = (int16_t)(value > 32767.0f ? 32767 : value < -32768.0f ? -32768 : (int)value);
  }
}

}  // namespace

// Volume 50 and pan 50 under a global 80 give a level of 0.4: right 0.4, left 0.2.
MixGain ChannelGain(int volume, int pan, int globalVolume) {
  float level = (volume / 100.0f) * (globalVolume / 100.0f);
  MixGain gain;
  gain.left = pan > 0 ? level * (100 - pan) / 100.0f : level;
  gain.right = pan < 0 ? level * (100 + pan) / 100.0f : level;
  return gain;
}

// Call only for an active voice with g_MixLock held; a second call would lower the sample's count
// twice and let it exceed its limit.
void StopVoice(MixVoice& v) {
  v.active = false;
  g_MixSamples[v.sample].playingVoices--;
}

void MixOutput(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(g_MixLock);
  while (frames > 0) {
    int block = frames < kBlockFrames ? frames : kBlockFrames;
    MixBlock(out, block);
    out += block * 2;
    frames -= block;
  }
}

void ClearMixer() {
  for (MixSample& s : g_MixSamples) {
    free(s.pcm);
    s = MixSample();
  }
  // The samples' counts were just reset, so StopVoice is not used. Serials are kept, so handles
  // from before stay stale.
  for (MixVoice& v : g_MixVoices) v.active = false;
  for (MixStream& s : g_MixStreams) {
    if (s.decoder) CloseStreamDecoder(s.decoder);
    free(s.ring);
    s.decoder = nullptr;
    s.ring = nullptr;
    s.playing = false;
  }
  g_MixSampleVolume = 100;
  g_MixStreamVolume = 100;
}
