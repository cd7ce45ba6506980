// The menu driven through the message path: slides, hover and clicks, keys,
// item actions, the profile pages with name entry, message boxes, the
// in-game dialogs and screenshots of a few pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/render/device.h"
#include "engine/effects/transitions.h"
#include "engine/text/font.h"
#include "engine/text/wide_string.h"
#include "engine/ui/cursor.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/menu/menu_page_drawing.h"
#include "game/play/timers.h"
#include "game/play/scene.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/screens/people.h"
#include "frontend/screens/stage_map.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "frontend/player/player_data.h"
#include "game/play/play_position.h"
#include "platform/win32/keys.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using MenuFlowTest = MenuScreenTest;

CVec2 ButtonCentre(int index) { return g_HitRects[index].rect.Center(); }

TEST_F(MenuFlowTest, PagesSlideOpenAndClosedOnTheFrameClock) {
  OpenMenuPage(u"main");
  EXPECT_TRUE(g_MenuOpening);
  Frame(150);
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 1);  // the first step samples the start
  Frame(100);
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 0.5f);
  EXPECT_FLOAT_EQ(g_MenuSlideOffset, 75);
  OpenMenuPage(u"options");  // during a slide: dropped, not queued
  Frame(100);
  Frame(10);
  EXPECT_FALSE(g_MenuOpening);
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 0);
  EXPECT_EQ(CurrentPage(), u"main");

  // Enter closes in 300 ms, then the item's page opens in 300 ms.
  g_MenuSelection = 1;  // "options"
  PostMessageA(g_Window, WM_KEYDOWN, VK_RETURN, 0);
  MoveTo(-399, -299);
  Frame();
  Frame();
  EXPECT_TRUE(g_MenuClosing);
  Frame(150);
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 0);
  Frame(150);
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 0.5f);
  EXPECT_FLOAT_EQ(g_MenuSlideOffset, 150);
  EXPECT_EQ(CurrentPage(), u"main");
  Frame(10);
  EXPECT_EQ(CurrentPage(), u"options");
  EXPECT_TRUE(g_MenuOpening);
  EXPECT_EQ(FindMenuPage(u"options")->parent, FindMenuPage(u"main"));
  Settle();
  EXPECT_FALSE(g_MenuOpening || g_MenuClosing);
}

TEST_F(MenuFlowTest, HoverSelectsOnlyWhenTheMouseMoves) {
  AddProfile(u"Anna");
  Open(u"main");
  CVec2 options = ButtonCentre(1);
  g_MenuSelection = 0;
  MoveTo(options.x, options.y);
  Frame();
  EXPECT_EQ(g_MenuSelection, 1);
  Frame();
  EXPECT_TRUE(g_HoverOnSelection);
  g_MenuSelection = 2;  // the keys move it; a still mouse does not take it back
  Frame();
  Frame();
  EXPECT_EQ(g_MenuSelection, 2);
  EXPECT_FALSE(g_HoverOnSelection);
}

TEST_F(MenuFlowTest, AClickOnAnItemOpensItsPageAndTheBackIconReturns) {
  AddProfile(u"Anna");
  Open(u"main");
  CVec2 play = ButtonCentre(0);
  Click(play.x, play.y);
  EXPECT_EQ(CurrentPage(), u"newgame");
  EXPECT_EQ(g_MenuMode, 1);
  // The reached stage 0 can be started; "start" then requests game play.
  Frame();
  CVec2 start = ButtonCentre(0);
  Click(start.x, start.y);
  EXPECT_EQ(g_NextScreen, &g_GameplayScreen);
}

