// The clocks of a level over a fake frame clock: the ready-go sequence, the
// level clock's warnings, the hint meter, completion, defeat and retry, the
// first-run tips, the dimming and the list slide.
#include <cmath>

#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/effects/transitions.h"
#include "engine/text/text_table.h"
#include "game/level/game_mode.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/comics/comics_run.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_hints.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "game/play/play_position.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "tests/playloop/play_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using TimersTest = PlayLoopTest;

// Judges the slot by its remaining life, so an expired text reads as empty whatever the slot still
// stores.
std::u16string FloatingTextAt(int slot) { return g_FloatingTexts[slot].life > 0 ? g_FloatingTexts[slot].text : u""; }

// Each step fires on the frame that takes the timer above its mark, not on the one that lands on
// it: "Go" comes at 1010 and the end at 1710. A timer of -1 means the sequence is not running.
TEST_F(TimersTest, ReadyShowsOnTheFirstFrameGoAfterASecondAndTheSequenceEndsAfter1700) {
  g_ReadyGoTimer = 0;
  g_FrameTimeMs = 0;
  UpdateReadyGo();  // a frame of no time has not passed 0 yet
  EXPECT_EQ(FloatingTextAt(0), u"");
  Run(1, 10, UpdateReadyGo);
  EXPECT_EQ(FloatingTextAt(0), u"Ready");
  EXPECT_EQ(g_FloatingTexts[0].size, 40);
  Run(99, 10, UpdateReadyGo);  // exactly 1000: not passed yet
  EXPECT_EQ(g_ReadyGoTimer, 1000);
  EXPECT_EQ(FloatingTextAt(1), u"");
  Run(1, 10, UpdateReadyGo);
  EXPECT_EQ(FloatingTextAt(1), u"Go");
  Run(69, 10, UpdateReadyGo);
  EXPECT_EQ(g_ReadyGoTimer, 1700);
  Run(1, 10, UpdateReadyGo);
  EXPECT_EQ(g_ReadyGoTimer, -1);
}

// The one-minute warning shows once, only for a level that started with a
// minute or more, and also when a penalty drops the clock below a minute.
TEST_F(TimersTest, OneMinuteWarningShowsOnceAndOnlyForALevelStartedWithAMinute) {
  // The first case crosses the minute by itself, from 60500 to 59500 in the first second. The
  // third is at 74000 when the penalty takes it to 54000, so the clock jumps over the mark between
  // two updates and must still warn.
  struct Case {
    bool armed;
    float start, penalty;
    int shown;
  } cases[] = {{true, 60500, 0, 1}, {false, 59000, 0, 0}, {true, 75000, 20000, 1}};
  for (const Case& c : cases) {
    // Each case starts from a fresh fixture; otherwise the texts and timers of the previous case
    // would count in this one.
    SetUp();
    g_TimeEndArmed = c.armed;
    g_Level.timeLeftMs = c.start;
    Run(10, 100, UpdateLevelClock);
    g_Level.timeLeftMs -= c.penalty;
    Run(30, 100, UpdateLevelClock);
    int shown = 0;
    // DrawFloatingTexts is what runs the lives down, and this test does not call it, so a warning
    // shown twice would be counted twice.
    for (const FloatingText& text : g_FloatingTexts) shown += text.life > 0 && text.text == std::u16string(u"One minute");
    EXPECT_EQ(shown, c.shown) << c.start;
    if (c.shown) {
      EXPECT_EQ(g_FloatingTexts[0].y, 230);
    }
  }
}

// The interval is 350 + 200 * clock / 15000 and the tick's value is 1 - clock / 15000. At 12000 ms
// left that gives 510 ms and 0.200.
TEST_F(TimersTest, ClockTicksFasterAsTheLastFifteenSecondsRunOut) {
  // The interval falls from 550 ms at 15 s to 350 ms at 0; the pitch rises.
  struct Case {
    float clock, interval;
    const char* tick;
  } cases[] = {{12000, 510, "PlayClockTick 0.200"}, {7500, 450, "PlayClockTick 0.500"}, {0, 350, "PlayClockTick 1.000"}};
  for (const Case& c : cases) {
    SetUp();
    // The extra millisecond is used up by the frame itself, so the interval is worked out at
    // exactly the case's clock.
    g_Level.timeLeftMs = c.clock + 1;
    g_ClockTickMs = c.interval - 1;
    Run(1, 1, UpdateLevelClock);  // reaches the interval, not above it
    EXPECT_TRUE(TakeCalls().empty()) << c.clock;
    // The clock is put back so that the second frame sees the same interval; the tick counter is
    // now one millisecond above it and the tick sounds.
    g_Level.timeLeftMs = c.clock + 1;
    Run(1, 1, UpdateLevelClock);
    EXPECT_EQ(TakeCalls(), Calls{c.tick}) << c.clock;
    EXPECT_EQ(g_ClockTickMs, 0);
  }
  // One second of frames ends at 15500, still above the limit.
  g_Level.timeLeftMs = 16500;  // no ticking above 15 s
  Run(100, 10, UpdateLevelClock);
  EXPECT_TRUE(TakeCalls().empty());
}

