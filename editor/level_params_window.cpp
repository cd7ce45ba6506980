#include "editor/level_params_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/text_entry.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "engine/app/folders.h"
#include "engine/text/text_table.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/play/level_start.h"
#include "platform/win32/messagebox.h"

// One state serves the window for the whole run; CreateLevelParamsDialog puts it back to its
// defaults at each opening.
LevelParamsDialog g_LevelParamsDialog;

// The order matters: OnGameModeSelect stores the chosen row directly as the level's gamemode. The
// bytes are escaped so that the encoding of the source file cannot change them.
const char kGameModeNames[kGameModeCount][32] = {
    "\xC3\xF0\xF3\xEF\xEF\xFB",                          // "Группы"
    "\xCE\xF2\xEB\xE8\xF7\xE8\xFF",                      // "Отличия"
    "\xCC\xE0\xF1\xEA\xE8",                              // "Маски"
    "\xCA\xEB\xE0\xF1\xF1\xE8\xF7\xE5\xF1\xEA\xE8\xE9",  // "Классический"
    "\xCC\xE8\xED\xE8\xE8\xE3\xF0\xFB",                  // "Миниигры"
    "\xCF\xE0\xF0\xFB",                                  // "Пары"
    "\xC4\xE5\xED\xFC-\xCD\xEE\xF7\xFC",                 // "День-Ночь"
    "\xD1\xEE\xEB\xE8\xF2\xE5\xF0",                      // "Солитер"
};

