// A catalogue of pictures of known sizes for the level tests: the entries
// carry texture records without a device behind them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "platform/win32/files.h"
#include "engine/render/texture_host.h"
#include "tests/support/hand_made_levels.h"

class LevelTest : public ::testing::Test {
 protected:
  TextureEntry m_pictures[8] = {};

  void SetUp() override {
    BuildSqrtTable();
    g_ObjectGroupCount = 0;
    g_GameObjectCount = 0;
    AddEntry("apple", 64, 32);
    AddEntry("pear", 32, 64);
    AddEntry("zcut", 128, 128);
    AddEntry("ZCUT", 128, 128);
    AddEntry("big", 128, 128);
    AddEntry("nopicture", 0, 0);
    g_Level.Clear();
    g_Level.gamemode = FindGroup;
    g_Level.screenx = 0;
    g_Level.scrollMin = 0;
    g_Level.scrollMax = 400;
    g_EditorGrip = 0;
    g_EditorShift = 0;
    g_EditorViewActive = 0;
  }

  void TearDown() override {
    g_Level.Clear();
    g_GameObjectCount = 0;
  }

  // An entry whose picture has the given size; size 0 gives no picture.
  void AddEntry(const char* name, int width, int height) {
    AddHandMadeEntry(name, width, height, &m_pictures[g_GameObjectCount]);
  }

  // An object of `name` with its picture's corners at `position`.
  CLevelObject* Place(const char* name, CVec2 position) { return PlaceHandMadeObject(name, position); }
};
