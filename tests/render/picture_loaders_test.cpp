// The picture loaders put each texel where it belongs: colours in their
// channels, alpha kept, rows at the level's pitch, lower levels filtered from
// the first, and a surface's rectangle filled exactly, or cut and padded with
// zeros, with the texels around it left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/render/device.h"
#include "platform/d3dx8/d3dx8.h"
#include "tests/render/jpeg_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr uint32_t kMark = 0x5A5A5A5A;

// Red, green, blue and white quarters, each 8 x 8 (whole JPEG blocks).
std::vector<uint32_t> Quarters() {
  std::vector<uint32_t> argb(16 * 16);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) argb[(size_t)y * 16 + x] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
  return argb;
}

void Append(void* context, void* data, int size) {
  Bytes* out = (Bytes*)context;
  out->insert(out->end(), (unsigned char*)data, (unsigned char*)data + size);
}

// A TGA of ARGB pixels with their alpha.
Bytes EncodeTga(int width, int height, const std::vector<uint32_t>& argb) {
  std::vector<unsigned char> rgba;
  for (uint32_t pixel : argb)
    for (int shift : {16, 8, 0, 24}) rgba.push_back((unsigned char)(pixel >> shift));
  Bytes out;
  stbi_write_tga_to_func(Append, &out, width, height, 4, rgba.data());
  return out;
}

IDirect3DTexture8* TextureFrom(const Bytes& file, UINT levels) {
  IDirect3DTexture8* texture = nullptr;
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(g_Device, file.data(), (UINT)file.size(), 0, 0, levels, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                nullptr, nullptr, &texture),
            D3D_OK);
  return texture;
}

// A 32 x 16 texture of marks with the file loaded into `dest` of its level 0.
std::vector<uint32_t> LoadedInto(const Bytes& file, RECT dest) {
  IDirect3DTexture8* texture = nullptr;
  EXPECT_EQ(g_Device->CreateTexture(32, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DLOCKED_RECT locked;
  texture->LockRect(0, &locked, nullptr, 0);
  for (int i = 0; i < 32 * 16; i++) ((uint32_t*)locked.pBits)[i] = kMark;
  texture->UnlockRect(0);
  IDirect3DSurface8* surface = nullptr;
  texture->GetSurfaceLevel(0, &surface);
  EXPECT_EQ(D3DXLoadSurfaceFromFileInMemory(surface, nullptr, &dest, file.data(), (UINT)file.size(), nullptr,
                                            D3DX_FILTER_NONE, 0, nullptr),
            D3D_OK);
  surface->Release();
  std::vector<uint32_t> texels = LevelTexels(texture, 0);
  texture->Release();
  return texels;
}

using PictureLoadersTest = RenderTest;

TEST_F(PictureLoadersTest, TexturesHoldTheirPicturesColoursAndFilteredLevels) {
  IDirect3DTexture8* jpeg = TextureFrom(EncodeJpeg(16, 16, Quarters(), 100), 1);
  ASSERT_NE(jpeg, nullptr);
  std::vector<uint32_t> texels = LevelTexels(jpeg, 0);
  ASSERT_EQ(texels.size(), 256u);
  struct Texel {
    int x, y;
    uint32_t colour;
  };
  for (Texel t : {Texel{3, 3, kRed}, Texel{12, 3, kGreen}, Texel{3, 12, kBlue}, Texel{12, 12, kWhite}}) {
    EXPECT_TRUE(NearColor(texels[(size_t)t.y * 16 + t.x], t.colour, 6)) << t.x << ", " << t.y;
    EXPECT_EQ(texels[(size_t)t.y * 16 + t.x] >> 24, 0xFFu);
  }
  jpeg->Release();

  // 4 x 2 texels with their alpha; each lower texel is the mean of the 2 x 2
  // (then 2 x 1) above it, channel by channel, rounded half up.
  const std::vector<uint32_t> tga = {0x80FF0000, 0xFF00FF01, 0x00000002, 0x40FFFF03,
                                     0x01020304, 0x02030405, 0xFFFFFFFF, 0x00000000};
  IDirect3DTexture8* chain = TextureFrom(EncodeTga(4, 2, tga), 0);
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->GetLevelCount(), 3u);
  EXPECT_EQ(LevelTexels(chain, 0), tga);
  EXPECT_EQ(LevelTexels(chain, 1), (std::vector<uint32_t>{0x61414203, 0x50808041}));
  EXPECT_EQ(LevelTexels(chain, 2), std::vector<uint32_t>{0x59616122});
  chain->Release();
}

TEST_F(PictureLoadersTest, SurfaceRectanglesAreFilledOrCutAndPaddedAndNothingElseChanges) {
  const std::vector<uint32_t> picture = {kRed, kGreen, kBlue, kWhite, 0x80123456, 0x00654321};  // 3 x 2
  Bytes file = EncodeTga(3, 2, picture);
  struct Case {
    const char* what;
    RECT dest;
  };
  for (Case c : {Case{"the picture's own size", {5, 7, 8, 9}}, Case{"cut and padded", {30, 13, 32, 16}}}) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> texels = LoadedInto(file, c.dest);
    ASSERT_EQ(texels.size(), 32u * 16);
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 32; x++) {
        bool inside = x >= c.dest.left && x < c.dest.right && y >= c.dest.top && y < c.dest.bottom;
        int px = x - c.dest.left, py = y - c.dest.top;
        uint32_t expected = !inside ? kMark : px < 3 && py < 2 ? picture[(size_t)py * 3 + px] : 0;
        EXPECT_EQ(texels[(size_t)y * 32 + x], expected) << x << ", " << y;
      }
  }
}

}  // namespace