namespace {

const char kWarningCaption[] = "\xCF\xF0\xE5\xE4\xF3\xEF\xF0\xE5\xE6\xE4\xE5\xED\xE8\xE5";  // "Предупреждение"
// "Таких объектов на уровне много"
const char kManyObjectsText[] =
    "\xD2\xE0\xEA\xE8\xF5 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2 \xED\xE0 \xF3\xF0\xEE\xE2\xED\xE5 \xEC\xED\xEE\xE3\xEE";
// "Такой объект уже есть в списке"
const char kListedAlreadyText[] =
    "\xD2\xE0\xEA\xEE\xE9 \xEE\xE1\xFA\xE5\xEA\xF2 \xF3\xE6\xE5 \xE5\xF1\xF2\xFC \xE2 \xF1\xEF\xE8\xF1\xEA\xE5";

// The lower bound is tested first, so with low above high a value under `low` still gives `low`.
int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// A float truncated to an int within the bounds (NaN gives `low`).
int TruncateWithin(float value, int low, int high) {
  // Written as a negated >= because every comparison with NaN is false; a plain `value < low`
  // would let NaN through to the cast.
  if (!(value >= (float)low)) return low;
  // The cast runs only below `high`, which keeps it within int range. With bounds 0 and 100, 37.9
  // gives 37 and 250 gives 100.
  return value >= (float)high ? high : (int)value;
}

// These two modes take their targets from the stored names; FindGroup takes them from the objects
// of a group.
bool IsListMode(int mode) { return mode == PictureList || mode == NameList; }

// The target names the level holds, within the table.
int TargetNameCount() { return Clamp(g_Level.numselect, 0, kMaxSelect); }

// The selected row as a target name's index, or -1.
int SelectedTargetName() {
  // Checked against the names the level holds now, not against the rows shown, which may come from
  // an earlier refill.
  int row = g_LevelParamsDialog.selection1047;
  return row >= 0 && row < TargetNameCount() ? row : -1;
}

// The match is exact and case-sensitive.
int CountObjectsNamed(const char* name) {
  int count = 0;
  for (int i = 0; i < g_Level.objectCount; i++)
    if (strcmp(g_Level.objects[i]->name, name) == 0) count++;
  return count;
}

// The object's place in the level, or -1 when the level does not hold it.
int IndexOfObject(const CLevelObject* object) {
  for (int i = 0; i < g_Level.objectCount; i++)
    if (g_Level.objects[i] == object) return i;
  return -1;
}

// The first level object of that catalogue name, or -1.
int FindObjectNamed(const char* name) {
  for (int i = 0; i < g_Level.objectCount; i++)
    if (strcmp(g_Level.objects[i]->name, name) == 0) return i;
  return -1;
}

// The longest int, "-2147483648", needs 12 bytes with its terminator, so kNumberText (16) holds
// any value. `text` must have that capacity.
void SetNumber(char* text, int value) { snprintf(text, kNumberText, "%i", value); }

void MarkModified() { g_LevelModified = 1; }

// Target names and captions a and b exchanged.
void SwapTargets(int a, int b) {
  // The buffers take their sizes from the level's own fields, so whole entries are exchanged,
  // including the bytes after the terminator. The callers pass two neighbouring rows; a and b must
  // differ, as memcpy does not allow overlapping blocks.
  char name[sizeof g_Level.select[0]], caption[sizeof g_Level.cname[0]];
  char16_t wide[sizeof g_Level.caption[0] / sizeof(char16_t)];
  memcpy(name, g_Level.select[a], sizeof name);
  memcpy(g_Level.select[a], g_Level.select[b], sizeof name);
  memcpy(g_Level.select[b], name, sizeof name);
  memcpy(caption, g_Level.cname[a], sizeof caption);
  memcpy(g_Level.cname[a], g_Level.cname[b], sizeof caption);
  memcpy(g_Level.cname[b], caption, sizeof caption);
  memcpy(wide, g_Level.caption[a], sizeof wide);
  memcpy(g_Level.caption[a], g_Level.caption[b], sizeof wide);
  memcpy(g_Level.caption[b], wide, sizeof wide);
}

// The list holds the plain target names, with `row` selected.
void ListPlainNames(int row) {
  // Unlike FillTargetList this leaves the captions out in NameList mode too. They come back with
  // the next refill.
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  dialog.rowCount1047 = 0;
  for (int i = 0; i < TargetNameCount(); i++)
    snprintf(dialog.rows1047[dialog.rowCount1047++], kTargetRowText, "%s", g_Level.select[i]);
  dialog.selection1047 = row >= 0 && row < dialog.rowCount1047 ? row : -1;
}

// Step 1 of the refresh: the counts the mode allows.
void NormaliseCounts() {
  // Runs before anything is shown, so the spin range, the list and the number text all start from
  // corrected counts.
  CLevel& level = g_Level;
  switch (level.gamemode) {
    case FindGroup:
      // When objects of the group have gone, the count follows: 7 targets with 4 left become 4.
      level.targetnumber = Clamp(level.targetnumber, 0, CountTargetsForEditor());
      break;
    case Differences:
      // Zero or less cannot be a number of differences, so it becomes 10, the value
      // OnGameModeSelect also starts with.
      if (level.targetnumber <= 0) level.targetnumber = 10;
      break;
    case PictureList:
    case NameList:
      level.numselect = TargetNameCount();
      // In the list modes the target count is not a free value: it equals the number of names.
      level.targetnumber = level.numselect;
      break;
    default:
      break;
  }
}

// OnNumberChange bounds entries by this range, so it has to be set again whenever the mode or the
// objects change. The modes without a case get 0 to 0.
void SetSpinRange(LevelParamsDialog* dialog) {
  switch (g_Level.gamemode) {
    case FindGroup: dialog->spinLow1004 = 0, dialog->spinHigh1004 = CountTargetsForEditor(); break;
    case Differences: dialog->spinLow1004 = 1, dialog->spinHigh1004 = 50; break;
    case PictureList:
    case NameList: dialog->spinLow1004 = 0, dialog->spinHigh1004 = 50; break;
    default: dialog->spinLow1004 = dialog->spinHigh1004 = 0; break;
  }
}

// The flags are more than a look: the handlers test them and ignore input for a control that is
// disabled.
void SetEnabling(LevelParamsDialog* dialog) {
  int mode = g_Level.gamemode;
  bool still = mode == Pairs || mode == SwapSides || mode == Solitaire;
  dialog->enabled1035 = mode == FindGroup;
  dialog->enabled1047 = mode != Differences && !still;
  dialog->enabled1004 = mode != PictureList && !still;
  dialog->enabled1043 = mode == Differences;
  // One flag covers the add, remove, up and down buttons, which work on the stored names and so
  // make sense in the list modes only.
  dialog->enabledListButtons = IsListMode(mode);
}

// Dialog 141's OK: the caption of the remembered row.
void TakeCaption(const char* text) {
  // The row was remembered at the double click. It is checked again because the level may hold
  // fewer names by the time OK arrives.
  int row = g_LevelParamsDialog.captionRow;
  if (row < 0 || row >= TargetNameCount()) return;
  snprintf(g_Level.cname[row], sizeof g_Level.cname[row], "%s", text);
  // The wide caption is derived from the ANSI one just stored, so both hold the same, possibly
  // shortened, text.
  AnsiToWide(g_Level.cname[row], g_Level.caption[row], sizeof g_Level.caption[row] / sizeof(char16_t) - 1);
  // The rows are text copies, so in NameList the "name-caption" row must be built again to show
  // the new caption.
  FillTargetList();
  MarkModified();
}

// GetDlgItemInt's reading: an optional sign and digits with blanks around;
// false for anything else or a number out of int range.
bool ReadInteger(const char* text, int* value) {
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
  // good number.
  errno = 0;
  long number = strtol(text, &end, 10);
  // `end` still at the start means no digits were read, as with an empty text.
  if (end == text || errno == ERANGE) return false;
  while (*end == ' ') end++;
  // Anything left after the blanks rejects the text: "90 " gives 90, "90s" fails.
  if (*end) return false;
  // Needed where long is wider than int. The lower bound is written as a subtraction because
  // 2147483648 does not fit a 32-bit long.
  if (number < -2147483647L - 1 || number > 2147483647L) return false;
  *value = (int)number;
  return true;
}

}  // namespace

