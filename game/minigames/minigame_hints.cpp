// The hints draw random cells or letters until one fits, as the game always
// has; each first makes sure that one exists, so a board without a fitting
// move gets no mark instead of a hang.
#include "game/minigames/minigame_hints.h"

#include "engine/effects/particles.h"
#include "engine/math/random.h"
#include "game/minigames/match_pairs.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/minigames/swap_pieces.h"
#include "game/minigames/unscramble_phrase.h"

namespace {

constexpr float kHintDelayMs = 120.0f;

void Mark(const CVec2& point) { StartEffect("gametip", point, CVec2(kSameAsStart, kSameAsStart), 1, -1); }

// The address test keeps a face-down card from being its own partner.
bool IsPartner(const BoardCell& cell, const BoardCell* card) {
  return cell.state == CardFaceDown && &cell != card && cell.figure == card->figure;
}

// A face-down partner of the card, drawn at random: column, then row.
BoardCell* DrawPartner(const BoardCell* card) {
  bool exists = false;
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) exists = exists || IsPartner(g_BoardCells[c][r], card);
  if (!exists) return nullptr;
  for (;;) {
    int c = RandomInt(BoardColumns());
    int r = RandomInt(BoardRows());
    if (IsPartner(g_BoardCells[c][r], card)) return &g_BoardCells[c][r];
  }
}

// The piece standing on P's place: swapping the two places brings it home.
BoardCell* PieceOnHomeOf(const BoardCell& p) {
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++)
      if ((g_BoardCells[c][r].current - p.home).Length() < kPieceNear) return &g_BoardCells[c][r];
  return nullptr;
}

bool FitsSwapHint(const BoardCell& p) { return p.state != PieceAtHome && PieceOnHomeOf(p); }

// True when the letter now at j is the one that belongs at i. Unless the phrase is mixed as a
// whole, both places must also be in the same word.
bool FitsPhraseHint(int j, int i) {
  return g_PhraseCurrent[j] == g_PhraseTarget[i] &&
         (g_MiniGame.mg_mix_phrase || g_PhraseLetters[j].word == g_PhraseLetters[i].word);
}

}  // namespace

// With a card already face up only its partner is marked; otherwise a whole face-down pair is. The
// scans may cover the full array because cells outside the board have state 0. They run in
// opposite directions: the first from the last column, bottom row up, the second from the first
// column, top row down.
void HintPairs() {
  BoardCell* card = nullptr;
  for (int c = kBoardMaxCells - 1; c >= 0 && !card; c--)
    for (int r = 0; r < kBoardMaxCells && !card; r++)
      if (g_BoardCells[c][r].state == CardFaceUp) card = &g_BoardCells[c][r];
  if (card) {
    if (BoardCell* partner = DrawPartner(card)) Mark(partner->home);
    // Returns even if no partner was found, so a second pair is not suggested while a card lies
    // open.
    return;
  }
  for (int c = 0; c < kBoardMaxCells && !card; c++)
    for (int r = kBoardMaxCells - 1; r >= 0 && !card; r--)
      if (g_BoardCells[c][r].state == CardFaceDown) card = &g_BoardCells[c][r];
  if (!card) return;
  if (BoardCell* partner = DrawPartner(card)) {
    Mark(card->home);
    Mark(partner->home);
  }
}

// Marks no cell; it only shows a text balloon at the centre of the tip button.
void HintRotateTiles() {
  CVec2 button = g_HudTipRect.Center();
  ShowTipBalloon(button.x, button.y, u"rotatepic", kHintDelayMs, false);
}

void HintSwapPieces() {
  bool exists = false;
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) exists = exists || FitsSwapHint(g_BoardCells[c][r]);
  if (!exists) return;
  for (;;) {
    int c = RandomInt(BoardColumns());
    int r = RandomInt(BoardRows());
    const BoardCell& p = g_BoardCells[c][r];
    if (!FitsSwapHint(p)) continue;
    Mark(p.home);
    // PieceOnHomeOf cannot be null here, since FitsSwapHint has just found such a piece.
    Mark(PieceOnHomeOf(p)->home);
    return;
  }
}

void HintPhrase() {
  // CompleteMiniGame clears this flag, so a finished phrase gets no hint.
  if (!g_PhraseReady) return;
  int n = g_PhraseLength, i = 0;
  while (i < n && g_PhraseCurrent[i] == g_PhraseTarget[i]) i++;
  // Now i is the first place with a wrong letter, or n when all are right. For CAT spelled TAC, i
  // is 0 and the wanted C stands at j = 2, so places 0 and 2 are marked.
  if (i >= n) return;
  bool exists = false;
  for (int j = 0; j < n; j++) exists = exists || FitsPhraseHint(j, i);
  if (!exists) return;
  // A drawn j never equals i, because the letter at i is known to be wrong there; the two marks
  // lie on different places.
  for (;;) {
    int j = RandomInt(n);
    if (!FitsPhraseHint(j, i)) continue;
    Mark(g_PhraseLetters[i].place);
    Mark(g_PhraseLetters[j].place);
    return;
  }
}
