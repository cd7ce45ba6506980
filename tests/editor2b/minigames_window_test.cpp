// The MiniGames window's model: the picture lists, the enabling by kind and
// mode, the figure list within its twelve entries, the number edits, sliders
// and phrase landing in g_MiniGame, and the board rebuilt after each edit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "editor/minigames_window.h"
#include "editor/tool_windows.h"
#include "engine/render/texture_host.h"
#include "engine/text/wide_string.h"
#include "game/level/game_mode.h"
#include "game/minigames/minigame.h"
#include "tests/editor/view_fixture.h"

namespace {

// Drives the dialog model through its handlers, without a real window, and checks what lands in
// g_MiniGame, in the dialog's own fields and in g_LevelModified. Tests write the settings by hand,
// then call CreateMiniGamesDialog or UpdateMiniGamesDialog so that the dialog reads them; the
// On... handlers carry values the other way, into the settings and the board. Since these objects
// are globals, the fixture zeroes the settings before and after each test and closes the dialog at
// the end. Tests that need pictures take them from the fixture folder's minigames directory, so
// the expected counts and names depend on its contents.
class MiniGamesWindowTest : public EditorViewTest {
 protected:
  // Both members refer to the globals themselves, not to copies, so a write through mg is what the
  // dialog reads at its next refresh.
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  MiniGameSettings& mg = g_MiniGame;

  void SetUp() override {
    EditorViewTest::SetUp();
    memset(&mg, 0, sizeof mg);
    // A start of 4 by 4 and scale 1 replaces the zeroes of the memset. The later edits to width 6,
    // height 7 or 8 and other scales differ from it, so each counts as a real change.
    mg.mg_sizex = mg.mg_sizey = 4;
    mg.mg_scale_number = 1;
    g_Level.gamemode = MiniGame;
  }
  void TearDown() override {
    // The dialog closes first, while the settings and the base fixture it was opened on still
    // exist.
    DestroyMiniGamesDialog();
    memset(&mg, 0, sizeof mg);
    g_Level.gamemode = FindGroup;
    EditorViewTest::TearDown();
    // The board's textures go with the device.
    g_CardTexture = g_LetterTileTexture = g_BoardTileTexture = g_MiniGamePicture = nullptr;
    // These pointers are globals and outlive the fixture; left set, they would lead the next test
    // to entries of a device that is gone.
    for (TextureEntry*& figure : g_FigureTextures) figure = nullptr;
  }
};

// Opening is no edit: the level's keys stay as they were loaded.
TEST_F(MiniGamesWindowTest, OpeningListsThePicturesAndKeepsThePhraseOptions) {
  snprintf(mg.mg_tex, sizeof mg.mg_tex, "mg_garden.jpg");
  mg.mg_one_string = mg.mg_mix_phrase = true;
  mg.mg_string_position = -40.5f;
  CreateMiniGamesDialog();
  ASSERT_TRUE(IsMiniGamesDialogOpen());
  // The JPEG names first (sorted), then the TGA names.
  ASSERT_EQ(dialog.jpegCount, 5);
  EXPECT_STREQ(dialog.pictures[0], "mg_attic.jpg");
  EXPECT_STREQ(dialog.pictures[4], "mgtile.jpg");
  EXPECT_STREQ(dialog.pictures[5], "field0.tga");
  // Both kinds of name share one array: rows 0 to 4 are the five JPEGs and rows 5 to 18 the
  // fourteen TGAs.
  EXPECT_EQ(dialog.pictureCount, 19);
  EXPECT_STREQ(dialog.pictures[dialog.selection1008], "mg_garden.jpg");
  EXPECT_EQ(dialog.selection1047, 0);
  EXPECT_TRUE(mg.mg_one_string && mg.mg_mix_phrase);
  EXPECT_EQ(g_LevelModified, 0);
  // The slider takes whole numbers, so -40.5 is cut to -40, while the text beside it keeps the
  // fraction.
  EXPECT_EQ(dialog.position1078, -40);
  EXPECT_STREQ(dialog.text1080, "-40.50");
  EXPECT_STREQ(dialog.title, "MiniGames - True");
  // The mode changes behind the dialog's back, so the title follows only once the dialog is
  // refreshed.
  g_Level.gamemode = NameList;
  UpdateMiniGamesDialog();
  EXPECT_STREQ(dialog.title, "MiniGames - False");
}

TEST_F(MiniGamesWindowTest, TheKindAndModeEnableTheFigureOrPhraseControls) {
  // Figures need both kind MatchPairs and mode MiniGame, while the phrase controls follow the kind
  // even in FindGroup. The position slider is expected on just in the row that joins the phrase
  // kind, MiniGame and one string; one string with SwapPieces leaves it off.
  struct Case {
    int mode, kind;
    bool oneString, figures, phrase, position;
  } cases[] = {
      {MiniGame, MatchPairs, false, true, false, false},  {NameList, MatchPairs, false, false, false, false},
      {MiniGame, RotateTiles, false, false, false, false}, {FindGroup, UnscramblePhrase, false, false, true, false},
      {MiniGame, UnscramblePhrase, true, false, true, true}, {MiniGame, SwapPieces, true, false, false, false},
  };
  CreateMiniGamesDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
    g_Level.gamemode = c.mode;
    mg.mg_type = c.kind;
    mg.mg_one_string = c.oneString;
    UpdateMiniGamesDialog();
    EXPECT_EQ(dialog.enabledFigures, c.figures);
    EXPECT_EQ(dialog.enabledPhrase, c.phrase);
    EXPECT_EQ(dialog.enabled1078, c.position);
  }
  // The kind edit enables the figures of kind 0 in any mode.
  g_Level.gamemode = NameList;
  // The last row left the kind at SwapPieces, so 0 is a real change. The second row had this same
  // mode and kind and a refresh disabled the figures; the edit handler enables them.
  dialog.OnNumberChange(kMiniGameKindEdit, 0);
  EXPECT_TRUE(dialog.enabledFigures);
  EXPECT_EQ(mg.mg_type, MatchPairs);
}

