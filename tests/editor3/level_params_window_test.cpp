// The Level Params window's model: the controls by mode, each edit landing in
// g_Level within its field and bounds, the target-name list commands and the
// caption entry.
#include <string>

#include "tests/editor3/level_params_fixture.h"

namespace {

// Calls the Level Params dialog's handlers directly and checks g_Level, the dialog's fields and
// g_LevelModified. Open fills a level, opens the window and clears the modified flag, so a later
// mark comes from the edit under test. Values written straight into g_Level reach the dialog
// through UpdateLevelParamsDialog, while the handlers write to the level themselves. The target
// list has two sources: in FindGroup its rows are the level's objects of the chosen group, in
// NameList they are the names and captions of select and cname. Double-clicking a name row opens
// g_TextEntryDialog, whose OnOk writes the caption back and whose OnCancel does not.
struct EnablingCase {
  int mode;
  bool group, list, count, slider, buttons;
  int spinLow, spinHigh;
};

// Enabling and range are separate: PictureList keeps 0 to 50 with its count disabled, and MiniGame
// has the count enabled with a range of 0 to 0. FindGroup's upper end comes from the level, here
// the three group members and not the four objects.
TEST_F(LevelParamsTest, TheModeDecidesTheEnabledControlsAndTheCountRange) {
  // Four objects, three of them in "fruit".
  const EnablingCase cases[] = {
      {FindGroup, true, true, true, false, false, 0, 3},   {Differences, false, false, true, true, false, 1, 50},
      {PictureList, false, true, false, false, true, 0, 50}, {NameList, false, true, true, false, true, 0, 50},
      {MiniGame, false, true, true, false, false, 0, 0},    {Pairs, false, false, false, false, false, 0, 0},
      {SwapSides, false, false, false, false, false, 0, 0}, {Solitaire, false, false, false, false, false, 0, 0},
  };
  Open(FindGroup, 4);
  for (const EnablingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    // Writing the mode directly avoids OnGameModeSelect, which would also set a new target count.
    g_Level.gamemode = c.mode;
    UpdateLevelParamsDialog();
    EXPECT_EQ(dialog.selection1008, c.mode);
    EXPECT_EQ(dialog.enabled1035, c.group);
    EXPECT_EQ(dialog.enabled1047, c.list);
    EXPECT_EQ(dialog.enabled1004, c.count);
    EXPECT_EQ(dialog.enabled1043, c.slider);
    EXPECT_EQ(dialog.enabledListButtons, c.buttons);
    EXPECT_EQ(dialog.spinLow1004, c.spinLow);
    EXPECT_EQ(dialog.spinHigh1004, c.spinHigh);
  }
}

TEST_F(LevelParamsTest, OpeningShowsTheKeysWithoutChangingTheLevel) {
  // Open would not do here: it clears g_LevelModified after creating the window and so would hide
  // a mark made by the opening.
  Fill(4);
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "fruit");
  g_Level.targetnumber = 9;  // more than the group holds
  g_Level.timeLeftMs = 45500;
  g_Level.music = 2;
  g_Level.screenx = 0.25f;
  g_Level.dark = true;
  g_LockOneHalf = 1;
  CreateLevelParamsDialog();
  ASSERT_TRUE(IsLevelParamsDialogOpen());
  // The count is the one key that opening adjusts, from 9 to the three objects of the group, and
  // even that does not mark the level.
  EXPECT_EQ(g_Level.targetnumber, 3);
  EXPECT_EQ(dialog.selection1035, 1);  // the first group of that name
  ASSERT_EQ(dialog.rowCount1047, 3);
  EXPECT_STREQ(dialog.rows1047[0], "apple");
  EXPECT_STREQ(dialog.rows1047[1], "pear");
  EXPECT_STREQ(dialog.rows1047[2], "kite");
  // Rows skip objects outside the group: with ball at index 1 left out, row 2 is object 3. The row
  // keeps the object itself, not just its name.
  EXPECT_EQ(dialog.rowObjects1047[2], g_Level.objects[3]);
  EXPECT_STREQ(dialog.text1004, "3");
  EXPECT_STREQ(dialog.text1007, "3");
  // Whole seconds are shown: 45500 ms gives 45, and the half second is dropped.
  EXPECT_STREQ(dialog.text1064, "45");
  EXPECT_STREQ(dialog.text1089, "2");
  EXPECT_STREQ(dialog.text1085, "0");
  // The slider's 0 to 100 covers a screenx of 0 to 0.5, so 0.25 sits at 0.25 * 200 = 50.
  EXPECT_EQ(dialog.position1043, 50);
  EXPECT_TRUE(dialog.checked1062);
  // The hard-mode key is saved with the level: opening the window keeps it.
  EXPECT_EQ(g_LockOneHalf, 1);
  EXPECT_TRUE(dialog.checked1086);
  EXPECT_EQ(g_LevelModified, 0);
  DestroyLevelParamsDialog();
  EXPECT_FALSE(IsLevelParamsDialogOpen());
}

