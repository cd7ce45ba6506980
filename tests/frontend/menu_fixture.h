// The menu on the real device over the demo data, run frame by frame with a
// fixed frame time, with input taken from SDL events through the window
// stand-in's message path into a screen that forwards it to the menu, as the
// menu screen does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/screen.h"
#include "tests/support/temp_folder.h"

struct MenuForwardingScreen : IBaseInterface {
  void Render() override;
  void Update() override;
  void OnKeyDown(int32_t key) override { lastKey = key; }
  void OnLButtonDown() override;
  void OnLButtonDblClk() override;
  void OnLButtonUp() override;
  void OnMouseMove() override;
};

class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of `ms`: the menu's update and drawing, then the key handed over.
  void Frame(float ms = 20);
  // Frames until no slide runs (at most two seconds).
  void Settle();
  // Input as SDL events, pumped through the window procedure, then settled.
  void Key(int32_t virtualKey);
  void MoveTo(float sceneX, float sceneY);
  void Click(float sceneX, float sceneY);
  void DoubleClick(float sceneX, float sceneY);
  // Opens a page by name and lets its opening slide end.
  void Open(const char16_t* page);
  // Selects item `index` of the current page and activates it with Enter.
  void Choose(int index);
  std::u16string CurrentPage() const;
  // The back buffer as a PNG in the build folder.
  void Screenshot(const std::string& name);

  CTempFolder folder;
  MenuForwardingScreen screen;
};
