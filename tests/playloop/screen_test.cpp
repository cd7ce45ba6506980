// The game-play screen on the main window: input through the window-message
// path to game play or, with a dialog open, to the menu pages; the start of a
// level on entering; the order of the per-frame update in each state.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "engine/text/text_table.h"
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
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"
#include "tests/playloop/play_fixture.h"
#include "tests/support/test_device.h"

namespace {

using Calls = std::vector<std::string>;

class ScreenTest : public PlayLoopTest {
 protected:
  void SetUp() override {
    PlayLoopTest::SetUp();
    setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
    g_Fullscreen = 0;
    g_AppActive = 1;
    ASSERT_TRUE(CreateMainWindow());
    Pump();
    g_CurrentScreen = &g_GameplayScreen;
    g_PlayCalls.clear();
  }
  void TearDown() override {
    g_CurrentScreen = &g_IntroScreen;
    CloseTestDevice();
    g_BannerHook = nullptr;
    g_DeveloperKeys = 0;
    PlayLoopTest::TearDown();
  }

  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  static Uint32 WindowId() { return SDL_GetWindowID(GetSdlWindow(g_Window)); }
  static void PushButton(Uint8 button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 400;
    event.button.y = 300;
    SDL_PushEvent(&event);
  }
  static void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }
  static void PushMove() {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = 10;
    event.motion.y = 20;
    SDL_PushEvent(&event);
  }
  // A left click, a right click, the key A and a mouse move.
  static void PushInput() {
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_LEFT, false);
    PushButton(SDL_BUTTON_RIGHT, true);
    PushButton(SDL_BUTTON_RIGHT, false);
    PushKey('a', SDL_SCANCODE_A);
    PushMove();
    Pump();
  }
};

TEST_F(ScreenTest, InputGoesToGamePlayOrWithADialogOpenToTheMenuButTheRightButtonAlwaysToGamePlay) {
  PushInput();
  EXPECT_EQ(TakeCalls(), (Calls{"OnGameplayMouseDown", "OnGameplayMouseUp", "OnGameplayRightDown",
                                "OnGameplayRightUp", "OnGameplayKey 65"}));
  EXPECT_EQ(g_GameplayScreen.lastKey, 65);
  g_GameplayScreen.lastKey = 0;

  g_GameDialogOpen = 1;
  PushInput();
  EXPECT_EQ(TakeCalls(), (Calls{"OnMenuClick", "OnMenuButtonUp", "OnGameplayRightDown", "OnGameplayRightUp",
                                "OnMenuKey 65", "OnMenuMouseMove"}));
  EXPECT_EQ(g_GameplayScreen.lastKey, 65);  // the hidden words still see it
}

TEST_F(ScreenTest, DeactivationDuringPlayPausesTheGame) {
  PostMessageA(g_Window, WM_ACTIVATE, WA_INACTIVE, 0);
  Pump();
  EXPECT_EQ(g_PauseTimer, 0);
  EXPECT_TRUE(g_GameDialogOpen);
  EXPECT_EQ(TakeCalls(), Calls{"OpenMenuPage gamepause"});
  g_AppActive = 1;
}

TEST_F(ScreenTest, DeveloperWordShowsItsNoticeInTheBanner) {
  g_BannerHook = ShowBanner;
  AddTextEntry(u"cheatkeyenabled", u"Keys on", 7);
  for (const char* key = "KIRONLEV"; *key; key++) {
    PushKey(*key - 'A' + 'a', (SDL_Scancode)(SDL_SCANCODE_A + (*key - 'A')));
    Pump();
    g_CurrentScreen->Update();
  }
  EXPECT_EQ(g_DeveloperKeys, 1);
  EXPECT_EQ(std::u16string(g_BannerText), u"Keys on");
  EXPECT_EQ(g_BannerTimer, 1400);
}

TEST_F(ScreenTest, EnteringStartsTheSavedLevelOfTheSavedStageOrTheFirstLevelOfAnother) {
  struct Case {
    int savedStage, savedLevel, stage, level;
  } cases[] = {{4, 3, 4, 3}, {2, 3, 4, 0}};
  for (const Case& c : cases) {
    g_CurrentProfile->savedStage = c.savedStage;
    g_CurrentProfile->savedLevel = c.savedLevel;
    g_StageIndex = 4;
    g_LevelIndex = 7;
    g_Gameplay.OnEnter();
    EXPECT_EQ(g_LevelIndex, c.level);
    EXPECT_EQ(g_CurrentProfile->savedStage, 4);
    EXPECT_EQ(g_CurrentProfile->savedLevel, c.level);
    EXPECT_EQ(TakeCalls(), Calls{"StartLevelWithComics"});
  }
  g_EditorEnabled = 1;
  g_Gameplay.OnEnter();
  EXPECT_EQ(TakeCalls(), (Calls{"StartComics", "SkipComics", "StopComics", "StartLevelWithTargetDialog"}));
  g_EditorEnabled = 0;
}

TEST_F(ScreenTest, LeavingReleasesAndForgetsTheLevelBackground) {
  g_LevelBackground = g_TextureHost.AddEntry("back.jpg");
  int count = g_TextureHost.count;
  g_Gameplay.OnLeave();
  EXPECT_EQ(g_TextureHost.count, count - 1);
  EXPECT_EQ(g_LevelBackground, nullptr);
  g_Gameplay.OnLeave();  // nothing left to release
  EXPECT_EQ(g_TextureHost.count, count - 1);
}

