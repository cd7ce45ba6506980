/*
 * Runs the real menu in a test window and drives it as a player would. Mouse events go into the
 * SDL queue and keys into the window's message queue; Pump dispatches them to the current screen,
 * which forwards them to the menu. Frame then draws and updates once, and Settle repeats it until
 * a page slide has ended. Much of the menu's state is global, so SetUp puts it into a known
 * condition before InitMenu, and TearDown resets it and closes the device.
 */
#include "tests/frontend/menu_fixture.h"
#include "tests/support/test_device.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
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
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "platform/win32/keys.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"

namespace {

Uint32 WindowId() { return SDL_GetWindowID(GetSdlWindow(g_Window)); }

// Scene units to client pixels (origin top-left, y down).
int ClientX(float x) { return (int)(x + 400); }
// The scene's origin is the centre of an 800 x 600 window: (0, 0) maps to (400, 300) and (-399,
// -299) to (1, 599).
int ClientY(float y) { return (int)(300 - y); }

void PushMotion(float x, float y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  // Names the target window, as a real event from SDL would.
  event.motion.windowID = WindowId();
  event.motion.x = ClientX(x);
  event.motion.y = ClientY(y);
  SDL_PushEvent(&event);
}

void PushButton(bool down, float x, float y, Uint8 clicks) {
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = WindowId();
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = ClientX(x);
  event.button.y = ClientY(y);
  SDL_PushEvent(&event);
}

void Pump() {
  MSG message;
  // Empties the queue and returns; it does not wait for further messages.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

void MenuForwardingScreen::Render() {
  UpdateMenu();
  DrawMenu();
}

void MenuForwardingScreen::Update() {
  // Called on every update, with 0 when no key has arrived. Clearing lastKey afterwards keeps one
  // key press from acting in several frames.
  OnMenuKey(lastKey);
  lastKey = 0;
}

void MenuForwardingScreen::OnLButtonDown() { OnMenuClick(); }
void MenuForwardingScreen::OnLButtonDblClk() { OnMenuDoubleClick(); }
void MenuForwardingScreen::OnLButtonUp() { OnMenuButtonUp(); }
void MenuForwardingScreen::OnMouseMove() { OnMenuMouseMove(); }

void MenuScreenTest::SetUp() {
  // A fatal assertion inside a helper only leaves that helper; this wrapper makes SetUp stop as
  // well.
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  LoadEnglishTexts();
  snprintf(g_UserDir, sizeof g_UserDir, "%s/user", folder.Path().c_str());
  ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
  LoadEffects();  // the sheet holds the panels' corner glow
  LoadMenuTextures();
  g_FlareTexture = g_TextureHost.GetTexture("flare.jpg", true, 2);
  g_GradientTexture = g_TextureHost.GetTexture("gradient.tga", true, 2);
  ResetPlayerData();
  g_Fullscreen = 0;
  g_GameDialogOpen = 0;
  g_GameSessionActive = false;
  g_StageUnlockTimer = -1;
  g_CharacterPageOpen = false;
  g_UnlockAllStages = 0;
  g_QuitRequested = 0;
  g_LevelCompleteKeySeen = false;
  g_ChosenProfileIndex = 0;
  // -1 marks these timers as idle.
  g_ReadyGoTimer = g_PauseTimer = g_DefeatTimer = g_RetryTimer = g_ListSlideTimer = -1;
  g_TransitionTime = -1;
  g_ScreenSwitchPending = 0;
  g_NextScreen = nullptr;
  g_CurrentScreen = &screen;
  InitMenu();
  MoveTo(-399, -299);  // out of the way of every page
}

void MenuScreenTest::TearDown() {
  ResetMenu();
  ResetPlayerData();
  FreeTexts();
  CloseTestDevice();
  // Takes the global off this fixture's screen, so that it does not point to it once the test is
  // over.
  g_CurrentScreen = &g_IdleScreen;
  std::filesystem::current_path(folder.Path());
}

void MenuScreenTest::Frame(float ms) {
  // Set before anything is drawn, so the whole frame works with this step.
  g_FrameTimeMs = ms;
  BeginRender();
  ClearTarget(0xFF203040);
  Begin2D();
  CMatrix4 view;
  // Puts the plane z = 0 at depth 120, inside the 1 to 500 range of the projection. With 800 x 600
  // units one scene unit is one pixel, which ClientX and ClientY rely on.
  view.Translate(0, 0, 120);
  SetViewMatrix(&view);
  SetOrthoProjection(800, 600, 1, 500);
  screen.Render();
  AdvanceMenuClock();
  EndRender();
  // Runs after the drawing, so what it changes shows up in the next frame.
  screen.Update();
}

void MenuScreenTest::Settle() {
  // A key reaches the menu in one frame's Update and acts in the next's Render.
  Frame();
  Frame();
  // The limit of 100 frames ends the loop even if a slide never finishes; a test then fails on its
  // own checks instead of hanging.
  for (int i = 0; i < 100 && (g_MenuOpening || g_MenuClosing); i++) Frame();
  Frame();
}

void MenuScreenTest::Key(int32_t virtualKey) {
  // The message path's key codes are those of the virtual keys; post one.
  PostMessageA(g_Window, WM_KEYDOWN, (WPARAM)virtualKey, 0);
  Pump();
  Settle();
}

void MenuScreenTest::MoveTo(float x, float y) {
  PushMotion(x, y);
  Pump();
}

void MenuScreenTest::Click(float x, float y) {
  MoveTo(x, y);
  // Gives the menu one frame with the pointer in place before the button goes down. Press and
  // release are then dispatched together, with no frame between them.
  Frame();
  PushButton(true, x, y, 1);
  PushButton(false, x, y, 1);
  Pump();
  Settle();
}

void MenuScreenTest::DoubleClick(float x, float y) {
  MoveTo(x, y);
  Frame();
  PushButton(true, x, y, 1);
  PushButton(false, x, y, 1);
  // The click count of 2 is what tells the second press of a double click from a new single one.
  PushButton(true, x, y, 2);
  PushButton(false, x, y, 2);
  Pump();
  Settle();
}

void MenuScreenTest::Open(const char16_t* page) {
  OpenMenuPage(page);
  Settle();
}

void MenuScreenTest::Choose(int index) {
  // Sets the selection directly instead of stepping to it with keys, then confirms it through the
  // normal key path.
  g_MenuSelection = index;
  Key(VK_RETURN);
}

std::u16string MenuScreenTest::CurrentPage() const {
  // Gives an empty string when no page is open, so tests can compare without a null check.
  return g_CurrentMenuPage ? std::u16string(g_CurrentMenuPage->name) : u"";
}

void MenuScreenTest::Screenshot(const std::string& name) {
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/" + name + ".png";
  EXPECT_TRUE(SaveBackBufferPng(g_Device, path.c_str())) << path;
}
