// The main window and a screen that records what reaches it, for driving the
// shell through the stand-in's message path.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen.h"

struct RecordingScreen : IBaseInterface {
  std::vector<std::string> calls;

  void OnEnter() override { calls.push_back("Enter"); }
  void OnLeave() override { calls.push_back("Leave"); }
  void Update() override;
  void Render() override { calls.push_back("Render"); }
  void OnSysKeyDown(int32_t key) override;
  void OnKeyDown(int32_t key) override { calls.push_back("KeyDown " + std::to_string(key)); }
  void OnKeyUp(int32_t key) override { calls.push_back("KeyUp " + std::to_string(key)); }
  void OnLButtonDown() override { calls.push_back("LDown"); }
  void OnLButtonDblClk() override { calls.push_back("LDblClk"); }
  void OnLButtonUp() override { calls.push_back("LUp"); }
  void OnRButtonDown() override { calls.push_back("RDown"); }
  void OnRButtonUp() override { calls.push_back("RUp"); }
  void OnMButtonDown() override { calls.push_back("MDown"); }
  void OnMouseMove() override { calls.push_back("Move"); }
  void OnMouseWheel(int32_t delta) override { calls.push_back("Wheel " + std::to_string(delta)); }

  // Asked for in Update, once.
  IBaseInterface* switchTo = nullptr;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Also creates the device, for tests that run whole frames.
  void StartDevice();
  RecordingScreen screen;
};

// Takes and dispatches every queued message, as the main loop does.
void PumpMessages();

// PauseGame calls seen since the last look.
extern int g_PauseGameCalls;
