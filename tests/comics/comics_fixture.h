// Small scripts for the comics tests, the interpreter reset between tests,
// and spies standing for the game-play calls the comics make.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"

// Calls counted by the spies (game_play_spies.cpp).
extern int g_LevelStarts;  // StartLevelWithTargetDialog
extern int g_StageEnds;    // EndStage

// UTF-16LE bytes with a byte-order mark; every "\n" of the text becomes CR LF.
std::string ScriptBytes(const std::u16string& text);
// Parses a script given as text into the step list.
int LoadScript(const std::u16string& text);
std::u16string StepText(int index);

// A script in memory, the interpreter stopped, the spies at zero, no persons.
class ComicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frames of `ms` each until `total` ms have passed.
  static void RunFor(float total, float ms = 10);
  // Starts the part of stage `stage`, level `level`.
  static void Start(int stage, int level);
};
