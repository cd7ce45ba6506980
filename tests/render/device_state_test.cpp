// The device holds a depth clear back until a draw tests depth, and sends a
// draw only the state that changed: what is drawn must be as if every clear
// were done at once and every state sent each time, whatever else touched
// the driver between two draws.
#include <gtest/gtest.h>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

const CRectF kFullScreen(-400, 300, 400, -300);
const CRectF kWholeTexture(0, 0, 1, 1);
constexpr float kNear = 10, kFar = 60;

using DeviceStateTest = RenderTest;

void DrawFlat(uint32_t argb, float z) {
  CColor32 color;
  color.argb = argb;
  BindTexture(nullptr);
  DrawSprite(kFullScreen, kWholeTexture, color, z);
}

// Depth cleared to 0 stops every depth-tested draw that comes later, however
// far it comes after the clear.
TEST_F(DeviceStateTest, HeldDepthClearStopsTheNextDepthTestedDraw) {
  struct Case {
    const char* between;
    void (*step)();
  } cases[] = {
      {"nothing", [] {}},
      {"a draw without the depth test", [] { DrawFlat(kGreen, kNear); }},
      {"a present", [] {
         EndRender();
         PresentFrame();
         BeginRender();
       }},
      {"a colour clear", [] { ClearTarget(kBlack); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    BeginRender();
    ClearTarget(kBlack);
    Begin2DPointSampled();
    ClearDepth(1.0f);
    EnableState(DepthTest);
    EnableState(DepthWrite);
    DrawFlat(kRed, kFar);  // lays depth down, as a frame before does
    ClearDepth(0.0f);
    DisableState(DepthTest);
    c.step();
    uint32_t before = BackBufferPixel(400, 300);
    EnableState(DepthTest);
    DrawFlat(kBlue, kNear);
    EXPECT_EQ(BackBufferPixel(400, 300), before);
    // A clear to 1 after it lets the same draw through.
    ClearDepth(1.0f);
    DrawFlat(kBlue, kNear);
    EXPECT_EQ(BackBufferPixel(400, 300), kBlue);
    DisableState(DepthTest);
    EndRender();
  }
}

// Texture targets share one depth buffer, each clearing only its own area of
// it: a clear held on one is done before another is drawn into.
TEST_F(DeviceStateTest, HeldDepthClearIsDoneBeforeTheTargetChanges) {
  TextureEntry* first = g_TextureHost.CreateBlankTexture("first", 64, 64, D3DFMT_A8R8G8B8, true);
  TextureEntry* second = g_TextureHost.CreateBlankTexture("second", 256, 256, D3DFMT_A8R8G8B8, true);
  ASSERT_TRUE(first && second && first->texture && second->texture);
  BeginRender();
  Begin2DPointSampled();
  EnableState(DepthTest);
  EnableState(DepthWrite);
  SetRenderTexture(second);
  ClearTarget(kBlack);
  ClearDepth(1.0f);
  DrawFlat(kRed, kFar);
  SetRenderTexture(first);
  ClearDepth(0.0f);
  SetRenderTexture(second);
  DrawFlat(kBlue, kNear);  // stopped only where the first target's clear reached
  SetRenderTexture(nullptr);
  ClearTarget(kBlack);
  DisableState(DepthTest);
  BindTexture(second);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(), kNear);
  EXPECT_EQ(BackBufferPixel(50, 50), kRed) << "within the first target's 64 x 64";
  EXPECT_EQ(BackBufferPixel(600, 450), kBlue) << "beyond it";
  EndRender();
  g_TextureHost.ReleaseTexture(first);
  g_TextureHost.ReleaseTexture(second);
}

// Between two draws with the same state, calls that use the driver for
// themselves (a clear, a new texture, a lock, a copy) change its state; the
// second draw must still see the state it asked for.
TEST_F(DeviceStateTest, DrawsKeepTheirStateAcrossOtherUsesOfTheDriver) {
  static const uint32_t redTexel = kRed, greenTexel = kGreen;
  TextureEntry* red = MakeTexture("red", 1, 1, &redTexel);
  struct Case {
    const char* between;
    void (*step)();
  } cases[] = {
      {"a colour clear", [] { ClearTarget(kBlue); }},
      {"a new texture", [] { MakeTexture("green", 1, 1, &greenTexel); }},
      {"a lock", [] {
         D3DLOCKED_RECT locked;
         TextureEntry* green = MakeTexture("green", 1, 1, &greenTexel);
         green->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
         green->texture->UnlockRect(0);
       }},
      {"a copy", [] {
         TextureEntry* green = MakeTexture("green", 1, 1, &greenTexel);
         TextureEntry* into = g_TextureHost.CreateBlankTexture("into", 1, 1, D3DFMT_A8R8G8B8, false);
         IDirect3DSurface8 *from = nullptr, *to = nullptr;
         green->texture->GetSurfaceLevel(0, &from);
         into->texture->GetSurfaceLevel(0, &to);
         g_Device->CopyRects(from, nullptr, 0, to, nullptr);
         from->Release();
         to->Release();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    BeginRender();
    ClearTarget(kBlue);
    Begin2DPointSampled();
    // The red texture, only its red channel written, only where the clip
    // plane keeps the left half.
    const float leftHalf[4] = {-1, 0, 0, 0};
    g_Device->SetClipPlane(0, leftHalf);
    SetDeviceRenderState(D3DRS_CLIPPLANEENABLE, 1);
    SetDeviceRenderState(D3DRS_COLORWRITEENABLE, 1 | 8);
    BindTexture(red);
    DrawSprite(CRectF(-400, 300, -300, -300), kWholeTexture, CColor32(), kNear);  // the first eighth
    c.step();
    DrawSprite(kFullScreen, kWholeTexture, CColor32(), kNear);
    EXPECT_EQ(BackBufferPixel(300, 300), 0xFFFF00FFu) << "red written over blue";
    EXPECT_EQ(BackBufferPixel(600, 300), kBlue) << "the right half is clipped";
    SetDeviceRenderState(D3DRS_COLORWRITEENABLE, 15);
    SetDeviceRenderState(D3DRS_CLIPPLANEENABLE, 0);
    EndRender();
    if (TextureEntry* green = g_TextureHost.FindTexture("green")) g_TextureHost.ReleaseTexture(green);
    if (TextureEntry* into = g_TextureHost.FindTexture("into")) g_TextureHost.ReleaseTexture(into);
  }
  g_TextureHost.ReleaseTexture(red);
}

}  // namespace
