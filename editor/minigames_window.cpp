/*
 * Moves the mini-game keys between g_MiniGame and the model that the panel draws.
 * CreateMiniGamesDialog resets the model, lists the picture files and ends in
 * UpdateMiniGamesDialog, which copies keys into the controls and calls InitMiniGame. The handlers
 * that edit a key write it to g_MiniGame and set g_LevelModified. Those that rebuild the board do
 * so either through that full refresh or by calling InitMiniGame alone.
 */
#include "editor/minigames_window.h"

#include <cstdio>
#include <cstring>

#include "editor/tool_windows.h"
#include "engine/app/folders.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/unscramble_phrase.h"
#include "platform/win32/files.h"

MiniGamesDialog g_MiniGamesDialog;

namespace {

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Appends the names of "minigames/<pattern>" that fit the table.
void ListPictures(MiniGamesDialog* dialog, const char* pattern) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(pattern, &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // Leaving by break still reaches FindClose, so the search handle is released when the table is
    // full.
    if (dialog->pictureCount == kMaxMiniGamePictures) break;
    size_t length = strlen(found.cFileName);
    // In a do-while loop, continue jumps to the condition, so the search moves on to the next
    // file. A 31-character name is the longest taken: with its terminator it fills the 32-byte
    // slot.
    if (length > kMaxMiniGamePictureName) continue;
    memcpy(dialog->pictures[dialog->pictureCount++], found.cFileName, length + 1);
  } while (FindNextFileA(find, &found));
  FindClose(find);
}

// The figure and phrase controls by the kind; `figuresAnyMode` is the kind
// edit's rule, which enables the figures of kind 0 outside mini-game levels too.
void SetEnabling(MiniGamesDialog* dialog, bool figuresAnyMode) {
  const MiniGameSettings& mg = g_MiniGame;
  bool figureKind = mg.mg_type == MatchPairs && (figuresAnyMode || g_Level.gamemode == MiniGame);
  bool phraseKind = mg.mg_type == UnscramblePhrase;
  dialog->enabledFigures = figureKind;
  dialog->enabledPhrase = phraseKind;
  // The position slider needs both the phrase kind and the one-string option, so toggling that
  // option must be followed by a refresh.
  dialog->enabled1078 = phraseKind && mg.mg_one_string;
}

// The mini-game keys are saved with the level: a change must be asked about
// before the level is left.
void MarkEdit() { g_LevelModified = 1; }

// A key of g_MiniGame set to the value; a change marks the level.
template <typename Value>
void SetKey(Value* key, Value value) {
  // Callers pass the bounded value, so dragging further past an end where the key already stands
  // does not mark the level.
  if (*key != value) MarkEdit();
  *key = value;
}

// `title` must have room for 64 bytes, as MiniGamesDialog::title does. The number stays in the
// window's title until something else writes it, such as UpdateMiniGamesDialog.
void ShowFloat(char* text, size_t capacity, float value, char* title) {
  snprintf(text, capacity, "%.2f", value);
  snprintf(title, 64, "%s", text);
}

}  // namespace

void CreateMiniGamesDialog() {
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  MiniGameSettings& mg = g_MiniGame;
  // Starts from a blank model, so selections and a half-typed phrase from an earlier opening are
  // gone. `open` must be set before the refresh at the end, which returns at once for a closed
  // window.
  dialog = MiniGamesDialog();
  dialog.open = true;
  mg.mg_numfigures = Clamp(mg.mg_numfigures, 0, kMaxFigures);
  // The search patterns below are relative, so the current directory has to be the data folder
  // first.
  SetCurrentDirectoryA(g_DataDir);
  ListPictures(&dialog, "minigames/*.jpg");
  // Taken between the two searches, this count splits the shared table: with 3 jpg and 2 tga
  // files, rows 0 to 2 are jpg, jpegCount is 3 and pictureCount becomes 5.
  dialog.jpegCount = dialog.pictureCount;
  ListPictures(&dialog, "minigames/*.tga");
  // The match is exact, including case. A board picture that is not among the listed names leaves
  // the combo at -1, and the key keeps its value.
  for (int i = 0; i < dialog.jpegCount; i++)
    if (strcmp(dialog.pictures[i], mg.mg_tex) == 0) dialog.selection1008 = i;
  dialog.selection1047 = dialog.pictureCount > 0 ? 0 : -1;
  // The slider holds whole steps while the text keeps two decimals: a key of 12.75 gives position
  // 12 and the text "12.75".
  dialog.position1078 = Clamp((int)mg.mg_string_position, -180, 180);
  snprintf(dialog.text1080, sizeof dialog.text1080, "%.2f", mg.mg_string_position);
  UpdateMiniGamesDialog();
}

void DestroyMiniGamesDialog() { g_MiniGamesDialog.open = false; }
bool IsMiniGamesDialogOpen() { return g_MiniGamesDialog.open; }

