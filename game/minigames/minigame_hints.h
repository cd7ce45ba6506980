// The tip-button hints of the mini-games, each marking two places with the
// particle effect "gametip" (Rotate tiles: a text tip). When no fitting card,
// piece or letter exists (a partner still turning up, a solved board, the
// phrase's solved wave) a hint marks nothing rather than wait for one.
#pragma once

// A card matching the face-up card, or a face-down card and its partner.
void HintPairs();
// The tip balloon "rotatepic" at the tip button.
void HintRotateTiles();
// A place whose own piece is away, and the place of the piece standing on
// it: swapping the two brings that piece home.
void HintSwapPieces();
// The first wrong letter and a letter that belongs there.
void HintPhrase();
