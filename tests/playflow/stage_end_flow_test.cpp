// The ends of a level and of a stage through the real screens and the
// window's message path: a solved mini-game holds its clock through the
// banner, the prompt and the fade-out; the first-run tips take a click only
// on a drawn balloon; a finished stage is in the profile before the stage map
// has shown it, and the new-stage sequence holds the stage choice against the
// slider and the markers; the arrow leaves the character page behind it and
// its press drags nothing later; a saved level past the stage's levels
// resumes at the stage's last level.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/transitions.h"
#include "engine/ui/balloon.h"
#include "engine/ui/widgets.h"
#include "frontend/background/menu_background.h"
#include "frontend/menu/menu.h"
#include "frontend/player/player_data.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/screens/stage_map.h"
#include "game/catalog/game_objects.h"
#include "game/comics/comics_run.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "game/play/text_effects.h"
#include "platform/win32/keys.h"
#include "platform/win32/window.h"
#include "tests/playflow/flow_fixture.h"

namespace {

constexpr int kFrameLimit = 1500;

class StageEndFlow : public PlayFlowTest {
 protected:
  void SetUp() override {
    PlayFlowTest::SetUp();
    ASSERT_TRUE(AddProfile(u"Anna"));
    g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
    g_DeveloperKeys = 1;
    std::string language = std::string(g_DataDir) + "txt/2/";
    snprintf(g_LanguageDir, sizeof g_LanguageDir, "%s", language.c_str());
  }
  void TearDown() override {
    g_DeveloperKeys = 0;
    g_QuitRequested = 0;
    g_StageUnlockTimer = -1;
    g_CharacterPageOpen = false;
    g_ScreenSwitchPending = 0;
    g_NextScreen = nullptr;
    g_StageIndex = 0;
    g_MenuBackgroundPicture = nullptr;  // released with the device
    g_MenuBackgroundObjectCount = g_MenuBackgroundKindCount = 0;
    PlayFlowTest::TearDown();
  }

  // A frame, then the screen switch it requested, as the shell's frame ends.
  void ShellFrame(float ms = 10) {
    Frame(ms);
    if (g_ScreenSwitchPending) ApplyScreenSwitch();
  }

  // The stage map's pictures, places and gallery, as the start-up loads them.
  static void LoadMap() {
    ListBackgrounds();
    IMenu::LoadScreenData();
  }

  // The menu screen, switched to when another is current, with `page` open,
  // its slide and the map's arrow come to rest.
  void ShowPage(const char16_t* page) {
    if (g_CurrentScreen != &g_MenuScreen) g_IdleScreen.SetNextScreen(&g_MenuScreen);
    OpenMenuPage(page);
    for (int i = 0; i < 100; i++) ShellFrame(20);
  }

  // Level `index` (from 0) of stage01 behind its "target" dialog, whose
  // button is then clicked; "ready" and "go" pass.
  void Play(int index) {
    g_LevelIndex = index;
    StartLevelWithComics();
    StartLevelWithTargetDialog();
    SettleMenu();
    ASSERT_EQ(CurrentPage(), u"target");
    ClickButton(0);
    for (int i = 0; i < 300 && g_ReadyGoTimer >= 0; i++) Frame();
    ASSERT_TRUE(PlayRuns());
  }

  // Solves the level with the developer key, lets the completion run and
  // clicks: the "levelcomplete" page opens.
  void SolveAndFinish() {
    Key('Z');
    for (int i = 0; i < 100 && g_CompleteTimer < 0; i++) Frame();
    ASSERT_GE(g_CompleteTimer, 0);
    EXPECT_EQ(FindRecord(g_StageIndex, g_LevelIndex)->timeMs, (int32_t)g_ElapsedMs);
    Frames(50);
    Click(EmptyPoint());
    SettleMenu();
    ASSERT_EQ(CurrentPage(), u"levelcomplete");
  }

  // The stage's last level played to its end: its comic scene has no part
  // left, so "oknextlevel" ends the stage and the stage map comes back
  // behind its transition.
  void FinishTheStage() {
    LoadMap();
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ASSERT_NO_FATAL_FAILURE(SolveAndFinish());
    g_ComicsStep = -1;
    Key(VK_RETURN);  // the page's first key only arms it
    SettleMenu();
    Key(VK_RETURN);  // its "oknextlevel"
    SettleMenu();
    ASSERT_EQ(g_NextScreen, &g_MenuScreen);
    ApplyScreenSwitch();
    ASSERT_EQ(g_CurrentScreen, &g_MenuScreen);
    ASSERT_GE(g_StageUnlockTimer, 0);
  }

