// Game play's loop without a window: the play state of a level in play, a
// small level of hand-placed objects, the texts the loop shows, and a log of
// the calls it makes into the level start, the rules, the sound cues, the
// menu pages, the player data, the comics and the mini-games (the test
// program's definitions replace the library's stand-ins).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/shell.h"
#include "engine/render/texture_host.h"
#include "game/level/level.h"

extern std::vector<std::string> g_PlayCalls;
// The object indices of the target list's live window, in slot order.
extern std::vector<int> g_LiveListObjects;
// The live window of the target list holds these objects, in this order.
void SetLiveList(const std::vector<int>& objects);
extern bool g_SolitaireMoveLeft;
// What the scene drawing does in this program's game-play frames; null draws nothing.
extern void (*g_TestSceneDrawing)();

class PlayLoopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An object at a position; objects named "target..." belong to the level's
  // target group. `picture` names the texture that tells pairs apart.
  CLevelObject* Place(const char* name, CVec2 position, int state = 0, const char* picture = nullptr);
  // Runs `frames` steps of `ms` each through `step`.
  template <typename Step>
  void Run(int frames, float ms, Step step);
  // The calls logged since the last look, and the log emptied.
  std::vector<std::string> TakeCalls();
  // The letters shown by the flying-letter ring, in ring order.
  static std::u16string LiveLetters();

  std::vector<TextureEntry*> m_pictures;
};

template <typename Step>
void PlayLoopTest::Run(int frames, float ms, Step step) {
  g_FrameTimeMs = ms;
  for (int i = 0; i < frames; i++) step();
}
