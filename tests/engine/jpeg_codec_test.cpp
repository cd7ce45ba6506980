/*
 * Round-trips small generated pictures through the in-memory JPEG encoder and decoder and checks
 * sizes, kinds, channel values and failure returns. Most tests build a gradient, compress it
 * through a shared helper that sizes its buffer from the library's own estimate, then decode and
 * compare within a tolerance, since JPEG is lossy. The pixel format says how the caller's memory
 * is laid out, while the kind says what the file stores, so the two are varied independently. The
 * failure tests expect a return of 0, and two of them also check that memory outside the permitted
 * range keeps its fill pattern.
 */
#include "engine/image/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A soft diagonal gradient in colour with an alpha ramp across it.
std::vector<uint32_t> GradientPicture(int w, int h) {
  // Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. At the right end
  // of the top row r = 255, g = 0, b = 127 and a = 0.
  std::vector<uint32_t> pixels((size_t)w * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint32_t r = (uint32_t)(x * 255 / (w - 1)), g = (uint32_t)(y * 255 / (h - 1)), b = (r + g) / 2;
      // Alpha runs against red, so an alpha plane mixed up with the red channel would show in the
      // comparison.
      uint32_t a = 255 - r;
      pixels[(size_t)y * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return pixels;
}

// Compresses into a buffer of the estimated size and trims it to the bytes written. A failure is
// recorded with EXPECT, so the helper still returns, with an empty vector.
std::vector<uint8_t> Encode(const void* pixels, int w, int h, int format, int kind, int quality = 90) {
  std::vector<uint8_t> out((size_t)EstimateJpegBufferSize(w, h, quality));
  int32_t size = 0;
  int ok = EncodeJpegToMemory(pixels, w, h, (int32_t)out.size(), out.data(), &size, format, kind, 0, quality);
  EXPECT_EQ(ok, 1);
  // The size counts only when the encoder reported success; otherwise the vector is emptied, so no
  // leftover buffer passes for a JPEG.
  out.resize(ok ? (size_t)size : 0);
  return out;
}

// The result is a signed int so that two channels can be subtracted and the difference may be
// negative.
int Channel(uint32_t word, int shift) { return (int)((word >> shift) & 0xFF); }

TEST(JpegCodec, HeaderProbeReportsSizeAndKind) {
  std::vector<uint32_t> picture = GradientPicture(640, 480);
  std::vector<uint8_t> jpeg = Encode(picture.data(), 640, 480, kJpegFormatArgb, kJpegKindColour);
  // The starting values are ones the picture cannot have, so the checks below prove that the probe
  // wrote all three outputs.
  int32_t w = 0, h = 0, kind = -1;
  // A null destination with capacity 0 asks for the header only: the call succeeds although there
  // is no room for a pixel.
  EXPECT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), nullptr, 0, &w, &h, &kind, 0, 0), 1);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(kind, kJpegKindColour);
}

TEST(JpegCodec, ColourRoundTripStaysWithinJpegError) {
  const int w = 64, h = 48;
  std::vector<uint32_t> picture = GradientPicture(w, h);
  std::vector<uint8_t> jpeg = Encode(picture.data(), w, h, kJpegFormatArgb, kJpegKindColour, 95);
  std::vector<uint32_t> back((size_t)w * h, 0);
  int32_t dw, dh, kind;
  ASSERT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), back.data(), back.size() * 4, &dw, &dh, &kind,
                                 kJpegFormatArgb, 0),
            1);
  int worst = 0;
  for (size_t i = 0; i < back.size(); i++) {
    EXPECT_EQ(back[i] >> 24, 0xFFu);  // decoded colour is opaque
    // Shifts 0, 8 and 16 are blue, green and red. Alpha is left out because the picture's ramp is
    // not carried by a colour JPEG. The largest single error is kept, so one bad pixel cannot hide
    // in an average.
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(back[i], shift) - Channel(picture[i], shift)));
  }
  EXPECT_LE(worst, 12);
}

