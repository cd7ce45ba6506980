/*
 * Turns the board's tiles at the player's clicks and animates each turn. A click changes the
 * cell's orientation at once and starts its timer; the update then works out the drawn angle from
 * both, so the orientation is already final while the picture still turns. The cells with their
 * home places are the shared g_BoardCells and must be laid out before drawing. Swap pieces uses
 * the texture mapping and the home burst too.
 */
#include "game/minigames/rotate_tiles.h"

#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"

namespace {

// A clockwise turn runs the timer 400..0, a counter-clockwise one 800..400.
constexpr float kCounterTurnMs = 2 * kTileTurnMs;

// A cell whose turn still runs refuses the click, so a timer never has to hold two turns.
bool TurnableCellUnderCursor(BoardCell** cell) {
  int column, row;
  CellUnderCursor(&column, &row);
  if (column < 0 || g_BoardCells[column][row].timer > 0) return false;
  *cell = &g_BoardCells[column][row];
  return true;
}

// The offset leads back from the new angle to the old one. A clockwise click from 0 to 1 starts at
// 90 + 90 = 180, the angle of 0, and falls to 90; a counter-clockwise one from 0 to 3 starts at
// 270 - 90 = 180 and rises to 270.
void AdvanceTurn(BoardCell& cell) {
  float base = BaseTileAngle(cell.state), extra = 0, t = cell.timer;
  if (t > kTileTurnMs) {
    extra = (t - kTileTurnMs) * -90 / kTileTurnMs;
    cell.timer -= g_FrameTimeMs;
    if (cell.timer <= kTileTurnMs) {
      // The timer skips from 400 to 0; left just below 400 it would run on as a clockwise turn.
      cell.timer = 0;
      if (cell.state == 0) StartHomeBurst(cell.home);
    }
  } else if (t > 0) {
    extra = t * 90 / kTileTurnMs;
    cell.timer -= g_FrameTimeMs;
    if (cell.timer <= 0) {
      cell.timer = 0;
      if (cell.state == 0) StartHomeBurst(cell.home);
    }
  }
  cell.angle = base + extra;
}

}  // namespace

float BaseTileAngle(int orientation) {
  static const float kAngles[4] = {180, 90, 0, 270};
  return kAngles[orientation & 3];
}

void StartHomeBurst(const CVec2& home) {
  CVec2 at(home.x - 18, home.y - 14);
  StartEffect("mg03", at, at, 1.2f * g_CellScale.x + 0.2f, -1);
}

void SetUpRotateTiles() {
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) {
      BoardCell& cell = g_BoardCells[c][r];
      cell.timer = 0;
      cell.state = RandomInt(4);
      cell.angle = BaseTileAngle(cell.state);
    }
}

void UpdateRotateTiles() {
  g_TipMeterMs = 0;
  for (auto& column : g_BoardCells)
    for (BoardCell& cell : column) AdvanceTurn(cell);
}

void DrawRotateTiles() {
  float side = 64 * g_CellScale.x;
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) DrawTile(g_BoardCells[c][r].home, c, r, g_BoardCells[c][r].angle, side);
}

void ClickRotateTiles() {
  BoardCell* cell;
  if (!TurnableCellUnderCursor(&cell)) return;
  cell->state = (cell->state + 1) % 4;
  cell->timer = kTileTurnMs;
  PlayMenuClickSound();
}

void RightClickRotateTiles() {
  BoardCell* cell;
  if (!TurnableCellUnderCursor(&cell)) return;
  cell->state = cell->state == 0 ? 3 : cell->state - 1;
  cell->timer = kCounterTurnMs;
  PlayMenuClickSound();
}

CRectF TileTextureRect(int column, int row) {
  float columns = g_BoardSize.x, rows = g_BoardSize.y;
  return CRectF(((float)column + 1) / columns - 1, -(float)row / rows, (float)column / columns - 1,
                -((float)row + 1) / rows);
}

void DrawTile(const CVec2& centre, int column, int row, float angle, float side) {
  BindTexture(g_MiniGamePicture);
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
  DrawRotatedSprite(centre, centre, angle, side, side, TileTextureRect(column, row), g_MiniGameTint, 0);
}
