/*
 * Scatters the picture's pieces and lets the player trade them two at a time. A piece keeps its
 * array cell for good, and with it its home and its part of the picture; only its current position
 * moves, so what stands on a place is found by distance and not by index. Clicks set states and
 * targets, and the update glides the moving pieces and settles their states on arrival.
 */
#include "game/minigames/swap_pieces.h"

#include "engine/app/shell.h"
#include "engine/effects/lightning.h"
#include "engine/math/random.h"
#include "engine/render/draw.h"
#include "engine/ui/menu_skin.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/minigames/rotate_tiles.h"

namespace {

constexpr int kShuffleSwaps = 1024;

float Distance(const CVec2& a, const CVec2& b) { return (a - b).Length(); }

// Gives the first piece in the state, or null. It serves both to find the selected piece and to
// tell whether a glide still runs.
BoardCell* FindPiece(int state) {
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++)
      if (g_BoardCells[c][r].state == state) return &g_BoardCells[c][r];
  return nullptr;
}

void MovePiece(BoardCell& piece) {
  CVec2 d = piece.target - piece.current;
  float dist = d.Length();
  CVec2 step = d;
  step.Normalize();
  step *= g_FrameTimeMs * kPieceSpeed;
  // At 20 ms a frame the step is 14 units; a piece with 14 or less to go is put exactly on its
  // target, so it can't overshoot and the distance tests hold afterwards.
  if (dist > step.Length()) {
    piece.current += step;
    return;
  }
  piece.current = piece.target;
  if (Distance(piece.current, piece.home) < kPieceNear) {
    piece.state = PieceAtHome;
    StartHomeBurst(piece.home);
  } else {
    piece.state = PieceAway;
  }
}

void DrawPiece(const CVec2& position, int column, int row, CColor32 colour, float side) {
  BindTexture(g_MiniGamePicture);
  DrawRotatedSprite(position, position, 180, side, side, TileTextureRect(column, row),
                    colour.Modulated(g_MiniGameTint), 0);
}

// A piece swapped home brightens only on arrival, since a moving piece is dimmed like one that is
// away.
CColor32 PieceColour(int state) {
  return state == PieceAtHome || state == PieceSelected ? CColor32(255, 255, 255, 225) : CColor32(170, 170, 170, 255);
}

}  // namespace

void SetUpSwapPieces() {
  int columns = BoardColumns(), rows = BoardRows();
  for (int c = 0; c < columns; c++)
    for (int r = 0; r < rows; r++) g_BoardCells[c][r].current = g_BoardCells[c][r].home;
  // Trading positions pairwise from the solved layout keeps exactly one piece on each place;
  // drawing the same cell twice changes nothing.
  for (int i = 0; i < kShuffleSwaps; i++) {
    int c1 = RandomInt(columns);
    int r1 = RandomInt(rows);
    int c2 = RandomInt(columns);
    int r2 = RandomInt(rows);
    CVec2 current = g_BoardCells[c1][r1].current;
    g_BoardCells[c1][r1].current = g_BoardCells[c2][r2].current;
    g_BoardCells[c2][r2].current = current;
  }
  for (int c = 0; c < columns; c++)
    for (int r = 0; r < rows; r++) {
      BoardCell& piece = g_BoardCells[c][r];
      // Only PieceAway is written here, so a piece that ends on its own place must already be in
      // state PieceAtHome before this call.
      if (Distance(piece.current, piece.home) > kPieceNear) piece.state = PieceAway;
    }
}

void UpdateSwapPieces() {
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++)
      if (g_BoardCells[c][r].state == PieceMoving) MovePiece(g_BoardCells[c][r]);
}

BoardCell* PieceAtPoint(const CVec2& point) {
  BoardCell* found = nullptr;
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++)
      if (Distance(g_BoardCells[c][r].current, point) < kPieceNear) found = &g_BoardCells[c][r];
  return found;
}

void ClickSwapPieces() {
  // No click counts until both pieces have landed, as a gliding piece stands on no place that
  // could be looked up.
  if (FindPiece(PieceMoving)) return;
  int column, row;
  CellUnderCursor(&column, &row);
  if (column < 0) return;
  // The lookup uses the cell's centre, not the cursor, so a click anywhere in the cell meets the
  // 3-unit limit.
  CVec2 place = CellCentre(column, row);
  BoardCell* piece = PieceAtPoint(place);
  if (!piece) return;
  if (piece->state == PieceAtHome || piece->state == PieceAway) {
    BoardCell* selected = FindPiece(PieceSelected);
    if (selected) {
      selected->target = place;
      // The selected piece has not moved yet, so its current position is still the place it gives
      // up.
      piece->target = selected->current;
      selected->state = piece->state = PieceMoving;
    } else {
      piece->state = PieceSelected;
      PlayMenuClickSound();
    }
  } else if (piece->state == PieceSelected) {
    // Selecting overwrote the piece's earlier state, so dropping the selection works it out again
    // from the distance to home.
    piece->state = Distance(piece->current, piece->home) >= kPieceNear ? PieceAway : PieceAtHome;
    PlayMenuClickSound();
  }
}

void DrawSwapPieces() {
  float side = 64 * g_CellScale.x;
  // The second pass draws the moving pieces, so they glide over the resting ones.
  for (int pass = 0; pass < 2; pass++)
    for (int c = 0; c < BoardColumns(); c++)
      for (int r = 0; r < BoardRows(); r++) {
        const BoardCell& piece = g_BoardCells[c][r];
        if ((piece.state == PieceMoving) == (pass == 1)) DrawPiece(piece.current, c, r, PieceColour(piece.state), side);
      }
  BindTexture(g_WhiteTexture);
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) {
      const BoardCell& piece = g_BoardCells[c][r];
      if (piece.state != PieceSelected) continue;
      CRectF square;
      square.SetCenterSize(piece.current, side, side);
      DrawRectOutline(square, 0.8f, CColor32(255, 255, 0, 255));
    }
}
