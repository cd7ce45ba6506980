/*
 * Opens a test device over the demo data for each test, then steps, points at, draws and reads
 * back a mini-game board through the game's globals. Board pixels come from the back buffer, so a
 * test calls Draw before BoardPixel.
 */
#include "tests/minigames/board_device_fixture.h"

#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/play_position.h"
#include "platform/d3d8/d3d8_test.h"
#include "tests/support/back_buffer.h"
#include "tests/support/test_device.h"

// The current folder is recorded before anything can fail, because TearDown runs even after a
// fatal failure here and goes back to it.
void BoardDeviceTest::SetUp() {
  m_previousFolder = std::filesystem::current_path().string();
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
  LoadEffects();
  LoadMenuTextures();
  g_FrameTimeMs = 16;
  g_DeveloperKeys = 1;
}

void BoardDeviceTest::TearDown() {
  g_Level.Clear();
  g_MiniGame = MiniGameSettings();
  FreeTexts();
  ClearEffects();
  CloseTestDevice();
  g_DeveloperKeys = 0;
  g_StageIndex = g_LevelIndex = 0;
  g_DataDir[0] = g_LevelsDir[0] = 0;
  std::filesystem::current_path(m_previousFolder);
}

void BoardDeviceTest::RunFrames(float ms) {
  // Whole frames only, rounded up: at 16 ms a frame, 300 ms gives 19 updates.
  for (float t = 0; t < ms; t += g_FrameTimeMs) UpdateMiniGame();
}

void BoardDeviceTest::PointAtCell(int column, int row) {
  CVec2 centre = CellCentre(column, row);
  // The mouse is kept in scene space, kBoardDrop below board space.
  g_MouseScenePos = CVec2(centre.x, centre.y - kBoardDrop);
}

void BoardDeviceTest::Draw(const std::string& shot) {
  BeginTestScene(0xFF102030);
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);  // as the scene rendering draws
  DrawMiniGame();
  if (shot.empty()) return;
  std::filesystem::create_directories(std::string(GLIMMER_BUILD_DIR) + "/minigame_shots");
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/minigame_shots/" + shot + ".png";
  ASSERT_TRUE(SaveBackBufferPng(g_Device, path.c_str()));
}

uint32_t BoardDeviceTest::BoardPixel(float x, float y) {
  // Board y points up from the centre of the screen, pixel rows down from its top: with a drop of
  // 14, board (0, 230) is pixel (400, 84).
  return BackBufferPixel((int)(400 + x), (int)(300 - (y - kBoardDrop)));
}
