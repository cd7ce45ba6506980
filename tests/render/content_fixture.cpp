/*
 * Loads the demo content before each rendering test, sets up the 2D scene to draw in and measures
 * what was drawn. A test prepares the scene, draws, and calls ReadFrame, which copies the back
 * buffer into a Frame that later drawing does not change. The pixels are stored from the top row
 * down, while the Frame methods take and return scene units with y up, so both sides depend on the
 * same 800 by 600 size.
 */
#include "tests/render/content_fixture.h"

#include <algorithm>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/files/resource_pack.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "platform/win32/files.h"
#include "tests/support/test_device.h"

void ContentRenderTest::SetUp() {
  RenderTest::SetUp();
  // The packs are mounted anew for every test (the render fixture empties
  // the file registry afterwards), since the loaders release what they read.
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  LoadEnglishTexts();
  ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
  LoadEffects();
  LoadMenuTextures();
  g_FlareTexture = g_TextureHost.GetTexture("flare.jpg", true, 2);
  g_GradientTexture = g_TextureHost.GetTexture("gradient.tga", true, 2);
}

void ContentRenderTest::BeginScene2D(uint32_t clearArgb) {
  ClearTarget(clearArgb);
  ClearDepth(1.0f);
  Setup2DScene();
}

// The projection makes one scene unit one pixel, which the conversions in Frame rely on. The plane
// at z 0 lies 150 from the view, inside the depth range of 1 to 300.
void ContentRenderTest::Setup2DScene() {
  Begin2D();
  g_ViewMatrix.SetIdentity();
  g_ViewMatrix.Translate(0, 0, 150);
  SetViewMatrix(&g_ViewMatrix);
  SetOrthoProjection(800, 600, 1, 300);
}

// The scene's (0, 0) is pixel (400, 300). A point on or beyond the edge reads the nearest border
// pixel: x 400 gives column 800, held to 799.
uint32_t Frame::At(float sceneX, float sceneY) const {
  int x = std::clamp((int)(sceneX + 400), 0, 799), y = std::clamp((int)(300 - sceneY), 0, 599);
  return pixels[(size_t)y * 800 + x];
}

// The strongest channel counts and alpha is ignored, so pure blue is as bright as white.
int Brightness(uint32_t argb) { return std::max({(int)(argb >> 16 & 0xFF), (int)(argb >> 8 & 0xFF), (int)(argb & 0xFF)}); }

CRectF Frame::InkBounds(const CRectF& area, int threshold) const {
  bool any = false;
  CRectF bounds;
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++) {
      float sx = (float)x - 400 + 0.5f, sy = 300 - (float)y - 0.5f;
      if (!area.Contains(CVec2(sx, sy)) || Brightness(pixels[(size_t)y * 800 + x]) <= threshold) continue;
      // The first bright pixel sets all four sides; growing from the zero rectangle would always
      // take in the origin.
      if (!any) bounds = CRectF(sx, sy, sx, sy);
      any = true;
      bounds.left = std::min(bounds.left, sx);
      bounds.right = std::max(bounds.right, sx);
      bounds.top = std::max(bounds.top, sy);
      bounds.bottom = std::min(bounds.bottom, sy);
    }
  return bounds;
}

// Tests pixel centres as InkBounds does, so both agree on which pixels belong to the area.
int Frame::InkCount(const CRectF& area, int threshold) const {
  int count = 0;
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++)
      count += area.Contains(CVec2((float)x - 400 + 0.5f, 300 - (float)y - 0.5f)) &&
               Brightness(pixels[(size_t)y * 800 + x]) > threshold;
  return count;
}

Frame ReadFrame() {
  Frame frame;
  frame.pixels.resize(800 * 600);
  IDirect3DSurface8* backBuffer = nullptr;
  g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  D3DLOCKED_RECT locked;
  backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  // Copied row by row because the surface's pitch may be larger than the 3200 bytes of a row.
  for (int y = 0; y < 600; y++)
    memcpy(&frame.pixels[(size_t)y * 800], (const unsigned char*)locked.pBits + (size_t)y * locked.Pitch, 800 * 4);
  backBuffer->UnlockRect();
  // GetBackBuffer added a reference, which has to be given back here.
  backBuffer->Release();
  return frame;
}
