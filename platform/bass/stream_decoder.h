// Ogg Vorbis decoding for the BASS stand-in: whole samples, and streams that
// are decoded ahead of the output into their rings.
#pragma once

#include <cstdint>

struct MixStream;

// The longest sample that is decoded (two minutes at 48 kHz); the rest of a
// longer file is dropped, and standard error says so.
constexpr int32_t kMaxSampleFrames = 120 * 48000;

// Decodes a whole file, up to kMaxSampleFrames, into interleaved 16-bit PCM
// (from malloc). False when the file is missing, is no Ogg Vorbis of one or
// two channels, holds no sound, or there is no memory for it.
bool DecodeWholeFile(const char* path, int16_t** pcm, int32_t* frames, int* channels, int* rate);
// The same up to `maxFrames` frames.
bool DecodeFileStart(const char* path, int32_t maxFrames, int16_t** pcm, int32_t* frames, int* channels, int* rate);

// Opens a file for decoding on demand; null on the same failures.
void* OpenStreamDecoder(const char* path, int* channels, int* rate);
void CloseStreamDecoder(void* decoder);
void RewindStreamDecoder(void* decoder);

// Decodes into the stream's ring until it holds `target` frames or the file
// ends. A looping stream goes on from its first frame, so the ring holds the
// end and the start of the file back to back.
void FillStreamRing(MixStream& stream, uint32_t target);

// Tops up the ring of every playing stream, holding the decode lock; what the
// decoder thread does every few milliseconds.
void DecodeStreamsAhead();
