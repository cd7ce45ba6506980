// The real device over OpenGL with the demo data's packs mounted and the
// scene's textures loaded, and a small catalogue of flat-coloured pictures
// (with their white masks) to build levels from, for tests that render the
// scene or the pick and read the pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "game/level/level.h"

enum PictureShape {
  Solid,
  MiddleHole,  // the middle third across and down is clear
  LeftOnly,    // the right half is clear
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A catalogue entry of a w x h picture in one colour, solid or with a
  // fully transparent part.
  void AddPicture(const char* name, int width, int height, uint32_t argb, PictureShape shape = Solid);
  // An object of that entry centred at `position`, mirrored when asked.
  CLevelObject* Place(const char* name, CVec2 position, bool mirrored = false);
  // A 1024 x 1024 background of one colour as the level's background.
  void UseFlatBackground(uint32_t argb);

 private:
  std::string m_previousFolder;
};

// 0xAARRGGBB of the cache pixel that shows the scene point.
uint32_t CachePixel(float sceneX, float sceneY);
// The whole cache, rows from the top.
void ReadCache(uint32_t* pixels);
// The whole 800 x 600 back buffer, rows from the top.
void ReadBackBuffer(uint32_t* pixels);
// The back buffer pixel that shows the scene point.
uint32_t FramePixel(float sceneX, float sceneY);
bool NearColor(uint32_t actual, uint32_t expected, int tolerance = 3);
// The camera of the game's pick centred on `point` with a square of `zoom`
// units, drawing into the pick target; and the way back to the back buffer.
void BeginPick(CVec2 point, float zoom);
void EndPick();
