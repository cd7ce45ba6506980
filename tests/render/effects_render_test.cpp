// Particle effects started by name and the six screen transitions, drawn on
// the real device.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/shell.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/math/random.h"
#include "engine/render/draw.h"
#include "tests/render/content_fixture.h"

namespace {

const CRectF kScreen(-400, 300, 400, -300);
const CVec2 kStill(kSameAsStart, kSameAsStart);

class EffectsRenderTest : public ContentRenderTest {
 protected:
  // One frame of the effects; returns the sprites drawn.
  static int EffectsFrame(float frameMs) {
    g_FrameTimeMs = frameMs;
    BeginScene2D();
    uint32_t before = g_PrimitiveCount;
    UpdateAndDrawEffects();
    return (int)(g_PrimitiveCount - before) / 2;
  }
};

TEST_F(EffectsRenderTest, BurstDrawsItsParticlesUntilTheyDie) {
  SeedRandom(5);
  ASSERT_GE(FindEffect("click"), 0);
  StartEffect("click", CVec2(0, 0), kStill, 1, -1);
  EXPECT_EQ(EffectsFrame(16), 16);  // parfrequency 16, one sprite each
  Frame start = ReadFrame();
  EXPECT_GT(start.InkCount(CRectF(-40, 40, 40, -40)), 200);
  // The particles fly outward as the frame time drives them.
  for (int i = 0; i < 20; i++) EffectsFrame(16);
  Frame later = ReadFrame();
  CRectF spread = later.InkBounds(kScreen, 20);
  EXPECT_GT(spread.right - spread.left, 80);
  // Lifetimes are 700 +- 200 ms: after a second none is left.
  for (int i = 0; i < 40; i++) EffectsFrame(16);
  EXPECT_EQ(EffectsFrame(16), 0);
  EXPECT_EQ(ReadFrame().InkCount(kScreen, 5), 0);
}

TEST_F(EffectsRenderTest, EmitterSpawnsAtItsRateForItsLifetime) {
  SeedRandom(9);
  StartEffect("gametip", CVec2(100, -50), kStill, 1, -1);
  // 30 spawns a second, three copies each, nothing before the first period.
  EXPECT_EQ(EffectsFrame(20), 0);
  int drawn = 0;
  for (int i = 0; i < 25; i++) drawn = EffectsFrame(20);  // 520 ms
  EXPECT_NEAR(drawn, 15 * 3, 6);
  EXPECT_GT(ReadFrame().InkCount(CRectF(40, 10, 160, -110)), 100);
  // The emitter lives 2000 ms, its particles up to 850 ms more.
  for (int i = 0; i < 150; i++) EffectsFrame(20);
  EXPECT_EQ(EffectsFrame(20), 0);
}

TEST_F(EffectsRenderTest, EveryStartedEffectDraws) {
  for (const char* name : {"click", "miss", "effect01", "effect02", "lightning", "gametip", "gametip2", "gametipclick",
                           "Osric_1", "mg03"}) {
    ClearEffects();
    LoadEffects();
    StartEffect(name, CVec2(0, 0), kStill, 1, -1);
    int drawn = 0;
    for (int i = 0; i < 10; i++) drawn += EffectsFrame(16);
    EXPECT_GT(drawn, 0) << name;
    EXPECT_GT(ReadFrame().InkCount(CRectF(-150, 150, 150, -150), 20), 50) << name;
  }
}

TEST_F(EffectsRenderTest, SheetCellFacesTheSheetsRowsAndOutlineFramesARect) {
  BeginScene2D();
  DrawSheetCellAdditive(CVec2(-200, 0), 0, 64, CColor32(), 0);  // the soft glow: bright centre
  Frame frame = ReadFrame();
  EXPECT_GT(Brightness(frame.At(-200, 0)), 200);
  EXPECT_LT(Brightness(frame.At(-200 + 31, 31)), 40);

  BeginScene2D();
  DisableState(AlphaTest);
  BindTexture(nullptr);
  DrawRectOutline(CRectF(-100, 80, 100, -80), 3, CColor32(255, 255, 255, 255));
  frame = ReadFrame();
  EXPECT_GT(Brightness(frame.At(0, 80)), 200);
  EXPECT_GT(Brightness(frame.At(-100, 0)), 200);
  EXPECT_GT(Brightness(frame.At(100, -40)), 200);
  EXPECT_LT(Brightness(frame.At(0, 0)), 10);
  EXPECT_LT(Brightness(frame.At(0, 90)), 10);
}

// A 2 x 2 sheet whose cell 1 is red in its top half and blue below: drawn at
// rotation 0 the cell's top edge runs down the quad's right side.
TEST_F(EffectsRenderTest, SheetCellIsTurnedAQuarterClockwise) {
  std::vector<uint32_t> sheet(128 * 128, 0xFF000000);
  for (int y = 0; y < 64; y++)
    for (int x = 64; x < 128; x++) sheet[(size_t)y * 128 + x] = y < 32 ? 0xFFFF0000 : 0xFF0000FF;
  g_EffectSheetTexture = MakeTexture("sheet", 128, 128, sheet.data());
  SetEffectSheetSize(128, 128);
  BeginScene2D();
  DisableState(AlphaTest);
  BindTexture(g_EffectSheetTexture);
  DrawSheetCell(CVec3(0, 0, 0), 0, 100, CColor32(), 1);
  Frame frame = ReadFrame();
  EXPECT_TRUE(NearColor(frame.At(25, 0), 0xFFFF0000, 8)) << std::hex << frame.At(25, 0);
  EXPECT_TRUE(NearColor(frame.At(-25, 0), 0xFF0000FF, 8)) << std::hex << frame.At(-25, 0);
  BeginScene2D();
  DisableState(AlphaTest);
  DrawSheetCell(CVec3(0, 0, 0), 90, 100, CColor32(), 1);  // positive angles turn it on clockwise
  frame = ReadFrame();
  EXPECT_TRUE(NearColor(frame.At(0, -25), 0xFFFF0000, 8)) << std::hex << frame.At(0, -25);
  EXPECT_TRUE(NearColor(frame.At(0, 25), 0xFF0000FF, 8)) << std::hex << frame.At(0, 25);
}

TEST_F(EffectsRenderTest, LightningDrawsItsBoltsOnceAndEmptiesTheList) {
  BeginScene2D();
  AddLightning(CVec3(-200, 0, 0), CVec3(200, 0, 0), 9, 1.5f, 6, 6, CColor32(), CColor32(55, 55, 255, 150));
  EXPECT_EQ(g_LightningBolts[0].pointCount, 45);
  DrawLightning();
  EXPECT_EQ(g_LightningBoltCount, 0);
  EXPECT_GT(ReadFrame().InkCount(CRectF(-200, 12, 200, -12), 30), 800);
  BeginScene2D();
  DrawLightning();
  EXPECT_EQ(ReadFrame().InkCount(kScreen, 5), 0);
}

// The picture being left, a colour per quarter (its top half in the top rows
// of the texture), in the top-left 800 x 600 of a 1024 x 1024 texture.
uint32_t QuarterColour(float sceneX, float sceneY) {
  return sceneX < 0 ? (sceneY > 0 ? 0xFFD04020 : 0xFFD0C020) : (sceneY > 0 ? 0xFF2040D0 : 0xFF20C0D0);
}

TextureEntry* MakeLeavingPicture() {
  std::vector<uint32_t> picture(1024 * 1024, 0xFF000000);
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++) picture[(size_t)y * 1024 + x] = QuarterColour((float)x - 400, 300 - (float)y);
  return MakeTexture("gametexcur", 1024, 1024, picture.data());
}