TEST(JpegCodec, GreyRoundTripAndGreyIntoWords) {
  const int w = 40, h = 30;
  std::vector<uint8_t> grey((size_t)w * h);
  // The grey value depends on the column alone: i % w * 6 peaks at 39 * 6 = 234, which fits a byte
  // without wrapping.
  for (int i = 0; i < w * h; i++) grey[i] = (uint8_t)(i % w * 6);
  std::vector<uint8_t> jpeg = Encode(grey.data(), w, h, kJpegFormatGrey, kJpegKindGrey, 95);
  int32_t dw, dh, kind;
  std::vector<uint8_t> back((size_t)w * h);
  ASSERT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), back.data(), back.size(), &dw, &dh, &kind,
                                 kJpegFormatGrey, 0),
            1);
  EXPECT_EQ(kind, kJpegKindGrey);
  for (size_t i = 0; i < back.size(); i++) EXPECT_NEAR(back[i], grey[i], 6) << i;

  // The same JPEG is decoded again into 32-bit words, so the comparison with the byte result can
  // be exact: both start from identical compressed data.
  std::vector<uint32_t> words((size_t)w * h);
  ASSERT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), words.data(), words.size() * 4, &dw, &dh, &kind,
                                 kJpegFormatArgb, 0),
            1);
  // Multiplying by 0x010101 copies the grey byte into red, green and blue; a grey of 0x5A must
  // give 0xFF5A5A5A.
  for (size_t i = 0; i < words.size(); i++) EXPECT_EQ(words[i], 0xFF000000u + back[i] * 0x010101u);
}

// The alpha plane travels as a grey JPEG read from and written to the alpha
// byte only; the colour bytes of the destination stay as they were.
TEST(JpegCodec, AlphaPlaneRoundTripTouchesOnlyAlpha) {
  const int w = 32, h = 32;
  std::vector<uint32_t> picture = GradientPicture(w, h);
  std::vector<uint8_t> jpeg = Encode(picture.data(), w, h, kJpegFormatAlpha, kJpegKindGrey, 95);
  // Each colour byte of the fill is different and alpha starts at 0, so a write to the wrong byte
  // of the word would be noticed.
  std::vector<uint32_t> back((size_t)w * h, 0x00123456u);
  int32_t dw, dh, kind;
  ASSERT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), back.data(), back.size() * 4, &dw, &dh, &kind,
                                 kJpegFormatAlpha, 0),
            1);
  for (size_t i = 0; i < back.size(); i++) {
    EXPECT_EQ(back[i] & 0xFFFFFFu, 0x123456u);
    EXPECT_NEAR(Channel(back[i], 24), Channel(picture[i], 24), 6) << i;
  }
}

// Flat colours give exact converter results (JPEG keeps flat blocks within one step).
struct ConverterCase {
  int kind, format;
};

// Each instance runs one pairing of stored kind and memory format.
class JpegConverters : public ::testing::TestWithParam<ConverterCase> {};

TEST_P(JpegConverters, FlatColourThroughEveryKindAndFormat) {
  const ConverterCase c = GetParam();
  const int w = 16, h = 16;
  const uint32_t colour = 0x80C86432u;  // a=128 r=200 g=100 b=50
  std::vector<uint32_t> words((size_t)w * h, colour);
  std::vector<uint8_t> greys((size_t)w * h, 90);
  // The grey format reads one byte per pixel, the other two read 32-bit words, so the source array
  // has to follow the format.
  const void* source = c.format == kJpegFormatGrey ? (const void*)greys.data() : (const void*)words.data();
  std::vector<uint8_t> jpeg = Encode(source, w, h, c.format, c.kind, 100);
  // Words are enough for every format; a grey decode fills only the first 256 of these 1024 bytes.
  std::vector<uint32_t> back((size_t)w * h, 0);
  int32_t dw, dh, kind;
  ASSERT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), back.data(), back.size() * 4, &dw, &dh, &kind,
                                 c.format, 0),
            1);
  EXPECT_EQ(kind, c.kind);
  // The picture is flat, so the first pixel stands for all. It is read both as a word and as a
  // byte because the grey format packs its pixels bytewise.
  uint32_t first = back[0];
  uint8_t firstByte = ((uint8_t*)back.data())[0];
  int expectGrey = GreyOfRgb(200, 100, 50);
  switch (c.format) {
    case kJpegFormatGrey:
      EXPECT_NEAR(firstByte, 90, 2);
      break;
    case kJpegFormatAlpha:
      EXPECT_NEAR(Channel(first, 24), 128, 2);
      break;
    default:
      // Colour stored as grey comes back as its luminance in the colour channels, so blue is
      // compared with GreyOfRgb and red must equal blue exactly.
      if (c.kind == kJpegKindGrey) {
        EXPECT_NEAR(Channel(first, 0), expectGrey, 2);
        EXPECT_EQ(Channel(first, 0), Channel(first, 16));
      } else {
        EXPECT_NEAR(Channel(first, 16), 200, 3);
        EXPECT_NEAR(Channel(first, 8), 100, 3);
        EXPECT_NEAR(Channel(first, 0), 50, 3);
      }
      // The source alpha was 128, yet the ARGB decode gives 255 for both kinds: alpha survives
      // only through the alpha format.
      EXPECT_EQ(Channel(first, 24), 255);
  }
}

