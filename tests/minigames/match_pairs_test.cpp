// Match pairs: the deal, the click rule, matches and mismatches, a board
// solved through clicks and the hint followed to the end.
#include <map>

#include "game/minigames/match_pairs.h"
#include "game/minigames/minigame_hints.h"
#include "game/minigames/minigame_settings.h"
#include "tests/minigames/minigame_fixture.h"

namespace {

// Starts pair boards and reads the deal straight from g_BoardCells, so tests can choose matching
// or differing cards on purpose. The card states that the tests rely on are 0 empty, 1 face down,
// 2 turning up, 3 face up, 4 turning down and 5 vanishing.
class MatchPairsTest : public MiniGameTest {
 protected:
  void StartPairs(int columns, int rows, int figures, uint32_t seed = 5) {
    std::string keys = "mg_type=0\r\nmg_tex=garden.jpg\r\nmg_sizex=" + std::to_string(columns) +
                       "\r\nmg_sizey=" + std::to_string(rows) + "\r\nmg_numfigures=" + std::to_string(figures) + "\r\n";
    for (int i = 0; i < figures; i++) keys += "mg_figure" + std::to_string(i) + "=fig" + std::to_string(i) + ".tga\r\n";
    StartLevel(keys, seed);
    // Card timers stand still during the fade-in, so the tests' frame counts hold only once it has
    // passed.
    RunFrames(1008);  // the fade-in
  }

  static std::map<int, int> FigureCounts() {
    std::map<int, int> counts;
    for (int c = 0; c < BoardColumns(); c++)
      for (int r = 0; r < BoardRows(); r++)
        if (g_BoardCells[c][r].state != 0) counts[g_BoardCells[c][r].figure]++;
    return counts;
  }

  // The cell of another face-down card with the same figure.
  static bool FindPartner(int column, int row, int* partnerColumn, int* partnerRow) {
    // Only cards in state 1 qualify, so a partner already turning or open is not found. The scan
    // goes column by column and the first match wins.
    for (int c = 0; c < BoardColumns(); c++)
      for (int r = 0; r < BoardRows(); r++)
        if ((c != column || r != row) && g_BoardCells[c][r].state == 1 &&
            g_BoardCells[c][r].figure == g_BoardCells[column][row].figure) {
          *partnerColumn = c;
          *partnerRow = r;
          return true;
        }
    // The outputs are left untouched here, so callers must check the result before using them.
    return false;
  }

