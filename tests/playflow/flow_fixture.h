// Levels played through the whole game-play flow on the real device: the
// demo catalogue, the scene's pictures, the font, the effects, the HUD and the
// menu tree with its texts, so that the in-game dialogs open, draw and take
// clicks through the window's message path as in the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "tests/support/temp_folder.h"

class PlayFlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame as the shell runs it, `ms` long: the screen drawn between the
  // device's begin and end, then its update.
  void Frame(float ms = 10);
  void Frames(int count, float ms = 10);
  // Frames until the open page's slide has ended (at most two seconds).
  void SettleMenu();
  // Starts level `number` (from 1) of stage01 behind its "target" dialog.
  void StartLevel(int number);
  // Moves the mouse to the scene point, lets a frame see it, and clicks.
  void MoveTo(const CVec2& at);
  void Click(const CVec2& at);
  // The left button pressed (and held) or released at a point, and two quick
  // presses there that the window turns into a double click.
  void Press(const CVec2& at);
  void Release(const CVec2& at);
  void DoubleClick(const CVec2& at);
  // A key through the window's message path, then one frame.
  void Key(int32_t virtualKey);
  // The centre of the open page's button `index`, as the last frame drew it.
  CVec2 ButtonCentre(int index) const;
  // Clicks the open page's button `index` and lets the page react.
  void ClickButton(int index);
  // The open menu page's name; empty with none.
  std::u16string CurrentPage() const;
  // A point inside the scene where no object lies, away from the last click.
  CVec2 EmptyPoint(int n = 0) const;
  // The back buffer as a PNG in the build folder; returns its path.
  std::string Screenshot(const std::string& name);

  CTempFolder folder;
  CVec2 m_lastClick;
};
