// Test fixtures for the audio: tone files, and the output mixed into SDL's
// disk audio file, read back as stereo frames and measured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a mono Ogg Vorbis sine tone of `frames` frames at 44,100 Hz,
// starting at `phase` radians.
void WriteToneFile(const std::string& path, float hertz, float amplitude, int32_t frames, float phase = 0.0f);

// The peak of a tone file as the decoder gives it, 0..32767.
float DecodedPeak(const std::string& path);

// Opens the output on SDL's disk driver, writing into `path`; true on success.
bool StartDiskOutput(const std::string& path);

struct MixedOutput {
  std::vector<int16_t> left, right;
};
// Closes the output (which completes the file) and reads it back.
MixedOutput FinishDiskOutput(const std::string& path);

// A stretch of output frames [begin, end).
struct FrameSpan {
  int32_t begin, end;
  int32_t Length() const { return end - begin; }
};

// The sounding stretches: runs of output between stretches of at least
// `minSilence` frames of exact zeros on both sides (what a paused or idle
// output writes).
std::vector<FrameSpan> SoundingSpans(const MixedOutput& out, int32_t minSilence = 256);

float PeakOf(const std::vector<int16_t>& channel, FrameSpan span);
// Frequency from the rising zero crossings in the span.
float FrequencyOf(const std::vector<int16_t>& channel, FrameSpan span);
// The largest step between neighbouring frames in the span.
int LargestStep(const std::vector<int16_t>& channel, FrameSpan span);

// Waits (up to a limit) until at least `frames` more frames have been mixed
// into the disk output; paused output adds silent frames.
void WaitForMixedFrames(int32_t frames);

// Waits (up to a limit) until the channel has stopped sounding.
void WaitUntilInactive(uint32_t channel);
void SleepMs(int ms);