// The sound belongs to the moment of filling, not to being full: a meter that starts full stays
// silent. The last step is cut to kTipMeterFull, so later frames find it full and do nothing.
TEST_F(TimersTest, HintMeterFillsToExactlyFullOnceAndThenStands) {
  g_TipMeterMs = kTipMeterFull;
  Run(10, 16, UpdateTipMeter);
  EXPECT_EQ(g_TipMeterMs, kTipMeterFull);
  EXPECT_TRUE(TakeCalls().empty());
  g_TipMeterMs = 79990;
  Run(1, 16, UpdateTipMeter);
  EXPECT_EQ(g_TipMeterMs, kTipMeterFull);
  EXPECT_EQ(TakeCalls(), Calls{"PlayTipFullSound"});
  Run(5, 16, UpdateTipMeter);
  EXPECT_TRUE(TakeCalls().empty());
}

// With a target left the check changes nothing. Once none is left, the elapsed time is cut, not
// rounded, to whole milliseconds (12345.75 gives 12345), and objects in the Done state restart
// from alpha 0 to fade in again, while idle ones are left alone.
TEST_F(TimersTest, CompletionSubmitsTheWholeMillisecondsAndFadesTheFoundGroupBack) {
  CLevelObject* done = Place("target1", CVec2(10, 10), Done);
  CLevelObject* idle = Place("rock", CVec2(20, 10), Idle);
  g_TargetsLeft = 1;
  g_ElapsedMs = 12345.75f;
  CheckLevelComplete();
  EXPECT_EQ(g_CompleteTimer, -1);
  g_TargetsLeft = 0;
  g_TipAcknowledged = 1;
  CheckLevelComplete();
  EXPECT_EQ(TakeCalls(), (Calls{"PlayLevelCompleteSound", "SubmitRecord 12345"}));
  EXPECT_EQ(g_CompleteTimer, 0);
  EXPECT_EQ(g_TipAcknowledged, 0);
  EXPECT_EQ(LiveLetters(), u"Done");
  EXPECT_EQ(done->state, FadingBack);
  EXPECT_EQ(done->color.Alpha(), 0);
  EXPECT_EQ(idle->state, Idle);
}

// A level that started with no target (its pictures or its catalogue
// missing) completes at once, but its 00:00 is no best time.
TEST_F(TimersTest, ALevelStartedWithoutTargetsCompletesWithoutARecord) {
  g_StartTargets = 0;
  g_TargetsLeft = 0;
  g_ElapsedMs = 16;
  CheckLevelComplete();
  EXPECT_EQ(g_CompleteTimer, 0);
  EXPECT_EQ(TakeCalls(), Calls{"PlayLevelCompleteSound"});
}

// Having no targets left is not enough in these modes. A mini-game does not complete through this
// check, and in SwapSides an object still in the Found state holds completion back until it is
// Idle.
TEST_F(TimersTest, CompletionWaitsInSwapSidesWhileObjectsMoveAndNeverInMiniGames) {
  g_TargetsLeft = 0;
  g_Level.gamemode = MiniGame;
  CheckLevelComplete();
  EXPECT_EQ(g_CompleteTimer, -1);
  g_Level.gamemode = SwapSides;
  CLevelObject* moving = Place("a", CVec2(-10, 0), Found);
  CheckLevelComplete();
  EXPECT_EQ(g_CompleteTimer, -1);
  moving->state = Idle;
  CheckLevelComplete();
  EXPECT_EQ(g_CompleteTimer, 0);
}

