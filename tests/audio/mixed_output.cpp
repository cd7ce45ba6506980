/*
 * Makes tone files and records what the audio output mixes, so that tests can measure it. A test
 * writes its tones, opens the output with StartDiskOutput, plays and waits, then closes and reads
 * it with FinishDiskOutput, splits the recording with SoundingSpans and measures each span. The
 * waits for mixed frames follow the growing size of the file whose path StartDiskOutput stored, so
 * they mean nothing before that call.
 */
#include "tests/audio/mixed_output.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "platform/bass/bass.h"
#include "tools/encoders/ogg_encoder.h"
#include "platform/bass/stream_decoder.h"

void WriteToneFile(const std::string& path, float hertz, float amplitude, int32_t frames, float phase) {
  std::vector<float> pcm(frames);
  for (int32_t i = 0; i < frames; i++) pcm[i] = amplitude * sinf(2.0f * (float)M_PI * hertz * i / 44100.0f + phase);
  std::vector<unsigned char> bytes;
  EncodeOggVorbis(pcm.data(), frames, 1, 44100, 0.6f, 1, &bytes);
  // A bare file name has an empty parent path; this overload puts any failure into `error` instead
  // of throwing.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  FILE* file = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

float DecodedPeak(const std::string& path) {
  int16_t* pcm = nullptr;
  int32_t frames = 0;
  int channels = 0, rate = 0;
  if (!DecodeWholeFile(path.c_str(), &pcm, &frames, &channels, &rate)) return 0;
  int peak = 0;
  for (int32_t i = 0; i < frames * channels; i++) peak = std::max(peak, std::abs((int)pcm[i]));
  free(pcm);
  return (float)peak;
}

namespace {

std::string g_DiskOutput;

// The disk file lags the output by what its stdio buffer holds.
constexpr off_t kUnflushedBytes = 8192;

off_t DiskOutputSize() {
  struct stat info;
  return stat(g_DiskOutput.c_str(), &info) == 0 ? info.st_size : 0;
}

}  // namespace

bool StartDiskOutput(const std::string& path) {
  g_DiskOutput = path;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  return BASS_Init(-1, 44100, 32, nullptr);
}

MixedOutput FinishDiskOutput(const std::string& path) {
  // Freeing comes first because it completes the file; read earlier, the recording would lack its
  // last buffered frames.
  BASS_Free();
  MixedOutput out;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return out;
  int16_t frame[2];
  while (fread(frame, sizeof frame, 1, file) == 1) {
    out.left.push_back(frame[0]);
    out.right.push_back(frame[1]);
  }
  fclose(file);
  return out;
}

std::vector<FrameSpan> SoundingSpans(const MixedOutput& out, int32_t minSilence) {
  std::vector<FrameSpan> spans;
  int32_t n = (int32_t)out.left.size(), i = 0;
  auto sounding = [&](int32_t at) { return out.left[at] != 0 || out.right[at] != 0; };
  while (i < n) {
    while (i < n && !sounding(i)) i++;
    if (i >= n) break;
    int32_t begin = i, lastSound = i;
    // Zeros inside a wave, as at its crossings, reset with the next sounding frame. With sound in
    // frames 10 to 19 and 256 zeros after it, the span is {10, 20}: the silence that ended it is
    // left out.
    for (int32_t zeros = 0; i < n && zeros < minSilence; i++) {
      if (sounding(i)) {
        zeros = 0;
        lastSound = i;
      } else {
        zeros++;
      }
    }
    spans.push_back({begin, lastSound + 1});
  }
  return spans;
}

float PeakOf(const std::vector<int16_t>& channel, FrameSpan span) {
  int peak = 0;
  for (int32_t i = span.begin; i < span.end; i++) peak = std::max(peak, std::abs((int)channel[i]));
  return (float)peak;
}

float FrequencyOf(const std::vector<int16_t>& channel, FrameSpan span) {
  int crossings = 0;
  for (int32_t i = span.begin + 1; i < span.end; i++)
    if (channel[i - 1] < 0 && channel[i] >= 0) crossings++;
  // A period cut off at either edge goes uncounted: 109 crossings in 11025 frames give 436 Hz for
  // a 441 Hz tone.
  return crossings * 44100.0f / span.Length();
}

int LargestStep(const std::vector<int16_t>& channel, FrameSpan span) {
  int largest = 0;
  for (int32_t i = span.begin + 1; i < span.end; i++) largest = std::max(largest, std::abs(channel[i] - channel[i - 1]));
  return largest;
}

void WaitForMixedFrames(int32_t frames) {
  // A stereo frame is 4 bytes, so 1024 frames wait for 4096 + 8192 = 12,288 bytes of growth.
  off_t target = DiskOutputSize() + (off_t)frames * 4 + kUnflushedBytes;
  // Gives up after about 5 seconds without reporting it; the test's own checks have to notice the
  // missing frames.
  for (int i = 0; i < 1000 && DiskOutputSize() < target; i++) SleepMs(5);
}

void WaitUntilInactive(uint32_t channel) {
  for (int i = 0; i < 300 && BASS_ChannelIsActive(channel) == BASS_ACTIVE_PLAYING; i++) SleepMs(10);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
