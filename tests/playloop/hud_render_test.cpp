// The head-up display, the text effects and the first-run tip balloon drawn
// by the game-play screen on the demo data, read back from the back buffer;
// each test also leaves a screenshot in the build folder.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/transitions.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/balloon.h"
#include "engine/ui/menu_skin.h"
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
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "platform/win32/window.h"
#include "tests/playloop/play_fixture.h"
#include "tests/support/back_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"

namespace {

TextureEntry* g_Background;

// The scene drawing's part for these frames: the background, the display and
// the text effects in the 2D scene 150 units in front of the camera.
void DrawTestScene() {
  BeginTestScene(0xFF000000);
  BindTexture(g_Background);
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 800.0f / 1024, 600.0f / 1024), g_SceneColor, 50);
  DrawHud();
  DrawKeyPrompt();
  DrawFlyingLetters();
  DrawFloatingTexts();
  DrawBanner();
}

class HudRenderTest : public PlayLoopTest {
 protected:
  void SetUp() override {
    PlayLoopTest::SetUp();
    m_previousFolder = std::filesystem::current_path().string();
    ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
    ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
    LoadEnglishTexts();
    LoadTextFile("txt/2/tips.txt");
    ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
    LoadMenuTextures();
    g_GamebarTexture = g_TextureHost.LoadTexturePow2("gamebar.tga", 800, 32);
    g_MtipTexture = g_TextureHost.GetTexture("mtip.tga", true, 2);
    g_MtimeTexture = g_TextureHost.GetTexture("mtime.tga", true, 2);
    SetCurrentDirectoryA("backs");
    g_Background = g_TextureHost.LoadTexturePow2("attic.jpg", 800, 600);
    SetCurrentDirectoryA(g_DataDir);
    g_TestSceneDrawing = DrawTestScene;
    g_SceneColor = CColor32(255, 255, 255, 255);
    g_ListSlideTimer = 1000;
    g_Level.timeLimitMs = 120000;
    g_Level.timeLeftMs = 65000;
    g_TargetsLeft = 5;
  }
  void TearDown() override {
    g_TestSceneDrawing = nullptr;
    g_GamebarTexture = g_MtipTexture = g_MtimeTexture = g_Background = nullptr;
    CloseTestDevice();
    std::filesystem::current_path(m_previousFolder);
    PlayLoopTest::TearDown();
  }
  std::string m_previousFolder;

  static void Frames(int count, float ms) {
    g_FrameTimeMs = ms;
    for (int i = 0; i < count; i++) g_Gameplay.Render();
  }
  static uint32_t At(float x, float y) { return BackBufferPixel((int)(x + 400), (int)(300 - y)); }
  static void Screenshot(const char* name) {
    SaveBackBufferPng(g_Device, (std::string(GLIMMER_BUILD_DIR) + "/" + name).c_str());
  }
};

bool IsGold(uint32_t argb) {
  int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
  return r > 170 && g > 110 && b < 110;
}
int Brightness(uint32_t argb) { return std::max({(int)(argb >> 16 & 0xFF), (int)(argb >> 8 & 0xFF), (int)(argb & 0xFF)}); }

// The bar's gold lower rim lies at y 271 to 272: in place once the list has slid
// in, 30 units higher (and so off the screen) before the ready-go sequence.
TEST_F(HudRenderTest, StripSlidesDownIntoPlaceWithTheSideList) {
  Frames(1, 16);
  EXPECT_TRUE(IsGold(At(-250, 271)));
  g_ListSlideTimer = -1;
  Frames(1, 16);
  EXPECT_FALSE(IsGold(At(-250, 271)));
  g_ListSlideTimer = 400;
  Frames(1, 0);
  EXPECT_TRUE(IsGold(At(-250, 271 + 15)));
}

// A full meter glows gold all along; an empty one is dark; the clock track
// is lit on its left share and dark where the time is spent.
TEST_F(HudRenderTest, HintMeterAndClockShowTheirShares) {
  g_TipMeterMs = kTipMeterFull;
  Frames(1, 0);
  EXPECT_TRUE(IsGold(At(-390, 286)));
  EXPECT_TRUE(IsGold(At(-310, 286)));
  g_TipMeterMs = 40000;
  Frames(1, 0);
  EXPECT_TRUE(IsGold(At(-390, 286)));
  EXPECT_LT(Brightness(At(-310, 286)), 90);
  g_Level.timeLeftMs = 60000;  // half of the limit
  Frames(1, 0);
  EXPECT_GT(Brightness(At(-60, 286)), 120);
  EXPECT_LT(Brightness(At(60, 286)), 90);
  Screenshot("playloop_hud.png");
}

TEST_F(HudRenderTest, FirstRunTipShowsItsBalloonAtTheTipButtonDuringPlay) {
  g_CurrentProfile->tipShown[0] = 0;
  g_TipAcknowledged = 0;
  g_TimeEndArmed = true;
  g_Level.timeLeftMs = 60050;
  Frames(1, 100);  // the clock passes a minute before the tip holds it
  EXPECT_EQ(g_TimeEndShown, 1);
  ShowBanner(GetText(u"cheatkeyenabled"));
  Frames(8, 100);
  ASSERT_TRUE(g_TipBalloon.active);
  EXPECT_TRUE(g_FirstTipWaiting);
  // The bubble hangs below the tip button, its "continue" button inside it.
  CRectF button = g_BalloonRequest.buttonRect;
  EXPECT_GT(button.Width(), 0);
  EXPECT_LT(button.top, 280);
  EXPECT_GT(Brightness(At(button.left + 10, button.Center().y)), 60);
  Screenshot("playloop_tip_balloon.png");
}

TEST_F(HudRenderTest, CompletionShowsTheLettersAndThenTheKeyPrompt) {
  g_TargetsLeft = 0;
  Frames(1, 16);
  EXPECT_EQ(g_CompleteTimer, 16);
  Frames(150, 20);  // 3 s: the letters bob; the iris has started
  Frames(1, 1000);
  EXPECT_EQ(g_KeyPromptTimer, 1000);  // started at 4000 in this frame, then advanced by it
  g_KeyPromptTimer = 6100;  // the prompt at its brightest
  StopTransition();
  Frames(1, 0);
  EXPECT_GT(Brightness(At(0, -280)) + Brightness(At(-20, -280)) + Brightness(At(20, -280)), 200);
  Screenshot("playloop_complete.png");
}

}  // namespace
