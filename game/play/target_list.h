// The target list of the list modes (PictureList, NameList): the objects of
// the level's select list, of which a live window of slots may be clicked
// and is shown; and the sound cues of game play.
#pragma once

#include <cstdint>

#include "engine/math/rect.h"

constexpr int kMaxTargetSlots = 128;

struct TargetSlot {
  char name[64] = {};         // catalogue name of the object to find
  char16_t caption[128] = {};  // the name shown to the player
  int32_t objectIndex = 0;    // first object of that name; 0 when none has it
  bool active = false;        // still to be found
  CRectF rect;                // where the slot was last drawn

  TargetSlot() : rect() {}
};

extern TargetSlot g_TargetList[kMaxTargetSlots];
extern int32_t g_TargetCount;
// The live window of the list, both ends inclusive; the first is 0 after
// every set-up and nothing else changes it.
extern int32_t g_TargetFirst, g_TargetLast;

// Fills the list from the level's select names in the list modes; empties it
// in every other mode.
void SetupTargetList();
// Ends every found object whose slot was clicked: the object is done, one
// target fewer is left, and the next slot moves into the window.
void RemoveFoundListTargets();
// True when a slot of the live window holds the object.
bool IsLiveListTarget(int32_t index);

// The sound cues.
void PlayMissSound();
void PlayFindSound();
void PlayTipUseSound();
void PlayTimeLoseSound();
void PlayComicsClickSound();
void PlayMenuClickSound();
void PlayLevelCompleteSound();
void PlayDefeatSound();
void PlayTipFullSound();
// The clock tick, rising in pitch with x from 0 to 1.
void PlayClockTick(float x);