TEST_F(MenuFlowTest, ALockedStageKeepsTheButtonNumberingAndCannotStart) {
  AddProfile(u"Anna");
  g_StageIndex = 4;  // beyond the reached stage 0
  Open(u"newgame");
  ASSERT_EQ(g_HitRectCount, 2);
  EXPECT_FLOAT_EQ(g_HitRects[0].rect.left, 500);  // the placeholder outside the scene
  g_MenuSelection = 0;
  Key(VK_RETURN);
  EXPECT_EQ(g_NextScreen, nullptr);
  EXPECT_EQ(CurrentPage(), u"newgame");  // opened again, not left collapsed
  // The back icon is button 1 and leads back to "main".
  Click(-357, 257);
  EXPECT_EQ(CurrentPage(), u"main");
}

TEST_F(MenuFlowTest, ArrowKeysWrapAndEscOnMainDismissesTheMenu) {
  AddProfile(u"Anna");
  Open(u"main");
  Key(VK_LEFT);
  EXPECT_EQ(g_MenuSelection, 3);
  Key(VK_RIGHT);
  EXPECT_EQ(g_MenuSelection, 0);
  Key(VK_ESCAPE);
  EXPECT_TRUE(g_MenuDismissed);
  EXPECT_EQ(g_HitRectCount, 0);  // collapsed: nothing to hover or click
  Key('X');
  EXPECT_FALSE(g_MenuDismissed);
  EXPECT_EQ(CurrentPage(), u"main");
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 0);
}

TEST_F(MenuFlowTest, TypingANameCreatesTheFirstProfile) {
  Open(u"newprofile");
  ASSERT_TRUE(g_TextEntryActive);
  ASSERT_EQ(g_HitRectCount, 1);  // no profile yet: one button
  for (int32_t key : {'A', 'N', 'N', 'A'}) Key(key);
  EXPECT_EQ(std::u16string(g_TypedName), u"Anna");
  Key(VK_HOME);
  Key('B');
  EXPECT_EQ(std::u16string(g_TypedName), u"BAnna");
  Key(VK_END);
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_DELETE);
  Key(VK_BACK);  // at the start: nothing
  EXPECT_EQ(std::u16string(g_TypedName), u"Ann");
  Key(VK_RIGHT);
  Key('5');
  Key(VK_SPACE);
  EXPECT_EQ(std::u16string(g_TypedName), u"A5 nn");
  for (int i = 0; i < 10; i++) Key('I');
  EXPECT_EQ(g_TypedNameLength, kMaxTypedCharacters);  // the thirteenth is refused
  Key(VK_END);
  for (int i = 0; i < 20 && g_TypedNameLength > 0; i++) Key(VK_BACK);
  for (int i = 0; i < 12; i++) Key('W');
  EXPECT_GE(GetTextWidth(g_TypedName, 16), kMaxTypedNameWidth);  // wide letters stop at the width
  EXPECT_LT(g_TypedNameLength, 12);
  Key(VK_END);
  for (int i = 0; i < 20 && g_TypedNameLength > 0; i++) Key(VK_BACK);
  for (int32_t key : {'A', 'N', 'N', 'A'}) Key(key);

  Key(VK_ESCAPE);  // no way back from the first profile
  EXPECT_EQ(CurrentPage(), u"newprofile");
  Choose(0);  // "oknewprofile"
  EXPECT_EQ(CurrentPage(), u"main");
  ASSERT_EQ(g_ProfileCount, 1);
  EXPECT_EQ(std::u16string(g_Profiles[0].name), u"Anna");
  // The same name again is refused and the page opens again.
  Open(u"newprofile");
  ASSERT_EQ(g_HitRectCount, 2);
  for (int32_t key : {'A', 'N', 'N', 'A'}) Key(key);
  Choose(0);
  EXPECT_EQ(CurrentPage(), u"newprofile");
  EXPECT_EQ(g_ProfileCount, 1);
}

