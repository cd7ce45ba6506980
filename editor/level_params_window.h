// The "Level Params" tool window (dialog 139): the level-wide keys of the
// edited level (game mode, music, flashlight, target group and count, time,
// the Differences window's position) and the target names with their
// captions for the list modes; the hard-mode box sets g_LockOneHalf. Which
// controls are enabled follows the game mode. The model holds the controls'
// state by control id and the dialog procedure's logic; a panel draws it.
// Every edit lands in g_Level within the field's capacity and marks the level
// as modified when it changes something.
#pragma once

#include <cstdint>

#include "game/level/level.h"

// Control ids of dialog 139.
enum LevelParamsControl {
  kTargetNumberEdit = 1004,
  kAvailableCountEdit = 1007,  // always disabled
  kGameModeCombo = 1008,
  kRemoveTargetButton = 1031,  // "Удалить"
  kTargetGroupCombo = 1035,
  kScreenXSlider = 1043,
  kTargetList = 1047,
  kTargetUpButton = 1048,    // "Вверх"
  kTargetDownButton = 1049,  // "Вниз"
  kAddTargetButton = 1059,   // "Добавить"
  kFlashlightBox = 1062,     // "Фонарик"
  kTimeEdit = 1064,
  kPairsText = 1085,
  kHardModeBox = 1086,  // "Ж0стко"
  kMusicEdit = 1089,
};

constexpr int kGameModeCount = 8;
// Combo 1008's entries, index = game mode, Windows-1251.
extern const char kGameModeNames[kGameModeCount][32];

// Rows of the target list in FindGroup mode; further objects are not listed.
constexpr int kMaxTargetRows = 128;
// A row: a target name, '-', its caption.
constexpr int kTargetRowText = 64 + 128;
// The music spin control's range.
constexpr int kMaxMusic = 4;
// The time edit's largest value, in seconds; larger entries are cut to it.
constexpr int kMaxLevelSeconds = 99999;
constexpr int kNumberText = 16;

struct LevelParamsDialog {
  bool open = false;
  int32_t selection1008 = -1;
  int32_t selection1035 = -1;  // a row of g_ObjectGroups
  bool checked1062 = false;
  bool checked1086 = false;
  char text1004[kNumberText] = "";
  char text1007[kNumberText] = "";
  char text1064[kNumberText] = "";  // as typed
  char text1085[kNumberText] = "";
  char text1089[kNumberText] = "";
  int32_t position1043 = 0;  // 0 to 100
  int32_t spinLow1004 = 0, spinHigh1004 = 0;
  // List 1047: the rows' text and, in FindGroup mode, the object each row
  // was made for; a row whose object has left the level selects nothing.
  char rows1047[kMaxTargetRows][kTargetRowText] = {};
  const CLevelObject* rowObjects1047[kMaxTargetRows] = {};
  int32_t rowCount1047 = 0;
  int32_t selection1047 = -1;
  // The row whose caption the text entry edits.
  int32_t captionRow = -1;
  bool enabled1035 = false, enabled1047 = false, enabled1004 = false, enabled1043 = false;
  bool enabledListButtons = false;  // 1059, 1031, 1048, 1049

  // A spin control's new value (1004, 1089), bounded to its range.
  void OnNumberChange(int control, int value);
  // The time edit's text as typed: whole seconds; 0, less or text that is not
  // a number gives 60.
  void OnTimeEdit(const char* text);
  // The track bar's thumb dragged to `position`.
  void OnScroll(int position);
  // A check box or a list button; a disabled control does nothing.
  void OnCommand(int control);
  void OnGameModeSelect(int row);
  void OnGroupSelect(int row);
  void OnTargetListSelect(int row);
  // A double click on the list's row: the caption entry for that target name.
  void OnTargetListDoubleClick(int row);
  void OnClose();
  void OnMouseMove();
};

extern LevelParamsDialog g_LevelParamsDialog;

// The list commands; each marks the level as modified when it changes the
// list and does nothing when it cannot apply.
// The selected object's name appended as a target name (with an empty
// caption); refused with a warning box when the level holds several such
// objects or the name is listed already, and without one when the list is full.
void AddTargetName();
// The selected row's name and caption removed; the row before it selected.
void RemoveTargetName();
// The selected row's name and caption exchanged with the row before or after
// it; the list then shows the plain names, with the moved row selected.
void MoveTargetNameUp();
void MoveTargetNameDown();
// Refills the list by the mode, keeping the selected row when it remains:
// in FindGroup mode the row of the same object.
void FillTargetList();
// Edit 1007: the count of objects available for the mode.
void ShowAvailableCount();
