/*
 * Runs a pile-matching game on the level's objects. Set-up tags the special pieces by texture
 * name, a cover pass decides from list order and overlap which pieces are open, and a click
 * becomes a selection, a pair removal or a move. OnSolitaireClick works from g_PickedObject and
 * the object in state Selected, and hands over to RemoveSolitairePair or MoveSolitaireObject. Both
 * start a flight by setting state Found and then rerun the cover pass, because a piece that leaves
 * the pile can open those below it. The move test, the counters and the hint choice read the same
 * solitaireState, so they depend on that pass being up to date.
 */
#include "game/play/solitaire.h"

#include <cstring>
#include <initializer_list>

#include "engine/math/geometry.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/comics/portrait_warp.h"
#include "game/minigames/minigame.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "game/play/play_state.h"

int32_t g_SolitaireSlots[kMaxSolitaireSlots];

namespace {

// Gives null for -1, which is what FindSelection returns without a selection and what an unused
// slot entry holds, so callers test the pointer and not the range.
CLevelObject* Object(int32_t index) {
  return index >= 0 && index < g_Level.objectCount ? g_Level.objects[index] : nullptr;
}

bool PictureIs(const CLevelObject* object, const char* name) {
  return object->texture && strcmp(object->texture->name, name) == 0;
}

bool IsOpen(const CLevelObject* o) { return o->solitaireState == SolitaireOpen; }
bool IsCovered(const CLevelObject* o) { return o->solitaireState == SolitaireCovered; }
bool IsRemoved(const CLevelObject* o) { return o->solitaireState == SolitaireRemoved; }
// Accepts null, unlike the tests above, because OnSolitaireClick asks it about a selection that
// may not exist.
bool IsMagnet(const CLevelObject* o) { return o && o->isMagnet == 1; }

// The first object in state Selected, -1 for none.
int32_t FindSelection() {
  for (int i = 0; i < g_Level.objectCount; i++) {
    if (g_Level.objects[i]->state == Selected) return i;
  }
  return -1;
}

void Balloon(const CLevelObject* at, const char16_t* key) { ShowTipBalloon(at->position.x, at->position.y, key, 0, false); }

// A slot under the end of the object's last move becomes free again.
void FreeSlotUnder(const CLevelObject* object) {
  int32_t slot;
  // The match is exact, which works because a move to a slot copies the slot's position into
  // moveTo. When moveTo is at no slot, nothing changes.
  if (FindSolitaireSlotAt(object->moveTo.x, object->moveTo.y, &slot)) g_Level.objects[slot]->isSlot = 1;
}

// Overwrites moveTo, so FreeSlotUnder has to run first: it still needs the end of the previous
// move.
void StartMove(CLevelObject* object, const CVec2& to) {
  object->state = Found;
  object->moveFrom = object->position;
  object->moveTo = to;
  object->animMs = 0;
  object->trailMs = 0;
}

void Deselect(CLevelObject* object) {
  object->state = Idle;
  // Selecting a magnet opened the whole pile, so dropping it must bring the real cover back.
  if (IsMagnet(object)) UpdateSolitaireCover(false);
  RebuildSceneCache();
}

// The hint's start object, -1 when no object fits.
int32_t HintObject() {
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    if (IsRemoved(o) || o->state == Done) continue;
    // Slots, open jokers and open magnets are taken without looking for a partner;
    // ChooseSolitaireHintPair does that later. The slot test stands before the open test because a
    // slot's state is SolitaireSlot, not SolitaireOpen.
    if (o->isSlot || (IsOpen(o) && (o->isJoker || o->isMagnet == 1))) return i;
    if (!IsOpen(o)) continue;
    for (int j = 0; j < g_Level.objectCount; j++) {
      if (j != i && IsOpen(g_Level.objects[j]) && ShowSamePicture(i, j)) return i;
    }
  }
  return -1;
}

}  // namespace

void SetupSolitaire() {
  // The searches through this array stop at the first negative entry, so the unused tail must hold
  // -1.
  for (int32_t& slot : g_SolitaireSlots) slot = -1;
  int next = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    CLevelObject* o = g_Level.objects[i];
    o->isJoker = 0;
    o->isMagnet = 0;
    o->isSlot = 0;
    o->linkedObject = -1;
    if (PictureIs(o, "soliter_place.tga")) {
      o->isSlot = 1;
      // The state marks the place itself and the cover pass leaves it alone, while isSlot tells
      // whether the place is free and drops to 0 when a piece moves in.
      o->solitaireState = SolitaireSlot;
      g_SolitaireSlots[next] = i;
      next = (next + 1) % kMaxSolitaireSlots;
    } else if (PictureIs(o, "soliter_joker.tga")) {
      o->isJoker = 1;
    } else if (PictureIs(o, "soliter_b_magnit.tga")) {
      o->isMagnet = 1;
    }
  }
}

