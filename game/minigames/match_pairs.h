// Match pairs: face-down cards with figure pictures; two turned up either
// vanish (same figure) or turn back. Solved when every card is gone.
// Cell states: 0 empty, 1 face down, 2 turning up, 3 face up, 4 turning
// down, 5 vanishing; turns and vanishing take 450 ms.
#pragma once

constexpr float kCardTurnMs = 450.0f;

// Deals the figures over the board and shuffles them (1024 random exchanges).
void SetUpPairs();
// Resolves two face-up cards and runs the animations.
void UpdatePairs();
void DrawPairs();
// Turns up the face-down card under the cursor while fewer than two cards
// are turning up or face up.
void ClickPairs();
