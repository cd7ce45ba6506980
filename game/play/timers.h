// The clocks of a level: the level clock with its one-minute warning and
// last-seconds ticking, the play time, the hint meter, the time-penalty
// sound, the ready-go, defeat, retry and completion sequences, the first-run
// tips, the dimming behind dialogs and comics and the slide of the side list.
// Every timer is a play-state float in milliseconds (negative: not running)
// advanced by g_FrameTimeMs. Also the hints of each mode and the way from a
// finished level to the next, to the stage map or to the credits.
#pragma once

#include <cstdint>

#include "game/play/play_state.h"

constexpr int32_t kLastStageIndex = 21;

// The clock-tick interval's running time (not reset at a level start) and the
// time-lose sound's spacing.
extern float g_ClockTickMs;
extern float g_TimeLoseSoundMs;

// Per-frame steps, in the order and under the conditions of UpdateGameplay.
void AdvanceElapsedTime();
void UpdateLevelClock();
void UpdateTipMeter();
void CheckLevelComplete();
void CheckDefeat();
void UpdateSceneDim();
void UpdateTimeLose();
void UpdateReadyGo();
void UpdateDefeatAndRetry();
void UpdateFirstTipsAndCompletion();
void UpdateKeyPrompt();
void UpdateListSlide();

// The tip button's hint outside mini-game levels (the meter is already empty);
// shows nothing when the mode offers no target.
void ShowHint();
// The tip button in mini-game levels.
void ShowMiniGameHint();
// The targets a hint may show in modes 0 to 3, and the n-th of them (0 when
// there is none; the list modes give their first waiting live slot).
int32_t CountHintTargets();
int32_t GetHintTarget(int32_t n);
// The two objects a hint shows in Pairs (the n-th pair) and SwapSides (a
// misplaced object on each side); false when no such pair exists.
bool ChooseHintPair(int32_t n, int32_t* first, int32_t* second);

// Pauses play and opens the "gamepause" page.
void PauseGame();
// The "oknextlevel" action: the next level of the stage, or the stage's end.
void StartNextLevel();
// After the last stage the credits; otherwise the finished stage is recorded
// in the profile (RecordFinishedStage) and the stage map shows it with its
// new-stage animation.
void EndStage();
