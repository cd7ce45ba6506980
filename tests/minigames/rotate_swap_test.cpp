// Rotate tiles and Swap pieces: turns and moves, the home bursts, boards
// solved through clicks, and the swap hint followed to the end.
#include <cmath>

#include "game/minigames/minigame_hints.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/minigames/rotate_tiles.h"
#include "game/minigames/swap_pieces.h"
#include "tests/minigames/minigame_fixture.h"

namespace {

// `kind` goes in as the plain number of RotateTiles or SwapPieces. Each key closes its own line,
// so the result can go straight to StartLevel.
std::string BoardKeys(int kind, int columns, int rows) {
  return "mg_type=" + std::to_string(kind) + "\r\nmg_tex=harbour.jpg\r\nmg_sizex=" + std::to_string(columns) +
         "\r\nmg_sizey=" + std::to_string(rows) + "\r\n";
}

bool SamePoint(const CVec2& a, const CVec2& b) { return fabsf(a.x - b.x) < 0.01f && fabsf(a.y - b.y) < 0.01f; }

// A left click raises the state by one and a right click lowers it, modulo 4: left from 3 gives 0,
// right from 0 gives 3. The state changes at the click and the picture follows. The timer starts
// at 400 for a left turn and at 800 for a right one, yet both read 0 after 400 ms of frames.
TEST_F(MiniGameTest, TilesTurnAQuarterEachWayAndBurstWhenUpright) {
  StartLevel(BoardKeys(RotateTiles, 4, 3), 17);
  RunFrames(1008);
  struct Case {
    int from;
    bool right;
    int to;
    float timer;
  } cases[] = {{3, false, 0, 400}, {1, true, 0, 800}, {0, false, 1, 400}, {0, true, 3, 800}, {2, true, 1, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.right ? " right" : " left"));
    BoardCell& tile = g_BoardCells[1][2];
    tile.state = c.from;
    tile.timer = 0;
    ResetSounds();
    ResetEffects();
    c.right ? RightClickCell(1, 2) : ClickCell(1, 2);
    EXPECT_EQ(tile.state, c.to);
    EXPECT_EQ(tile.timer, c.timer);
    EXPECT_EQ(SoundRequests("menu2.ogg"), 1);
    ClickCell(1, 2);  // turning: neither button answers
    RightClickCell(1, 2);
    EXPECT_EQ(tile.state, c.to);
    RunFrames(208);
    // After 13 frames of 16 ms the angle has followed only 12 of them, 192 ms, so 208/400 of the
    // quarter is left: 46.8 degrees, added for a left turn and subtracted for a right one.
    float halfway = BaseTileAngle(c.to) + (c.right ? -1 : 1) * 90 * (400 - 192) / 400.0f;
    EXPECT_NEAR(tile.angle, halfway, 0.01);
    RunFrames(192);
    EXPECT_EQ(tile.timer, 0);
    RunFrames(16);  // the angle lags the timer by a frame
    EXPECT_EQ(tile.angle, BaseTileAngle(c.to));
    std::vector<CVec2> bursts = EffectPoints("mg03");
    ASSERT_EQ(bursts.size(), c.to == 0 ? 1u : 0u);
    if (c.to == 0) {
      EXPECT_TRUE(SamePoint(bursts[0], tile.home + CVec2(-18, -14)));
    }
  }
  EXPECT_EQ(g_TipMeterMs, 0);  // held empty while tiles turn
}

TEST_F(MiniGameTest, ATileBoardFromALevelFileIsSolvedThroughClicks) {
  StartLevel(BoardKeys(RotateTiles, 6, 4), 4);
  RunFrames(1008);
  int turned = 24 - CountCells(0);
  ASSERT_GT(turned, 0);
  for (int c = 0; c < 6; c++)
    for (int r = 0; r < 4; r++) {
      int state = g_BoardCells[c][r].state;
      if (state == 3) {
        ClickCell(c, r);
      } else if (state == 1) {
        RightClickCell(c, r);
      } else if (state == 2) {
        // Half a turn takes two left clicks, 2 to 3 to 0. The second would be ignored unless the
        // 400 ms of the first turn had run out.
        ClickCell(c, r);
        RunFrames(400);
        ClickCell(c, r);
      }
    }
  RunFrames(400);
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
}

