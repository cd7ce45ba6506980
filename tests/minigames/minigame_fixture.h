// Mini-game boards without a device: the pictures are texture records with
// nothing behind them, the sound cues and particle effects are named entries
// whose requests can be counted, and a level file in a temporary folder
// carries the "mg_" keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "game/minigames/minigame.h"
#include "tests/support/temp_folder.h"

class MiniGameTest : public ::testing::Test {
 protected:
  CTempFolder m_folder;

  void SetUp() override;
  void TearDown() override;

  // Writes a MiniGame level with these extra header lines ("key=value\r\n"
  // each), loads it as stage index 0, level index `level`, and sets the
  // board up with the generator seeded by `seed`.
  void StartLevel(const std::string& keys, uint32_t seed = 7, int level = 0);
  // Runs frames of `frameMs` until `ms` have passed.
  static void RunFrames(float ms, float frameMs = 16);
  // The cursor on a board point (board space, as CellCentre gives it).
  static void PointAt(const CVec2& board);
  static void ClickCell(int column, int row);
  static void RightClickCell(int column, int row);
  // Requests of a sound cue since the last reset.
  static int SoundRequests(const char* name);
  static void ResetSounds();
  // Where the effect was started since the last reset, in order.
  static std::vector<CVec2> EffectPoints(const char* name);
  static void ResetEffects();
  // Cells of the board in a state.
  static int CountCells(int state);
};