void CreateLevelParamsDialog() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  // Drops the selections, rows and remembered caption row of an earlier opening.
  dialog = LevelParamsDialog();
  // Must come before the update, which returns at once while the window is not open.
  dialog.open = true;
  UpdateLevelParamsDialog();
}

void DestroyLevelParamsDialog() {
  g_LevelParamsDialog.open = false;
  // A caption entry must not outlive the window, since its OK writes to the row remembered in this
  // dialog.
  g_TextEntryDialog.OnCancel();
}

bool IsLevelParamsDialogOpen() { return g_LevelParamsDialog.open; }

// Safe to call at any time, as it does nothing while the window is closed. Code that changes
// g_Level from elsewhere has to call it for the controls to follow.
void UpdateLevelParamsDialog() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  if (!dialog.open) return;
  const CLevel& level = g_Level;
  NormaliseCounts();
  SetSpinRange(&dialog);
  // A mode outside the table selects no row, so kGameModeNames is not indexed out of range.
  dialog.selection1008 = level.gamemode >= 0 && level.gamemode < kGameModeCount ? level.gamemode : -1;
  dialog.selection1035 = -1;
  // Stops at the first group with the level's name; an unknown group leaves -1.
  for (int i = 0; i < g_ObjectGroupCount && dialog.selection1035 < 0; i++)
    if (strcmp(g_ObjectGroups[i].name, level.targetgroup) == 0) dialog.selection1035 = i;
  FillTargetList();
  // Comes after the refill, because in PictureList the count belongs to the selected row and the
  // refill may have dropped that selection.
  ShowAvailableCount();
  // The inverse of OnScroll: a screenx of 0.25 puts the thumb at 50, and 0.5 or more at 100.
  dialog.position1043 = TruncateWithin(level.screenx * 200, 0, 100);
  dialog.checked1062 = level.dark;
  dialog.checked1086 = g_LockOneHalf != 0;
  SetNumber(dialog.text1004, level.targetnumber);
  // Milliseconds are cut to whole seconds, so 90500 shows as 90.
  SetNumber(dialog.text1064, TruncateWithin(level.timeLeftMs / 1000, -2147483647, 2147483647));
  SetNumber(dialog.text1085, level.gamemode == Pairs ? CountPairs() : 0);
  SetNumber(dialog.text1089, level.music);
  SetEnabling(&dialog);
}

void FillTargetList() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  const CLevel& level = g_Level;
  int kept = dialog.selection1047;
  const CLevelObject* keptObject = kept >= 0 && kept < dialog.rowCount1047 ? dialog.rowObjects1047[kept] : nullptr;
  memset(dialog.rowObjects1047, 0, sizeof dialog.rowObjects1047);
  dialog.rowCount1047 = 0;
  if (level.gamemode == FindGroup) {
    kept = -1;
    for (int i = 0; i < level.objectCount && dialog.rowCount1047 < kMaxTargetRows; i++) {
      if (!IsInTargetGroup(i, level.targetgroup)) continue;
      if (keptObject && level.objects[i] == keptObject) kept = dialog.rowCount1047;
      snprintf(dialog.rows1047[dialog.rowCount1047], kTargetRowText, "%s", level.objects[i]->name);
      dialog.rowObjects1047[dialog.rowCount1047++] = level.objects[i];
    }
  } else if (IsListMode(level.gamemode)) {
    for (int i = 0; i < TargetNameCount(); i++) {
      char* row = dialog.rows1047[dialog.rowCount1047++];
      if (level.gamemode == PictureList) {
        snprintf(row, kTargetRowText, "%s", level.select[i]);
      } else {
        snprintf(row, kTargetRowText, "%s-%s", level.select[i], level.cname[i]);
      }
    }
  }
  dialog.selection1047 = kept >= 0 && kept < dialog.rowCount1047 ? kept : -1;
}

