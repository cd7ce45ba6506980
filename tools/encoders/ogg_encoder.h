// Ogg Vorbis encoding, for making sound files (the demo content and test
// files); the program itself only decodes.
#pragma once

#include <cstdint>
#include <vector>

// Encodes interleaved float PCM (-1..1) at a quality of -0.1..1. The same
// input and serial number give the same bytes. False when the encoder
// refuses the layout.
bool EncodeOggVorbis(const float* pcm, int32_t frames, int channels, int rate, float quality, int serial,
                     std::vector<unsigned char>* out);
