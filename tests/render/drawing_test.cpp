// Sprites, blending, the alpha test, depth, clip planes and addressing,
// drawn on the real device and read back.
#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/math/frustum.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

const CRectF kFullScreen(-400, 300, 400, -300);
const CRectF kWholeTexture(0, 0, 1, 1);
constexpr float kZ = 10;  // inside the 2D space's depth range of 1 to 100

// Red, green / blue, white: the four corners of a 2 x 2 texture.
TextureEntry* CornerTexture() {
  static const uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
  return MakeTexture("corners", 2, 2, texels);
}

using DrawingTest = RenderTest;

TEST_F(DrawingTest, SpriteShowsItsTextureUprightAndItsTextureRect) {
  BeginRender();
  ClearTarget(kBlack);
  Begin2DPointSampled();
  BindTexture(CornerTexture());
  DrawSprite(CRectF(-200, 150, 200, -150), kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(300, 200), kRed);    // the top-left of the picture at the top left
  EXPECT_EQ(BackBufferPixel(500, 200), kGreen);
  EXPECT_EQ(BackBufferPixel(300, 400), kBlue);
  EXPECT_EQ(BackBufferPixel(500, 400), kWhite);
  EXPECT_EQ(BackBufferPixel(100, 100), kBlack);  // outside the sprite

  // The texture rectangle picks the top-right texel only.
  DrawSprite(CRectF(-200, 150, 200, -150), CRectF(0.5f, 0, 1, 0.5f), CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(300, 200), kGreen);
  EXPECT_EQ(BackBufferPixel(500, 400), kGreen);
  EndRender();
}

TEST_F(DrawingTest, RotatedSpriteTurnsCounterClockwiseAndMirroredQuadsAreCulled) {
  BeginRender();
  ClearTarget(kBlack);
  Begin2DPointSampled();
  BindTexture(CornerTexture());
  // 90 degrees about the centre: the right-top corner moves to the left top.
  DrawRotatedSprite(CVec2(0, 0), CVec2(0, 0), 90, 300, 300, kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(300, 200), kGreen);
  EXPECT_EQ(BackBufferPixel(500, 200), kWhite);
  EXPECT_EQ(BackBufferPixel(300, 400), kRed);

  // Left and right swapped: counter-clockwise on the screen, culled.
  ClearTarget(kBlack);
  DrawSprite(CRectF(200, 150, -200, -150), kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(400, 300), kBlack);
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  DrawSprite(CRectF(200, 150, -200, -150), kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(300, 200), kGreen);
  EndRender();
}

TEST_F(DrawingTest, AlphaBlendingMixesAndTheAlphaTestDropsOnlyFullyClearTexels) {
  struct Case {
    uint32_t texel;
    bool blend;
    bool alphaTest;
    uint32_t expected;
  } cases[] = {
      {0x80FF0000, true, true, 0xFF80007F},  // half red over blue
      {0x00FF0000, false, true, kBlue},      // alpha 0 dropped by the test with reference 1
      {0x01FF0000, false, true, kRed},       // alpha 1 passes
      {0x00FF0000, false, false, kRed},      // no test: drawn although clear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.texel << " blend " << c.blend << " test " << c.alphaTest);
    g_TextureHost.ReleaseAll();
    BeginRender();
    ClearTarget(kBlue);
    Begin2DPointSampled();
    if (!c.blend) DisableState(AlphaBlend);
    if (!c.alphaTest) DisableState(AlphaTest);
    BindTexture(MakeTexture("texel", 1, 1, &c.texel));
    DrawSprite(kFullScreen, kWholeTexture, CColor32(), kZ);
    EXPECT_TRUE(NearColor(BackBufferPixel(400, 300), c.expected)) << std::hex << BackBufferPixel(400, 300);
    EndRender();
  }
}

TEST_F(DrawingTest, DepthPassesOnEqualAndFailsFartherAway) {
  BeginRender();
  ClearTarget(kBlack);
  ClearDepth(1.0f);
  Begin2DPointSampled();
  EnableState(DepthTest);
  EnableState(DepthWrite);
  BindTexture(nullptr);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(255, 0, 0, 255), 50);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(0, 255, 0, 255), 50);  // equal depth passes
  DrawSprite(kFullScreen, kWholeTexture, CColor32(0, 0, 255, 255), 60);  // farther fails
  EXPECT_EQ(BackBufferPixel(400, 300), kGreen);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(255, 255, 255, 255), 40);  // nearer passes
  EXPECT_EQ(BackBufferPixel(400, 300), kWhite);
  EndRender();
}

