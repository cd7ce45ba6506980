// The game rules' demands on a loaded level: every target of its mode can be
// found, seen and clicked, and a Solitaire level can be played to its end.
#include <cmath>
#include <cstring>

#include "engine/render/texture_host.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/play/solitaire.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

constexpr int kMaxPlayableObjects = 498;
constexpr float kMaxTargetSize = 250;
constexpr float kHudStripY = 273;

// Takes the longest distance between two of the four corners, which for a rectangle is its
// diagonal, so turning the object does not change the result. A 150 by 200 object measures 250 and
// already fails CheckTarget, which accepts only sizes below kMaxTargetSize.
float Across(const CLevelObject* o) {
  float across = 0;
  for (int i = 0; i < 4; i++)
    for (int j = i + 1; j < 4; j++) across = fmaxf(across, (o->corners[i] - o->corners[j]).Length());
  return across;
}

// The pick finds an object only where its picture is drawn; a turn or a
// mirror keeps the picture's centre at the object's position.
bool CentreIsDrawn(const CLevelObject* o) {
  // The white texture takes precedence when the object has one; the test then says nothing about
  // the ordinary texture.
  const TextureEntry* picture = o->whiteTexture ? o->whiteTexture : o->texture;
  if (!picture || !picture->texture) return false;
  D3DLOCKED_RECT locked;
  // A texture that cannot be locked counts as not drawn, so the target is reported instead of
  // passing unchecked.
  if (FAILED(picture->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return false;
  // Rows are stepped by Pitch, in bytes, because a locked row may be longer than width * 4. The
  // texel is read as 32 bits with alpha in its top byte; a 64 x 32 picture is sampled at column
  // 32, row 16.
  const unsigned char* row = (const unsigned char*)locked.pBits + (size_t)(picture->height / 2) * locked.Pitch;
  uint32_t texel = *(const uint32_t*)(row + (size_t)(picture->width / 2) * 4);
  picture->texture->UnlockRect(0);
  return texel >> 24 >= 128;
}

// A target is clickable when it is not too big, is drawn at its position,
// and its position lies below the head-up display (and, in PictureList,
// outside the side target panel).
void CheckTarget(const char* path, int index) {
  const CLevelObject* o = g_Level.objects[index];
  if (!CentreIsDrawn(o)) ReportFailure(path, "target %d %s is not drawn at its position", index, o->name);
  if (Across(o) >= kMaxTargetSize) ReportFailure(path, "target %d %s is %g units across", index, o->name, Across(o));
  // Here y grows upwards, so a larger y is nearer the display; a target at exactly 273 passes.
  // Only the position is compared, not the corners.
  if (o->position.y > kHudStripY) ReportFailure(path, "target %d %s lies under the head-up display", index, o->name);
  CRectF panel;
  panel.SetCenterSize(CVec2(-350, 50), 104, 430);
  if (g_Level.gamemode == PictureList && panel.Contains(o->position))
    ReportFailure(path, "target %d %s lies under the side target panel", index, o->name);
}

int CountNamed(const char* name) {
  int count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) count += strcmp(g_Level.objects[i]->name, name) == 0 ? 1 : 0;
  return count;
}

void CheckFindGroup(const char* path) {
  int group = CountGroupTargets();
  if (group == 0) ReportFailure(path, "no object of target group %s", g_Level.targetgroup);
  // An equal count is accepted: 5 wanted of 5 present passes, 6 of 5 is reported.
  if (g_Level.targetnumber > group)
    ReportFailure(path, "targetnumber %d but only %d objects of group %s", g_Level.targetnumber, group, g_Level.targetgroup);
  for (int i = 0; i < g_Level.objectCount; i++) {
    // Each member of the group is checked, even when targetnumber asks for fewer, since the player
    // may click the spare ones too.
    if (IsInTargetGroup(i, g_Level.targetgroup)) CheckTarget(path, i);
  }
}

void CheckLists(const char* path) {
  if (g_Level.numselect <= 0) ReportFailure(path, "no select names");
  if (g_Level.targetnumber > g_Level.numselect)
    ReportFailure(path, "targetnumber %d above the %d select names", g_Level.targetnumber, g_Level.numselect);
  // The second bound keeps the index inside the select array when numselect is larger than
  // kMaxSelect.
  for (int i = 0; i < g_Level.numselect && i < kMaxSelect; i++) {
    int named = CountNamed(g_Level.select[i]);
    // A name of no object is reported with the level's other checks.
    if (named > 1) ReportFailure(path, "select%d %s names %d objects", i, g_Level.select[i], named);
    // The lookup runs only after the count has shown that the name exists, so CheckTarget gets a
    // valid index. For a duplicated name just the one object found is checked.
    if (named > 0) CheckTarget(path, g_Level.FindObjectByName(g_Level.select[i]));
  }
}

void CheckPairs(const char* path) {
  if (CountPairs() == 0) ReportFailure(path, "no pairs");
  for (int i = 0; i < g_Level.objectCount; i++) {
    int same = 0;
    bool first = true;
    for (int j = 0; j < g_Level.objectCount; j++) {
      if (!ShowSamePicture(i, j)) continue;
      // Stays true only while no earlier object matches, so an odd group is reported once, by its
      // lowest index. If objects 2, 5 and 7 share a picture, the report comes at 2; at 5 and 7 the
      // match with 2 clears the flag.
      first = first && j >= i;
      same++;
    }
    if (first && same > 1 && same % 2 == 1)
      ReportFailure(path, "%d objects show the picture of %s: one is left without a pair", same, g_Level.objects[i]->name);
    if (same > 1) CheckTarget(path, i);
  }
}

void CheckSwapSides(const char* path) {
  int left = 0, right = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    if (o->position.x == 0) ReportFailure(path, "object %d %s stands on the centre line and never swaps", i, o->name);
    // The sign of x decides the side; an object at exactly 0 counts for neither.
    left += o->position.x < 0 ? 1 : 0;
    right += o->position.x > 0 ? 1 : 0;
    CheckTarget(path, i);
  }
  if (left < 2 || right < 2) ReportFailure(path, "%d objects on the left and %d on the right", left, right);
}

