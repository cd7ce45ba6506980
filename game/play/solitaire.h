// The Solitaire mode: piles of objects, of which the open ones (no later
// object overlaps them) are removed in pairs of one picture; a joker pairs
// with anything, a magnet pulls any object in play onto its place, and free
// slots hold one object each.
#pragma once

#include <cstdint>

constexpr int kMaxSolitaireSlots = 16;

enum SolitaireState {
  SolitaireCovered = 0,
  SolitaireOpen = 1,
  SolitaireRemoved = 2,
  SolitaireSlot = 3,
};

// The level's slot objects in list order, -1 after the last.
extern int32_t g_SolitaireSlots[kMaxSolitaireSlots];

// Marks the slots, jokers and magnets of the level by their pictures.
void SetupSolitaire();
// Recomputes which objects are open; with openAll (a magnet selected) every
// object in play becomes open.
void UpdateSolitaireCover(bool openAll);
bool IsSolitaireSlot(int32_t index);
// The first slot standing exactly at (x, y); false when none does.
bool FindSolitaireSlotAt(float x, float y, int32_t* index);
// The click rule, after the pick set g_PickedObject.
void OnSolitaireClick();
void RemoveSolitairePair(int32_t clicked, int32_t selected);
void MoveSolitaireObject(int32_t clicked, int32_t selected, bool magnet);
// True while some move can still be made.
bool AnySolitaireMoveLeft();
// Objects in play at the start: neither removed nor slots nor magnets.
int32_t CountSolitaireTargets();
// Objects neither removed nor done.
int32_t CountSolitaireRemaining();
// The first object a hint may start from; 0 when there is none.
int32_t FindSolitaireHintObject();
// The hint's pair; false when no second object fits.
bool ChooseSolitaireHintPair(int32_t* first, int32_t* second);
