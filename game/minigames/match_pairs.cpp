/*
 * Plays the pair-matching board on the shared g_BoardCells grid, where a cell's state and timer
 * decide what happens to it. Set-up lays the cards face down, deals figures in even groups and
 * shuffles them. A click only starts a turn; UpdatePairs later compares two cards that lie face
 * up, and the timers carry each card to its next state. Drawing reads the same state and timer and
 * changes neither. The cells must be reset and the board size known before SetUpPairs runs.
 */
#include "game/minigames/match_pairs.h"

#include <cmath>

#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"

namespace {

constexpr int kShuffleSwaps = 1024;

// Gives every figure in use an even number of cards, so the board can be emptied. With 24 cards
// and 5 figures, per is 4, and the remainder raises it to 6: figures 0 to 3 get six cards each and
// figure 4 is not dealt. Expects an even card count and at least one figure.
void DealFigures(int cards) {
  int figures = g_MiniGame.mg_numfigures;
  int per = cards / figures;
  if (per % 2) per++;
  if (cards % figures) per += 2;
  int figure = 0, dealt = 0;
  for (int r = 0; r < BoardRows(); r++)
    for (int c = 0; c < BoardColumns(); c++) {
      BoardCell& cell = g_BoardCells[c][r];
      if (cell.state == CardNone) continue;
      cell.figure = figure;
      if (++dealt % per == 0) figure++;
    }
}

void ShuffleFigures() {
  for (int i = 0; i < kShuffleSwaps; i++) {
    int c1 = RandomInt(BoardColumns());
    int r1 = RandomInt(BoardRows());
    int c2 = RandomInt(BoardColumns());
    int r2 = RandomInt(BoardRows());
    BoardCell& a = g_BoardCells[c1][r1];
    BoardCell& b = g_BoardCells[c2][r2];
    // Exchanging only between real cards keeps the group sizes even and leaves the empty centre
    // alone.
    if (a.state > 0 && b.state > 0) {
      int figure = a.figure;
      a.figure = b.figure;
      b.figure = figure;
    }
  }
}

void ResolveOpenPairs() {
  BoardCell* open[2] = {};
  int found = 0;
  for (auto& column : g_BoardCells)
    for (BoardCell& cell : column)
      if (cell.state == CardFaceUp && found < 2) open[found++] = &cell;
  if (found < 2) return;
  bool match = open[0]->figure == open[1]->figure;
  for (BoardCell* cell : open) {
    // The timer restarts here because a face-up card has none running; AdvanceCardTimers skips
    // cells whose timer is 0.
    cell->state = match ? CardVanishing : CardTurningDown;
    cell->timer = kCardTurnMs;
  }
  if (match) PlayFindSound();
}

void AdvanceCardTimers() {
  for (auto& column : g_BoardCells)
    for (BoardCell& cell : column) {
      if (cell.timer <= 0) continue;
      cell.timer -= g_FrameTimeMs;
      if (cell.timer > 0) continue;
      cell.timer = 0;
      if (cell.state == CardTurningUp) cell.state = CardFaceUp;
      else if (cell.state == CardTurningDown) cell.state = CardFaceDown;
      else if (cell.state == CardVanishing) cell.state = CardNone;
    }
}

const TextureEntry* FigureTexture(const BoardCell& cell) {
  return cell.figure >= 0 && cell.figure < kMaxFigures ? g_FigureTextures[cell.figure] : nullptr;
}

void DrawCard(const BoardCell& cell, bool withFigure, float w, float h) {
  DrawBoardQuad(g_CardTexture, cell.home.x, cell.home.y, 0, w, h);
  if (withFigure) DrawBoardQuad(FigureTexture(cell), cell.home.x, cell.home.y, 0, w, h);
}

// A turn narrows the card to an edge in its first half and widens it in the
// second; `upward` tells whether the figure shows after (true) or before.
void DrawTurningCard(const BoardCell& cell, bool upward, float w, float h) {
  // The timer counts down, so t at or below 225 is the later part of the turn. At t = 150 the
  // factor is cos 60 degrees, half the width, and a card turning up already shows its figure.
  float t = cell.timer;
  bool firstHalf = t <= kCardTurnMs / 2;
  float k = firstHalf ? cosf(kPi * t / kCardTurnMs) : cosf(kPi * (kCardTurnMs - t) / kCardTurnMs);
  DrawCard(cell, firstHalf == upward, k * w, h);
}

}  // namespace

void SetUpPairs() {
  int columns = BoardColumns(), rows = BoardRows();
  int cards = columns * rows;
  for (int c = 0; c < columns; c++)
    for (int r = 0; r < rows; r++) g_BoardCells[c][r].state = CardFaceDown;
  if (cards % 2) {
    // The count is odd only when both sides are odd, so an exact centre exists: cell [2][2] on a 5
    // x 5 board, leaving 24 cards.
    cards--;
    g_BoardCells[columns / 2][rows / 2].state = CardNone;
  }
  // DealFigures divides by this count.
  if (g_MiniGame.mg_numfigures <= 0) return;
  DealFigures(cards);
  ShuffleFigures();
}

void UpdatePairs() {
  ResolveOpenPairs();
  AdvanceCardTimers();
}

void DrawPairs() {
  float w = 32 * g_CellScale.x, h = 32 * g_CellScale.y;
  int hoverColumn, hoverRow;
  CellUnderCursor(&hoverColumn, &hoverRow);
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) {
      const BoardCell& cell = g_BoardCells[c][r];
      switch (cell.state) {
        case CardFaceDown: {
          float grow = c == hoverColumn && r == hoverRow ? sinf(0.01f * g_MiniGameClock) : 0;
          DrawCard(cell, false, w + grow, h + grow);
          break;
        }
        case CardTurningUp: DrawTurningCard(cell, true, w, h); break;
        case CardFaceUp: DrawCard(cell, true, w, h); break;
        case CardTurningDown: DrawTurningCard(cell, false, w, h); break;
        case CardVanishing: {
          // Starts at full size with 450 ms left (sine of 90 degrees) and reaches nothing at 0.
          float k = sinf(kPi * cell.timer / 900);
          DrawCard(cell, true, k * w, k * h);
          break;
        }
        default: break;
      }
    }
}

void ClickPairs() {
  int column, row;
  CellUnderCursor(&column, &row);
  if (column < 0) return;
  BoardCell& cell = g_BoardCells[column][row];
  if (cell.state != CardFaceDown) return;
  // Cards turning back or vanishing are not counted, so the next pair can be started while the
  // last one still moves.
  int open = 0;
  for (auto& c : g_BoardCells)
    for (const BoardCell& other : c) open += other.state == CardTurningUp || other.state == CardFaceUp;
  if (open >= 2) return;
  cell.state = CardTurningUp;
  cell.timer = kCardTurnMs;
  PlayMenuClickSound();
}
