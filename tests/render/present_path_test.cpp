// The back buffer drawn straight into the window where it fits, or into a
// texture of its own that Present scales into the window: every read of it
// (locks, copies into textures, screenshots) sees its top row first on both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "platform/d3d8/d3d8_test.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

class PresentPathTest : public RenderTest {
 protected:
  // Red, green / blue, white over the middle of the screen.
  static void DrawCorners() {
    static const uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
    BeginRender();
    ClearTarget(kBlack);
    Begin2DPointSampled();
    BindTexture(MakeTexture("corners", 2, 2, texels));
    DrawSprite(CRectF(-200, 150, 200, -150), CRectF(0, 0, 1, 1), CColor32(), 10);
  }
  // Each check on the window path and then on the texture path.
  template <typename Check>
  static void OnBothPaths(Check check) {
    for (bool throughTexture : {false, true}) {
      SCOPED_TRACE(throughTexture ? "through a texture" : "in the window");
      PresentThroughTextureForTest(g_Device, throughTexture);
      EXPECT_EQ(IsBackBufferInWindowForTest(g_Device), !throughTexture);
      check();
    }
    PresentThroughTextureForTest(g_Device, getenv("GLIMMER_PRESENT_THROUGH_TEXTURE") != nullptr);
  }
};

TEST_F(PresentPathTest, BackBufferIsTheWindowWhereItFits) {
  EXPECT_EQ(IsBackBufferInWindowForTest(g_Device), getenv("GLIMMER_PRESENT_THROUGH_TEXTURE") == nullptr);
}

TEST_F(PresentPathTest, LocksAndCopiesReadTheTopRowFirst) {
  OnBothPaths([] {
    DrawCorners();
    EXPECT_EQ(BackBufferPixel(300, 200), kRed);
    EXPECT_EQ(BackBufferPixel(500, 400), kWhite);
    // The screen copied into a texture, as the transitions take it.
    IDirect3DTexture8* copy = nullptr;
    ASSERT_EQ(g_Device->CreateTexture(800, 600, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &copy), D3D_OK);
    IDirect3DSurface8 *backBuffer = nullptr, *level = nullptr;
    g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    copy->GetSurfaceLevel(0, &level);
    RECT part = {250, 100, 550, 500};
    POINT at = {10, 20};
    ASSERT_EQ(g_Device->CopyRects(backBuffer, &part, 1, level, &at), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    auto texel = [&](int x, int y) { return ((const uint32_t*)((const char*)locked.pBits + y * locked.Pitch))[x]; };
    EXPECT_EQ(texel(10 + 50, 20 + 100), kRed);     // screen (300, 200)
    EXPECT_EQ(texel(10 + 250, 20 + 300), kWhite);  // screen (500, 400)
    copy->UnlockRect(0);
    // Written back into the screen at another place, still upright.
    RECT from = {10, 20, 310, 420};
    POINT to = {0, 0};
    ASSERT_EQ(g_Device->CopyRects(level, &from, 1, backBuffer, &to), D3D_OK);
    EXPECT_EQ(BackBufferPixel(50, 100), kRed);
    EXPECT_EQ(BackBufferPixel(250, 300), kWhite);
    level->Release();
    backBuffer->Release();
    copy->Release();
    EndRender();
  });
}

TEST_F(PresentPathTest, ScreenshotIsUpright) {
  OnBothPaths([] {
    DrawCorners();
    std::string path = std::string(GLIMMER_BUILD_DIR) + "/present_path_screenshot.png";
    ASSERT_TRUE(SaveBackBufferPng(g_Device, path.c_str()));
    int width = 0, height = 0, channels = 0;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string png = bytes.str();
    stbi_uc* pixels = stbi_load_from_memory((const stbi_uc*)png.data(), (int)png.size(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 800);
    const stbi_uc* topLeft = pixels + (200 * width + 300) * 3;
    EXPECT_EQ(topLeft[0], 255);  // red
    EXPECT_EQ(topLeft[1], 0);
    const stbi_uc* bottomLeft = pixels + (400 * width + 300) * 3;
    EXPECT_EQ(bottomLeft[2], 255);  // blue
    EXPECT_EQ(bottomLeft[0], 0);
    stbi_image_free(pixels);
    std::remove(path.c_str());
    EndRender();
  });
}

// A frame presented on one path and the next drawn on the other look alike.
TEST_F(PresentPathTest, FramesAfterAPresentLookTheSameOnEitherPath) {
  OnBothPaths([] {
    DrawCorners();
    EndRender();
    PresentFrame();
    DrawCorners();
    EXPECT_EQ(BackBufferPixel(300, 400), kBlue);
    EXPECT_EQ(BackBufferPixel(500, 200), kGreen);
    EXPECT_EQ(BackBufferPixel(100, 100), kBlack);
    EndRender();
  });
}

}  // namespace
