// Match pairs: face-down cards with figure pictures; two turned up either
// vanish (same figure) or turn back. Solved when every card is gone.
// Turns and vanishing take 450 ms.
#pragma once

enum CardState {
  CardNone = 0,  // the centre of an odd board, or a removed card
  CardFaceDown = 1,
  CardTurningUp = 2,
  CardFaceUp = 3,
  CardTurningDown = 4,
  CardVanishing = 5,
};

constexpr float kCardTurnMs = 450.0f;

// Deals the figures over the board and shuffles them (1024 random exchanges).
void SetUpPairs();
// Resolves two face-up cards and runs the animations.
void UpdatePairs();
void DrawPairs();
// Turns up the face-down card under the cursor while fewer than two cards
// are turning up or face up.
void ClickPairs();