TEST_F(LevelParamsTest, ChangingTheModeSetsItsCountAndMarksTheLevel) {
  Open(FindGroup, 4);
  dialog.OnGameModeSelect(Differences);
  EXPECT_EQ(g_Level.gamemode, Differences);
  EXPECT_EQ(g_Level.targetnumber, 10);
  // Outside FindGroup there is no group to count, and this text takes the place of the number.
  EXPECT_STREQ(dialog.text1007, "nop");
  EXPECT_EQ(dialog.rowCount1047, 0);
  EXPECT_EQ(g_LevelModified, 1);
  dialog.OnGameModeSelect(FindGroup);
  // Going back takes the count from the group again; the 10 of Differences is not carried over.
  EXPECT_EQ(g_Level.targetnumber, 3);
  EXPECT_EQ(dialog.rowCount1047, 3);
  // The same mode again, or no mode at all, changes nothing.
  g_LevelModified = 0;
  // A count of 1 serves as a marker: had the repeated mode been applied, it would have gone back
  // to 3.
  g_Level.targetnumber = 1;
  for (int row : {(int)FindGroup, -1, kGameModeCount}) dialog.OnGameModeSelect(row);
  EXPECT_EQ(g_Level.gamemode, FindGroup);
  EXPECT_EQ(g_Level.targetnumber, 1);
  EXPECT_EQ(g_LevelModified, 0);
}

// A negative expected value means that the field must keep what it had, which is read just before
// the edit because the rows share one level.
struct NumberCase {
  int mode;
  int control;
  int value;
  int expected;
};

TEST_F(LevelParamsTest, SpinValuesStayWithinTheirRanges) {
  const NumberCase cases[] = {
      {FindGroup, kTargetNumberEdit, 2, 2},   {FindGroup, kTargetNumberEdit, 7, 3},
      {FindGroup, kTargetNumberEdit, -2, 0},  {Differences, kTargetNumberEdit, 0, 1},
      {Differences, kTargetNumberEdit, 60, 50}, {NameList, kTargetNumberEdit, 20, 20},
      {PictureList, kTargetNumberEdit, 5, -1},  // disabled: unchanged
      {FindGroup, kMusicEdit, 3, 3},          {FindGroup, kMusicEdit, 9, 4},
      {FindGroup, kMusicEdit, -1, 0},
  };
  Open(FindGroup, 4);
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " control " << c.control << " value " << c.value);
    g_Level.gamemode = c.mode;
    UpdateLevelParamsDialog();
    int32_t& field = c.control == kMusicEdit ? g_Level.music : g_Level.targetnumber;
    // Read after the refresh, so a count changed by the refresh is not taken for the edit's work.
    int before = field;
    g_LevelModified = 0;
    dialog.OnNumberChange(c.control, c.value);
    int expected = c.expected < 0 ? before : c.expected;
    EXPECT_EQ(field, expected);
    // The mark follows a change of value, not the call: in the disabled PictureList row the field
    // stays as it was, so 0 is expected.
    EXPECT_EQ(g_LevelModified, expected != before ? 1 : 0);
  }
}