class TransitionRenderTest : public ContentRenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(TransitionRenderTest, DrawsOverTheNewSceneFromStartToEnd) {
  const int kind = GetParam();
  SeedRandom(3);
  g_ScreenCopyTexture = MakeLeavingPicture();
  const uint32_t newScene = 0xFF30A040;
  const float samples[][2] = {{-300, 200}, {-100, 20}, {300, -200}, {100, 50}, {-350, -250}, {350, 250}};

  StartTransition(kind);
  int frames = 0, changed = 0;
  while (g_TransitionTime >= 0) {
    g_FrameTimeMs = 100;
    UpdateTransition();
    if (g_TransitionTime < 0) break;
    BeginScene2D(newScene);
    DrawTransition();
    Frame frame = ReadFrame();
    if (frames == 0) {
      // The first frame shows the picture whole and in place over the new scene.
      for (const auto& s : samples)
        EXPECT_TRUE(NearColor(frame.At(s[0], s[1]), QuarterColour(s[0], s[1]), 12))
            << "kind " << kind << " at " << s[0] << "," << s[1] << ": " << std::hex << frame.At(s[0], s[1]);
    }
    if (frames == 25) {
      for (const auto& s : samples)
        changed += !NearColor(frame.At(s[0], s[1]), QuarterColour(s[0], s[1]), 12);
    }
    frames++;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_GT(changed, 0) << "kind " << kind << " left the picture untouched";
  // Over: only the new scene.
  BeginScene2D(newScene);
  DrawTransition();
  Frame end = ReadFrame();
  for (const auto& s : samples) EXPECT_TRUE(NearColor(end.At(s[0], s[1]), newScene, 2));
}

INSTANTIATE_TEST_SUITE_P(SixKinds, TransitionRenderTest, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(ContentRenderTest, UnknownTransitionKindDrawsNothing) {
  g_ScreenCopyTexture = MakeLeavingPicture();
  StartTransition(9);
  g_FrameTimeMs = 16;
  UpdateTransition();
  BeginScene2D(0xFF30A040);
  DrawTransition();
  EXPECT_TRUE(NearColor(ReadFrame().At(-200, 0), 0xFF30A040, 2));
  StopTransition();
}

}  // namespace