TEST_F(MenuFlowTest, TheProfilePagesRenameRemoveAndSelect) {
  AddProfile(u"Anna");
  AddProfile(u"Boris");
  AddProfile(u"Vera");
  Open(u"main");
  Click(-180, -261 - 18);  // the "ifnotyou" link under the greeting
  ASSERT_EQ(CurrentPage(), u"profiles");
  EXPECT_EQ(g_MenuFocus, 2);  // the current profile
  ASSERT_EQ(g_MenuWidgetCount, 3);

  // A click on a name focuses it; "rename" takes it into the entry.
  CVec2 boris = g_MenuWidgets[1].Rect().Center();
  Click(boris.x, boris.y);
  EXPECT_EQ(g_MenuFocus, 1);
  Choose(2);  // "rename"
  ASSERT_EQ(CurrentPage(), u"rename");
  EXPECT_EQ(std::u16string(g_TypedName), u"Boris");
  Key(VK_END);
  Key('X');
  Choose(0);  // "okrename"
  ASSERT_EQ(CurrentPage(), u"profiles");
  EXPECT_EQ(std::u16string(g_Profiles[1].name), u"Borisx");

  // "remove" asks; "yes" deletes the chosen profile and goes back.
  g_MenuFocus = 0;
  Choose(3);
  ASSERT_EQ(CurrentPage(), u"messageboxyn");
  EXPECT_EQ(std::u16string(g_MessageText), std::u16string(TextOrEmpty(u"removeplayer")));
  Choose(0);
  EXPECT_EQ(CurrentPage(), u"profiles");
  EXPECT_EQ(g_ProfileCount, 2);
  EXPECT_EQ(std::u16string(g_Profiles[0].name), u"Borisx");

  // A double click on a name selects that profile.
  Frame();
  CVec2 vera = g_MenuWidgets[1].Rect().Center();
  DoubleClick(vera.x, vera.y);
  EXPECT_EQ(CurrentPage(), u"main");
  EXPECT_EQ(std::u16string(g_CurrentProfile->name), u"Vera");
}

TEST_F(MenuFlowTest, RemovingTheOnlyProfileOpensNewProfile) {
  AddProfile(u"Anna");
  Open(u"profiles");
  Choose(3);  // "remove"
  Choose(0);  // "yes"
  EXPECT_EQ(g_ProfileCount, 0);
  EXPECT_EQ(CurrentPage(), u"newprofile");
  EXPECT_EQ(g_TypedName[0], 0);
}

TEST_F(MenuFlowTest, TheQuitQuestion) {
  AddProfile(u"Anna");
  Open(u"main");
  Choose(3);  // "exit"
  ASSERT_EQ(CurrentPage(), u"messageboxyn");
  EXPECT_EQ(FindMenuPage(u"messageboxyn")->parent, FindMenuPage(u"main"));
  EXPECT_EQ(g_HitRectCount, 2);
  Screenshot("menu_quit_question");
  Choose(1);  // "no"
  EXPECT_EQ(CurrentPage(), u"main");
  EXPECT_EQ(g_QuitRequested, 0);
  Choose(3);
  CVec2 yes = ButtonCentre(0);
  Click(yes.x, yes.y);
  EXPECT_EQ(g_QuitRequested, 1);
}

