// The Level Params window's model over the small catalogue, without a
// display: a level of objects cycling apple, ball, pear, kite, whose
// "fruit" group holds apple, pear and kite.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "editor/level_params_window.h"
#include "editor/text_entry.h"
#include "game/level/game_mode.h"
#include "tests/editor2a/windows_fixture.h"

// The window, the entry and the level's keys as a fresh start leaves them;
// clearing the level keeps its keys.
inline void ResetLevelParams() {
  g_LevelParamsDialog = LevelParamsDialog();
  g_TextEntryDialog = TextEntryDialog();
  g_LockOneHalf = 0;
  CLevel& level = g_Level;
  memset(level.targetgroup, 0, sizeof level.targetgroup);
  memset(level.select, 0, sizeof level.select);
  memset(level.cname, 0, sizeof level.cname);
  memset(level.caption, 0, sizeof level.caption);
  level.screenx = level.timeLimitMs = level.timeLeftMs = 0;
  level.dark = false;
  level.music = level.gamemode = level.targetnumber = level.numselect = 0;
}

class LevelParamsTest : public WindowsTest {
 protected:
  LevelParamsDialog& dialog = g_LevelParamsDialog;

  void SetUp() override {
    WindowsTest::SetUp();
    ResetLevelParams();
  }
  void TearDown() override {
    ResetLevelParams();
    WindowsTest::TearDown();
  }


  // A level of the mode with `count` objects and the window open on it.
  static void Open(int mode, int count, const char* group = "fruit") {
    Fill(count);
    g_Level.gamemode = mode;
    snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "%s", group);
    CreateLevelParamsDialog();
    g_LevelModified = 0;
  }

  // Target names with captions, as a loaded level holds them.
  static void SetTargets(std::initializer_list<const char*> names, std::initializer_list<const char*> captions) {
    int i = 0;
    for (const char* name : names) snprintf(g_Level.select[i++], sizeof g_Level.select[0], "%s", name);
    g_Level.numselect = i;
    i = 0;
    for (const char* caption : captions) snprintf(g_Level.cname[i++], sizeof g_Level.cname[0], "%s", caption);
  }
};
