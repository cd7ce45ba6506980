// The board frame: settings bounds, cell geometry, and the sequence from the
// solved board to the level's end.
#include <cmath>

#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/play_position.h"
#include "tests/minigames/minigame_fixture.h"

namespace {

// The bounds are 3 to 8 for the sizes and 0 to 12 for the figures. The last case gives no
// mg_numfigures and expects 0 right after a case that ended at 12, so a count left over from the
// level before would show.
TEST_F(MiniGameTest, KeysOutsideTheirRangesAreBoundAndWrittenBack) {
  struct Case {
    const char* keys;
    int sizex, sizey, figures;
  } cases[] = {
      {"mg_type=0\r\nmg_sizex=2\r\nmg_sizey=12\r\nmg_numfigures=3\r\n", 3, 8, 3},
      {"mg_type=1\r\nmg_sizex=9\r\nmg_sizey=0\r\nmg_numfigures=-5\r\n", 8, 3, 0},
      {"mg_type=0\r\nmg_sizex=-2147483648\r\nmg_sizey=99999\r\nmg_numfigures=40\r\n", 3, 8, 12},
      {"mg_type=3\r\nmg_sizex=5\r\nmg_sizey=4\r\nmg_str=AB\r\n", 5, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StartLevel(c.keys);
    EXPECT_EQ(g_MiniGame.mg_sizex, c.sizex);
    EXPECT_EQ(g_MiniGame.mg_sizey, c.sizey);
    EXPECT_EQ(g_MiniGame.mg_numfigures, c.figures);
    // The geometry must follow the bound sizes, not the keys as written: 12 rows asked for become
    // 8, and the cell scale is 8 / 8 = 1.
    EXPECT_EQ(g_BoardSize.x, (float)c.sizex);
    EXPECT_EQ(g_CellScale.y, 8.0f / (float)c.sizey);
  }
}

TEST_F(MiniGameTest, OverlongPictureNamesAreCutToTheirFields) {
  std::string longName(80, 'x');
  StartLevel("mg_type=0\r\nmg_sizex=4\r\nmg_sizey=4\r\nmg_tex=" + longName + "\r\nmg_numfigures=1\r\nmg_figure0=" +
             longName + "\r\n");
  EXPECT_EQ(strlen(g_MiniGame.mg_tex), 31u);
  EXPECT_EQ(strlen(g_MiniGame.mg_figure[0]), 31u);
  // The cut name still gets its picture, and the slot past mg_numfigures stays null.
  EXPECT_NE(g_FigureTextures[0], nullptr);
  EXPECT_EQ(g_FigureTextures[1], nullptr);
}

// In scene units the board runs from -256 up to but not including 256 across, and from -270 up to
// but not including 242 in height. With 8 columns a cell is 64 wide: -192.1 lies 63.9 from the
// left border, column 0, and -191.9 lies 64.1 from it, column 1. The point at -300 guards the
// rounding: -44 / 64 cut toward zero would wrongly name column 0.
TEST_F(MiniGameTest, CellUnderCursorCoversTheBoardAndNotItsRightOrTopBorder) {
  struct Case {
    int columns, rows;
    float x, y;  // scene units
    int column, row;
  } cases[] = {
      {3, 8, -256, -270, 0, 0},      {3, 8, 0, -270.01f, -1, -1}, {3, 8, 0, 242, -1, -1},
      {3, 8, 255.9f, 241.9f, 2, 7}, {3, 8, 256, 0, -1, -1},      {8, 8, 255.9f, 241.9f, 7, 7},
      {8, 8, -192.1f, -206.1f, 0, 0},  {8, 8, -191.9f, -205.9f, 1, 1}, {8, 8, -300, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " at " << c.x << ", " << c.y);
    StartLevel("mg_type=7\r\nmg_sizex=" + std::to_string(c.columns) + "\r\nmg_sizey=" + std::to_string(c.rows) + "\r\n");
    g_MouseScenePos = CVec2(c.x, c.y);
    int column, row;
    CellUnderCursor(&column, &row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

// Board space has its origin in the middle of the board. Four columns are 128 wide, so the first
// centre is -256 + 64 = -192; eight rows are 64 high, so the lowest is -256 + 32 = -224.
TEST_F(MiniGameTest, CellCentresSpanTheBoard) {
  StartLevel("mg_type=7\r\nmg_sizex=4\r\nmg_sizey=8\r\n");
  EXPECT_EQ(CellCentre(0, 0).x, -192);
  EXPECT_EQ(CellCentre(0, 0).y, -224);
  EXPECT_EQ(CellCentre(3, 7).x, 192);
  EXPECT_EQ(CellCentre(3, 7).y, 224);
  EXPECT_EQ(g_BoardCells[2][5].home.x, CellCentre(2, 5).x);
  EXPECT_EQ(g_BoardCells[2][5].home.y, CellCentre(2, 5).y);
}

TEST_F(MiniGameTest, FadeInTintsTheBoardAndHoldsTheKindForASecond) {
  StartLevel("mg_type=1\r\nmg_sizex=3\r\nmg_sizey=3\r\n", 3);
  EXPECT_EQ(g_MiniGameTint.Alpha(), 0);
  // Looks for the first filled cell of row 0, which the fixed seed has to provide.
  int column = 0;
  while (g_BoardCells[column][0].state == 0) column++;
  ClickCell(column, 0);  // taken during the fade-in
  EXPECT_EQ(g_BoardCells[column][0].timer, 400);
  // 31 frames of 16 ms, nearly half of the fade-in: the alpha is 126.48 cut to 126.
  RunFrames(496);
  EXPECT_EQ(g_MiniGameTint.Alpha(), (int)(496 * 0.001f * 255));
  EXPECT_EQ(g_BoardCells[column][0].timer, 400);  // frozen
  // 1008 ms in all, the first multiple of 16 past the second. The frame that ends the fade-in is
  // checked by itself; the cell's timer has to move in the one after it.
  RunFrames(512);
  EXPECT_EQ(g_MiniGameFadeIn, -1);
  EXPECT_EQ(g_MiniGameTint.argb, 0xFFFFFFFFu);
  RunFrames(16);
  EXPECT_LT(g_BoardCells[column][0].timer, 400);
}

// Developer key H clears every cell; the board then completes, shows the
// banner for 4 s and the key prompt until a click, fades out in 500 ms and
// finishes the level exactly once, even when frames go on after the
// level-complete page was closed with Esc.
TEST_F(MiniGameTest, ASolvedBoardRunsBannerPromptAndFadeOutAndFinishesTheLevelOnce) {
  StartLevel("mg_type=2\r\nmg_sizex=4\r\nmg_sizey=4\r\n", 11);
  // Any index would do: finishing the level shows as the step from 3 to 4, and a second finish
  // would show as 5.
  g_LevelIndex = 3;
  g_ElapsedMs = 12345.75f;
  RunFrames(1008);
  ASSERT_FALSE(CheckMiniGameSolved());
  MiniGameKey(72);
  RunFrames(16);
  EXPECT_EQ(g_MiniGameCompleteTimer, -1);  // developer keys are off
  g_DeveloperKeys = 1;
  MiniGameKey(72);
  ResetSounds();
  // The frame that finds the board solved already counts its own 16 ms on the banner.
  RunFrames(16);
  EXPECT_EQ(g_MiniGameCompleteTimer, 16);
  EXPECT_TRUE(g_FirstTipWaiting);
  EXPECT_EQ(SoundRequests("levelcomplete.ogg"), 1);
  // 16 + 3968 = 3984 ms, one frame short of the banner's 4 s. The next frame reaches 4000, stops
  // the banner and starts the prompt at 16 in the same step.
  RunFrames(3968);
  EXPECT_EQ(g_MiniGamePressKeyTimer, -1);
  RunFrames(16);
  EXPECT_EQ(g_MiniGameCompleteTimer, -1);
  EXPECT_EQ(g_MiniGamePressKeyTimer, 16);
  RunFrames(5000);  // the prompt waits for a click
  EXPECT_EQ(g_MiniGameFadeOut, -1);
  EXPECT_EQ(SoundRequests("levelcomplete.ogg"), 1);
  g_MouseScenePos = CVec2(0, -290);  // off the board
  MiniGameClick();
  EXPECT_EQ(g_MiniGamePressKeyTimer, -1);
  EXPECT_EQ(g_MiniGameFadeOut, 0);
  // 4 ms before the end of the 500 ms fade-out. The view's scale is twice the seconds left, so it
  // falls from 1 to 0 and is 0.008 here.
  RunFrames(496);
  EXPECT_EQ(g_LevelIndex, 3);
  EXPECT_NEAR(g_MiniGameView.m[5], 2 * 0.004f, 1e-6);
  RunFrames(16);
  EXPECT_EQ(g_LevelIndex, 4);
  EXPECT_TRUE(g_GameDialogOpen);
  g_GameDialogOpen = 0;  // Esc on the page gives play back
  // Long enough for a second fade-out, had the finished one been able to start again.
  RunFrames(2000);
  EXPECT_EQ(g_LevelIndex, 4);
  EXPECT_EQ(g_MiniGameView.m[0], 0);  // the board stays gone
  EXPECT_EQ(g_MiniGameView.m[5], 0);
}

// No rules hold an unknown kind back, so one frame starts the completion even during the fade-in.
// The clicks before it must pass without effect.
TEST_F(MiniGameTest, AnUnknownKindIsSolvedOnTheFirstUpdate) {
  StartLevel("mg_type=7\r\nmg_sizex=5\r\nmg_sizey=5\r\n");
  MiniGameClick();
  MiniGameRightClick();
  RunFrames(16);
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
}

}  // namespace
