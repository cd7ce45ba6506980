// Rotate tiles: the picture cut into the board's cells, each turned by a
// random quarter turn. Left click turns a tile clockwise, right click
// counter-clockwise, 400 ms each. Solved when every tile is upright.
// Cell state: orientation 0..3 (0 upright); timer 400..0 for a clockwise
// turn, 800..400 for a counter-clockwise one.
#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"

constexpr float kTileTurnMs = 400.0f;

// The drawing angle of an orientation: 0 -> 180, 1 -> 90, 2 -> 0, 3 -> 270.
float BaseTileAngle(int orientation);
void SetUpRotateTiles();
// Holds the tip meter empty, advances the turns and sets the angles.
void UpdateRotateTiles();
void DrawRotateTiles();
void ClickRotateTiles();
void RightClickRotateTiles();
// The cell's own part of the picture mirrored both ways, so that it stands
// upright at 180 degrees (wrap addressing).
CRectF TileTextureRect(int column, int row);
// The cell's part of the picture as a square of `side` about `centre`.
void DrawTile(const CVec2& centre, int column, int row, float angle, float side);
// The particle burst of a piece or tile come home.
void StartHomeBurst(const CVec2& home);
