// Swap pieces: the picture cut into the board's cells with the pieces
// scattered over the places; select a piece, click another place, and the
// two glide to each other's places at 0.7 units a millisecond. Solved when
// every piece stands on its own place.
#pragma once

#include "engine/math/vector.h"

struct BoardCell;

enum PieceState { PieceAtHome = 0, PieceAway = 1, PieceSelected = 2, PieceMoving = 3 };

constexpr float kPieceSpeed = 0.7f;  // units per ms
constexpr float kPieceNear = 3.0f;   // a piece this close to a place stands on it

void SetUpSwapPieces();
void UpdateSwapPieces();
void DrawSwapPieces();
void ClickSwapPieces();
// The last piece, columns then rows, whose current position lies within
// 3 units of the point; null when none.
BoardCell* PieceAtPoint(const CVec2& point);
