// Mini-game boards set up and drawn on the real device over the demo data,
// with the pixels read back in board coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class BoardDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void RunFrames(float ms);
  static void PointAtCell(int column, int row);
  // One frame of the 2D scene the game-play screen draws the board in; with
  // a name, saved in the build folder as "minigame_shots/<shot>.png".
  static void Draw(const std::string& shot = "");
  // Pixel at a board point (board space: 14 units above the scene's).
  static uint32_t BoardPixel(float x, float y);

  static int Red(uint32_t argb) { return (int)(argb >> 16 & 0xFF); }
  static int Green(uint32_t argb) { return (int)(argb >> 8 & 0xFF); }
  static int Blue(uint32_t argb) { return (int)(argb & 0xFF); }

 private:
  std::string m_previousFolder;
};
