// Rendered checks of the engine's content drawing: the real device, the demo
// data folder with its packs, the font, effects and menu skin loaded, and the
// 2D scene the screens draw in (view 150 units back, depth 1 to 300).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "tests/render/render_fixture.h"

class ContentRenderTest : public RenderTest {
 protected:
  void SetUp() override;
  // Clears to a colour and sets up the 2D scene.
  static void BeginScene2D(uint32_t clearArgb = 0xFF000000);
  // The 2D set-up with the view 150 units back and depth up to 300.
  static void Setup2DScene();
};

// The whole back buffer, rows from the top.
struct Frame {
  std::vector<uint32_t> pixels;
  uint32_t At(float sceneX, float sceneY) const;  // scene units: origin at the centre, y up
  // The scene rectangle holding every pixel brighter than `threshold` within
  // `area`; an empty (zero) rectangle when there is none.
  CRectF InkBounds(const CRectF& area, int threshold = 60) const;
  int InkCount(const CRectF& area, int threshold = 60) const;
};
Frame ReadFrame();
int Brightness(uint32_t argb);