// Two kinds times three formats gives six pairings, including the mixed ones such as alpha bytes
// stored in a colour JPEG.
INSTANTIATE_TEST_SUITE_P(AllPairs, JpegConverters,
                         ::testing::Values(ConverterCase{kJpegKindGrey, kJpegFormatGrey},
                                           ConverterCase{kJpegKindGrey, kJpegFormatArgb},
                                           ConverterCase{kJpegKindGrey, kJpegFormatAlpha},
                                           ConverterCase{kJpegKindColour, kJpegFormatGrey},
                                           ConverterCase{kJpegKindColour, kJpegFormatArgb},
                                           ConverterCase{kJpegKindColour, kJpegFormatAlpha}));

TEST(JpegCodec, OutputTooSmallFailsWithoutWritingPast) {
  std::vector<uint32_t> picture = GradientPicture(200, 200);
  // The encoder is told of 1000 bytes while the vector has 64 more. Those hold 0xAB as a guard
  // zone, so an overrun is seen without leaving the allocation.
  std::vector<uint8_t> out(1000 + 64, 0xAB);
  int32_t size = -1;
  EXPECT_EQ(EncodeJpegToMemory(picture.data(), 200, 200, 1000, out.data(), &size, kJpegFormatArgb, kJpegKindColour, 0,
                               90),
            0);
  for (size_t i = 1000; i < out.size(); i++) ASSERT_EQ(out[i], 0xAB) << i;
}

TEST(JpegCodec, DestinationTooSmallIsRefusedUntouched) {
  std::vector<uint32_t> picture = GradientPicture(64, 64);
  std::vector<uint8_t> jpeg = Encode(picture.data(), 64, 64, kJpegFormatArgb, kJpegKindColour);
  // The room is 32 * 32 * 4 = 4096 bytes, while a 64 x 64 picture needs 16384. The decoder has to
  // refuse before the first row is written, as the fill is checked in full.
  std::vector<uint32_t> back(32 * 32, 0x11111111u);
  int32_t w, h, kind;
  EXPECT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), back.data(), back.size() * 4, &w, &h, &kind,
                                 kJpegFormatArgb, 0),
            0);
  for (uint32_t word : back) ASSERT_EQ(word, 0x11111111u);
}

TEST(JpegCodec, UnsupportedKindOrFormatFails) {
  std::vector<uint32_t> picture = GradientPicture(16, 16);
  std::vector<uint8_t> jpeg = Encode(picture.data(), 16, 16, kJpegFormatArgb, kJpegKindColour);
  // The destination fits the picture exactly, so the refusal below can come only from the format
  // value.
  std::vector<uint32_t> back(16 * 16);
  int32_t w, h, kind;
  EXPECT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size(), back.data(), back.size() * 4, &w, &h, &kind, 16, 0),
            0);
  // 65536 bytes is ample for 16 x 16 pixels, which rules out lack of space as the reason for the
  // two failures.
  std::vector<uint8_t> out(65536);
  int32_t size;
  EXPECT_EQ(EncodeJpegToMemory(picture.data(), 16, 16, 65536, out.data(), &size, kJpegFormatArgb, 3, 0, 75), 0);
  EXPECT_EQ(EncodeJpegToMemory(picture.data(), 16, 16, 65536, out.data(), &size, 24, kJpegKindColour, 0, 75), 0);
}