TEST_F(LevelParamsTest, TheTimeIsTypedInSecondsAndNonsenseGivesSixty) {
  // Blanks around a number are accepted, but trailing letters are not. Too long a time is bounded,
  // 500000 s to 99999 s, while 99999999999 does not fit a 32-bit integer and counts as nonsense,
  // giving 60 s like zero and negative numbers.
  const struct {
    const char* text;
    float ms;
  } cases[] = {
      {"90", 90000},   {" 7 ", 7000}, {"0", 60000},  {"-5", 60000},          {"", 60000},
      {"abc", 60000}, {"12x", 60000}, {"500000", 99999000}, {"99999999999", 60000},
  };
  Open(Differences, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 1 ms, so a field the handler left alone would show.
    g_Level.timeLeftMs = g_Level.timeLimitMs = 1;
    dialog.OnTimeEdit(c.text);
    EXPECT_EQ(g_Level.timeLeftMs, c.ms);
    EXPECT_EQ(g_Level.timeLimitMs, c.ms);
    EXPECT_STREQ(dialog.text1064, c.text);  // the edit keeps what was typed
  }
  std::string longText(40, '1');
  // Forty digits exceed the edit's buffer; the text is cut to leave room for the terminating zero.
  dialog.OnTimeEdit(longText.c_str());
  EXPECT_EQ(strlen(dialog.text1064), sizeof dialog.text1064 - 1);
}

TEST_F(LevelParamsTest, TheSliderMovesTheDifferencesWindowOnlyInThatMode) {
  Open(Differences, 4);
  // The position is bounded to 0 to 100 and divided by 200: 40 gives 0.2, 250 counts as 100 and
  // gives 0.5, and -3 counts as 0.
  const struct {
    int position;
    float screenx;
  } cases[] = {{40, 0.2f}, {100, 0.5f}, {250, 0.5f}, {-3, 0}};
  for (const auto& c : cases) {
    dialog.OnScroll(c.position);
    EXPECT_FLOAT_EQ(g_Level.screenx, c.screenx) << c.position;
  }
  EXPECT_EQ(dialog.position1043, 0);
  dialog.OnScroll(40);
  dialog.OnGameModeSelect(FindGroup);
  // If it were taken, 60 would give 0.3; the 0.2 set in Differences must survive.
  dialog.OnScroll(60);
  EXPECT_FLOAT_EQ(g_Level.screenx, 0.2f);
}

TEST_F(LevelParamsTest, ChoosingAGroupRefillsTheListAndBoundsTheCount) {
  Open(FindGroup, 4);
  // Three fits "fruit" but not the two objects of "toys", so the choice of group has to lower it.
  g_Level.targetnumber = 3;
  dialog.OnGroupSelect(2);  // "toys": ball and kite
  EXPECT_STREQ(g_Level.targetgroup, "toys");
  EXPECT_EQ(g_Level.targetnumber, 2);
  ASSERT_EQ(dialog.rowCount1047, 2);
  EXPECT_STREQ(dialog.rows1047[1], "kite");
  EXPECT_EQ(g_LevelModified, 1);
  // Rows on either side of the group table leave the chosen group alone.
  for (int row : {-1, 4}) dialog.OnGroupSelect(row);
  EXPECT_STREQ(g_Level.targetgroup, "toys");
  dialog.OnGameModeSelect(NameList);
  dialog.OnGroupSelect(0);  // disabled outside FindGroup
  EXPECT_STREQ(g_Level.targetgroup, "toys");
}