void UpdateSolitaireCover(bool openAll) {
  CLevelObject** objects = g_Level.objects;
  int n = g_Level.objectCount;
  for (int i = 0; i < n; i++) {
    if (IsRemoved(objects[i]) || objects[i]->solitaireState == SolitaireSlot) continue;
    objects[i]->solitaireState = SolitaireOpen;
    // With openAll the old coveredBy values stay; only a full pass clears and refills them.
    if (!openAll) objects[i]->coveredBy = -1;
  }
  if (openAll) return;
  // Later objects lie above earlier ones, so the last has nothing over it. With three objects the
  // pairs tested are 0-1, 0-2 and 1-2.
  for (int i = 0; i + 1 < n; i++) {
    CLevelObject* below = objects[i];
    // A removed object (flying away or gone) is out of play: nothing covers it.
    if (IsRemoved(below) || below->solitaireState == SolitaireSlot) continue;
    for (int j = i + 1; j < n; j++) {
      const CLevelObject* above = objects[j];
      // A piece in flight (Found) or done covers nothing, so what lay under it opens as soon as
      // its move starts.
      if ((above->state != Idle && above->state != Selected) || IsRemoved(above)) continue;
      // Puts the lower piece at the depth of the upper one before the overlap test. The changed z
      // stays in its World vertices after the pass.
      for (CVec3& corner : below->vertices[World]) corner.z = above->vertices[World][0].z;
      if (IsAnyCornerInQuad(below->vertices[World], above->vertices[World])) {
        below->solitaireState = SolitaireCovered;
        below->coveredBy = j;
        break;
      }
    }
  }
}

bool IsSolitaireSlot(int32_t index) {
  for (int32_t slot : g_SolitaireSlots) {
    if (slot < 0) return false;
    if (slot == index) return true;
  }
  return false;
}

bool FindSolitaireSlotAt(float x, float y, int32_t* index) {
  for (int32_t slot : g_SolitaireSlots) {
    const CLevelObject* o = Object(slot);
    if (!o) return false;
    if (o->position.x == x && o->position.y == y) {
      *index = slot;
      return true;
    }
  }
  return false;
}

// The order of the cases matters: a click on nothing, then on the selection itself, then pairs,
// then the magnet's pull, and only then the balloons and a new selection.
void OnSolitaireClick() {
  int32_t p = g_PickedObject;
  int32_t s = FindSelection();
  CLevelObject* picked = Object(p);
  CLevelObject* selected = Object(s);
  if (!picked) {
    if (selected) Deselect(selected);
    else RebuildSceneCache();
    return;
  }
  // Must come before the pair tests, or the selected piece would be compared with itself.
  if (picked->state == Selected) {
    Deselect(picked);
    return;
  }
  bool pairPartner = selected && !IsMagnet(selected);
  // Cover is not tested here; RemoveSolitairePair turns a covered piece down and shows the
  // balloon.
  if (pairPartner && ShowSamePicture(p, s)) {
    RemoveSolitairePair(p, s);
    return;
  }
  if (pairPartner && !IsSolitaireSlot(p) && !IsMagnet(picked) && (picked->isJoker || selected->isJoker)) {
    RemoveSolitairePair(p, s);
    return;
  }
  // Works for buried pieces too, since selecting the magnet opened them.
  if (IsMagnet(selected) && !IsSolitaireSlot(p)) {
    MoveSolitaireObject(p, s, true);
    return;
  }
  if (!selected || IsMagnet(selected)) {
    if (IsMagnet(picked) && !IsOpen(picked))
      Balloon(picked, u"tipsoliter_3");
    else if (IsCovered(picked) && picked->isJoker)
      Balloon(picked, u"tipsoliter_4");
    else if (IsCovered(picked) && !IsMagnet(picked))
      Balloon(picked, u"tipsoliter_2");
  }
  if (pairPartner) {
    // The old selection ends here, but s still names that piece, and the slot move at the end of
    // the function uses it.
    selected->state = Idle;
    if (IsMagnet(picked))
      Balloon(picked, u"tipsoliter_3");
    else if (IsCovered(picked))
      Balloon(picked, u"tipsoliter_2");
    RebuildSceneCache();
  }
  if (IsMagnet(selected) && picked->solitaireState == SolitaireSlot) {
    selected->state = Idle;
    UpdateSolitaireCover(false);
    RebuildSceneCache();
  }
  // A slot is not in state SolitaireOpen, so it cannot become the selection.
  if (IsOpen(picked)) {
    picked->state = Selected;
    if (IsMagnet(picked)) UpdateSolitaireCover(true);
    RebuildSceneCache();
  }
  if ((!selected || IsMagnet(selected)) && picked->solitaireState == SolitaireSlot) Balloon(picked, u"tipsoliter_1");
  if (pairPartner && picked->solitaireState == SolitaireSlot && picked->isSlot) MoveSolitaireObject(p, s, false);
}

