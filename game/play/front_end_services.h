// What game play asks of the front end that builds on it: the menu pages it
// opens as in-game dialogs and hands its input to, the current player's
// profile, the best-time table and the ways back to the menu screen at a
// stage's end. Game play declares them here; the front end defines them.
#pragma once

#include <cstdint>

constexpr int kPlayerNameLength = 32;  // UTF-16 units, the terminator included

struct Profile {
  char16_t name[kPlayerNameLength];
  int32_t savedLevel;    // level (from 0) to resume within savedStage
  int32_t savedStage;    // stage (from 0) of the saved level
  int32_t reachedStage;  // highest stage reached
  int32_t tipShown[2];   // 1 once "tiptip" (0) or "targettip" (1) was acknowledged
  int32_t reserved;      // always 0
};

extern Profile* g_CurrentProfile;  // never null

// Opens a page of "menu.txt" by name; a name no page bears opens nothing.
void OpenMenuPage(const char16_t* name);
// The menu's frame: its slides and keys, then the open page's drawing.
void UpdateMenu();
void DrawMenu();
// The menu's input while an in-game dialog is open.
void OnMenuKey(int32_t key);
void OnMenuClick();
void OnMenuButtonUp();
void OnMenuMouseMove();

// Offers a finished level's time (ms) to the best-time table of the current
// stage and level; the strictly lower time is kept with the player's name.
void SubmitRecord(int32_t timeMs);

// The two ways back after a stage's comics have ended: the stage map (with
// the new-stage sequence armed) or, after the last stage, the credits.
void ReturnToStageMap();
void OpenCreditsScreen();
// The stage map's new-stage sequence: -1 when idle; game play sets 0 before
// it returns to the map after a finished stage.
extern float g_StageUnlockTimer;
// The finished stage reached a new one: the sequence shows its lock fading.
extern bool g_NewStageUnlocked;
// Records the end of the stage g_StageIndex in the current profile: the next
// stage is reached (g_NewStageUnlocked tells whether it is new) and the saved
// position moves to its first level. Game play calls it when a stage ends, so
// the profile holds it before the map's sequence has shown anything.
void RecordFinishedStage();
