// The cost of one second of audio output (one iteration): 16 sample voices
// and one music stream mixed, with the stream decoded as the output takes it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/mixer.h"
#include "tools/encoders/ogg_encoder.h"
#include "platform/bass/stream_decoder.h"

namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 16;
constexpr int kCallbackFrames = 1024;

void WriteOgg(const std::string& path, int channels, float seconds, float hertz) {
  int32_t frames = (int32_t)(seconds * kRate);
  std::vector<float> pcm((size_t)frames * channels);
  for (int32_t i = 0; i < frames; i++)
    for (int c = 0; c < channels; c++)
      pcm[(size_t)i * channels + c] = 0.2f * sinf(2.0f * (float)M_PI * hertz * (1.0f + 0.5f * c) * i / kRate);
  std::vector<unsigned char> bytes;
  EncodeOggVorbis(pcm.data(), frames, channels, kRate, 0.4f, 1, &bytes);
  FILE* file = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

void BM_MixOneSecond(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "glimmer-bench-audio";
  std::filesystem::create_directories(folder);
  std::string cue = (folder / "cue.ogg").string(), music = (folder / "music.ogg").string();
  WriteOgg(cue, 1, 0.7f, 660.0f);
  WriteOgg(music, 2, 8.0f, 220.0f);

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!BASS_Init(-1, kRate, 32, nullptr)) {
    state.SkipWithError("no audio output");
    return;
  }
  BASS_Pause();  // the benchmark does the output's mixing itself
  HSAMPLE sample = BASS_SampleLoad(FALSE, cue.c_str(), 0, 0, 255, 0);
  for (int i = 0; i < kVoices; i++)  // looping, at different rates and pans
    BASS_SamplePlayEx(sample, 0, 30000 + i * 2000, 60, -90 + i * 12, TRUE);
  HSTREAM stream = BASS_StreamCreateFile(FALSE, music.c_str(), 0, 0, BASS_SAMPLE_LOOP);
  BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP);

  static int16_t out[kCallbackFrames * 2];
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kCallbackFrames) {
      MixOutput(out, kCallbackFrames);
      // Decoding runs on its own thread in the program; here it follows each
      // block, so its cost is counted too.
      DecodeStreamsAhead();
    }
    benchmark::DoNotOptimize(out);
  }
  BASS_Free();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