TEST_F(ScreenTest, PlayRunsTheClocksAPauseHoldsThemAndATipWaitingHoldsAllButTheChecks) {
  g_FrameTimeMs = 20;
  g_MissSeriesMs = 0;
  g_PickedObject = 3;
  UpdateGameplay();
  EXPECT_EQ(g_Level.timeLeftMs, 120000 - 20);
  EXPECT_EQ(g_ElapsedMs, 20);
  EXPECT_EQ(g_MissSeriesMs, 20);
  EXPECT_EQ(g_PickedObject, -1);

  PauseGame();
  TakeCalls();
  UpdateGameplay();
  EXPECT_EQ(g_Level.timeLeftMs, 120000 - 20);
  EXPECT_EQ(g_MissSeriesMs, 20);
  EXPECT_EQ(g_DimTimer, 20);  // the dimming still runs
  g_GameDialogOpen = 0;
  g_PauseTimer = -1;

  g_FirstTipWaiting = true;
  g_TargetsLeft = 0;
  UpdateGameplay();
  EXPECT_EQ(g_Level.timeLeftMs, 120000 - 20);
  EXPECT_EQ(g_ElapsedMs, 20);
  EXPECT_EQ(g_CompleteTimer, 20);  // completed this frame, then advanced by it
  EXPECT_EQ(TakeCalls(), (Calls{"PlayLevelCompleteSound", "SubmitRecord 20"}));
}

TEST_F(ScreenTest, HoverTipsRunOnlyWhilePlayRuns) {
  g_FrameTimeMs = 20;
  ShowTipBalloon(0, 0, u"tiptip", 0, false);
  g_ReadyGoTimer = 0;  // play does not run: the balloon is dropped
  UpdateGameplay();
  EXPECT_FALSE(g_TipBalloon.active);
}

TEST_F(ScreenTest, RenderDrawsTheMenuPagesOnlyWhileADialogIsOpen) {
  ASSERT_TRUE(InitDirect3D(g_Window));
  SetupProjection();
  g_FrameTimeMs = 16;
  g_Gameplay.Render();
  EXPECT_TRUE(TakeCalls().empty());
  g_GameDialogOpen = 1;
  g_Gameplay.Render();
  EXPECT_EQ(TakeCalls(), (Calls{"UpdateMenu", "DrawMenu"}));
}

std::u16string ShownFloatingTexts() {
  std::u16string shown;
  for (const FloatingText& text : g_FloatingTexts)
    if (text.life > 0) shown += std::u16string(text.text) + u";";
  return shown;
}

// The level's own flow frame by frame: the "target" dialog's "ok" starts the
// ready-go sequence and the list slide; play runs the clock; the last target
// completes the level; the prompt follows; "oknextlevel" starts the next one.
TEST_F(ScreenTest, LevelRunsFromReadyGoToCompletionAndTheNextLevel) {
  g_ReadyGoTimer = 0;
  g_ListSlideTimer = 0;
  Run(1, 20, UpdateGameplay);
  EXPECT_EQ(ShownFloatingTexts(), u"Ready;");
  EXPECT_EQ(g_Level.timeLeftMs, 120000);  // held while the sequence runs
  Run(50, 20, UpdateGameplay);
  EXPECT_EQ(ShownFloatingTexts(), u"Ready;Go;");
  Run(35, 20, UpdateGameplay);  // 1720 ms: play runs from this frame on
  EXPECT_EQ(g_ReadyGoTimer, -1);
  Run(10, 20, UpdateGameplay);
  EXPECT_EQ(g_Level.timeLeftMs, 120000 - 200);
  EXPECT_EQ(g_ListSlideTimer, 1000);

  g_TargetsLeft = 0;
  Run(1, 20, UpdateGameplay);
  EXPECT_EQ(TakeCalls(), (Calls{"PlayLevelCompleteSound", "SubmitRecord 220"}));
  Run(200, 20, UpdateGameplay);  // 4020 ms: the prompt started at 4000
  EXPECT_EQ(g_KeyPromptTimer, 40);
  EXPECT_LT(g_ListSlideTimer, 0);  // the side list slid out
  EXPECT_EQ(g_Level.timeLeftMs, 120000 - 220);  // the completing frame was the last of play

  g_ComicsStep = 6;
  StartNextLevel();
  EXPECT_EQ(TakeCalls(), Calls{"StartLevelResumeComics"});
  EXPECT_EQ(g_CurrentProfile->savedLevel, 1);
}

// Time runs out: the defeat dims the scene, the prompt follows after two
// seconds, and "tryagain" restarts the level behind its dialog three seconds later.
TEST_F(ScreenTest, LevelLostToTheClockDimsPromptsAndRestartsOnRetry) {
  g_Level.timeLeftMs = 100;
  Run(5, 20, UpdateGameplay);
  EXPECT_EQ(TakeCalls(), Calls{"PlayDefeatSound"});
  EXPECT_EQ(g_DefeatTimer, 20);
  Run(100, 20, UpdateGameplay);  // 2020 ms: the prompt started at 2000
  EXPECT_EQ(g_KeyPromptTimer, 40);
  EXPECT_LT(g_SceneColor.Red(), 255);
  EXPECT_GT(g_SceneColor.Red(), 100);

  // The "defeat" page's "tryagain": the defeat stops and the retry runs.
  g_DefeatTimer = -1;
  g_RetryTimer = 0;
  Run(150, 20, UpdateGameplay);
  EXPECT_TRUE(TakeCalls().empty());
  Run(1, 20, UpdateGameplay);
  EXPECT_EQ(TakeCalls(), Calls{"StartLevelWithTargetDialog"});
}

}  // namespace
