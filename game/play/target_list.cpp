/*
 * Keeps the list of objects to find as a packed array with a live window at its front.
 * SetupTargetList fills it from the level, a slot whose active flag was cleared waits there, and
 * RemoveFoundListTargets later closes the gap, lowers g_TargetsLeft and lets FollowCount shrink
 * the window. The sound cues share one helper.
 */
#include "game/play/target_list.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/sound.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/play_state.h"

TargetSlot g_TargetList[kMaxTargetSlots];
int32_t g_TargetCount;
int32_t g_TargetFirst;
int32_t g_TargetLast = -1;

namespace {

constexpr int32_t kPictureWindow = 3;
constexpr int32_t kCaptionWindow = 5;

void PlayCue(const char* name, int32_t frequency = 44100) {
  PlaySoundEffect(name, CVec3(0, 0, 0), false, frequency, 50, 1.0f);
}

bool ListMode() { return g_Level.gamemode == PictureList || g_Level.gamemode == NameList; }

// The window's last index after the count fell to `count`.
void FollowCount(int32_t count) {
  int32_t& last = g_TargetLast;
  if (g_Level.gamemode == PictureList) {
    // The picture window narrows early: from 4 targets to 3 the last index drops from 2 to 1, and
    // with 2 or 1 left a single slot is live. At 0 it becomes -1, an empty window.
    if (count == 3)
      last = 1;
    else if (count == 2 || count == 1)
      last = 0;
    else if (count <= last)
      last = count - 1;
  } else if (count <= last) {
    last = count - 1;
  }
}

}  // namespace

void SetupTargetList() {
  g_TargetFirst = 0;
  g_TargetCount = 0;
  g_TargetLast = -1;
  if (!ListMode()) return;
  g_TargetCount = g_Level.numselect < 0 ? 0 : (g_Level.numselect > kMaxSelect ? kMaxSelect : g_Level.numselect);
  int32_t window = g_Level.gamemode == PictureList ? kPictureWindow : kCaptionWindow;
  g_TargetLast = (window < g_TargetCount ? window : g_TargetCount) - 1;
  for (int32_t i = 0; i < g_TargetCount; i++) {
    TargetSlot& slot = g_TargetList[i];
    snprintf(slot.name, sizeof slot.name, "%s", g_Level.select[i]);
    memcpy(slot.caption, g_Level.caption[i], sizeof slot.caption);
    // The copy takes the full 128 characters, so a caption without a terminator would otherwise
    // run past the array.
    slot.caption[127] = 0;
    int found = g_Level.FindObjectByName(slot.name);
    slot.objectIndex = found < 0 ? 0 : found;
    slot.active = true;
  }
}

void RemoveFoundListTargets() {
  // Walking down keeps the shift harmless: the slots that move into place i come from above it and
  // the next look is at i - 1. With 6 targets and window 0 to 4, removing slot 2 brings slot 5 to
  // place 4.
  for (int32_t i = g_TargetLast; i >= g_TargetFirst && i >= 0; i--) {
    if (i >= g_TargetCount || g_TargetList[i].active) continue;
    int32_t object = g_TargetList[i].objectIndex;
    if (object >= 0 && object < g_Level.objectCount) g_Level.objects[object]->SetDone();
    g_TargetsLeft--;
    for (int32_t k = i; k + 1 < g_TargetCount; k++) g_TargetList[k] = g_TargetList[k + 1];
    g_TargetCount--;
    FollowCount(g_TargetCount);
  }
}

bool IsLiveListTarget(int32_t index) {
  for (int32_t i = g_TargetFirst; i <= g_TargetLast && i < g_TargetCount; i++) {
    if (i >= 0 && g_TargetList[i].objectIndex == index) return true;
  }
  return false;
}

void PlayMissSound() { PlayCue("miss_one.ogg"); }
void PlayFindSound() { PlayCue("find.ogg"); }
void PlayTipUseSound() { PlayCue("tip_use.ogg"); }
void PlayTimeLoseSound() { PlayCue("miss_full.ogg"); }
void PlayComicsClickSound() { PlayCue("menu2.ogg"); }
void PlayMenuClickSound() { PlayCue("menu2.ogg"); }
void PlayLevelCompleteSound() { PlayCue("levelcomplete.ogg"); }
void PlayDefeatSound() { PlayCue("defeat.ogg"); }
void PlayTipFullSound() { PlayCue("tip_full.ogg"); }
// The frequency runs from 40000 at x = 0 to 55000 at x = 1, so 0.5 gives 47500; the other cues use
// 44100.
void PlayClockTick(float x) { PlayCue("timeup.ogg", (int32_t)(40000 + x * 15000)); }
