// The device sends a draw only the state that changed: what is drawn must be
// as if every state were sent each time, whatever else touched the driver
// between two draws.
#include <gtest/gtest.h>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

const CRectF kFullScreen(-400, 300, 400, -300);
const CRectF kWholeTexture(0, 0, 1, 1);
constexpr float kNear = 10;

using DeviceStateTest = RenderTest;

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