TEST_F(LevelParamsTest, TheCheckBoxesFlipTheirFlagsAndMarkTheLevel) {
  // SwapSides has its count, group and list controls disabled, yet both check boxes still work.
  Open(SwapSides, 4);
  dialog.OnCommand(kFlashlightBox);
  EXPECT_TRUE(g_Level.dark);
  EXPECT_TRUE(dialog.checked1062);
  EXPECT_EQ(g_LevelModified, 1);
  g_LevelModified = 0;
  dialog.OnCommand(kHardModeBox);
  EXPECT_EQ(g_LockOneHalf, 1);
  EXPECT_TRUE(dialog.checked1086);
  EXPECT_EQ(g_LevelModified, 1);
  dialog.OnCommand(kHardModeBox);
  EXPECT_EQ(g_LockOneHalf, 0);
}

TEST_F(LevelParamsTest, ARowSelectsItsObjectAndAStaleRowNothing) {
  Open(FindGroup, 4);
  dialog.OnTargetListSelect(1);  // pear
  // Row 1 is object 2, since ball at index 1 is not in the group.
  EXPECT_EQ(g_Level.GetSelectedIndex(), 2);
  EXPECT_EQ(g_EditorMode, Select);
  dialog.OnGameModeSelect(NameList);
  SetTargets({"kite", "ball"}, {"", ""});
  UpdateLevelParamsDialog();
  // Here the row leads to its object by name: row 1 says "ball", which is object 1.
  dialog.OnTargetListSelect(1);
  EXPECT_EQ(g_Level.GetSelectedIndex(), 1);
  // The rows outlive objects deleted since the last refill.
  dialog.OnGameModeSelect(FindGroup);
  // Deleting from the end leaves just the apple, while the dialog, not refreshed, still has three
  // rows.
  while (g_Level.objectCount > 1) {
    SelectOnly(g_Level.objectCount - 1);
    g_Level.DeleteSelected();
  }
  dialog.OnTargetListSelect(2);
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
  // The row count is one past the last row and selects nothing either.
  dialog.OnTargetListSelect(dialog.rowCount1047);
  EXPECT_EQ(g_Level.GetSelectedIndex(), -1);
}

// A row left behind by a delete the list was not told of still names its
// own object, not the one that took its place.
TEST_F(LevelParamsTest, AStaleRowSelectsTheObjectItWasMadeFor) {
  Open(FindGroup, 4);
  SelectOnly(0);  // the apple, row 0
  g_Level.DeleteSelected();
  dialog.OnTargetListSelect(1);
  // The delete may have moved the pear, so its index is not assumed. The check that follows keeps
  // -1 from being used as an array index.
  int selected = g_Level.GetSelectedIndex();
  ASSERT_GE(selected, 0);
  EXPECT_STREQ(g_Level.objects[selected]->name, "pear");
  dialog.OnTargetListSelect(0);  // the apple's row: nothing
  // Clicking the row of a deleted object also leaves the present selection as it was.
  EXPECT_EQ(g_Level.GetSelectedIndex(), selected);
}

