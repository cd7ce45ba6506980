// A hidden main window with the real device over OpenGL, for tests that
// draw and read the pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/texture_host.h"
#include "tests/support/back_buffer.h"
#include "tests/support/made_texture.h"

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string m_previousFolder;
};

// The 2D set-up with point sampling, so texels land exactly.
void Begin2DPointSampled();
// RGB channels within `tolerance` of each other.
bool NearColor(uint32_t actual, uint32_t expected, int tolerance = 2);