// The in-game dialogs: each item's action as game play sees it.
TEST_F(MenuFlowTest, InGameDialogActions) {
  struct Case {
    const char16_t* page;
    int item;
    bool dialogOpenAfter;
  };
  g_GameDialogOpen = 1;
  Open(u"gameplay");
  Choose(0);  // "resume game"
  EXPECT_EQ(g_GameDialogOpen, 0);

  g_GameDialogOpen = 1;
  Open(u"gameplay");
  Choose(1);  // "restart level": the level start opens "target"
  EXPECT_EQ(CurrentPage(), u"target");
  Choose(0);  // "ok" starts the ready-go sequence and the side list
  EXPECT_EQ(g_GameDialogOpen, 0);
  EXPECT_EQ(g_ReadyGoTimer, 0);
  EXPECT_EQ(g_ListSlideTimer, 0);

  g_GameDialogOpen = 1;
  g_PauseTimer = 0;
  Open(u"gamepause");
  Choose(0);  // "continue"
  EXPECT_EQ(g_PauseTimer, -1);
  EXPECT_EQ(g_GameDialogOpen, 0);

  g_GameDialogOpen = 1;
  g_DefeatTimer = 2500;
  Open(u"defeat");
  Choose(0);  // "tryagain"
  EXPECT_EQ(g_DefeatTimer, -1);
  EXPECT_EQ(g_RetryTimer, 0);
  EXPECT_GE(g_TransitionTime, 0);
  // The collapsed page waits for the retry; Enter and clicks do not reach it.
  g_RetryTimer = 500;
  Key(VK_RETURN);
  Click(0, -40);
  EXPECT_EQ(g_RetryTimer, 500);

  g_GameDialogOpen = 1;
  Open(u"defeat");
  Choose(1);  // "main"
  EXPECT_EQ(g_NextScreen, &g_MenuScreen);
  EXPECT_EQ(CurrentPage(), u"main");
}

TEST_F(MenuFlowTest, TheFirstEnterOnLevelCompleteIsSwallowed) {
  g_GameDialogOpen = 1;
  g_StageIndex = 0;
  g_LevelIndex = 1;  // already moved on
  AddProfile(u"Anna");
  g_LevelIndex = 1;
  g_ElapsedMs = 61500;
  SubmitRecord(0);  // no effect on stage 0, level 1
  g_Records[0].timeMs = 61500;
  WideCopy(g_Records[0].holder, kPlayerNameLength, u"Anna");
  Open(u"levelcomplete");
  Screenshot("menu_level_complete");
  Key(VK_ESCAPE);  // Esc counts as Enter, and the first one of the run is spent
  EXPECT_EQ(CurrentPage(), u"levelcomplete");
  EXPECT_FALSE(g_MenuClosing);
  EXPECT_EQ(g_MenuSlideProgress, 0);
  Key(VK_RETURN);  // "oknextlevel": the page goes, the next level or the stage's end follows
  EXPECT_TRUE(g_LevelCompleteKeySeen);
  EXPECT_TRUE(g_MenuClosing || CurrentPage() != u"levelcomplete");
}

TEST_F(MenuFlowTest, EscInAStageRunsThePageBackActionOrClosesTheDialog) {
  g_GameSessionActive = true;
  g_CurrentScreen = &g_GameplayScreen;
  g_GameDialogOpen = 1;
  Open(u"target");
  OnMenuKey(VK_ESCAPE);
  Settle();
  EXPECT_EQ(g_ReadyGoTimer, 0);  // play starts as with "ok"
  EXPECT_EQ(g_GameDialogOpen, 0);

  g_GameDialogOpen = 1;
  g_PauseTimer = 0;
  Open(u"gamepause");
  OnMenuKey(VK_ESCAPE);
  Settle();
  EXPECT_EQ(g_PauseTimer, -1);

  g_GameDialogOpen = 1;
  Open(u"gameplay2");  // no rule of its own: closed at once
  OnMenuKey(VK_ESCAPE);
  EXPECT_EQ(g_GameDialogOpen, 0);
  EXPECT_EQ(g_MenuPendingKey, 0);
  g_CurrentScreen = &screen;
}

// After a finished stage the map comes back behind transition 2, which the
// "newgame" page runs to its end.
TEST_F(MenuFlowTest, TheReturnToTheStageMapRunsItsTransitionAndSaves) {
  AddProfile(u"Anna");
  g_GameSessionActive = true;
  g_GameDialogOpen = 1;
  Open(u"levelcomplete");
  ReturnToStageMap();
  EXPECT_FALSE(g_GameSessionActive);
  EXPECT_EQ(g_NextScreen, &g_MenuScreen);
  EXPECT_TRUE(std::filesystem::exists(std::string(g_UserDir) + "/profiles.dat"));
  EXPECT_FLOAT_EQ(g_TransitionTime, 0);
  Settle();
  EXPECT_EQ(CurrentPage(), u"newgame");
  EXPECT_GT(g_TransitionTime, 0);
  for (int i = 0; i < 200 && g_TransitionTime >= 0; i++) Frame(20);
  EXPECT_EQ(g_TransitionTime, -1);
}

