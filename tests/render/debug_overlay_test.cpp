// The debug overlay: the frame-rate line and the triangle line drawn with the
// demo font at the left, only while the overlay is on.
#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/wide_string.h"
#include "tests/render/content_fixture.h"

namespace {

const CRectF kScreen(-400, 300, 400, -300);

class DebugOverlayTest : public ContentRenderTest {
 protected:
  void TearDown() override {
    g_ShowDebugOverlay = 0;
    g_FpsText[0] = 0;
    ContentRenderTest::TearDown();
  }
  // The ink of one overlay frame.
  static Frame DrawOverlay(const char16_t* fps) {
    WideCopy(g_FpsText, 128, fps);
    BeginRender();
    ClearTarget(0xFF000000);
    g_PrimitiveCount = 42;
    DrawDebugOverlay();
    EndRender();
    return ReadFrame();
  }
};

TEST_F(DebugOverlayTest, DrawsTheTriangleLineBelowTheFrameRateLine) {
  g_ShowDebugOverlay = 0;
  EXPECT_EQ(DrawOverlay(u"50.0 FPS").InkCount(kScreen), 0);
  EXPECT_EQ(g_PrimitiveCount, 42u);

  g_ShowDebugOverlay = 1;
  CRectF triangles = DrawOverlay(u"").InkBounds(kScreen);
  EXPECT_EQ(g_PrimitiveCount, 0u);
  EXPECT_NEAR((triangles.top + triangles.bottom) / 2, -115, 5);
  EXPECT_NEAR(triangles.left, -365, 6);
  EXPECT_LT(triangles.right, -250);

  CRectF both = DrawOverlay(u"50.0 FPS").InkBounds(kScreen);
  EXPECT_NEAR(both.bottom, triangles.bottom, 1);
  EXPECT_GT(both.top, triangles.top + 10);  // the frame-rate line 15 units higher
  EXPECT_NEAR(both.left, -365, 6);

  // Perspective drawing may follow: the scene's projection is back, blending off.
  CMatrix4 projection;
  GetProjectionMatrix(&projection);
  for (int i = 0; i < 16; i++) EXPECT_EQ(projection.m[i], g_ProjectionMatrix.m[i]);
  DWORD blending = 1;
  g_Device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blending);
  EXPECT_EQ(blending, 0u);
}

}  // namespace
