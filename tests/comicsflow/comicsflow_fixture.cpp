/*
 * Builds the whole program on a test device and plays it by hand: mouse events are queued through
 * SDL, pumped to the window procedure and acted on in frames that the test runs itself. Nearly all
 * state lives in the program's globals, so set-up puts them in a known condition and tear-down
 * clears them for the next test. A test enters a stage first, then alternates clicks and frames,
 * since no time passes between calls.
 */
#include "tests/comicsflow/comicsflow_fixture.h"
#include "tests/support/test_device.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/composition.h"
#include "app/global_resources.h"
#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "frontend/background/menu_background.h"
#include "frontend/menu/menu.h"
#include "frontend/player/player_data.h"
#include "game/catalog/game_objects.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/level/level.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/play_state.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"

void PumpWindowMessages() {
  MSG message;
  // PeekMessageA returns at once on an empty queue, so the loop ends instead of waiting. PM_REMOVE
  // takes each message off the queue.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

namespace {

// Takes window pixels, not scene units, and only queues the event; nothing sees it until the
// messages are pumped.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event event = {};
  event.type = type;
  Uint32 window = SDL_GetWindowID(GetSdlWindow(g_Window));
  // Motion and button data share one union in SDL_Event, so just the member that matches the type
  // is filled.
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

}  // namespace

void ComicsFlowTest::SetUp() {
  // An ASSERT inside a helper leaves only that helper; the wrapper makes set-up stop as well.
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  snprintf(g_UserDir, sizeof g_UserDir, "%s/user", m_folder.Path().c_str());
  ComposeProgram();
  ASSERT_TRUE(LoadGlobalResources());
  InitHudRects();
  ASSERT_GT(g_PersonCount, 1);
  ASSERT_GT(g_ComicsStepCount, 0);
  // A fixed seed gives each test the same random sequence from this point.
  SeedRandom(7);
  // A player who has seen the first-run tips: clicks count from the start.
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  g_GameDialogOpen = false;
  // A negative value means the timer is not running.
  g_ReadyGoTimer = g_PauseTimer = g_DefeatTimer = g_RetryTimer = -1;
}

void ComicsFlowTest::TearDown() {
  StopComics();
  // The screen leaves while the device, level and textures still exist; they are released further
  // down.
  g_CurrentScreen->OnLeave();
  g_CurrentScreen = &g_IntroScreen;
  g_Level.Clear();
  g_GameObjectCount = 0;
  g_ObjectGroupCount = 0;
  ResetMenu();
  ResetPlayerData();
  FreeTexts();
  ShutdownApp();  // the comics' release, the device, the texts
  g_TextureHost.ReleaseAll();
  // The menu background keeps its picture between loads; the next set-up
  // must load its own.
  g_MenuBackgroundPicture = nullptr;
  g_MenuBackgroundKindCount = 0;
  g_MenuBackgroundObjectCount = 0;
  g_CurrentFont = nullptr;
  g_FontCount = 0;
  ResetFileRegistry();
  g_Device = nullptr;
  g_Direct3D = nullptr;
  g_Window = nullptr;
  g_GameDialogOpen = false;
  g_GameSessionActive = false;
  std::filesystem::current_path(m_folder.Path());
}

void ComicsFlowTest::EnterStage(int levelIndex) {
  g_StageIndex = 0;
  g_CurrentProfile->savedStage = 0;
  g_CurrentProfile->savedLevel = levelIndex;
  g_CurrentScreen = &g_GameplayScreen;
  // The screen pointer is set directly, so OnEnter has to be called here.
  g_GameplayScreen.OnEnter();
  RunFrames(1);
}

void ComicsFlowTest::RunFrames(int count, float frameMs) {
  for (int i = 0; i < count; i++) {
    g_FrameTimeMs = frameMs;
    BeginRender();
    // Drawing comes before the update, so after a call the globals are one update ahead of the
    // picture in the back buffer.
    g_CurrentScreen->Render();
    EndRender();
    g_CurrentScreen->Update();
  }
}

void ComicsFlowTest::Click(const CVec2& at) {
  // Two presses close together in time and place make a double click, which
  // play ignores: a click at the last point moves off and back first.
  int x = (int)lroundf(at.x + 400), y = (int)lroundf(300 - at.y);
  if ((at - m_lastClick).Length() < 8) {
    PushMouse(SDL_MOUSEBUTTONDOWN, x + 40, y + 40);
    PushMouse(SDL_MOUSEBUTTONUP, x + 40, y + 40);
    PumpWindowMessages();
  }
  m_lastClick = at;
  PushMouse(SDL_MOUSEMOTION, x, y);
  PumpWindowMessages();
  // This frame lets the screen see the new mouse position before the press arrives. The press
  // itself acts only in frames the caller runs afterwards.
  RunFrames(1);
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  PumpWindowMessages();
}

int ComicsFlowTest::ClickThroughComics(const std::function<void()>& look) {
  // The two spots lie about 156 units apart, so alternating between them avoids the double-click
  // detour in Click.
  const CVec2 spots[2] = {CVec2(0, 40), CVec2(120, -60)};
  // The limit keeps a scene that never ends from hanging the test.
  for (int clicks = 0; clicks < 200; clicks++) {
    if (g_ComicsTimer < 0) return clicks;
    RunFrames(70);  // past the click-ready wait and every fade
    if (look) look();
    // Answers can be visible with a count of 0, when a line offers no choice; then a click
    // elsewhere goes on.
    bool answers = g_AnswersVisible && g_AnswerCount > 0;
    Click(answers ? g_AnswerRects[0].Center() : spots[clicks % 2]);
    RunFrames(1);
  }
  return -1;
}

std::u16string ComicsFlowTest::CurrentPage() const {
  return g_CurrentMenuPage ? std::u16string(g_CurrentMenuPage->name) : u"";
}

void ComicsFlowTest::Screenshot(const char* name) const {
  const char* folder = getenv("GLIMMER_SHOT_DIR");
  if (!folder) return;
  std::string path = std::string(folder) + "/" + name + ".png";
  // A failed save fails the test but lets it run on.
  EXPECT_TRUE(SaveBackBufferPng(g_Device, path.c_str())) << path;
}
