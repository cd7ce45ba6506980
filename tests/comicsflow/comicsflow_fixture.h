// The whole game-play screen as the program composes it: the global
// resources loaded by the program's own loader (packs, catalogue, texts,
// font, menu tree and skin, persons, portraits and the comic script), stage
// 0 entered on the game-play screen, and input as SDL events through the
// window's message path, frame by frame with a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/vector.h"
#include "tests/support/temp_folder.h"

// Hands every queued window message to the window procedure.
void PumpWindowMessages();

class ComicsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the game-play screen for stage 0 with level `levelIndex` (from 0)
  // saved in the profile, so that the level's comic part starts.
  void EnterStage(int levelIndex);
  // Frames of the whole screen: drawing, input hand-over.
  void RunFrames(int count, float frameMs = 10);
  // Moves the mouse to the scene point, lets a frame see it, and clicks.
  void Click(const CVec2& at);
  // Clicks through the comic part (an answer when answers show, elsewhere
  // else) until the comics end; returns the clicks made, -1 when they do not
  // end. `look` sees the screen before each click.
  int ClickThroughComics(const std::function<void()>& look = nullptr);
  // The current menu page's name; empty with no page.
  std::u16string CurrentPage() const;
  // The back buffer as "<name>.png" in $GLIMMER_SHOT_DIR when that is set.
  void Screenshot(const char* name) const;

  CTempFolder m_folder;
  CVec2 m_lastClick = CVec2(1000, 1000);
};