// The last target found as the clock runs out still completes the level.
TEST_F(TimersTest, DefeatWaitsWhileFlyingObjectsCanStillCompleteTheLevel) {
  Place("target1", CVec2(0, 0), Found);
  g_TargetsLeft = 1;
  g_Level.timeLeftMs = -5;
  CheckDefeat();
  EXPECT_EQ(g_DefeatTimer, -1);
  // One object is in flight: with one target left it could still finish the level, with two left
  // it cannot, so the defeat is no longer held back.
  g_TargetsLeft = 2;
  CheckDefeat();
  EXPECT_EQ(TakeCalls(), Calls{"PlayDefeatSound"});
  EXPECT_EQ(g_DefeatTimer, 0);
  EXPECT_EQ(g_DimTimer, 0);
  EXPECT_EQ(g_TransitionKind, 1);
  EXPECT_EQ(LiveLetters(), u"T1T2");
}

// A clock at 0 or below and a table without moves are separate causes, and each adds its own
// letters; with both, the clock's come first. With time and a move left there is no defeat and the
// timer stays at -1.
TEST_F(TimersTest, SolitaireDefeatNamesTheClockTheStuckTableOrBoth) {
  struct Case {
    float clock;
    bool moveLeft;
    std::u16string letters;
  } cases[] = {{0, true, u"AB"}, {5000, false, u"CD"}, {-1, false, u"ABCD"}, {5000, true, u""}};
  for (const Case& c : cases) {
    SetUp();
    g_Level.gamemode = Solitaire;
    g_Level.timeLeftMs = c.clock;
    g_SolitaireMoveLeft = c.moveLeft;
    g_TargetsLeft = 4;
    CheckDefeat();
    EXPECT_EQ(LiveLetters(), c.letters) << c.clock;
    EXPECT_EQ(g_DefeatTimer, c.letters.empty() ? -1 : 0) << c.clock;
  }
}

// The two marks differ at their edge: the prompt starts on the frame that lands exactly on 2000,
// while the retry at exactly 3000 still waits one more frame.
TEST_F(TimersTest, DefeatPromptsForAKeyAfterTwoSecondsAndRetryRestartsAfterThree) {
  g_DefeatTimer = 0;
  Run(100, 20, UpdateDefeatAndRetry);  // lands exactly on 2000
  EXPECT_EQ(g_KeyPromptTimer, 0);
  // A value the update would not set itself, so a second start of the prompt would show as a reset
  // to 0.
  g_KeyPromptTimer = 5;
  Run(50, 20, UpdateDefeatAndRetry);
  EXPECT_EQ(g_KeyPromptTimer, 5);  // crossed once only
  g_DefeatTimer = -1;
  g_RetryTimer = 0;
  Run(150, 20, UpdateDefeatAndRetry);
  EXPECT_TRUE(TakeCalls().empty());
  Run(1, 20, UpdateDefeatAndRetry);
  EXPECT_EQ(TakeCalls(), Calls{"StartLevelWithTargetDialog"});
  EXPECT_EQ(g_RetryTimer, -1);
}

// Both marks fire on the frame that reaches them: 39 frames give 780 ms and nothing, the 40th
// gives 800, and 160 more give exactly 4000.
TEST_F(TimersTest, CompletionStartsTheIrisAt800AndThePromptAt4000) {
  g_CompleteTimer = 0;
  Run(39, 20, UpdateFirstTipsAndCompletion);
  EXPECT_LT(g_TransitionTime, 0);
  Run(1, 20, UpdateFirstTipsAndCompletion);
  EXPECT_EQ(g_TransitionKind, 3);
  EXPECT_EQ(g_TransitionTime, 0);
  EXPECT_EQ(g_KeyPromptTimer, -1);
  Run(160, 20, UpdateFirstTipsAndCompletion);
  EXPECT_EQ(g_KeyPromptTimer, 0);
}

// The tips go by the profile's flags: the first one not yet shown is put up, centred on its own
// HUD button, and scene clicks stay off while it waits. With both shown there is no tip and clicks
// are on.
TEST_F(TimersTest, FirstRunTipsShowInTurnWithTheirButtonAndHoldTheClicks) {
  struct Case {
    int shown0, shown1;
    const char16_t* text;
    CRectF* button;
  } cases[] = {{0, 0, u"Hint tip", &g_HudTipRect}, {1, 0, u"Target tip", &g_HudTargetRect}, {1, 1, nullptr, nullptr}};
  for (const Case& c : cases) {
    SetUp();
    g_CurrentProfile->tipShown[0] = c.shown0;
    g_CurrentProfile->tipShown[1] = c.shown1;
    g_TipAcknowledged = 0;
    Run(1, 16, UpdateFirstTipsAndCompletion);
    EXPECT_EQ(g_TipBalloon.active, c.text != nullptr);
    EXPECT_EQ(g_FirstTipWaiting, c.text != nullptr);
    EXPECT_EQ(g_ClicksEnabled, c.text == nullptr);
    // The last case has no button either, so the checks below would read through a null pointer.
    if (!c.text) continue;
    EXPECT_EQ(std::u16string(g_TipBalloon.text), c.text);
    EXPECT_TRUE(g_TipBalloon.withButton);
    EXPECT_EQ(g_TipBalloon.delayMs, 120);
    EXPECT_EQ(g_TipBalloon.x, c.button->Center().x);
    EXPECT_EQ(g_TipBalloon.y, c.button->Center().y);
  }
  // No first-run tip at all in the editor's test run.
  SetUp();
  g_EditorEnabled = 1;
  g_CurrentProfile->tipShown[0] = 0;
  g_TipAcknowledged = 0;
  Run(1, 16, UpdateFirstTipsAndCompletion);
  EXPECT_FALSE(g_TipBalloon.active);
  g_EditorEnabled = 0;
}

