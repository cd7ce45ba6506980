// Pictures are refused before they are decoded when the device cannot take
// their declared size or their bytes cannot hold it: every TGA type, PNG
// chunks that run past the end, BMP rows. The inputs the fuzzers found are
// among the cases.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "platform/d3dx8/image_decode.h"
#include "tests/support/temp_folder.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so callers must check for
// emptiness themselves.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Reports a missing or empty input by name, because an empty string handed to the decoder could
// pass for a picture that was properly refused.
std::string Finding(const std::string& target, const std::string& name) {
  std::string bytes = ReadWhole(std::string(GLIMMER_SOURCE_DIR) + "/fuzz/" + target + "/regressions/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

bool Decodes(const std::string& bytes) {
  DecodedImage image;
  return DecodeImage(bytes.data(), bytes.size(), &image);
}

// An 18-byte TGA header and `body` after it.
std::string Tga(int type, int width, int height, int bits, const std::string& body, int mapLength = 0) {
  // Fields not set below stay 0, among them the length of the identification text in byte 0, so
  // the map or the pixels start right at byte 18.
  unsigned char header[18] = {0};
  header[1] = mapLength ? 1 : 0;
  header[2] = (unsigned char)type;
  // 16-bit fields are stored low byte first: a width of 4097 (0x1001) becomes the bytes 0x01,
  // 0x10. Map entries are 24 bits, so a map of 2 takes the 6 bytes that the colour-mapped cases
  // put before their indices.
  header[5] = (unsigned char)mapLength;
  header[6] = (unsigned char)(mapLength >> 8);
  header[7] = mapLength ? 24 : 0;
  header[12] = (unsigned char)width;
  header[13] = (unsigned char)(width >> 8);
  header[14] = (unsigned char)height;
  header[15] = (unsigned char)(height >> 8);
  header[16] = (unsigned char)bits;
  return std::string((const char*)header, 18) + body;
}

// stb may hand over a picture in several pieces, so each one is appended and none replaces what
// came before.
void AppendWritten(void* context, void* data, int size) {
  ((std::string*)context)->append((const char*)data, (size_t)size);
}

std::string Png(int width, int height) {
  std::vector<unsigned char> grey((size_t)width * height, 0x80);
  std::string out;
  stbi_write_png_to_func(AppendWritten, &out, width, height, 1, grey.data(), width);
  return out;
}

// At 8 x 8 a row is 24 bytes, already a multiple of four, so the file has no row padding and its
// last byte belongs to a pixel.
std::string Bmp(int width, int height) {
  std::vector<unsigned char> rgb((size_t)width * height * 3, 0x40);
  std::string out;
  stbi_write_bmp_to_func(AppendWritten, &out, width, height, 3, rgb.data());
  return out;
}

TEST(ImageLimits, FuzzingFindingsAreRefused) {
  for (const char* name : {"png-cut-after-empty-idat.png", "png-chunk-claims-2gib.png", "tga-rle-grey-8192.tga"})
    EXPECT_FALSE(Decodes(Finding("image_decode", name))) << name;
  EXPECT_FALSE(Decodes(Finding("texture", "tga-colormapped-2064x5644.tga")));
}

TEST(ImageLimits, TgaOfEveryTypeIsCheckedAgainstItsBytesAndTheDevice) {
  struct Case {
    const char* what;
    std::string file;
    bool decodes;
  };
  // Each refusal sits close to its limit. 4097 grey pixels have all their bytes, so only the width
  // can refuse them; 4 x 4 at 24 bits needs 48 bytes and gets 47. A packet of 0xFF yields 128
  // pixels, so 128 x 128 needs exactly 128 packets, while 64 x 64 needs 32 and gets 31.
  const Case cases[] = {
      {"grey 4096 x 1", Tga(3, 4096, 1, 8, std::string(4096, 'g')), true},
      {"grey 4097 x 1, wider than the device", Tga(3, 4097, 1, 8, std::string(4097, 'g')), false},
      {"true colour one pixel short", Tga(2, 4, 4, 24, std::string(47, 'c')), false},
      {"colour-mapped with its map and indices", Tga(1, 4, 4, 8, std::string(3 * 2 + 16, '\1'), 2), true},
      {"colour-mapped with its map only", Tga(1, 4, 4, 8, std::string(3 * 2, '\1'), 2), false},
      // A packet is a count byte (0x80 and up: a run of count - 127 pixels) and a pixel.
      {"run-length grey 128 x 128 in 128 packets", Tga(11, 128, 128, 8, std::string(2 * 128, '\xFF')), true},
      {"run-length grey 1024 x 1024 in one packet", Tga(11, 1024, 1024, 8, "\xFF\x10"), false},
      {"run-length true colour 64 x 64 in 31 packets", Tga(10, 64, 64, 24, std::string(31 * 4, '\xFF')), false},
      {"run-length colour-mapped with no packets", Tga(9, 300, 300, 8, std::string(6, '\0'), 2), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Decodes(c.file), c.decodes) << c.what;
}

TEST(ImageLimits, PngChunksMustEndInsideTheFile) {
  std::string whole = Png(16, 12);
  ASSERT_TRUE(Decodes(whole));
  // The end chunk is 12 bytes long; losing 6 takes its checksum and half of its type.
  EXPECT_FALSE(Decodes(whole.substr(0, whole.size() - 6))) << "end chunk cut";
  // 8 bytes of signature, 25 of header chunk, then the length and type of the data chunk: 41 bytes
  // that promise data and hold none of it.
  EXPECT_FALSE(Decodes(whole.substr(0, 8 + 25 + 8))) << "cut inside the data chunk";
  EXPECT_FALSE(Decodes(Png(4097, 1))) << "wider than the device";
  EXPECT_TRUE(Decodes(whole + "trailing bytes after the end chunk"));
}

TEST(ImageLimits, BmpRowsMustBeInTheFile) {
  std::string whole = Bmp(8, 8);
  ASSERT_TRUE(Decodes(whole));
  EXPECT_FALSE(Decodes(whole.substr(0, whole.size() - 1)));
}

// A required texture that is refused goes the way of every texture that
// cannot be loaded: the box, then exit code 1.
TEST(ImageLimits, RefusedRequiredTextureEndsThroughTheLoadingError) {
  // In this style the child process runs the test program anew up to the statement, so it opens
  // its window and device in a process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CTempFolder folder;
  folder.Write("huge.tga", Finding("texture", "tga-colormapped-2064x5644.tga"));
  // The exit codes tell the outcomes apart: 3 when the window or device could not be made, 0 when
  // the texture call returned. Neither matches the expected 1.
  EXPECT_EXIT(
      {
        setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
        g_Fullscreen = 0;
        if (!CreateMainWindow() || !InitDirect3D(g_Window)) std::exit(3);
        g_TextureHost.GetTexture("huge.tga", true, 2);
        std::exit(0);
      },
      testing::ExitedWithCode(1), "\\[Loading error\\] Couldn't load texture: huge.tga");
}

}  // namespace
