// Levels built in memory over a small catalogue of named pictures of known
// sizes, for the rules that need no device: the texture records carry names
// and sizes only.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/play/hud.h"
#include "game/play/gameplay_screen.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "game/play/play_state.h"
#include "tests/support/hand_made_levels.h"

class RulesTest : public ::testing::Test {
 protected:
  static constexpr int kPictures = 8;
  TextureEntry m_pictures[kPictures] = {};

  void SetUp() override {
    BuildSqrtTable();
    SeedRandom(3);
    InitHudRects();
    g_ObjectGroupCount = 0;
    g_GameObjectCount = 0;
    AddEntry("shell", 64, 64);
    AddEntry("boat", 64, 64);
    AddEntry("soliter_place", 64, 64);
    AddEntry("soliter_joker", 64, 64);
    AddEntry("soliter_b_magnit", 64, 64);
    AddEntry("pear", 32, 64);
    g_Level.Clear();
    g_LockOneHalf = 0;
    g_FrameTimeMs = 10;
    g_TargetsLeft = 0;
    g_MissCount = 0;
  }

  void TearDown() override {
    g_Level.Clear();
    g_GameObjectCount = 0;
  }

  void AddEntry(const char* name, int width, int height) {
    AddHandMadeEntry(name, width, height, &m_pictures[g_GameObjectCount]);
  }

  // An object of `name` at `position`; its index in the level.
  int Place(const char* name, CVec2 position) {
    EXPECT_NE(PlaceHandMadeObject(name, position), nullptr);
    return g_Level.objectCount - 1;
  }

  CLevelObject* At(int index) { return g_Level.objects[index]; }

  void UpdateAll(int frames, float frameMs = 10) {
    g_FrameTimeMs = frameMs;
    for (int f = 0; f < frames; f++)
      for (int i = 0; i < g_Level.objectCount; i++) g_Level.objects[i]->Update();
  }
};