// A tip left waiting when no tip remains to be shown (the profile changed)
// must not keep the clock and the scene clicks held; the hold of a solved
// mini-game, which no balloon started, stays.
TEST_F(TimersTest, WaitingTipWithNoTipLeftReleasesTheClicksButNotAMiniGamesHold) {
  for (bool balloon : {true, false}) {
    SCOPED_TRACE(balloon);
    g_FirstTipWaiting = true;
    g_TipBalloonWaiting = balloon;
    g_ClicksEnabled = balloon ? false : true;
    g_TipAcknowledged = 0;
    Run(1, 16, UpdateFirstTipsAndCompletion);
    EXPECT_EQ(g_FirstTipWaiting, !balloon);
    EXPECT_TRUE(g_ClicksEnabled);
  }
}

// Without "strings.txt" the first-run tip has no text: no balloon shows, so
// nothing could acknowledge it, and the scene takes clicks at once.
TEST_F(TimersTest, AFirstRunTipWithoutItsTextDoesNotHoldTheClicks) {
  FreeTexts();
  g_CurrentProfile->tipShown[0] = 0;
  g_TipAcknowledged = 0;
  Run(1, 16, UpdateFirstTipsAndCompletion);
  EXPECT_FALSE(g_TipBalloon.active);
  EXPECT_FALSE(g_FirstTipWaiting);
  EXPECT_TRUE(g_ClicksEnabled);
  // The tip is not marked as shown, so it can still appear once its text is available.
  EXPECT_EQ(g_CurrentProfile->tipShown[0], 0);
}

// The ramps are linear and the colour is cut to a whole number: a dialog at 150 of 300 ms gives
// 255 - 175 / 2 = 167.5, stored as 167. The tint follows the same colour on a scale of 0 to 1.
TEST_F(TimersTest, DimmingRampsByWhatHoldsTheScene) {
  struct Case {
    const char* state;
    float timer;
    int colour;
  } cases[] = {
      // Behind a dialog: 300 ms from 255 down to 80.
      {"dialog", 0, 255}, {"dialog", 150, 167}, {"dialog", 300, 80},
      // Behind defeat: 3000 ms from 255 down to 100.
      {"defeat", 0, 255}, {"defeat", 1500, 177}, {"defeat", 3000, 100},
      // Behind a comic: 300 ms from 255 down to 50.
      {"comic", 0, 255}, {"comic", 150, 152}, {"comic", 300, 50},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string state = c.state;
    if (state == "dialog") g_GameDialogOpen = 1;
    if (state == "defeat") g_DefeatTimer = 0;
    if (state == "comic") g_ComicsTimer = 0;
    g_DimTimer = c.timer;
    // A frame of no time keeps the timer at the case's value, so the colour is taken at exactly
    // that point of the ramp.
    g_FrameTimeMs = 0;
    UpdateSceneDim();
    EXPECT_EQ(g_SceneColor.Red(), c.colour) << c.state << " " << c.timer;
    EXPECT_EQ(g_SceneColor.Alpha(), 255);
    EXPECT_NEAR(g_SceneTint.g, c.colour / 255.0f, 0.005f) << c.state << " " << c.timer;
  }
}

TEST_F(TimersTest, DimmingFadesBackWhenPlayResumesAndStopsFullyLit) {
  g_GameDialogOpen = 1;
  g_DimTimer = 0;
  // 600 ms of frames, but the timer stops at the ramp's end of 300, so the way back takes the same
  // time however long the dialog was open.
  Run(30, 20, UpdateSceneDim);
  EXPECT_EQ(g_DimTimer, 300);
  g_GameDialogOpen = 0;
  // 320 ms takes the timer from 300 to below zero, which is its stopped state.
  Run(16, 20, UpdateSceneDim);
  EXPECT_LT(g_DimTimer, 0);
  EXPECT_EQ(g_SceneColor.Red(), 255);
  g_GameDialogOpen = 1;  // stopped: a dialog alone does not restart it
  Run(5, 20, UpdateSceneDim);
  EXPECT_EQ(g_SceneColor.Red(), 255);
}