void UpdateMiniGamesDialog() {
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  if (!dialog.open) return;
  MiniGameSettings& mg = g_MiniGame;
  mg.mg_numfigures = Clamp(mg.mg_numfigures, 0, kMaxFigures);
  snprintf(dialog.title, sizeof dialog.title, "MiniGames - %s", g_Level.gamemode == MiniGame ? "True" : "False");
  dialog.value1007 = mg.mg_type;
  dialog.value1060 = mg.mg_sizex;
  dialog.value1068 = mg.mg_sizey;
  dialog.value1071 = mg.mg_numfigures;
  dialog.position1087 = Clamp((int)((1 - PhraseLetterScale()) * 100), 0, 100);
  // Rows run from 0 to the count minus 1, so removing the last figure while it is selected clears
  // the selection.
  if (dialog.selection1072 >= mg.mg_numfigures) dialog.selection1072 = -1;
  SetEnabling(&dialog, false);
  WideCopy(dialog.text1076, 256, mg.mg_str);
  InitMiniGame();
}

void MiniGamesDialog::OnNumberChange(int control, int value) {
  MiniGameSettings& mg = g_MiniGame;
  if (control == kMiniGameKindEdit) {
    SetKey(&mg.mg_type, value1007 = Clamp(value, 0, 3));
    // Passing true lets the figure controls follow the chosen kind at once, whatever the game
    // mode. UpdateMiniGamesDialog passes false and applies the mode again.
    SetEnabling(this, true);
  } else if (control == kBoardWidthEdit) {
    SetKey(&mg.mg_sizex, value1060 = Clamp(value, 3, 8));
  } else if (control == kBoardHeightEdit) {
    SetKey(&mg.mg_sizey, value1068 = Clamp(value, 3, 8));
  } else {
    return;
  }
  InitMiniGame();
}

void MiniGamesDialog::OnCommand(int control) {
  MiniGameSettings& mg = g_MiniGame;
  switch (control) {
    case kAddFigureButton:
      // Twelve figures at most; no selected file adds an empty name.
      if (mg.mg_numfigures >= kMaxFigures) return;
      // The check above keeps the index below kMaxFigures before the count grows. snprintf cuts a
      // name that is longer than the slot.
      snprintf(mg.mg_figure[mg.mg_numfigures++], sizeof mg.mg_figure[0], "%s",
               selection1047 >= 0 && selection1047 < pictureCount ? pictures[selection1047] : "");
      MarkEdit();
      UpdateMiniGamesDialog();
      return;
    case kRemoveFigureButton:
      if (selection1072 < 0 || selection1072 >= mg.mg_numfigures) return;
      // Closes the gap by moving each later name down one slot. With 4 figures and row 1 selected,
      // slots 2 and 3 move to 1 and 2, the count becomes 3 and slot 3 is zeroed. The selection
      // stays at row 1, now the following figure.
      for (int i = selection1072; i + 1 < mg.mg_numfigures; i++)
        memcpy(mg.mg_figure[i], mg.mg_figure[i + 1], sizeof mg.mg_figure[i]);
      mg.mg_numfigures--;
      memset(mg.mg_figure[mg.mg_numfigures], 0, sizeof mg.mg_figure[0]);
      MarkEdit();
      UpdateMiniGamesDialog();
      return;
    case kTakePhraseButton:
      // The comparison has to come before the copy, which makes both texts equal.
      if (WideCompare(mg.mg_str, text1075) != 0) MarkEdit();
      WideCopy(mg.mg_str, 256, text1075);
      WideCopy(text1076, 256, mg.mg_str);
      // Shows the phrase as the window's title. UpdateMiniGamesDialog would overwrite it, so only
      // the board is rebuilt here.
      WideToAnsi(title, mg.mg_str, sizeof title - 1);
      InitMiniGame();
      return;
    case kOneStringBox:
      mg.mg_one_string = !mg.mg_one_string;
      MarkEdit();
      UpdateMiniGamesDialog();
      return;
    case kMixPhraseBox:
      mg.mg_mix_phrase = !mg.mg_mix_phrase;
      MarkEdit();
      return;
    default:
      return;
  }
}

void MiniGamesDialog::OnPictureSelect(int row) {
  // The combo offers just the jpg part of the table, so rows from jpegCount on are refused
  // although the table may hold names there.
  if (row < 0 || row >= jpegCount) return;
  selection1008 = row;
  if (strcmp(g_MiniGame.mg_tex, pictures[row]) != 0) MarkEdit();
  snprintf(g_MiniGame.mg_tex, sizeof g_MiniGame.mg_tex, "%s", pictures[row]);
  UpdateMiniGamesDialog();
}

void MiniGamesDialog::OnFigureFileSelect(int row) { selection1047 = row >= 0 && row < pictureCount ? row : -1; }

void MiniGamesDialog::OnFigureSelect(int row) { selection1072 = row >= 0 && row < g_MiniGame.mg_numfigures ? row : -1; }

void MiniGamesDialog::OnScroll(int control, int position) {
  MiniGameSettings& mg = g_MiniGame;
  if (control == kPhrasePositionSlider) {
    position1078 = Clamp(position, -180, 180);
    SetKey(&mg.mg_string_position, (float)position1078);
    ShowFloat(text1080, sizeof text1080, mg.mg_string_position, title);
  } else if (control == kLetterScaleSlider) {
    position1087 = Clamp(position, 0, 100);
    // The slider runs against the scale: position 0 gives 1.00, 25 gives 0.75 and 100 gives 0.
    SetKey(&mg.mg_scale_number, 1 - (float)position1087 * 0.01f);
    ShowFloat(text1088, sizeof text1088, mg.mg_scale_number, title);
  } else {
    return;
  }
  InitMiniGame();
}

void MiniGamesDialog::OnClose() { CloseToolWindow(kMiniGamesWindow); }
void MiniGamesDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