// Two open objects that can be taken as a pair at once.
bool HasOpenPair() {
  // Reads the states that SetupSolitaire and UpdateSolitaireCover leave behind, so both must have
  // run. Starting j after i tries each pair once and never an object with itself; a joker matches
  // whatever other open object is not a magnet.
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* a = g_Level.objects[i];
    if (a->solitaireState != SolitaireOpen || a->isMagnet == 1) continue;
    for (int j = i + 1; j < g_Level.objectCount; j++) {
      const CLevelObject* b = g_Level.objects[j];
      if (b->solitaireState != SolitaireOpen || b->isMagnet == 1) continue;
      if (ShowSamePicture(i, j) || a->isJoker || b->isJoker) return true;
    }
  }
  return false;
}

void CheckSolitaire(const char* path) {
  int slots = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    if (g_Level.objects[i]->texture && strcmp(g_Level.objects[i]->texture->name, "soliter_place.tga") == 0) slots++;
  }
  if (slots > kMaxSolitaireSlots) ReportFailure(path, "%d slots; at most %d are known", slots, kMaxSolitaireSlots);
  // The level must be set up for play before solitaireState is read below. This changes g_Level
  // itself, so the level is no longer as loaded afterwards.
  SetupSolitaire();
  UpdateSolitaireCover(false);
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    if (o->solitaireState != SolitaireSlot && o->isMagnet != 1) CheckTarget(path, i);
  }
  int targets = CountSolitaireTargets();
  // Zero targets is even and passes here, but such a level still fails the open pair test that
  // follows.
  if (targets % 2 == 1) ReportFailure(path, "%d objects to remove in pairs", targets);
  if (!HasOpenPair()) ReportFailure(path, "no open pair at the start");
}

}  // namespace

// Works on the level already loaded in g_Level; path serves only to label the reports. A failure
// does not stop the remaining checks, so one run can list several for the same level.
void CheckLevelRules(const char* path) {
  if (g_Level.objectCount > kMaxPlayableObjects)
    ReportFailure(path, "%d objects; play draws at most %d", g_Level.objectCount, kMaxPlayableObjects);
  switch (g_Level.gamemode) {
    case FindGroup:
      CheckFindGroup(path);
      break;
    case Differences:
      if (g_Level.targetnumber < 1) ReportFailure(path, "targetnumber %d: no differences", g_Level.targetnumber);
      break;
    case PictureList:
    case NameList:
      CheckLists(path);
      break;
    case Pairs:
      CheckPairs(path);
      break;
    case SwapSides:
      CheckSwapSides(path);
      break;
    case Solitaire:
      CheckSolitaire(path);
      break;
    default:
      break;
  }
}
