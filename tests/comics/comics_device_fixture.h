// The real device on a hidden window with the demo data folder: packs, font,
// menu skin and the comics (persons, portraits and the English script)
// loaded as the start-up loads them, and the 2D scene the comics draw in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "tests/comics/comics_fixture.h"

struct TextureEntry;

class ComicsDeviceTest : public ComicsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clears, draws the garden behind (or black) and the comics, as the scene
  // drawing does, and reads the frame back (unless told not to).
  void DrawFrame(bool withBackground = false, bool readBack = true);
  // Saves the last frame as "<name>.png" in $GLIMMER_SHOT_DIR when that is set.
  void SaveShot(const char* name) const;

  // RGB words of the last frame, rows from the top.
  uint32_t At(float sceneX, float sceneY) const;
  // Pixels of the area whose colour passes the test.
  int Count(const CRectF& area, bool (*test)(uint32_t)) const;
  // The scene rectangle of those pixels; an empty rectangle when none.
  CRectF Bounds(const CRectF& area, bool (*test)(uint32_t)) const;

  TextureEntry* m_white = nullptr;  // an opaque white 64 x 64 picture
  TextureEntry* m_background = nullptr;

 private:
  std::vector<uint32_t> m_pixels;
  std::string m_previousFolder;
};

bool IsBright(uint32_t argb);
bool IsGreenText(uint32_t argb);
bool IsWhiteText(uint32_t argb);
bool IsYellowText(uint32_t argb);
