// In-memory JPEG codec over libjpeg: decodes a JPEG held in memory into the
// caller's pixels and encodes the caller's pixels into a JPEG in the caller's
// buffer. Every codec error becomes a result of 0; nothing is shown.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixel layouts of the caller's memory.
constexpr int kJpegFormatArgb = 0;    // 32-bit words 0xAARRGGBB, rows packed
constexpr int kJpegFormatGrey = 8;    // one grey byte per pixel, rows packed
constexpr int kJpegFormatAlpha = 832; // only the alpha byte of 32-bit words

// Kind of the JPEG image.
constexpr int kJpegKindColour = 0;
constexpr int kJpegKindGrey = 8;

// Options, low 4 bits: speed and accuracy of the codec.
constexpr uint32_t kJpegAccurate = 0;  // accurate integer DCT
constexpr uint32_t kJpegFloat = 1;     // floating-point DCT
constexpr uint32_t kJpegFast = 8;      // fast integer DCT, no smoothing or fancy upsampling

// Decodes `data`. Reports the width, height and kind of the image; with a null
// `pixels` only the header is read. Otherwise the image is written into
// `pixels`, which holds `capacity` bytes; an image that does not fit, or a
// kind and format the converters do not cover, is refused with 0 and nothing
// is written. Returns 1 on success, 0 after a codec error.
int DecodeJpegFromMemory(const uint8_t* data, int32_t size, void* pixels, size_t capacity, int32_t* width,
                         int32_t* height, int32_t* kind, int32_t format, uint32_t options);

// Encodes `pixels` (width x height in `format`) as a JPEG of `kind` into
// `*output`, which holds `capacity` bytes; on success `*outputSize` gets the
// bytes written. A quality outside 1..100 becomes 75. Returns 1 on success, 0
// after a codec error (an output that does not fit among them) or for a kind
// or format that is not supported.
int EncodeJpegToMemory(const void* pixels, int32_t width, int32_t height, int32_t capacity, uint8_t* output,
                       int32_t* outputSize, int32_t format, int32_t kind, uint32_t options, int32_t quality);

// A capacity for EncodeJpegToMemory: width x height x 4 x quality / 100 with
// the quality clamped to 10..100, at least 65,536.
int32_t EstimateJpegBufferSize(int32_t width, int32_t height, int32_t quality);

// Grey of a colour, the codec's one weighting.
inline uint8_t GreyOfRgb(unsigned r, unsigned g, unsigned b) { return (uint8_t)((10 * r + 18 * g + 4 * b) >> 5); }
