// The "Levels" tool window (dialog 138): the edited level's file name, stage
// and level number, the steps between levels and stages, and the buttons of
// the level-file operations (new, save, test run, reset, and opening the
// level file or the comics script in the desktop's associated program).
#pragma once

#include <cstdint>

#include "editor/tools_window.h"

// Control ids of dialog 138.
enum LevelsControl {
  kLevelFileEdit = 1004,      // shows the file name; never read back
  kOpenLevelButton = 1005,    // has no command
  kSaveLevelButton = 1006,
  kNewLevelButton = 1021,
  kRunTestButton = 1026,
  kPreviousStageButton = 1036,
  kNextStageButton = 1037,
  kPreviousLevelButton = 1038,
  kNextLevelButton = 1039,
  kStageText = 1040,
  kLevelText = 1041,
  kResetLevelButton = 1056,
  kOpenLevelFileButton = 1057,
  kOpenComicsFileButton = 1058,
};

// A button of the window: its picture, the short label the panel draws in
// place of the picture, and its tool-tip as the window shows it.
struct LevelsButton {
  int32_t control;
  int32_t bitmap;
  const char* label;
  const char* toolTip;
};

constexpr int kLevelsButtonCount = 11;
extern const LevelsButton kLevelsButtons[kLevelsButtonCount];

struct LevelsDialog {
  bool open = false;
  char text1004[64] = {};
  char text1040[32] = {};  // "Stage #%i"
  char text1041[32] = {};  // "Level #%i"
  ToolTipTable toolTips;

  // A button's command.
  void OnCommand(int control);
  void OnClose();
  void OnMouseMove();
};

extern LevelsDialog g_LevelsDialog;
