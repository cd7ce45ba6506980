// The demo levels played on the game-play screen through the window's message
// path: a hidden main window with its device, the demo catalogue and the
// shared pictures, fonts and effects of play.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/math/vector.h"

class PlayTest : public ::testing::Test {
 public:
  void RunFrames(int count, float frameMs = 10);

 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays level `number` (from 1) of stage01 as the comics would hand it
  // over, with the "target" dialog closed.
  void StartLevel(int number);
  // Moves the mouse to the scene point, lets a frame see it, and clicks.
  void Click(const CVec2& at);
  // A point inside the scene where no object lies, away from the last
  // click so that two clicks never make a double click.
  CVec2 EmptyPoint(int n = 0) const;

  CVec2 m_lastClick;
};