  static Profile StoredProfile() {
    std::string path = std::string(g_UserDir) + "/profiles.dat";
    std::vector<char> bytes(kProfilesFileSize);
    FILE* file = fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    Profile stored[kMaxProfiles] = {};
    if (!file) return stored[0];
    size_t read = fread(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    EXPECT_TRUE(ParseProfiles(bytes.data(), read, stored));
    return stored[0];
  }

  static const MenuWidget* WidgetOf(MenuWidgetType type, int value = -1) {
    for (int i = 0; i < g_MenuWidgetCount; i++)
      if (g_MenuWidgets[i].type == type && (value < 0 || g_MenuWidgets[i].value == value)) return &g_MenuWidgets[i];
    return nullptr;
  }
};

// A board solved with little time left: the clock stands from the solve on,
// through the banner, the prompt and the fade-out, so no "Time is up!"
// follows, and the results page shows the very time kept as the record.
TEST_F(StageEndFlow, ASolvedMiniGameHoldsTheClockAndItsRecordIsTheTimeShown) {
  ASSERT_NO_FATAL_FAILURE(Play(8));
  ASSERT_EQ(g_Level.gamemode, MiniGame);
  Frames(120);  // the board's fade-in
  g_Level.timeLeftMs = 1500;
  Key('H');  // every cell solved
  for (int i = 0; i < 50 && g_MiniGameCompleteTimer < 0; i++) Frame();
  ASSERT_GE(g_MiniGameCompleteTimer, 0) << "the board was not solved";
  const float elapsed = g_ElapsedMs, clock = g_Level.timeLeftMs;
  const RecordEntry* record = FindRecord(0, 8);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->timeMs, (int32_t)elapsed);
  for (int i = 0; i < kFrameLimit && g_MiniGamePressKeyTimer < 0; i++) Frame();
  ASSERT_GE(g_MiniGamePressKeyTimer, 0);
  Frames(20);
  Click(EmptyPoint());  // the prompt's click starts the fade-out
  for (int i = 0; i < 200 && !g_GameDialogOpen; i++) Frame();
  SettleMenu();
  EXPECT_LT(g_DefeatTimer, 0) << "the held clock ran out";
  EXPECT_EQ(CurrentPage(), u"levelcomplete");
  EXPECT_EQ(g_ElapsedMs, elapsed);
  EXPECT_EQ(g_Level.timeLeftMs, clock);
  EXPECT_EQ(record->timeMs, (int32_t)g_ElapsedMs);
}

// The first tip acknowledged on its drawn balloon; at the level's end the
// second tip's balloon is placed but, play being over, never drawn: a click
// where the first tip's button was spends nothing.
TEST_F(StageEndFlow, OnlyADrawnTipBalloonsButtonTakesTheClick) {
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 0;
  ASSERT_NO_FATAL_FAILURE(Play(0));
  auto buttonDrawn = [] { return g_BalloonRequest.buttonRect.Contains(g_BalloonRequest.buttonRect.Center()); };
  for (int i = 0; i < 100 && !(g_TipBalloon.active && buttonDrawn()); i++) Frame();
  ASSERT_TRUE(g_FirstTipWaiting);
  const CVec2 button = g_BalloonRequest.buttonRect.Center();
  Click(button);
  Frame();
  ASSERT_EQ(g_CurrentProfile->tipShown[0], 1);
  ASSERT_TRUE(PlayRuns());

  Key('Z');
  Frames(5);  // the completion letters: the second tip waits unseen
  ASSERT_GE(g_CompleteTimer, 0);
  ASSERT_TRUE(g_FirstTipWaiting);
  Click(button);
  Frame();
  EXPECT_EQ(g_CurrentProfile->tipShown[1], 0) << "the unseen tip was spent";
}

// With a catalogue that reads as empty the level has no target to show: it
// completes at once, as ever, but its 00:00 is kept as no best time.
TEST_F(StageEndFlow, ALevelStartedWithoutTargetsKeepsNoRecord) {
  g_GameObjectCount = 0;
  g_Level.Clear();
  g_LevelIndex = 0;
  StartLevelWithComics();
  StartLevelWithTargetDialog();
  SettleMenu();
  ASSERT_EQ(g_TargetsLeft, 0);
  ClickButton(0);
  for (int i = 0; i < 300 && g_CompleteTimer < 0; i++) Frame();
  EXPECT_GE(g_CompleteTimer, 0);
  EXPECT_EQ(FindRecord(0, 0)->timeMs, kNoRecordMs);
}

// The window closed while the map's transition still runs: the profile on
// disk has the next stage reached and its first level saved.
TEST_F(StageEndFlow, AFinishedStageIsSavedWhenTheWindowClosesDuringTheTransition) {
  ASSERT_NO_FATAL_FAILURE(FinishTheStage());
  for (int i = 0; i < 10; i++) ShellFrame();
  ASSERT_GE(g_TransitionTime, 0) << "the transition is over";
  PostMessageA(g_Window, WM_CLOSE, 0, 0);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  ASSERT_EQ(g_QuitRequested, 1);
  ASSERT_TRUE(SavePlayerData());  // as the program does once its loop ends
  Profile stored = StoredProfile();
  EXPECT_EQ(stored.reachedStage, 1);
  EXPECT_EQ(stored.savedStage, 1);
  EXPECT_EQ(stored.savedLevel, 0);
}

// During the new-stage sequence a press on the stage slider, held and moved,
// and a double click on a reached stage's marker change nothing: the map then
// moves on to the stage just reached, and no further stage is reached.
TEST_F(StageEndFlow, TheNewStageSequenceHoldsTheStageChoiceAgainstSliderAndMarkers) {
  ASSERT_NO_FATAL_FAILURE(FinishTheStage());
  ShellFrame();
  const MenuWidget* slider = WidgetOf(MenuWidgetType::VerticalSlider);
  ASSERT_NE(slider, nullptr);
  const CVec2 bottom((slider->left + slider->right) / 2, slider->bottom + 2);
  Press(bottom);  // still in the transition
  for (int i = 0; i < 400 && g_TransitionTime >= 0; i++) ShellFrame(20);
  ASSERT_EQ(g_TransitionTime, -1);
  for (int i = 0; i < 50; i++) {
    MoveTo(CVec2(bottom.x, bottom.y - i));
    ShellFrame(20);
  }
  EXPECT_EQ(g_StageIndex, 0) << "the held slider moved the stage";
  Release(bottom);
  ShellFrame();

  const MenuWidget* marker = WidgetOf(MenuWidgetType::StageChoice, 1);
  ASSERT_NE(marker, nullptr);
  ASSERT_LT(g_StageUnlockTimer, 3000);
  DoubleClick(CVec2((marker->left + marker->right) / 2, (marker->top + marker->bottom) / 2));
  ShellFrame();
  EXPECT_EQ(g_StageIndex, 0) << "the marker's double click chose a stage";
  EXPECT_EQ(g_CurrentScreen, &g_MenuScreen) << "the marker's double click started a stage";

  for (int i = 0; i < 400 && g_StageUnlockTimer >= 0; i++) ShellFrame(20);
  EXPECT_EQ(g_StageUnlockTimer, -1);
  EXPECT_EQ(g_StageIndex, 1);
  EXPECT_EQ(GetReachedStage(), 1);
  EXPECT_EQ(g_CurrentProfile->savedStage, 1);
  EXPECT_EQ(g_CurrentProfile->savedLevel, 0);
}

// The arrow starts the selected stage from the character page too; the page
// is left behind, so the map is not dimmed when it comes back.
TEST_F(StageEndFlow, TheArrowStartingAStageFromTheCharacterPageLeavesThePage) {
  LoadMap();
  ShowPage(u"newgame");
  ShowPage(u"persmenu");
  ASSERT_TRUE(g_CharacterPageOpen);
  Click(g_StageMap.arrowPos);
  ASSERT_EQ(g_ScreenSwitchPending, 1);
  ASSERT_EQ(g_NextScreen, &g_GameplayScreen);
  EXPECT_FALSE(g_CharacterPageOpen);
  g_ScreenSwitchPending = 0;
  g_NextScreen = nullptr;
}

// The arrow's press starts the stage and its release lands on game play: the
// map, when it comes back, takes no unpressed mouse over the stage slider
// for a drag.
TEST_F(StageEndFlow, APressThatStartedAStageDragsNothingOnTheMapLater) {
  LoadMap();
  ShowPage(u"newgame");
  Click(CVec2(-399, -299));  // a corner with nothing: the press below is no double click
  ShellFrame();
  Press(g_StageMap.arrowPos);
  ShellFrame();
  ASSERT_EQ(g_CurrentScreen, &g_GameplayScreen);
  Release(g_StageMap.arrowPos);
  Frames(5);
  ShowPage(u"newgame");  // back to the map, as "tomap" goes
  ASSERT_EQ(g_CurrentScreen, &g_MenuScreen);
  const MenuWidget* slider = WidgetOf(MenuWidgetType::VerticalSlider);
  ASSERT_NE(slider, nullptr);
  MoveTo(CVec2((slider->left + slider->right) / 2, slider->bottom + 2));
  for (int i = 0; i < 5; i++) ShellFrame(20);
  EXPECT_EQ(g_StageIndex, 0) << "the slider followed a mouse that was not pressed";
}

// A profile whose saved level lies past the stage's three levels resumes at
// the stage's last level instead of an empty one.
TEST_F(StageEndFlow, ASavedLevelPastTheStagesLevelsResumesAtItsLastLevel) {
  g_StageIndex = 1;
  g_CurrentProfile->savedStage = 1;
  g_CurrentProfile->savedLevel = 9;
  ASSERT_EQ(CountStageLevels(), 3);
  g_IdleScreen.SetNextScreen(&g_GameplayScreen);
  ApplyScreenSwitch();
  EXPECT_EQ(g_LevelIndex, 2);
  EXPECT_EQ(g_CurrentProfile->savedLevel, 2);
  EXPECT_GT(g_Level.objectCount, 0);
}

}  // namespace