void RefreshTargetList() {
  if (!g_LevelParamsDialog.open) return;
  FillTargetList();
  ShowAvailableCount();
}

void ShowAvailableCount() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  switch (g_Level.gamemode) {
    case FindGroup: SetNumber(dialog.text1007, CountTargetsForEditor()); break;
    case Differences: snprintf(dialog.text1007, sizeof dialog.text1007, "nop"); break;
    case PictureList: {
      int row = SelectedTargetName();
      SetNumber(dialog.text1007, row < 0 ? 0 : CountObjectsNamed(g_Level.select[row]));
      break;
    }
    default: break;
  }
}

void AddTargetName() {
  CLevel& level = g_Level;
  int selected = level.GetSelectedIndex();
  if (selected < 0) return;
  const char* name = level.objects[selected]->name;
  // The selected object counts itself, so 1 means its name is unique in the level. From 2 on the
  // name would not tell which object is meant.
  if (CountObjectsNamed(name) >= 2) {
    MessageBoxA(g_Window, kManyObjectsText, kWarningCaption, MB_OK);
    return;
  }
  int count = TargetNameCount();
  for (int i = 0; i < count; i++) {
    if (strcmp(level.select[i], name) != 0) continue;
    MessageBoxA(g_Window, kListedAlreadyText, kWarningCaption, MB_OK);
    return;
  }
  if (count >= kMaxSelect) return;
  snprintf(level.select[count], sizeof level.select[count], "%s", name);
  // The slot may still hold an old caption, so both forms are emptied for the new name.
  level.cname[count][0] = 0;
  level.caption[count][0] = 0;
  level.numselect = count + 1;
  level.targetnumber = level.numselect;
  MarkModified();
  UpdateLevelParamsDialog();
}

void RemoveTargetName() {
  CLevel& level = g_Level;
  int row = SelectedTargetName();
  if (row < 0) return;
  int count = TargetNameCount();
  // Closes the gap in all three arrays. With 4 names and row 1 removed, entries 2 and 3 move to 1
  // and 2, and entry 3 is cleared below.
  for (int i = row; i + 1 < count; i++) {
    memcpy(level.select[i], level.select[i + 1], sizeof level.select[i]);
    memcpy(level.cname[i], level.cname[i + 1], sizeof level.cname[i]);
    memcpy(level.caption[i], level.caption[i + 1], sizeof level.caption[i]);
  }
  memset(level.select[count - 1], 0, sizeof level.select[0]);
  memset(level.cname[count - 1], 0, sizeof level.cname[0]);
  memset(level.caption[count - 1], 0, sizeof level.caption[0]);
  level.numselect = count - 1;
  level.targetnumber = level.numselect;
  MarkModified();
  // Set before the update so that the refill keeps it. Removing row 0 gives -1, no selection.
  g_LevelParamsDialog.selection1047 = row - 1;
  UpdateLevelParamsDialog();
}

void MoveTargetNameUp() {
  int row = SelectedTargetName();
  // Covers both no selection (-1) and the top row, which has nothing above it.
  if (row <= 0) return;
  SwapTargets(row, row - 1);
  MarkModified();
  ListPlainNames(row - 1);
}

void MoveTargetNameDown() {
  int row = SelectedTargetName();
  // The last name has no successor to change places with.
  if (row < 0 || row >= TargetNameCount() - 1) return;
  SwapTargets(row, row + 1);
  MarkModified();
  ListPlainNames(row + 1);
}

void LevelParamsDialog::OnNumberChange(int control, int value) {
  CLevel& level = g_Level;
  if (control == kTargetNumberEdit) {
    if (!enabled1004) return;
    value = Clamp(value, spinLow1004, spinHigh1004);
    // The spin range dates from the last refresh. If the group has shrunk from 5 objects to 3
    // since then, an entry of 5 becomes 3 here.
    if (level.gamemode == FindGroup) value = Clamp(value, 0, CountTargetsForEditor());
    // Compared before the store; afterwards the values would be equal and the change would go
    // unnoticed.
    if (value != level.targetnumber) MarkModified();
    level.targetnumber = value;
    SetNumber(text1004, value);
  } else if (control == kMusicEdit) {
    value = Clamp(value, 0, kMaxMusic);
    if (value != level.music) MarkModified();
    level.music = value;
    SetNumber(text1089, value);
  }
}