TEST_F(LevelParamsTest, AddingANameIsRefusedForSeveralObjectsForAListedNameAndAFullList) {
  Open(NameList, 5);  // apple twice
  // With nothing selected there is no name to take, and the list stays empty.
  g_Level.DeselectAll();
  AddTargetName();
  EXPECT_EQ(g_Level.numselect, 0);
  SelectOnly(1);
  dialog.OnCommand(kAddTargetButton);
  ASSERT_EQ(g_Level.numselect, 1);
  EXPECT_STREQ(g_Level.select[0], "ball");
  EXPECT_EQ(g_Level.targetnumber, 1);
  // A row reads name, hyphen, caption; a newly added name has no caption yet, so the hyphen ends
  // it.
  EXPECT_STREQ(dialog.rows1047[0], "ball-");
  EXPECT_EQ(g_LevelModified, 1);
  // Each text is the beginning of a warning in UTF-8, looked for in what the message box writes to
  // stderr. Object 1 is the ball just listed; object 0 is an apple, a name that object 4 shares.
  const struct {
    int object;
    const char* warning;
  } refusals[] = {
      {1, "\xD0\xA2\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB9"},  // "Такой объект уже есть в списке"
      {0, "\xD0\xA2\xD0\xB0\xD0\xBA\xD0\xB8\xD1\x85"},  // "Таких объектов на уровне много"
  };
  for (const auto& refusal : refusals) {
    SelectOnly(refusal.object);
    testing::internal::CaptureStderr();
    dialog.OnCommand(kAddTargetButton);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find(refusal.warning), std::string::npos) << shown;
    EXPECT_NE(shown.find("\xD0\x9F\xD1\x80\xD0\xB5\xD0\xB4"), std::string::npos);  // "Предупреждение"
    EXPECT_EQ(g_Level.numselect, 1);
  }
  // None of the names name0 to name63 is "pear", and the level has one pear, so the full table is
  // the one reason left to refuse object 2.
  for (int i = 0; i < kMaxSelect; i++) snprintf(g_Level.select[i], sizeof g_Level.select[i], "name%i", i);
  g_Level.numselect = kMaxSelect;
  SelectOnly(2);
  dialog.OnCommand(kAddTargetButton);
  EXPECT_EQ(g_Level.numselect, kMaxSelect);
  EXPECT_STREQ(g_Level.select[kMaxSelect - 1], "name63");
}

TEST_F(LevelParamsTest, RemoveAndMovesKeepNamesAndCaptionsTogether) {
  Open(NameList, 4);
  SetTargets({"a", "b", "c"}, {"A", "B", "C"});
  UpdateLevelParamsDialog();
  EXPECT_STREQ(dialog.rows1047[2], "c-C");
  dialog.OnTargetListSelect(1);
  dialog.OnCommand(kTargetUpButton);
  EXPECT_STREQ(g_Level.select[0], "b");
  EXPECT_STREQ(g_Level.cname[0], "B");
  EXPECT_STREQ(g_Level.cname[1], "A");
  // The selection moves with the name, from row 1 to row 0, so a repeated press keeps moving the
  // same one.
  EXPECT_EQ(dialog.selection1047, 0);
  EXPECT_STREQ(dialog.rows1047[0], "b");  // plain names until the next refresh
  EXPECT_EQ(g_LevelModified, 1);
  // Nothing moves past either end.
  dialog.OnCommand(kTargetUpButton);
  EXPECT_STREQ(g_Level.select[0], "b");
  dialog.OnTargetListSelect(2);
  dialog.OnCommand(kTargetDownButton);
  EXPECT_STREQ(g_Level.select[2], "c");
  dialog.OnTargetListSelect(0);
  dialog.OnCommand(kTargetDownButton);
  EXPECT_STREQ(g_Level.select[1], "b");
  EXPECT_STREQ(g_Level.cname[1], "B");
  EXPECT_EQ(dialog.selection1047, 1);
  dialog.OnCommand(kRemoveTargetButton);
  ASSERT_EQ(g_Level.numselect, 2);
  EXPECT_EQ(g_Level.targetnumber, 2);
  EXPECT_STREQ(g_Level.select[1], "c");
  EXPECT_STREQ(g_Level.cname[1], "C");
  // After the later entries move up, the freed last place is emptied in both tables.
  EXPECT_STREQ(g_Level.select[2], "");
  EXPECT_STREQ(g_Level.cname[2], "");
  // The selection steps back to the row before the removed one, from 1 to 0.
  EXPECT_EQ(dialog.selection1047, 0);
  // Unlike a move, a removal refills the rows with their captions.
  EXPECT_STREQ(dialog.rows1047[1], "c-C");
  dialog.selection1047 = -1;
  dialog.OnCommand(kRemoveTargetButton);
  EXPECT_EQ(g_Level.numselect, 2);
}

