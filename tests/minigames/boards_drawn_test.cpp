// The tile and piece boards compared with their picture by read-back: a
// picture whose every texel names its own column and row in red and green,
// so each drawn pixel tells which part of the picture it shows. Also the
// two faces of a turning card, and a turn that must end before the board
// counts as solved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/minigames/match_pairs.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/minigames/rotate_tiles.h"
#include "game/minigames/swap_pieces.h"
#include "game/play/gameplay_screen.h"
#include "tests/minigames/board_device_fixture.h"
#include "tests/support/made_texture.h"

namespace {

constexpr int kPictureTexels = 64;      // 8 board units a texel
constexpr int kColumns = 4, kRows = 4;  // cells of 128 units
const uint32_t kBlack = 0xFF000000, kCardBlue = 0xFF0000FF, kFigureRed = 0xFFFF0000;

// Offsets from a cell's centre that fall on texel centres, also when turned
// by quarter turns; none is the mirror of another.
const CVec2 kOffsets[] = {CVec2(36, 20), CVec2(-44, 28), CVec2(12, -52)};

void MakeSolid(const char* name, uint32_t argb) {
  std::vector<uint32_t> texels(64, argb);
  MakeTexture(name, 8, 8, texels.data());
}

void MakeCoordinatePicture(const char* name) {
  std::vector<uint32_t> texels;
  for (int y = 0; y < kPictureTexels; y++)
    for (int x = 0; x < kPictureTexels; x++)
      texels.push_back(0xFF000080u | (uint32_t)(4 * x + 2) << 16 | (uint32_t)(4 * y + 2) << 8);
  MakeTexture(name, kPictureTexels, kPictureTexels, texels.data());
}

// The picture's colour at a board point: the picture covers the board once,
// its top row at the board's top.
uint32_t PictureAt(const CVec2& board) {
  int x = (int)floorf((board.x + 256) / 8), y = (int)floorf((256 - board.y) / 8);
  return 0xFF000080u | (uint32_t)(4 * x + 2) << 16 | (uint32_t)(4 * y + 2) << 8;
}

uint32_t Scaled(uint32_t argb, int factor) {
  uint32_t result = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8)
    result |= (((argb >> shift & 0xFF) * (uint32_t)factor + 127) / 255) << shift;
  return result;
}