void RemoveSolitairePair(int32_t clicked, int32_t selected) {
  CLevelObject* a = Object(clicked);
  CLevelObject* b = Object(selected);
  if (!a || !b) return;
  // Only the clicked piece is checked, because the other one had to be open to be selected.
  if (!IsOpen(a)) {
    b->state = Idle;
    Balloon(a, a->isJoker ? u"tipsoliter_4" : u"tipsoliter_2");
    RebuildSceneCache();
    return;
  }
  for (CLevelObject* o : {b, a}) {
    // Frees the slot from the old moveTo before StartMove replaces it. The removed state is set
    // before the cover pass, so neither piece covers anything in it.
    FreeSlotUnder(o);
    StartMove(o, g_HudNumberRect.Center());
    o->solitaireState = SolitaireRemoved;
  }
  UpdateSolitaireCover(false);
  RebuildSceneCache();
}

void MoveSolitaireObject(int32_t clicked, int32_t selected, bool magnet) {
  CLevelObject* a = Object(clicked);
  CLevelObject* b = Object(selected);
  if (!a || !b) return;
  if (magnet) {
    // In a magnet move the clicked piece flies to the magnet's place and the magnet is done.
    // Otherwise the selected piece flies to the clicked slot.
    FreeSlotUnder(a);
    StartMove(a, b->position);
    a->linkedObject = selected;
    b->SetDone();
  } else {
    // Takes the new slot and then frees the one the piece leaves, so a piece going from one slot
    // to another ends with the first free and the second taken.
    a->isSlot = 0;
    FreeSlotUnder(b);
    StartMove(b, a->position);
    b->linkedObject = clicked;
  }
  UpdateSolitaireCover(false);
  RebuildSceneCache();
  // Must follow the cover pass, which can mark the pulled piece covered because its vertices are
  // still at the old place.
  if (magnet) a->solitaireState = SolitaireOpen;
}

bool AnySolitaireMoveLeft() {
  CLevelObject** objects = g_Level.objects;
  int n = g_Level.objectCount;
  for (int i = 0; i < n; i++) {
    const CLevelObject* o = objects[i];
    if (IsRemoved(o) || o->state == Done) continue;
    // An open joker pairs with any other open object but a magnet.
    if (IsOpen(o) && o->isJoker) {
      for (int j = 0; j < n; j++) {
        const CLevelObject* other = objects[j];
        if (j != i && IsOpen(other) && other->state != Done && !IsMagnet(other)) return true;
      }
    }
    if (IsOpen(o) && o->isMagnet == 1) {
      for (int j = 0; j < n; j++) {
        for (int k = j + 1; k < n; k++) {
          if (!IsRemoved(objects[j]) && IsCovered(objects[k]) && ShowSamePicture(j, k)) return true;
        }
      }
    }
    // A free slot counts as a move when an open piece has its match under cover: parking a piece
    // there may uncover the match.
    if (o->isSlot) {
      for (int j = 0; j < n; j++) {
        for (int k = 0; k < n; k++) {
          if (IsOpen(objects[j]) && IsCovered(objects[k]) && ShowSamePicture(j, k)) return true;
        }
      }
    }
    if (IsOpen(o)) {
      for (int j = 0; j < n; j++) {
        if (j != i && IsOpen(objects[j]) && ShowSamePicture(i, j)) return true;
      }
    }
  }
  return false;
}

int32_t CountSolitaireTargets() {
  int32_t count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    count += !IsRemoved(o) && o->solitaireState != SolitaireSlot && o->isMagnet != 1 ? 1 : 0;
  }
  return count;
}

int32_t CountSolitaireRemaining() {
  int32_t count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    count += !IsRemoved(o) && o->state != Done ? 1 : 0;
  }
  return count;
}

// The 0 for "none" is also a valid index, so ChooseSolitaireHintPair calls HintObject itself to
// tell the two apart.
int32_t FindSolitaireHintObject() {
  int32_t h = HintObject();
  return h < 0 ? 0 : h;
}

// Draws among the objects that fit, so a hint with no partner ends.
bool ChooseSolitaireHintPair(int32_t* first, int32_t* second) {
  int32_t h = HintObject();
  if (h < 0) return false;
  const CLevelObject* hint = g_Level.objects[h];
  int32_t fits[kMaxLevelObjects];
  int count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    if (i == h) continue;
    bool fit;
    if (hint->isSlot || hint->isJoker)
      fit = IsOpen(o);
    else if (hint->isMagnet == 1)
      fit = !IsRemoved(o) && o->solitaireState != SolitaireSlot;
    else
      fit = IsOpen(o) && ShowSamePicture(h, i);
    if (fit) fits[count++] = i;
  }
  if (count == 0) return false;
  // A slot, joker or magnet accepts different pieces, so one is drawn at random; an ordinary piece
  // takes its first match in list order.
  bool random = hint->isSlot || hint->isJoker || hint->isMagnet == 1;
  *first = h;
  *second = fits[random ? RandomInt(count) : 0];
  return true;
}