TEST_F(LevelParamsTest, ACountFromOutsideTheTableIsBounded) {
  Open(FindGroup, 4);
  for (int i = 0; i < kMaxSelect; i++) snprintf(g_Level.select[i], sizeof g_Level.select[i], "n%i", i);
  // Counts this far out would run past the table's 64 places or below zero. Changing the mode
  // bounds them before the rows are filled: 500 becomes 64 and -7 becomes 0.
  g_Level.numselect = 500;
  dialog.OnGameModeSelect(PictureList);
  EXPECT_EQ(g_Level.numselect, kMaxSelect);
  EXPECT_EQ(dialog.rowCount1047, kMaxSelect);
  g_Level.numselect = -7;
  dialog.OnGameModeSelect(NameList);
  EXPECT_EQ(g_Level.numselect, 0);
  EXPECT_EQ(g_Level.targetnumber, 0);
}

TEST_F(LevelParamsTest, TheCaptionEntryCutsLongTextAndCancelKeepsTheCaption) {
  Open(NameList, 4);
  SetTargets({"a", "b", "c"}, {"A", "B", "C"});
  UpdateLevelParamsDialog();
  dialog.OnTargetListDoubleClick(1);
  ASSERT_TRUE(g_TextEntryDialog.open);
  EXPECT_STREQ(g_TextEntryDialog.text1004, "B");
  std::string longText(300, 'x');
  g_TextEntryDialog.OnTextChange(longText.c_str());
  g_TextEntryDialog.OnOk();
  EXPECT_FALSE(g_TextEntryDialog.open);
  // A caption field holds 128 bytes, so 127 characters and the terminating zero remain of the 300.
  // The next caption is checked as well, since an overrun would land there.
  EXPECT_EQ(std::string(g_Level.cname[1]), std::string(127, 'x'));
  EXPECT_STREQ(g_Level.cname[2], "C");
  // The row must have room for more than the caption: name and hyphen bring it to 129 characters
  // here.
  EXPECT_EQ(std::string(dialog.rows1047[1]), "b-" + std::string(127, 'x'));
  EXPECT_EQ(g_LevelModified, 1);
  // Cancel: no change.
  g_LevelModified = 0;
  dialog.OnTargetListDoubleClick(0);
  g_TextEntryDialog.OnTextChange("\xC6\xF3\xEA");  // "Жук"
  g_TextEntryDialog.OnCancel();
  EXPECT_FALSE(g_TextEntryDialog.open);
  EXPECT_STREQ(g_Level.cname[0], "A");
  EXPECT_EQ(g_LevelModified, 0);
  // OK with Cyrillic: the wide caption the game shows follows.
  dialog.OnTargetListDoubleClick(0);
  g_TextEntryDialog.OnTextChange("\xC6\xF3\xEA");
  g_TextEntryDialog.OnOk();
  EXPECT_STREQ(g_Level.cname[0], "\xC6\xF3\xEA");
  // The typed bytes are in the Windows Cyrillic code page, and OnOk also converts them to UTF-16:
  // byte C6 becomes U+0416.
  EXPECT_EQ(g_Level.caption[0][0], u'\u0416');
}

TEST_F(LevelParamsTest, AGroupRowHasNoCaptionToEdit) {
  Open(FindGroup, 4);
  SetTargets({"a"}, {"A"});
  // One target name exists, but the group gives three rows, so row 2 has no entry in select. The
  // double click still selects the kite, object 3, and leaves the caption slot with that number
  // empty.
  dialog.OnTargetListDoubleClick(2);  // kite's row: no target name of its own
  EXPECT_FALSE(g_TextEntryDialog.open);
  EXPECT_EQ(g_Level.GetSelectedIndex(), 3);
  EXPECT_STREQ(g_Level.cname[2], "");
}

}  // namespace