TEST_F(DrawingTest, FourClipPlanesKeepTheRectangleOnly) {
  // left <= x <= right and bottom <= y <= top for the rectangle (-100, 100) to (100, -100).
  const float planes[4][4] = {{1, 0, 0, 100}, {0, -1, 0, 100}, {-1, 0, 0, 100}, {0, 1, 0, 100}};
  for (int i = 0; i < 4; i++) g_Device->SetClipPlane((DWORD)i, planes[i]);
  SetDeviceRenderState(D3DRS_CLIPPLANEENABLE, 15);
  BeginRender();
  ClearTarget(kBlack);
  Begin2DPointSampled();
  BindTexture(nullptr);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(400, 300), kWhite);
  EXPECT_EQ(BackBufferPixel(490, 210), kWhite);
  EXPECT_EQ(BackBufferPixel(250, 300), kBlack);
  EXPECT_EQ(BackBufferPixel(550, 300), kBlack);
  EXPECT_EQ(BackBufferPixel(400, 150), kBlack);
  EXPECT_EQ(BackBufferPixel(400, 450), kBlack);
  SetDeviceRenderState(D3DRS_CLIPPLANEENABLE, 0);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(250, 300), kWhite);
  EndRender();
}

TEST_F(DrawingTest, MirrorAddressingReflectsNegativeCoordinates) {
  static const uint32_t texels[2] = {kRed, kGreen};
  BeginRender();
  ClearTarget(kBlack);
  Begin2DPointSampled();
  BindTexture(MakeTexture("halves", 2, 1, texels));
  // u runs from -1 to 1 across the screen; mirrored, -0.75 reads like 0.75.
  DrawSprite(kFullScreen, CRectF(-1, 0, 1, 1), CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(100, 300), kGreen);
  EXPECT_EQ(BackBufferPixel(300, 300), kRed);
  EXPECT_EQ(BackBufferPixel(500, 300), kRed);
  EXPECT_EQ(BackBufferPixel(700, 300), kGreen);
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  DrawSprite(kFullScreen, CRectF(-1, 0, 1, 1), CColor32(), kZ);
  EXPECT_EQ(BackBufferPixel(100, 300), kRed);
  EndRender();
}

TEST_F(DrawingTest, TriangleCountGrowsByTwoPerSpriteQuadAndBeam) {
  BeginRender();
  Begin2DPointSampled();
  const CVec3 a(-10, 10, kZ), b(10, 10, kZ), c(10, -10, kZ), d(-10, -10, kZ);
  const CVec2 uv;
  uint32_t before = g_PrimitiveCount;
  DrawSprite(kFullScreen, kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(g_PrimitiveCount, before + 2);
  DrawRotatedSprite(CVec2(), CVec2(), 30, 10, 10, kWholeTexture, CColor32(), kZ);
  EXPECT_EQ(g_PrimitiveCount, before + 4);
  DrawQuad(a, b, c, d, uv, uv, uv, uv, CColor32());
  EXPECT_EQ(g_PrimitiveCount, before + 6);
  DrawGradientQuad(a, b, c, d, CColor32(), CColor32(), CColor32(), CColor32());
  EXPECT_EQ(g_PrimitiveCount, before + 8);
  DrawColoredQuad(a, b, c, d, CColor32());
  EXPECT_EQ(g_PrimitiveCount, before + 10);
  DrawBeam(CVec3(-100, 0, 0), CVec3(100, 0, 0), 5, CColor32());
  EXPECT_EQ(g_PrimitiveCount, before + 12);

  // The overlay counts only while it is on, and starts again after showing.
  g_ShowDebugOverlay = 0;
  DrawDebugOverlay();
  EXPECT_EQ(g_PrimitiveCount, before + 12);
  g_ShowDebugOverlay = 1;
  DrawDebugOverlay();
  EXPECT_EQ(g_PrimitiveCount, 0u);
  EndRender();
}

TEST_F(DrawingTest, BeamIsABandOfItsHalfWidthAcrossTheLine) {
  BeginRender();
  ClearTarget(kBlack);
  Begin2DPointSampled();
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  BindTexture(nullptr);
  DrawBeam(CVec3(-200, 0, 10), CVec3(200, 0, 10), 20, CColor32());
  EXPECT_EQ(BackBufferPixel(400, 300), kWhite);
  EXPECT_EQ(BackBufferPixel(400, 285), kWhite);
  EXPECT_EQ(BackBufferPixel(400, 330), kBlack);
  EXPECT_EQ(BackBufferPixel(150, 300), kBlack);
  // Two equal points draw nothing.
  ClearTarget(kBlack);
  DrawBeam(CVec3(0, 0, 10), CVec3(0, 0, 10), 20, CColor32());
  EXPECT_EQ(BackBufferPixel(400, 300), kBlack);
  EndRender();
}

TEST_F(DrawingTest, FrustumIsTakenFromTheDevicesViewAndProjection) {
  CMatrix4 view;
  view.Translate(0, 0, 250);  // the camera at z = -250 looking down +z
  CMatrix4 projection;
  projection.SetPerspective(0.7853982f, 1.333f, 5, 400);
  SetViewMatrix(&view);
  SetProjectionMatrix(&projection);
  g_Frustum.Calculate();
  // Seen from the camera: the origin lies 250 ahead, inside; a point behind
  // the camera and one beyond the far plane lie outside.
  EXPECT_TRUE(g_Frustum.PointInFrustum(0, 0, 0));
  EXPECT_FALSE(g_Frustum.PointInFrustum(0, 0, -300));
  EXPECT_FALSE(g_Frustum.PointInFrustum(0, 0, 200));
  EXPECT_TRUE(g_Frustum.SphereInFrustum(0, 0, 160, 20));
}

}  // namespace
