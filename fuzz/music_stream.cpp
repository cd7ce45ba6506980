// Music streams: an Ogg Vorbis file opened for decoding on demand and decoded
// ahead into a looping stream's ring a few times.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/bass/mixer.h"
#include "platform/bass/stream_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput("fuzz.ogg", data, size)) return 0;
  static MixStream stream;
  static std::vector<int16_t> ring((size_t)kStreamRingFrames * 2);
  stream.decoder = OpenStreamDecoder("fuzz.ogg", &stream.channels, &stream.rate);
  if (!stream.decoder) return 0;
  stream.loop = true;
  stream.ended = false;
  stream.ring = ring.data();
  stream.written = 0;
  stream.read = 0;
  for (int pass = 0; pass < 4; pass++) {
    FillStreamRing(stream, kStreamRingFrames);
    stream.read = stream.written.load();
  }
  CloseStreamDecoder(stream.decoder);
  stream.decoder = nullptr;
  return 0;
}
