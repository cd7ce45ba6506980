// The play state that the rules, timers and head-up display share: counts,
// button flags, the miss series, the clocks and sequences of a level, the
// scene colours, the first-run tip flags and the pick of the last click.
// Timers are milliseconds advanced by the frame time; negative means the
// timer is not running. A level start sets them (level_start.h).
#pragma once

#include <cstdint>

#include "engine/app/gameplay_state.h"
#include "engine/effects/transitions.h"
#include "engine/math/color.h"

// Targets still to find; the level completes at 0 or below.
extern int32_t g_TargetsLeft;
extern bool g_LeftButtonHeld;
extern bool g_RightButtonHeld;
// Misses of the current series and the time since its first miss.
extern int32_t g_MissCount;
extern float g_MissSeriesMs;
// Play time of this level, the submitted best time.
extern float g_ElapsedMs;
// The hint meter; a hint can be taken only when it equals kTipMeterFull.
constexpr float kTipMeterFull = 80000;
extern float g_TipMeterMs;
extern float g_TimeLoseTimer;
// The sequences of the level end, the dialogs and the side list (the shell
// reads the others through gameplay_state.h).
extern float g_KeyPromptTimer, g_ListSlideTimer;
// Colour of the scene's flat drawings; g_SceneTint, the multiplier of scene
// and transition vertex colours, lives with the transitions that read it.
extern CColor32 g_SceneColor;
// The level clock stands still: a first-run tip waits for its button, or a
// solved mini-game holds the time it submitted.
extern bool g_FirstTipWaiting;
// The wait above was started by a first-run tip balloon; only such a wait is
// released by the tip's button or when no tip is left to show.
extern bool g_TipBalloonWaiting;
extern int32_t g_TipAcknowledged;
extern float g_HudHoverMs;
extern int32_t g_TimeEndShown;
extern bool g_TimeEndArmed;
// The targets the level started with; a level that started with none (its
// pictures or its catalogue missing) completes at once but keeps no record.
extern int32_t g_StartTargets;
// Scene clicks take effect; false while a first-run tip waits.
extern bool g_ClicksEnabled;
// Object index found by the last game-play click, -1 none.
extern int32_t g_PickedObject;
// The following level file was already loaded once for this comic start.
extern int32_t g_PairFileLoaded;
// The level was started with its comics.
extern bool g_ComicsBeforeLevel;
// Pairs objects arrived since the program started; every second one counts a pair.
extern int32_t g_PairArrivals;

// True while no sequence, pause or dialog holds play.
bool PlayRuns();