// The spacing runs from -35 to above 35: with 10 ms frames the first sound
// comes at 40 ms and the next every 80 ms until the timer passes 1500.
TEST_F(TimersTest, TimeLoseSoundsRepeatForOneAndAHalfSeconds) {
  g_TimeLoseTimer = 0;
  Run(160, 10, UpdateTimeLose);
  EXPECT_EQ(g_TimeLoseTimer, -1);
  // The sounds fall at 40, 120 and so on up to 1480, which makes 19; the next would come at 1560,
  // after the timer has stopped.
  EXPECT_EQ(TakeCalls().size(), 19u);
}

// Sliding in, 70 frames would give 1120, and the timer is held at 1000. A running completion timer
// turns the slide round.
TEST_F(TimersTest, SideListSlidesInToExactly1000AndOutOnCompletion) {
  g_ListSlideTimer = 0;
  Run(70, 16, UpdateListSlide);
  EXPECT_EQ(g_ListSlideTimer, 1000);
  g_CompleteTimer = 0;
  // 63 frames take off 1008 and leave -8. A timer below zero no longer counts down, so the later
  // frames keep it above -16.
  Run(63, 16, UpdateListSlide);
  EXPECT_NEAR(g_ListSlideTimer, 1000 - 63 * 16, 0.01f);
  Run(1, 16, UpdateListSlide);
  EXPECT_LT(g_ListSlideTimer, 0);
  Run(5, 16, UpdateListSlide);
  EXPECT_LT(g_ListSlideTimer, 0);
  EXPECT_GT(g_ListSlideTimer, -16);
}

// Pausing also starts the dimming from 0, so the scene darkens behind the page while the play
// clocks are held.
TEST_F(TimersTest, PauseHoldsPlayAndOpensThePausePage) {
  PauseGame();
  EXPECT_EQ(g_PauseTimer, 0);
  EXPECT_EQ(g_DimTimer, 0);
  EXPECT_TRUE(g_GameDialogOpen);
  EXPECT_EQ(TakeCalls(), Calls{"OpenMenuPage gamepause"});
}

// A comics step of -1 marks the end of the stage: the saved level returns to 0 and the stage map
// follows, or the credits after the last stage. Any other step here moves the saved level from 2
// to 3. The editor's run leaves the profile alone and switches back to the editor screen.
TEST_F(TimersTest, NextLevelResumesTheComicsOrEndsTheStage) {
  struct Case {
    bool editor;
    int comicsStep, stage, savedLevel;
    Calls calls;
  } cases[] = {
      {false, 4, 3, 3, {"StartLevelResumeComics"}},
      {false, -1, 3, 0, {"ReturnToStageMap"}},
      {false, -1, kLastStageIndex, 0, {"OpenCreditsScreen"}},
      {true, 4, 3, 2, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    g_EditorEnabled = c.editor;
    g_ComicsStep = c.comicsStep;
    g_StageIndex = c.stage;
    g_CurrentProfile->savedLevel = 2;
    // A running completion and live letters are set up so that every case shows both being
    // cleared, whichever way it leaves the level.
    g_CompleteTimer = 500;
    ShowFlyingLetters(u"abc", 0, 0, 10);
    g_ScreenSwitchPending = 0;
    StartNextLevel();
    EXPECT_EQ(TakeCalls(), c.calls) << c.stage;
    EXPECT_EQ(g_CurrentProfile->savedLevel, c.savedLevel) << c.stage;
    EXPECT_EQ(g_CompleteTimer, -1);
    EXPECT_EQ(LiveLetters(), u"");
    EXPECT_EQ(g_ScreenSwitchPending != 0, c.editor);
    if (c.editor) {
      EXPECT_EQ(g_NextScreen, &g_LevelEditorScreen);
    }
    if (c.calls == Calls{"ReturnToStageMap"}) {
      EXPECT_EQ(g_StageUnlockTimer, 0);
    }
  }
  // The editor case comes last and leaves a screen switch pending, which must not carry over into
  // later tests.
  g_ScreenSwitchPending = 0;
  g_EditorEnabled = 0;
}

}  // namespace