CVec2 Turned(const CVec2& v, float degrees) {
  float s = sinf(degrees * kPi / 180), c = cosf(degrees * kPi / 180);
  return CVec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

class BoardsDrawnTest : public BoardDeviceTest {
 protected:
  // A 4 x 4 board of `kind` over the coordinate picture (or none), the empty
  // board black, set up and faded in.
  static void StartBoard(int kind, const char* picture = "coordinates.tga") {
    MakeCoordinatePicture("coordinates.tga");
    MakeSolid("mgtile.jpg", kBlack);
    MakeSolid("field0.tga", kCardBlue);
    MakeSolid("figure.tga", kFigureRed);
    g_MiniGame = MiniGameSettings();
    g_MiniGame.mg_type = kind;
    g_MiniGame.mg_sizex = kColumns;
    g_MiniGame.mg_sizey = kRows;
    snprintf(g_MiniGame.mg_tex, sizeof g_MiniGame.mg_tex, "%s", picture);
    g_MiniGame.mg_numfigures = 1;
    snprintf(g_MiniGame.mg_figure[0], sizeof g_MiniGame.mg_figure[0], "figure.tga");
    InitMiniGame();
    RunFrames(1100);
    g_MouseScenePos = CVec2(1000, 1000);
  }

  static bool Near(uint32_t actual, uint32_t expected, int tolerance = 6) {
    return abs(Red(actual) - Red(expected)) <= tolerance && abs(Green(actual) - Green(expected)) <= tolerance &&
           abs(Blue(actual) - Blue(expected)) <= tolerance;
  }
};

// Every tile at its base angle: an upright tile shows its own part of the
// picture as the picture itself does; a tile of orientation k shows it
// turned k quarter turns clockwise.
TEST_F(BoardsDrawnTest, TilesShowTheirPartOfThePictureTurnedByTheirOrientation) {
  StartBoard(RotateTiles);
  for (int c = 0; c < kColumns; c++)
    for (int r = 0; r < kRows; r++) g_BoardCells[c][r].state = (c + 2 * r) % 4;
  RunFrames(16);  // the angles follow the orientations
  ASSERT_LT(g_MiniGameCompleteTimer, 0);
  Draw("boards_rotate_orientations");
  for (int c = 0; c < kColumns; c++)
    for (int r = 0; r < kRows; r++) {
      const BoardCell& tile = g_BoardCells[c][r];
      ASSERT_EQ(tile.angle, BaseTileAngle(tile.state));
      float clockwise = -90.0f * (float)tile.state;
      for (const CVec2& offset : kOffsets) {
        CVec2 drawn = tile.home + Turned(offset, clockwise);
        uint32_t pixel = BoardPixel(drawn.x, drawn.y), expected = PictureAt(tile.home + offset);
        EXPECT_TRUE(Near(pixel, expected)) << "tile " << c << "," << r << " orientation " << tile.state << " at "
                                           << offset.x << "," << offset.y << ": " << std::hex << pixel << " for "
                                           << expected;
      }
    }
  // Solved, the picture itself shows once over the board: the same colours.
  MiniGameKey(72);
  RunFrames(16);
  ASSERT_GE(g_MiniGameCompleteTimer, 0);
  Draw("boards_rotate_solved");
  for (int c = 0; c < kColumns; c++)
    for (int r = 0; r < kRows; r++)
      for (const CVec2& offset : kOffsets) {
        CVec2 at = g_BoardCells[c][r].home + offset;
        EXPECT_TRUE(Near(BoardPixel(at.x, at.y), PictureAt(at))) << c << "," << r;
      }
}

// Pieces at home show the picture (at alpha 225 over the black empty board);
// two exchanged pieces each show their own part, grey, at the other's place.
TEST_F(BoardsDrawnTest, PiecesShowTheirOwnPartWhereverTheyStand) {
  StartBoard(SwapPieces);
  for (int c = 0; c < kColumns; c++)
    for (int r = 0; r < kRows; r++) {
      g_BoardCells[c][r].current = g_BoardCells[c][r].home;
      g_BoardCells[c][r].state = PieceAtHome;
    }
  BoardCell& a = g_BoardCells[0][1];
  BoardCell& b = g_BoardCells[3][2];
  a.current = b.home;
  b.current = a.home;
  a.state = b.state = PieceAway;
  Draw("boards_swap_two_away");
  for (int c = 0; c < kColumns; c++)
    for (int r = 0; r < kRows; r++) {
      const BoardCell& piece = g_BoardCells[c][r];
      bool away = piece.state == PieceAway;
      for (const CVec2& offset : kOffsets) {
        CVec2 at = piece.current + offset;
        uint32_t expected = Scaled(PictureAt(piece.home + offset), away ? 170 : 225);
        EXPECT_TRUE(Near(BoardPixel(at.x, at.y), expected)) << "piece " << c << "," << r;
      }
    }
}

// A card turning up shows the figure only in the second half of its turn,
// one turning down only in the first; the narrowed card leaves the board's
// background (the untextured picture, white) beside it.
TEST_F(BoardsDrawnTest, TurningCardsShowTheFigureInTheirFaceUpHalf) {
  StartBoard(MatchPairs, "");
  const uint32_t kWhite = 0xFFFFFFFF;
  struct Case {
    int state;
    float timer;
    uint32_t centre;
    uint32_t nearEdge;  // 0.85 of the half width right of the centre
  } cases[] = {
      {CardFaceDown, 0, kCardBlue, kCardBlue},  {CardTurningUp, 400, kCardBlue, kCardBlue},
      {CardTurningUp, 100, kFigureRed, kWhite}, {CardFaceUp, 0, kFigureRed, kFigureRed},
      {CardTurningDown, 400, kFigureRed, kFigureRed}, {CardTurningDown, 100, kCardBlue, kWhite},
      {CardVanishing, 225, kFigureRed, kWhite},
  };
  BoardCell& card = g_BoardCells[1][2];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " timer " << c.timer);
    card.state = c.state;
    card.timer = c.timer;
    Draw();
    EXPECT_TRUE(Near(BoardPixel(card.home.x + 4, card.home.y + 4), c.centre, 3));
    EXPECT_TRUE(Near(BoardPixel(card.home.x + 0.85f * 64, card.home.y + 4), c.nearEdge, 3));
  }
}

// A tile still turning into place keeps the board unsolved until its turn
// has ended; the banner starts in that frame.
TEST_F(BoardsDrawnTest, ABoardWhoseLastTurnRunsIsNotYetSolved) {
  StartBoard(RotateTiles);
  for (int c = 0; c < kColumns; c++)
    for (int r = 0; r < kRows; r++) g_BoardCells[c][r].state = 0;
  g_BoardCells[2][1].state = 3;
  PointAtCell(2, 1);
  MiniGameClick();  // a clockwise quarter turn, to upright
  ASSERT_EQ(g_BoardCells[2][1].state, 0);
  RunFrames(384);
  EXPECT_FALSE(CheckMiniGameSolved());
  EXPECT_LT(g_MiniGameCompleteTimer, 0);
  RunFrames(16);
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
}

}  // namespace
