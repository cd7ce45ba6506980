/*
 * Brackets each rendering test with a device opened before it and closed after it, and gives tests
 * unfiltered 2D drawing and a tolerant colour comparison.
 */
#include "tests/render/render_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/math/random.h"
#include "engine/text/font.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"

void RenderTest::SetUp() {
  // Saved before the device opens, because TearDown runs even after a fatal failure here and needs
  // this path.
  m_previousFolder = std::filesystem::current_path().string();
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
}

void RenderTest::TearDown() {
  CloseTestDevice();
  std::filesystem::current_path(m_previousFolder);
}

void Begin2DPointSampled() {
  Begin2D();
  DisableState(LinearFilter);
}

bool NearColor(uint32_t actual, uint32_t expected, int tolerance) {
  // Stops before bits 24 to 31, so alpha never affects the result.
  for (int shift = 0; shift < 24; shift += 8) {
    int a = (int)((actual >> shift) & 0xFF), e = (int)((expected >> shift) & 0xFF);
    // The limit is inclusive: at tolerance 2, 0x10 matches 0x12 but not 0x13.
    if (abs(a - e) > tolerance) return false;
  }
  return true;
}