TEST(JpegCodec, CorruptInputIsRefusedAndTruncatedDecodes) {
  int32_t w, h, kind;
  std::vector<uint32_t> back(256 * 256);
  EXPECT_EQ(DecodeJpegFromMemory((const uint8_t*)"", 0, back.data(), back.size() * 4, &w, &h, &kind, 0, 0), 0);
  std::vector<uint8_t> garbage(500);
  // The pattern starts with 11 and 48, not with the FF D8 marker that opens a JPEG stream.
  for (size_t i = 0; i < garbage.size(); i++) garbage[i] = (uint8_t)(i * 37 + 11);
  EXPECT_EQ(DecodeJpegFromMemory(garbage.data(), (int32_t)garbage.size(), back.data(), back.size() * 4, &w, &h, &kind,
                                 0, 0),
            0);

  std::vector<uint32_t> picture = GradientPicture(256, 256);
  std::vector<uint8_t> jpeg = Encode(picture.data(), 256, 256, kJpegFormatArgb, kJpegKindColour);
  // Only the header: the image data is missing entirely.
  EXPECT_EQ(DecodeJpegFromMemory(jpeg.data(), 20, back.data(), back.size() * 4, &w, &h, &kind, 0, 0), 0);
  // Cut in the middle of the scan: decodes with a warning, the rest filled in.
  EXPECT_EQ(DecodeJpegFromMemory(jpeg.data(), (int32_t)jpeg.size() / 2, back.data(), back.size() * 4, &w, &h, &kind, 0,
                                 0),
            1);
  // Every damaged byte in turn must fail or decode, never crash.
  for (size_t i = 0; i < jpeg.size(); i += 53) {
    // A fresh copy for each round keeps the damage to a single byte. XOR with a nonzero value is
    // certain to change it, and the return value is ignored since either outcome is allowed.
    std::vector<uint8_t> damaged = jpeg;
    damaged[i] ^= 0x5A;
    DecodeJpegFromMemory(damaged.data(), (int32_t)damaged.size(), back.data(), back.size() * 4, &w, &h, &kind, 0, 0);
  }
}

TEST(JpegCodec, EstimateAndQualityDefaults) {
  // The 800 x 600 case below works out at three bytes a pixel. That would be 30000 here, so the
  // expected 65536 shows a minimum size.
  EXPECT_EQ(EstimateJpegBufferSize(100, 100, 75), 65536);
  EXPECT_EQ(EstimateJpegBufferSize(800, 600, 75), 1440000);
  // The estimate clamps the quality to 10 at the low end and 100 at the high end.
  EXPECT_EQ(EstimateJpegBufferSize(800, 600, 5), EstimateJpegBufferSize(800, 600, 10));
  EXPECT_EQ(EstimateJpegBufferSize(800, 600, 150), EstimateJpegBufferSize(800, 600, 100));
  // At quality 100 the estimate is four bytes a pixel: 16000000 * 4.
  EXPECT_EQ(EstimateJpegBufferSize(4000, 4000, 100), 64000000);

  std::vector<uint32_t> picture = GradientPicture(48, 48);
  std::vector<uint8_t> at75 = Encode(picture.data(), 48, 48, kJpegFormatArgb, kJpegKindColour, 75);
  // The encoder treats out-of-range quality differently from the estimate: 0 and 101 both fall
  // back to 75 instead of being clamped, so the output must match byte for byte.
  EXPECT_EQ(Encode(picture.data(), 48, 48, kJpegFormatArgb, kJpegKindColour, 0), at75);
  EXPECT_EQ(Encode(picture.data(), 48, 48, kJpegFormatArgb, kJpegKindColour, 101), at75);
}

}  // namespace