TEST_F(MiniGamesWindowTest, FiguresStayWithinTwelve) {
  mg.mg_numfigures = 40;  // a damaged level file
  CreateMiniGamesDialog();
  // Opening already bounds the count, 40 to 12, so that list work stays inside the figure array.
  EXPECT_EQ(mg.mg_numfigures, kMaxFigures);
  mg.mg_numfigures = 0;
  UpdateMiniGamesDialog();
  // Fifteen adds meet twelve places, so the last three must be refused. The chosen rows run from 6
  // to 18 and wrap to 6 at i = 13, which keeps them within the 19 pictures and makes the twelve
  // stored names distinct rows.
  for (int i = 0; i < kMaxFigures + 3; i++) {
    dialog.OnFigureFileSelect(6 + i % 13);
    dialog.OnCommand(kAddFigureButton);
  }
  EXPECT_EQ(mg.mg_numfigures, kMaxFigures);
  EXPECT_EQ(dialog.value1071, kMaxFigures);
  EXPECT_STREQ(mg.mg_figure[0], dialog.pictures[6]);
  // Removing the second moves the later ones up; without a selection nothing goes.
  dialog.OnFigureSelect(1);
  dialog.OnCommand(kRemoveFigureButton);
  EXPECT_EQ(mg.mg_numfigures, kMaxFigures - 1);
  // Figure 1 came from row 7 and figure 2 from row 8, so row 8 at index 1 shows the shift.
  EXPECT_STREQ(mg.mg_figure[1], dialog.pictures[8]);
  // The place freed at the end is emptied, so no second copy of the last name stays behind.
  EXPECT_STREQ(mg.mg_figure[kMaxFigures - 1], "");
  // Index 11 was a figure before the removal; with eleven left, the last one is index 10.
  dialog.OnFigureSelect(kMaxFigures - 1);  // past the last figure
  dialog.OnCommand(kRemoveFigureButton);
  EXPECT_EQ(mg.mg_numfigures, kMaxFigures - 1);
}

TEST_F(MiniGamesWindowTest, EditsLandInTheSettingsAndRebuildTheBoard) {
  CreateMiniGamesDialog();
  dialog.OnNumberChange(kBoardWidthEdit, 6);
  dialog.OnNumberChange(kBoardHeightEdit, 12);  // beyond the spin range
  EXPECT_EQ(mg.mg_sizex, 6);
  EXPECT_EQ(mg.mg_sizey, 8);
  // The board takes the bounded height: 12 became 8 in the settings, and g_BoardSize follows
  // without a separate rebuild call here.
  EXPECT_EQ(g_BoardSize.x, 6);
  EXPECT_EQ(g_BoardSize.y, 8);
  dialog.OnPictureSelect(0);
  EXPECT_STREQ(mg.mg_tex, "mg_attic.jpg");
  // An ASSERT, because the next line reads through the pointer.
  ASSERT_NE(g_MiniGamePicture, nullptr);
  EXPECT_STREQ(g_MiniGamePicture->name, "mg_attic.jpg");
  // The count is one past the last row, the nearest row that must be ignored.
  dialog.OnPictureSelect(dialog.pictureCount);  // no such row
  EXPECT_STREQ(mg.mg_tex, "mg_attic.jpg");

  // Slider position 25 gives a scale of 0.75, so the position is not itself the percentage. The
  // handler also puts the value in the title, where it stays until a refresh.
  dialog.OnScroll(kLetterScaleSlider, 25);
  EXPECT_FLOAT_EQ(mg.mg_scale_number, 0.75f);
  EXPECT_STREQ(dialog.text1088, "0.75");
  EXPECT_STREQ(dialog.title, "0.75");
  // Unlike the letter scale, the position goes into the setting unscaled, with its sign.
  dialog.OnScroll(kPhrasePositionSlider, -36);
  EXPECT_EQ(mg.mg_string_position, -36);
  EXPECT_STREQ(dialog.text1080, "-36.00");

  // Text in the edit is not yet the phrase; the button copies it to the settings and to the second
  // text field.
  WideCopy(dialog.text1075, 256, u"TWO WORDS");
  dialog.OnCommand(kTakePhraseButton);
  EXPECT_EQ(WideCompare(mg.mg_str, u"TWO WORDS"), 0);
  EXPECT_EQ(WideCompare(dialog.text1076, u"TWO WORDS"), 0);
  EXPECT_STREQ(dialog.title, "TWO WORDS");
  // A refresh brings back the mode title that the last edit had replaced.
  UpdateMiniGamesDialog();
  EXPECT_STREQ(dialog.title, "MiniGames - True");

  dialog.OnCommand(kMixPhraseBox);
  EXPECT_TRUE(mg.mg_mix_phrase);
  dialog.OnCommand(kOneStringBox);
  EXPECT_TRUE(mg.mg_one_string);
}