TEST_F(MenuFlowTest, OptionsChangeTheSettingsAndBackSavesThem) {
  AddProfile(u"Anna");
  g_SoundVolume = 40;
  g_MusicVolume = 30;
  Open(u"options");
  Screenshot("menu_options");
  // A click just beyond the sound slider's right end raises it by one step.
  Click(80 + 40, 135);
  EXPECT_EQ(g_SoundVolume, 41);
  Click(-80 - 40, 72);
  EXPECT_EQ(g_MusicVolume, 29);
  // The drawn-cursor box, with its caption beside it.
  Click(-100, -38);
  EXPECT_TRUE(g_CustomCursor);
  g_CustomCursor = false;
  SetWindowCursor(true);
  Key(VK_ESCAPE);
  EXPECT_EQ(CurrentPage(), u"main");
  EXPECT_TRUE(std::filesystem::exists(std::string(g_UserDir) + "/settings.dat"));
  EXPECT_EQ(g_MenuSelection, 1);  // back on the item it came from
}

TEST_F(MenuFlowTest, EnterWithoutASelectionTogglesTheFocusedBoxAndApplySwitchesTheScreenMode) {
  AddProfile(u"Anna");
  Open(u"main");
  Choose(1);  // "options"
  ASSERT_EQ(CurrentPage(), u"options");
  ASSERT_EQ(g_MenuWidgets[2].type, MenuWidgetType::CheckBox);  // after the two sliders
  g_MenuSelection = -1;
  g_MenuFocus = 2;
  Key(VK_RETURN);
  EXPECT_TRUE(g_FullscreenChoice);
  EXPECT_EQ(CurrentPage(), u"options");
  EXPECT_FALSE(g_MenuClosing);
  g_DeviceResetRequested = 0;
  Choose(0);  // "apply", then Back
  EXPECT_EQ(g_Fullscreen, 1);
  EXPECT_EQ(g_DeviceResetRequested, 1);
  EXPECT_EQ(CurrentPage(), u"main");
  g_Fullscreen = 0;
  g_DeviceResetRequested = 0;
}

TEST_F(MenuFlowTest, YesOnAQuestionFromTheDefeatPageSkipsOneLevel) {
  g_GameDialogOpen = 1;
  g_LevelIndex = 2;
  Open(u"defeat");
  ShowMessageBox(u"Skip?", false);
  Settle();
  ASSERT_EQ(CurrentPage(), u"messageboxyn");
  Choose(0);
  EXPECT_EQ(g_LevelIndex, 3);
  EXPECT_EQ(CurrentPage(), u"defeat");  // back on the page that asked
  EXPECT_FLOAT_EQ(g_MenuSlideProgress, 0);
}

TEST_F(MenuFlowTest, ScreenshotsOfTheMainAndNamePages) {
  AddProfile(u"Anna");
  Open(u"main");
  CVec2 play = ButtonCentre(0);
  MoveTo(play.x, play.y);
  for (int i = 0; i < 4; i++) Frame();
  Screenshot("menu_main");
  Open(u"newprofile");
  for (int32_t key : {'M', 'A', 'R', 'T', 'A'}) Key(key);
  Screenshot("menu_new_profile");
  AddProfile(u"Boris");
  Open(u"profiles");
  Screenshot("menu_profiles");
  g_GameDialogOpen = 1;
  Open(u"gamepause");
  Screenshot("menu_pause");
  Open(u"defeat");
  Screenshot("menu_defeat");
}

}  // namespace
