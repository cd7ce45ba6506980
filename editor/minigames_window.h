// The "MiniGames" tool window (dialog 144): the edited level's mini-game keys
// in g_MiniGame (board picture, kind, board size, figure pictures, and for
// the phrase kind the phrase with its layout options). Every change rebuilds
// the board, so the view's overlay previews it, and marks the level as
// modified; opening the window changes no key. The model holds the
// controls' state by control id and the dialog procedure's logic; a panel
// draws it.
#pragma once

#include <cstdint>

#include "game/minigames/minigame_settings.h"

// Control ids of dialog 144.
enum MiniGamesControl {
  kAddFigureButton = 1001,
  kMiniGameKindEdit = 1007,
  kPictureCombo = 1008,
  kFigureFileList = 1047,
  kRemoveFigureButton = 1013,
  kBoardWidthEdit = 1060,
  kBoardHeightEdit = 1068,
  kFigureCountEdit = 1071,
  kFigureList = 1072,
  kPhraseEdit = 1075,
  kPhraseText = 1076,
  kTakePhraseButton = 1077,
  kPhrasePositionSlider = 1078,
  kOneStringBox = 1079,
  kPhrasePositionText = 1080,
  kMixPhraseBox = 1081,
  kLetterScaleSlider = 1087,
  kLetterScaleText = 1088,
};

// Picture names of "minigames" the window lists; longer names are passed over.
constexpr int kMaxMiniGamePictures = 256;
constexpr int kMaxMiniGamePictureName = 31;

struct MiniGamesDialog {
  bool open = false;
  char title[64] = "";  // Windows-1251
  // Combo 1008: the "*.jpg" names (sorted); list 1047: those, then the "*.tga" names.
  char pictures[kMaxMiniGamePictures][kMaxMiniGamePictureName + 1] = {};
  int32_t pictureCount = 0;
  int32_t jpegCount = 0;
  int32_t selection1008 = -1;
  int32_t selection1047 = -1;
  int32_t selection1072 = -1;
  int32_t value1007 = 0, value1060 = 5, value1068 = 5, value1071 = 0;
  int32_t position1078 = 0;  // -180 to 180
  int32_t position1087 = 0;  // 0 to 100
  char text1080[16] = "", text1088[16] = "";
  char16_t text1076[256] = {};
  char16_t text1075[256] = {};  // the phrase being typed
  bool enabledFigures = false;  // 1047, 1072, 1001, 1013
  bool enabledPhrase = false;   // 1075, 1076, 1077, 1087, 1079, 1081
  bool enabled1078 = false;

  // A number edit's new value (1007, 1060, 1068); spin ranges bound it.
  void OnNumberChange(int control, int value);
  // A button or check box (1001, 1013, 1077, 1079, 1081).
  void OnCommand(int control);
  void OnPictureSelect(int row);
  void OnFigureFileSelect(int row);
  void OnFigureSelect(int row);
  // A slider's new position (1078, 1087).
  void OnScroll(int control, int position);
  void OnClose();
  void OnMouseMove();
};

extern MiniGamesDialog g_MiniGamesDialog;
