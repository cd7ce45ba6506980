// Calls from the menu into units that are being built alongside it: game
// play, the comics, and the front end's menu screen, stage map, gallery and
// credits. Each has a weak stand-in in pending_calls.cpp that does the least
// the menu relies on; the owners' definitions replace them at link time.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

// --- Game play: level start and game modes (StartLevelWithTargetDialog, g_ElapsedMs).
// The start of play itself: loads the level and opens the "target" dialog.
void StartLevelWithTargetDialog();
// Play time of the level, the time that "levelcomplete" shows.
extern float g_ElapsedMs;

// --- Game play: timers, hints and level end (StartNextLevel, g_ListSlideTimer).
// The "oknextlevel" action: the next level of the stage, or the stage's end.
void StartNextLevel();
// The side list's slide; 0 starts it together with the ready-go sequence.
extern float g_ListSlideTimer;

// --- Game play: scene rendering (g_LevelBackground), the level's background picture.
extern TextureEntry* g_LevelBackground;

// --- Comics script (ComicsStep, g_ComicsSteps, g_ComicsStep, FindPortrait, g_GameSessionActive).
struct ComicsStep {
  char16_t* text;  // owned; may be null
  int32_t type;
  int32_t scene;
  int32_t param;
};
constexpr int kMaxComicsSteps = 4096;
extern ComicsStep g_ComicsSteps[kMaxComicsSteps];
extern int32_t g_ComicsStepCount;
extern int32_t g_ComicsStep;  // -1 at the end of a script
// Set when a stage's comics start; the front end clears it.
extern bool g_GameSessionActive;
// The portrait texture of a person, or null.
TextureEntry* FindPortrait(const char16_t* name);

// --- Menu screen IMenu (IMenu::SetMode): 0 main background, 1 stage map, 2 credits roll.
void SetMenuMode(int32_t mode);

// --- Stage map (StageMapState, IMenu::SetMapTargetStage, IMenu::AddStageMarkerWidgets,
// g_MapPoints, g_MapTint, g_StageUnlockTimer, g_CharacterPageOpen).
struct MapPoint {
  float x, y, heading, unused;
};
struct StageMarker {
  int32_t backgroundIndex;
  int32_t mapPoint;  // index into g_MapPoints
  CRectF rect;
};
// One character of the gallery (the character gallery's CharacterEntry).
struct CharacterEntry {
  int32_t stageNeeded;
  char16_t* persname;
  char16_t* name;
  char16_t* desc;
  CRectF thumbRect;
  CRectF frameRect;
  TextureEntry* thumbnail;
};
constexpr int kMapPointCount = 10;
constexpr int kMaxCharacters = 64;
struct StageMapState {
  int32_t characterIndex;
  float scroll;
  float scrollTarget;
  float arrowHeading;
  float arrowTimer;
  CVec2 arrowFrom, arrowTo;
  float headingFrom, headingTo;
  CVec2 arrowPos;
  CVec2 arrowBob;
  TextureEntry* stageThumbnails[32];
  StageMarker markers[22];
  CharacterEntry characters[kMaxCharacters];
};
extern StageMapState g_StageMap;
extern MapPoint g_MapPoints[kMapPointCount];
extern CColor32 g_MapTint;
// The new-stage animation: -1 when idle.
extern float g_StageUnlockTimer;
extern bool g_CharacterPageOpen;
// Moves the map and the arrow to a stage and makes it g_StageIndex.
void SetMapTargetStage(int32_t stage);
// A stage-entry widget over every reachable marker on show.
void AddStageMarkerWidgets();

// --- Character gallery and credits roll (IMenu::AddCharacterWidgets, g_CreditIndex, g_CreditTimer).
void AddCharacterWidgets();
extern int32_t g_CreditIndex;
extern float g_CreditTimer;
