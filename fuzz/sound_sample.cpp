// Sound samples: an Ogg Vorbis file decoded whole, as a sample is loaded.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/bass/stream_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput("fuzz.ogg", data, size)) return 0;
  int16_t* pcm = nullptr;
  int32_t frames = 0;
  int channels = 0, rate = 0;
  // A limit of ten seconds at 48 kHz keeps one input's decode short.
  if (DecodeFileStart("fuzz.ogg", 10 * 48000, &pcm, &frames, &channels, &rate)) free(pcm);
  return 0;
}