// Every control that changes a key marks the level, so leaving it asks
// first; setting a key to the value it has is no edit.
TEST_F(MiniGamesWindowTest, EachEditMarksTheLevelAndARepeatedValueDoesNot) {
  // The rows run in order on one open dialog and build on each other: a "same" row repeats the
  // value just set, "remove figure" takes away the one just added, and "same phrase" finds SUN
  // still in the edit. Moving a row can change what it should expect.
  struct Case {
    const char* name;
    void (*edit)(MiniGamesDialog& dialog);
    bool marks;
  } cases[] = {
      {"kind", [](MiniGamesDialog& d) { d.OnNumberChange(kMiniGameKindEdit, UnscramblePhrase); }, true},
      {"same kind", [](MiniGamesDialog& d) { d.OnNumberChange(kMiniGameKindEdit, UnscramblePhrase); }, false},
      {"width", [](MiniGamesDialog& d) { d.OnNumberChange(kBoardWidthEdit, 6); }, true},
      {"height", [](MiniGamesDialog& d) { d.OnNumberChange(kBoardHeightEdit, 7); }, true},
      {"same height", [](MiniGamesDialog& d) { d.OnNumberChange(kBoardHeightEdit, 7); }, false},
      {"picture", [](MiniGamesDialog& d) { d.OnPictureSelect(1); }, true},
      {"same picture", [](MiniGamesDialog& d) { d.OnPictureSelect(1); }, false},
      {"add figure", [](MiniGamesDialog& d) { d.OnCommand(kAddFigureButton); }, true},
      {"remove figure", [](MiniGamesDialog& d) { d.OnFigureSelect(0), d.OnCommand(kRemoveFigureButton); }, true},
      {"phrase", [](MiniGamesDialog& d) { WideCopy(d.text1075, 256, u"SUN"), d.OnCommand(kTakePhraseButton); }, true},
      {"same phrase", [](MiniGamesDialog& d) { d.OnCommand(kTakePhraseButton); }, false},
      {"one string", [](MiniGamesDialog& d) { d.OnCommand(kOneStringBox); }, true},
      {"mix phrase", [](MiniGamesDialog& d) { d.OnCommand(kMixPhraseBox); }, true},
      {"position", [](MiniGamesDialog& d) { d.OnScroll(kPhrasePositionSlider, 30); }, true},
      {"same position", [](MiniGamesDialog& d) { d.OnScroll(kPhrasePositionSlider, 30); }, false},
      {"letter scale", [](MiniGamesDialog& d) { d.OnScroll(kLetterScaleSlider, 40); }, true},
      {"same letter scale", [](MiniGamesDialog& d) { d.OnScroll(kLetterScaleSlider, 40); }, false},
  };
  CreateMiniGamesDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each edit, so a mark left by the previous row cannot pass for this one's.
    g_LevelModified = 0;
    c.edit(dialog);
    EXPECT_EQ(g_LevelModified, c.marks ? 1 : 0);
  }
}

TEST_F(MiniGamesWindowTest, AnEmptyFolderLeavesTheListsEmpty) {
  InitMiniGame();  // the board's own textures, loaded while they are there
  std::filesystem::remove_all(m_folder.Path() + "/minigames");
  // The folder is made again, so the listing meets an empty folder and not a missing one.
  std::filesystem::create_directories(m_folder.Path() + "/minigames");
  CreateMiniGamesDialog();
  EXPECT_EQ(dialog.pictureCount, 0);
  // With no rows to choose from, both selections are -1, not 0.
  EXPECT_EQ(dialog.selection1008, -1);
  EXPECT_EQ(dialog.selection1047, -1);
  // Adding does not depend on a chosen picture: the count goes to 1 and the new figure has an
  // empty name.
  dialog.OnCommand(kAddFigureButton);
  EXPECT_EQ(mg.mg_numfigures, 1);
  EXPECT_STREQ(mg.mg_figure[0], "");
}

TEST_F(MiniGamesWindowTest, TheConfigureFlagOpensAndTheCloseBoxClosesTheWindow) {
  g_ToolWindowFlags[kMiniGamesWindow] = 1;
  SyncToolWindows();
  EXPECT_TRUE(IsMiniGamesDialogOpen());
  dialog.OnClose();
  EXPECT_FALSE(IsMiniGamesDialogOpen());
  // Closing must clear the flag too, since SyncToolWindows opens the window from it.
  EXPECT_EQ(g_ToolWindowFlags[kMiniGamesWindow], 0);
}

}  // namespace