  // Turns an effect's point back into its cell. The comparison is exact, so it works only for
  // points that equal a cell's home to the last bit.
  static bool CellAt(const CVec2& point, int* column, int* row) {
    for (int c = 0; c < BoardColumns(); c++)
      for (int r = 0; r < BoardRows(); r++)
        if (g_BoardCells[c][r].home.x == point.x && g_BoardCells[c][r].home.y == point.y) {
          *column = c;
          *row = r;
          return true;
        }
    return false;
  }
};

// Cards come in even counts per figure so that each has a partner: 5x4 with six figures gives 6 +
// 6 + 6 + 2 = 20 and leaves two figures out. With no figures, all cards show figure 0.
TEST_F(MatchPairsTest, FiguresAreDealtInEvenCountsOverTheCards) {
  struct Case {
    int columns, rows, figures;
    std::map<int, int> counts;
  } cases[] = {
      {3, 3, 4, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
      {5, 4, 6, {{0, 6}, {1, 6}, {2, 6}, {3, 2}}},
      {4, 4, 0, {{0, 16}}},
      {8, 8, 12, {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}}},
      {3, 3, 12, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " with " << c.figures);
    StartPairs(c.columns, c.rows, c.figures);
    EXPECT_EQ(FigureCounts(), c.counts);
    bool odd = c.columns * c.rows % 2;
    // An odd board leaves its middle cell empty to keep the number of cards even: 3x3 has 8 cards
    // and a gap at column 1, row 1.
    EXPECT_EQ(g_BoardCells[c.columns / 2][c.rows / 2].state == 0, odd);
  }
}

TEST_F(MatchPairsTest, ThirdCardWaitsWhileTwoAreOpenButNotWhileAPairTurnsDown) {
  StartPairs(4, 4, 8);
  int pc, pr;
  ASSERT_TRUE(FindPartner(0, 0, &pc, &pr));
  // Two cards that do not match.
  int oc = -1, orow = -1;
  for (int c = 0; c < 4 && oc < 0; c++)
    for (int r = 0; r < 4 && oc < 0; r++)
      if (g_BoardCells[c][r].figure != g_BoardCells[0][0].figure) oc = c, orow = r;
  ResetSounds();
  ClickCell(0, 0);
  EXPECT_EQ(g_BoardCells[0][0].state, 2);
  EXPECT_EQ(SoundRequests("menu2.ogg"), 1);
  // A second click on the same card must not count as the second card, or the next click would be
  // refused.
  ClickCell(0, 0);  // no longer face down
  ClickCell(oc, orow);
  EXPECT_EQ(g_BoardCells[oc][orow].state, 2);
  ClickCell(pc, pr);
  EXPECT_EQ(g_BoardCells[pc][pr].state, 1);  // two are turning up
  // Thirty frames are enough for both cards to come up and be compared, so none is left in state
  // 3.
  RunFrames(480);
  EXPECT_EQ(CountCells(3), 0);  // resolved on the frame after both came up
  EXPECT_EQ(g_BoardCells[0][0].state, 4);
  ClickCell(pc, pr);  // allowed while the mismatched pair turns down
  EXPECT_EQ(g_BoardCells[pc][pr].state, 2);
  // The same 464 ms finish the old pair's turn down and the third card's turn up, which shows that
  // the two run side by side.
  RunFrames(464);
  EXPECT_EQ(g_BoardCells[0][0].state, 1);
  EXPECT_EQ(g_BoardCells[pc][pr].state, 3);
}

TEST_F(MatchPairsTest, AMatchVanishesWithTheFindCue) {
  StartPairs(4, 4, 8);
  int pc, pr;
  ASSERT_TRUE(FindPartner(0, 0, &pc, &pr));
  ClickCell(0, 0);
  ClickCell(pc, pr);
  // Drops the sounds of the two clicks.
  ResetSounds();
  RunFrames(480);
  EXPECT_EQ(g_BoardCells[0][0].state, 5);
  EXPECT_EQ(SoundRequests("find.ogg"), 1);
  RunFrames(464);
  EXPECT_EQ(g_BoardCells[0][0].state, 0);
  EXPECT_EQ(g_BoardCells[pc][pr].state, 0);
}

TEST_F(MatchPairsTest, ABoardFromALevelFileIsSolvedThroughClicks) {
  StartPairs(5, 3, 5, 21);
  // 5x3 has 14 cards round its empty middle, so seven rounds solve it; the limit of 20 only stops
  // a board that never gets solved.
  for (int guard = 0; guard < 20 && !CheckMiniGameSolved(); guard++) {
    int c = 0, r = 0;
    while (g_BoardCells[c][r].state != 1) {
      if (++r == BoardRows()) r = 0, c++;
      // Ends the test before the search reads past the board when no face-down card is left.
      ASSERT_LT(c, BoardColumns());
    }
    int pc, pr;
    ASSERT_TRUE(FindPartner(c, r, &pc, &pr));
    ClickCell(c, r);
    ClickCell(pc, pr);
    // Covers the turn up and the vanishing, 480 + 464 = 944 ms, so the next round meets no moving
    // card.
    RunFrames(960);
  }
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
  EXPECT_EQ(CountCells(0), 15);
}

TEST_F(MatchPairsTest, TheHintMarksAPartnerAndFollowingItSolvesTheBoard) {
  // Sixteen cards make eight pairs, so the eight hints below clear the whole board.
  StartPairs(4, 4, 8, 99);
  // With no card up a face-down card and its partner are marked.
  for (int hint = 0; hint < 8; hint++) {
    SCOPED_TRACE(hint);
    // Removes earlier marks, so that the count is this hint's own.
    ResetEffects();
    HintPairs();
    std::vector<CVec2> marks = EffectPoints("gametip");
    ASSERT_EQ(marks.size(), 2u);
    int c1, r1, c2, r2;
    ASSERT_TRUE(CellAt(marks[0], &c1, &r1));
    ASSERT_TRUE(CellAt(marks[1], &c2, &r2));
    EXPECT_EQ(g_BoardCells[c1][r1].figure, g_BoardCells[c2][r2].figure);
    ClickCell(c1, r1);
    // Odd rounds let the first card come up and ask again; even rounds use both marks of the first
    // hint.
    if (hint % 2) {
      // With one card up only its partner is marked.
      RunFrames(464);
      ResetEffects();
      HintPairs();
      marks = EffectPoints("gametip");
      ASSERT_EQ(marks.size(), 1u);
      ASSERT_TRUE(CellAt(marks[0], &c2, &r2));
    }
    // In odd rounds this cell comes from the second hint, which replaced c2 and r2.
    ClickCell(c2, r2);
    RunFrames(960);
    EXPECT_EQ(g_BoardCells[c1][r1].state, 0);
    EXPECT_EQ(g_BoardCells[c2][r2].state, 0);
  }
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
}

TEST_F(MatchPairsTest, TheHintMarksNothingWhenNoPartnerIsFaceDown) {
  // Eight cards with four figures make exactly two of each, so no third card could serve as a
  // partner.
  StartPairs(3, 3, 4);
  int pc, pr;
  int c = g_BoardCells[0][0].state ? 0 : 1;
  ASSERT_TRUE(FindPartner(c, 0, &pc, &pr));
  ClickCell(c, 0);
  ClickCell(pc, pr);
  RunFrames(464);  // both up: resolved this frame, vanishing
  // The states are set by hand, because the matched pair has already begun to vanish.
  g_BoardCells[c][0].state = 3;
  g_BoardCells[pc][pr].state = 2;  // the only partner still turning up
  ResetEffects();
  HintPairs();
  EXPECT_TRUE(EffectPoints("gametip").empty());
  for (auto& column : g_BoardCells)
    for (BoardCell& cell : column) cell.state = 0;
  HintPairs();  // a solved board
  EXPECT_TRUE(EffectPoints("gametip").empty());
}

}  // namespace
