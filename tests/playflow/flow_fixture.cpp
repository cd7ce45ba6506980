/*
 * Loads the demo game into the program's global state on a test device, then plays it by hand in
 * place of the shell's loop. Mouse input goes in as SDL events and keys as posted messages; Pump
 * hands both to the window's handlers, and the current screen advances only when Frame is called.
 * A test therefore alternates input and frames, and sees no timer or slide move between them.
 * Since the state is global, TearDown has to reset what SetUp and the test left behind.
 */
#include "tests/playflow/flow_fixture.h"
#include "tests/support/test_device.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/files/file_registry.h"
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
#include "frontend/player/player_data.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"
#include "tests/support/hand_made_levels.h"

namespace {

// Drains the queue completely. The handlers run inside DispatchMessageA, so their effects are in
// place on return, before any frame.
void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Scene units (origin at the centre, y up) to client pixels.
int ClientX(float x) { return (int)lroundf(x + 400); }
// The scene point (-399, -299) becomes client pixel (1, 599), the bottom left of an 800 by 600
// picture.
int ClientY(float y) { return (int)lroundf(300 - y); }

// SDL_Event is a union, so a motion and a button event each fill their own member.
void PushMouse(Uint32 type, const CVec2& at) {
  SDL_Event event = {};
  event.type = type;
  Uint32 window = SDL_GetWindowID(GetSdlWindow(g_Window));
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    event.motion.x = ClientX(at.x);
    event.motion.y = ClientY(at.y);
  } else {
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = ClientX(at.x);
    event.button.y = ClientY(at.y);
  }
  SDL_PushEvent(&event);
}

}  // namespace

void PlayFlowTest::SetUp() {
  // A fixed seed makes the random choices repeat from run to run.
  SeedRandom(7);
  // A fatal assertion inside a helper leaves only that helper; the wrapper makes SetUp stop too.
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  snprintf(g_UserDir, sizeof g_UserDir, "%s/user", folder.Path().c_str());
  LoadEnglishTexts();
  LoadObjectTree();
  LoadGameObjects();
  SetCurrentDirectoryA(g_DataDir);
  LoadSceneTextures();
  ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
  LoadEffects();
  LoadMenuTextures();
  g_FlareTexture = g_TextureHost.GetTexture("flare.jpg", true, 2);
  g_GradientTexture = g_TextureHost.GetTexture("gradient.tga", true, 2);
  InitHudRects();
  ResetPlayerData();
  // A player who has seen the first-run tips: clicks count from the start.
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  g_GameDialogOpen = false;
  g_TransitionTime = -1;
  g_StageIndex = 0;
  InitMenu();
  // Assigned directly, without a requested screen switch; StartLevel begins the level later.
  g_CurrentScreen = &g_GameplayScreen;
  MoveTo(CVec2(-399, -299));
}

void PlayFlowTest::TearDown() {
  g_CurrentScreen = &g_IdleScreen;
  ResetMenu();
  ResetPlayerData();
  FreeTexts();
  g_Level.Clear();
  g_GameObjectCount = 0;
  g_ObjectGroupCount = 0;
  CloseTestDevice();
  g_GameDialogOpen = false;
  // SetUp moved the working directory to the data folder; this moves it on before the `folder`
  // member is destroyed.
  std::filesystem::current_path(folder.Path());
}

// Drawing comes first, so what Update changes is visible only in the next frame.
void PlayFlowTest::Frame(float ms) {
  g_FrameTimeMs = ms;
  BeginRender();
  g_CurrentScreen->Render();
  EndRender();
  g_CurrentScreen->Update();
}

void PlayFlowTest::Frames(int count, float ms) {
  for (int i = 0; i < count; i++) Frame(ms);
}

// The first frame lets a page just requested begin its slide; the last one redraws the page at
// rest, so that ButtonCentre reads final positions.
void PlayFlowTest::SettleMenu() {
  Frame();
  for (int i = 0; i < 200 && (g_MenuOpening || g_MenuClosing); i++) Frame();
  Frame();
}

// Fits only levels whose mode equals their index: StartLevel(3) sets index 2 and expects gamemode
// 2.
void PlayFlowTest::StartLevel(int number) {
  g_LevelIndex = number - 1;
  StartLevelWithComics();
  StartLevelWithTargetDialog();
  ASSERT_EQ(g_Level.gamemode, number - 1);
  SettleMenu();
}

void PlayFlowTest::MoveTo(const CVec2& at) {
  PushMouse(SDL_MOUSEMOTION, at);
  Pump();
}

// Press and release are handled in one Pump, so no frame sees the button held, and none follows:
// the caller runs the next. The point is kept for EmptyPoint to avoid; Press and DoubleClick do
// not record theirs.
void PlayFlowTest::Click(const CVec2& at) {
  m_lastClick = at;
  MoveTo(at);
  Frame();
  PushMouse(SDL_MOUSEBUTTONDOWN, at);
  PushMouse(SDL_MOUSEBUTTONUP, at);
  Pump();
}

void PlayFlowTest::Press(const CVec2& at) {
  MoveTo(at);
  Frame();
  PushMouse(SDL_MOUSEBUTTONDOWN, at);
  Pump();
}

void PlayFlowTest::Release(const CVec2& at) {
  PushMouse(SDL_MOUSEBUTTONUP, at);
  Pump();
}

// Both clicks are queued before the single Pump, with no frame between them to separate the
// presses.
void PlayFlowTest::DoubleClick(const CVec2& at) {
  MoveTo(at);
  Frame();
  for (int i = 0; i < 2; i++) {
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
  }
  Pump();
}

// Only the key's press is posted, never its release.
void PlayFlowTest::Key(int32_t virtualKey) {
  PostMessageA(g_Window, WM_KEYDOWN, (WPARAM)virtualKey, 0);
  Pump();
  Frame();
}

// A missing button fails the test without stopping it, and a default point is returned instead of
// a rectangle the page did not draw.
CVec2 PlayFlowTest::ButtonCentre(int index) const {
  EXPECT_LT(index, g_HitRectCount) << "the page drew fewer buttons";
  return index < g_HitRectCount ? g_HitRects[index].rect.Center() : CVec2();
}

void PlayFlowTest::ClickButton(int index) {
  Click(ButtonCentre(index));
  SettleMenu();
}

// While no game dialog is open the name is empty, even if g_CurrentMenuPage is set.
std::u16string PlayFlowTest::CurrentPage() const {
  return g_GameDialogOpen && g_CurrentMenuPage ? std::u16string(g_CurrentMenuPage->name) : u"";
}

CVec2 PlayFlowTest::EmptyPoint(int n) const { return EmptyScenePoint(n, m_lastClick); }

// The picture shows the last frame as drawn, before that frame's update. The path is returned even
// when saving failed.
std::string PlayFlowTest::Screenshot(const std::string& name) {
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/" + name + ".png";
  EXPECT_TRUE(SaveBackBufferPng(g_Device, path.c_str())) << path;
  return path;
}
