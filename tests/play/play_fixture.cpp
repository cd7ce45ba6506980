/*
 * Drives the game-play screen from a test by queuing mouse events in SDL, pumping the window's
 * messages and drawing frames on demand. Setup opens the device and loads the catalogue before a
 * level can start; a test then alternates clicks with frames. Nearly everything lives in globals,
 * so teardown has to put them back for the next test.
 */
#include "tests/play/play_fixture.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/text/font.h"
#include "engine/ui/menu_skin.h"
#include "engine/input/mouse_mapping.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "platform/win32/files.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"
#include "tests/support/hand_made_levels.h"

namespace {

void PumpMessages() {
  MSG message;
  // PM_REMOVE without waiting: the loop ends as soon as the queue is empty.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

Uint32 WindowId() { return SDL_GetWindowID(GetSdlWindow(g_Window)); }

// Only queues the event; the caller pumps afterwards. Motion and button data share a union, so
// just the part that fits `type` is filled.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event event = {};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = WindowId();
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

}  // namespace

void PlayTest::SetUp() {
  SeedRandom(7);
  // A fatal assertion in a helper leaves only that helper; the macro makes SetUp stop as well.
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  LoadObjectTree();
  LoadGameObjects();
  SetCurrentDirectoryA(g_DataDir);
  LoadSceneTextures();
  LoadFont("font", 0.9f, 1.2f);
  LoadEffects();
  LoadMenuTextures();
  InitHudRects();
  // A player who has seen the first-run tips: clicks count from the start.
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  g_StageIndex = 0;
  g_CurrentScreen = &g_GameplayScreen;
}

void PlayTest::TearDown() {
  // Play stops being the current screen before its level and catalogue go.
  g_CurrentScreen = &g_IntroScreen;
  g_Level.Clear();
  g_GameObjectCount = 0;
  g_ObjectGroupCount = 0;
  CloseTestDevice();
  g_GameDialogOpen = false;
}

void PlayTest::StartLevel(int number) {
  g_LevelIndex = number - 1;
  StartLevelWithComics();
  StartLevelWithTargetDialog();
  // In these levels the mode equals the level index, so level 3 must report mode 2; another value
  // means the wrong level was loaded.
  ASSERT_EQ(g_Level.gamemode, number - 1);
  g_GameDialogOpen = false;  // the "target" dialog's "ok"
  RunFrames(1);
}

void PlayTest::Click(const CVec2& at) {
  m_lastClick = at;
  // Scene origin is the centre with y up, so (-300, 200) becomes pixel (100, 100).
  int x = (int)lroundf(at.x + 400), y = (int)lroundf(300 - at.y);
  PushMouse(SDL_MOUSEMOTION, x, y);
  PumpMessages();
  // The frame between move and press lets the screen take in the new pointer position. None
  // follows the release, so the caller runs the next one.
  RunFrames(1);
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  PumpMessages();
}

void PlayTest::RunFrames(int count, float frameMs) {
  for (int i = 0; i < count; i++) {
    // Set again before each frame, so a change made while drawing does not carry over.
    g_FrameTimeMs = frameMs;
    g_CurrentScreen->Render();
  }
}

CVec2 PlayTest::EmptyPoint(int n) const { return EmptyScenePoint(n, m_lastClick); }