void LevelParamsDialog::OnTimeEdit(const char* text) {
  // The text stays as typed, even when the level gets another value, so the edit does not change
  // under the user's typing. Null counts as empty.
  snprintf(text1064, sizeof text1064, "%s", text ? text : "");
  int seconds = 0;
  if (!ReadInteger(text1064, &seconds) || seconds < 1) seconds = 60;
  seconds = Clamp(seconds, 1, kMaxLevelSeconds);
  // Whole seconds up to kMaxLevelSeconds give milliseconds that a float holds exactly, so retyping
  // the same time does not count as a change. "90" gives 90000.
  float milliseconds = (float)seconds * 1000;
  if (milliseconds != g_Level.timeLeftMs) MarkModified();
  g_Level.timeLeftMs = g_Level.timeLimitMs = milliseconds;
}

void LevelParamsDialog::OnScroll(int position) {
  if (!enabled1043) return;
  position1043 = Clamp(position, 0, 100);
  // Positions 0 to 100 map to 0 to 0.5, so 50 stores 0.25.
  float screenx = (float)position1043 / 200;
  if (screenx != g_Level.screenx) MarkModified();
  g_Level.screenx = screenx;
}

void LevelParamsDialog::OnCommand(int control) {
  // The check boxes come before the enabledListButtons test because they work in every game mode.
  switch (control) {
    case kFlashlightBox:
      g_Level.dark = !g_Level.dark;
      checked1062 = g_Level.dark;
      MarkModified();
      return;
    case kHardModeBox:
      // Saved with the level as "LockOneHalf", so a change is an edit.
      g_LockOneHalf = !g_LockOneHalf;
      checked1086 = g_LockOneHalf != 0;
      MarkModified();
      return;
    default: break;
  }
  if (!enabledListButtons) return;
  switch (control) {
    case kAddTargetButton: AddTargetName(); break;
    case kRemoveTargetButton: RemoveTargetName(); break;
    case kTargetUpButton: MoveTargetNameUp(); break;
    case kTargetDownButton: MoveTargetNameDown(); break;
    default: break;
  }
}

void LevelParamsDialog::OnGameModeSelect(int row) {
  CLevel& level = g_Level;
  // Choosing the current mode again stops here, so it does not reset the target count.
  if (row < 0 || row >= kGameModeCount || row == level.gamemode) return;
  level.gamemode = row;
  // Starts with every available object as a target. The list modes need no line here, as the
  // update sets their count from the names.
  if (row == FindGroup) level.targetnumber = CountTargetsForEditor();
  if (row == Differences) level.targetnumber = 10;
  // The mode is saved with the level: stepping away must ask first.
  MarkModified();
  UpdateLevelParamsDialog();
  // The mini-games window shows whether the mode is MiniGame and enables its figure controls by
  // it.
  UpdateMiniGamesDialog();
}

void LevelParamsDialog::OnGroupSelect(int row) {
  if (!enabled1035 || row < 0 || row >= g_ObjectGroupCount) return;
  // Must precede the copy, after which the names would always match.
  if (strcmp(g_Level.targetgroup, g_ObjectGroups[row].name) != 0) MarkModified();
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "%s", g_ObjectGroups[row].name);
  UpdateLevelParamsDialog();
}

// A row is checked against the level as it is now: in FindGroup mode it
// selects the object it was made for, and nothing once that has left the level.
void LevelParamsDialog::OnTargetListSelect(int row) {
  if (!enabled1047 || row < 0 || row >= rowCount1047) return;
  selection1047 = row;
  captionRow = row;
  CLevel& level = g_Level;
  int object = -1;
  if (level.gamemode == FindGroup) {
    object = IndexOfObject(rowObjects1047[row]);
  } else if (IsListMode(level.gamemode) && row < TargetNameCount()) {
    object = FindObjectNamed(level.select[row]);
  }
  if (object < 0 || object >= level.objectCount) return;
  g_EditorMode = Select;
  UpdateModeButtons();
  level.DeselectAll();
  level.objects[object]->selected = 1;
  ShowAvailableCount();
  RefreshLayerList();
  LoadColorTrackbars();
}

void LevelParamsDialog::OnTargetListDoubleClick(int row) {
  // Runs first because it sets captionRow, which the rest of this method and TakeCaption rely on.
  OnTargetListSelect(row);
  if (!IsListMode(g_Level.gamemode) || captionRow < 0 || captionRow >= TargetNameCount()) return;
  g_TextEntryDialog.Open(g_Level.cname[captionRow], TakeCaption);
}

void LevelParamsDialog::OnClose() { CloseToolWindow(kLevelParamsWindow); }

void LevelParamsDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