TEST_F(MiniGameTest, PiecesAreSelectedSwappedAndBurstOnlyWhenTheyComeHome) {
  StartLevel(BoardKeys(SwapPieces, 3, 3), 8);
  RunFrames(1008);
  for (int c = 0; c < 3; c++)
    for (int r = 0; r < 3; r++) {
      // The array index belongs to the piece's home and does not change when the piece moves;
      // `current` is where it stands. State 0 is at home, 1 away, 2 selected and 3 moving.
      BoardCell& piece = g_BoardCells[c][r];
      EXPECT_EQ(piece.state == 0, SamePoint(piece.current, piece.home));
      EXPECT_NE(PieceAtPoint(piece.home), nullptr);
    }
  for (auto& column : g_BoardCells)
    for (BoardCell& piece : column) {
      piece.current = piece.home;
      piece.state = 0;
    }
  ResetSounds();
  ClickCell(1, 1);  // a piece at home can be selected
  EXPECT_EQ(g_BoardCells[1][1].state, 2);
  RunFrames(64);  // past the cue's cooldown
  ClickCell(1, 1);
  EXPECT_EQ(g_BoardCells[1][1].state, 0);
  EXPECT_EQ(SoundRequests("menu2.ogg"), 2);

  BoardCell& a = g_BoardCells[0][0];
  BoardCell& b = g_BoardCells[2][2];
  ResetSounds();
  ResetEffects();
  ClickCell(0, 0);
  ClickCell(2, 2);
  EXPECT_EQ(a.state, 3);
  EXPECT_EQ(b.state, 3);
  EXPECT_EQ(SoundRequests("menu2.ogg"), 1);  // the swap itself is silent
  ClickCell(1, 1);                           // ignored during a move
  EXPECT_EQ(g_BoardCells[1][1].state, 0);
  RunFrames(1000);
  EXPECT_EQ(a.state, 1);
  EXPECT_TRUE(SamePoint(a.current, b.home));
  EXPECT_TRUE(EffectPoints("mg03").empty());
  ClickCell(0, 0);  // b stands there now
  EXPECT_EQ(b.state, 2);
  ClickCell(2, 2);
  RunFrames(1000);
  EXPECT_EQ(a.state, 0);
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(EffectPoints("mg03").size(), 2u);

  // Two pieces 40 units apart meet after about 57 ms.
  ResetEffects();
  // The order matters: b.target takes a.current after it was shifted, so each piece has 40 units
  // to cover. The move is unfinished at 57 ms and finished at 58, a speed of about 0.7 units per
  // ms. b ends away from its own home, so only a bursts.
  a.current = a.home + CVec2(40, 0);
  a.target = a.home;
  b.current = a.home;
  b.target = a.current;
  a.state = b.state = 3;
  RunFrames(57, 1);
  EXPECT_EQ(a.state, 3);
  RunFrames(1, 1);
  EXPECT_EQ(a.state, 0);
  EXPECT_EQ(b.state, 1);
  std::vector<CVec2> bursts = EffectPoints("mg03");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(SamePoint(bursts[0], a.home + CVec2(-18, -14)));
}

// Follows the hint: each named swap brings one more piece home, until the
// board is solved.
TEST_F(MiniGameTest, FollowingTheSwapHintSolvesABoardFromALevelFile) {
  StartLevel(BoardKeys(SwapPieces, 5, 4), 12);
  RunFrames(1008);
  // Each followed hint must add a piece at home, so 20 pieces need fewer than 25 rounds; the bound
  // ends the loop if a hint stops helping.
  for (int guard = 0; guard < 25 && !CheckMiniGameSolved(); guard++) {
    SCOPED_TRACE(guard);
    int home = CountCells(0);
    ResetEffects();
    HintSwapPieces();
    std::vector<CVec2> marks = EffectPoints("gametip");
    ASSERT_EQ(marks.size(), 2u);
    PointAt(marks[0]);
    MiniGameClick();
    PointAt(marks[1]);
    MiniGameClick();
    // The swap has to end before the count is compared, because moving pieces are in state 3 and
    // not counted as home.
    RunFrames(1200);
    EXPECT_GT(CountCells(0), home);
  }
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
  ResetEffects();
  HintSwapPieces();  // nothing left to swap: no mark and no wait
  EXPECT_TRUE(EffectPoints("gametip").empty());
}

TEST_F(MiniGameTest, UnequalBoardsDrawSquarePiecesButHitTheTrueRowHeight) {
  StartLevel(BoardKeys(SwapPieces, 3, 6), 2);
  EXPECT_NEAR(CellCentre(0, 1).y - CellCentre(0, 0).y, 512.0f / 6, 0.001);
  // A row is 512/6 = 85.3 high and half of it 42.7, so a point 43.7 from the centre of row 0 lies
  // in row 1. A hit test with taller, square cells would still answer 0.
  PointAt(CVec2(CellCentre(0, 0).x, CellCentre(0, 0).y + 512.0f / 12 + 1));
  int column, row;
  CellUnderCursor(&column, &row);
  EXPECT_EQ(row, 1);
}

}  // namespace
