// The balloon, menu panels and buttons from the atlas, widgets across frames
// and the drawn cursor, on the real device; and a screenshot of them together.
#include <gtest/gtest.h>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/ui/balloon.h"
#include "engine/ui/cursor.h"
#include "engine/ui/menu_skin.h"
#include "engine/ui/widgets.h"
#include "platform/d3d8/d3d8_test.h"
#include "engine/render/device.h"
#include "tests/render/content_fixture.h"

namespace {

const CRectF kScreen(-400, 300, 400, -300);

class UiRenderTest : public ContentRenderTest {
 protected:
  void SetUp() override {
    ContentRenderTest::SetUp();
    g_BalloonRequest = BalloonRequest();
    g_BalloonRequest.lastAnchor = CVec2(-1000, 1000);
    g_MenuOpening = false;
    g_MenuSelection = -1;
    ResetMenuWidgets();
  }
};

// A bubble's fill: the dark warm brown of the balloon texture.
bool IsBubbleFill(uint32_t argb) { return NearColor(argb, 0xFF452414, 18); }

TEST_F(UiRenderTest, BalloonShowsFromItsSecondFrameWithItsTail) {
  const CVec2 anchor(-150, -100);
  const char16_t* text = u"Look closely at the bookshelf: something glitters there.";
  g_FrameTimeMs = 300;
  BeginScene2D();
  ShowBalloon(anchor.x, anchor.y, text, 300, true, 45, false, true);
  AdvanceMenuClock();
  EXPECT_EQ(ReadFrame().InkCount(kScreen, 5), 0);  // nothing in the first frame

  BeginScene2D();
  ShowBalloon(anchor.x, anchor.y, text, 300, true, 45, false, true);
  AdvanceMenuClock();
  Frame frame = ReadFrame();
  BalloonLayout layout = LayoutBalloon(g_BalloonRequest);
  CRectF box = layout.box;
  box.Offset(anchor);
  // The bubble up and to the right, along 45 degrees.
  EXPECT_GT(box.Center().x, anchor.x + 80);
  EXPECT_GT(box.bottom, anchor.y);
  int filled = 0, probes = 0;
  for (float x = box.left + 40; x < box.right - 40; x += 17)
    for (float y = box.bottom + 50; y < box.top - 20; y += 13) {
      probes++;
      filled += IsBubbleFill(frame.At(x, y)) || Brightness(frame.At(x, y)) > 150;  // fill or text
    }
  EXPECT_GT(filled, probes * 9 / 10);
  // The tail runs from the anchor toward the bubble; its tip stops short of the anchor.
  const CVec2 d(0.70710678f, 0.70710678f);
  for (float along : {35.0f, 55.0f, 75.0f}) {
    CVec2 p = anchor + d * along;
    EXPECT_GT(Brightness(frame.At(p.x, p.y)), 30) << "tail at " << along;
  }
  EXPECT_LT(Brightness(frame.At(anchor.x, anchor.y)), 10);
  EXPECT_LT(Brightness(frame.At(anchor.x + 60, anchor.y - 60)), 10);  // nothing beside the tail
  // The "continue" button is drawn, and its rectangle is stored in scene units.
  CRectF button = g_BalloonRequest.buttonRect;
  EXPECT_NEAR(button.Width(), 140, 0.01);
  EXPECT_TRUE(box.Contains(button.Center()));
  EXPECT_GT(Brightness(frame.At(button.left + 10, button.Center().y)), 60);
}

TEST_F(UiRenderTest, PanelAndButtonsComeFromTheAtlas) {
  BeginScene2D();
  DrawMenuPanelCentered(0, 0, 400, 300);
  g_MenuSelection = 1;
  DoMenuTextButton(0, 40, 180, 50, 16, u"Play", CColor32());
  DoMenuTextButton(0, -40, 180, 50, 16, u"Options", CColor32());
  Frame frame = ReadFrame();
  // Fill: (55, 15, 0) at alpha 200 over black.
  EXPECT_TRUE(NearColor(frame.At(-150, -100), 0xFF2B0C00, 6)) << std::hex << frame.At(-150, -100);
  // The gold frame on the top edge, the corner gem at the top-left corner.
  EXPECT_GT(frame.At(-100, 150) >> 16 & 0xFF, 150u);
  uint32_t gem = frame.At(-200, 150);
  EXPECT_GT(gem >> 16 & 0xFF, (gem >> 8 & 0xFF) + 40);  // red stone
  // Button bodies: warm orange, with their captions in the middle.
  uint32_t body = frame.At(-70, 40);
  EXPECT_GT(body >> 16 & 0xFF, (body & 0xFF) + 60);
  EXPECT_GT(frame.InkCount(CRectF(-60, 52, 60, 28), 200), 30);
  ASSERT_EQ(g_HitRectCount, 2);
  EXPECT_FLOAT_EQ(g_HitRects[1].rect.top, -15);
  EXPECT_FLOAT_EQ(g_HitRects[1].rect.left, -90);
}

TEST_F(UiRenderTest, ButtonBodyOneQuadOrThreePieces) {
  BeginScene2D();
  uint32_t before = g_PrimitiveCount;
  DrawButtonBody(CRectF(-50, 25, 50, -25), nullptr, CColor32());
  EXPECT_EQ(g_PrimitiveCount - before, 2u);
  before = g_PrimitiveCount;
  DrawButtonBody(CRectF(-50.5f, 25, 50.5f, -25), nullptr, CColor32());
  EXPECT_EQ(g_PrimitiveCount - before, 6u);
}

// The 192-unit thresholds of the panel: beams only when both sides are over
// 192, the top and bottom ornaments when the width is, the side ones when the
// height is. Counted in primitives: each ornament is one sprite of two.
TEST_F(UiRenderTest, PanelOrnamentsAndBeamsStartPast192Units) {
  auto primitives = [](float w, float h) {
    BeginScene2D();
    uint32_t before = g_PrimitiveCount;
    DrawMenuPanelCentered(0, 0, w, h);
    return (int)(g_PrimitiveCount - before);
  };
  int plain = primitives(192, 192);
  EXPECT_EQ(primitives(193, 192) - plain, 4);  // ornaments 10 and 11
  EXPECT_EQ(primitives(192, 193) - plain, 4);  // ornaments 12 and 13
  int beams = primitives(193, 193) - plain - 8;
  EXPECT_GT(beams, 0);
  // 300 wide: the same beams appear only once the height passes 192 too.
  EXPECT_EQ(primitives(300, 193) - primitives(300, 192) - 4, beams);
}

// Unselected, the icon button has the plain back body and selects item 0;
// under the cursor, the bright body and item 1. Both register their square.
TEST_F(UiRenderTest, IconButtonSelectedAndUnselectedForms) {
  RECT window;
  GetWindowRect(g_Window, &window);
  const int clientLeft = window.left + 4, clientTop = window.top + GetSystemMetrics(SM_CYCAPTION);
  auto drawWithCursorAt = [&](int sceneX, int sceneY) {
    SetCursorPos(clientLeft + 400 + sceneX, clientTop + 300 - sceneY);
    BeginScene2D();
    ResetMenuWidgets();
    DoMenuIconButton(-200, 100, 50, CColor32());
    return ReadFrame();
  };
  Frame away = drawWithCursorAt(200, -200);
  EXPECT_EQ(g_MenuSelection, 0);
  ASSERT_EQ(g_HitRectCount, 1);
  EXPECT_FLOAT_EQ(g_HitRects[0].rect.left, -225);
  EXPECT_FLOAT_EQ(g_HitRects[0].rect.top, 125);
  Frame over = drawWithCursorAt(-200, 100);
  EXPECT_EQ(g_MenuSelection, 1);
  ASSERT_EQ(g_HitRectCount, 1);
  int brighter = 0, probes = 0;
  for (float x = -215; x <= -185; x += 6)
    for (float y = 90; y <= 110; y += 5) {
      probes++;
      brighter += Brightness(over.At(x, y)) > Brightness(away.At(x, y));
    }
  EXPECT_GT(brighter, probes / 2);  // the body under the cursor is the bright one
  EXPECT_GT(away.InkCount(CRectF(-225, 125, -175, 75), 20), 100);  // the plain body shows too
}

// A click changes the slider's record; the next frame's drawing carries the
// value into the caller's variable and draws the knob there.
TEST_F(UiRenderTest, SliderValueCarriesIntoTheNextFrame) {
  int32_t volume = 2;
  const CVec3 from(-200, 0, 0), to(200, 0, 0);
  g_MenuOpening = true;
  BeginScene2D();
  ResetMenuWidgets();
  DoMenuSlider(from, to, &volume, 11, true, CColor32());
  EXPECT_EQ(g_MenuWidgets[0].value, 2);
  EXPECT_EQ(g_MenuWidgets[0].type, MenuWidgetType::HorizontalSlider);
  EXPECT_FLOAT_EQ(g_MenuWidgets[0].top, 15);

  g_MenuOpening = false;
  g_MenuWidgets[0].value = 8;  // what the click handling writes
  volume = 3;                  // a change of the program's own is overwritten
  BeginScene2D();
  ResetMenuWidgets();
  DoMenuSlider(from, to, &volume, 11, true, CColor32());
  EXPECT_EQ(volume, 8);
  Frame frame = ReadFrame();
  EXPECT_GT(Brightness(frame.At(120, 0)), 150);  // the knob at step 8 of 10
  EXPECT_GT(Brightness(frame.At(120, 12)), 120);
  EXPECT_LT(Brightness(frame.At(-120, 12)), 40);  // no knob at the old place

  bool music = true;
  BeginScene2D();
  ResetMenuWidgets();
  DoMenuCheckBox(0, -100, &music, u"Music", 14);
  EXPECT_FALSE(music);  // the record's state, false since it was never set
  EXPECT_GT(ReadFrame().InkCount(CRectF(40, -85, 120, -115), 150), 0);  // the caption, 47 units right
}

TEST_F(UiRenderTest, WidgetsPastAFullListDrawButRegisterNothing) {
  for (int i = 0; i < kMaxMenuWidgets; i++) AddMenuWidget(CRectF(), MenuWidgetType::Link);
  for (int i = 0; i < kMaxHitRects; i++) AddHitRect(CRectF());
  int32_t volume = 4;
  bool music = true;
  BeginScene2D();
  DoMenuSlider(CVec3(-200, 0, 0), CVec3(200, 0, 0), &volume, 11, true, CColor32());
  DoMenuCheckBox(0, -100, &music, nullptr, 12);
  DoMenuTextButton(0, 100, 160, 40, 14, u"More", CColor32());
  EXPECT_EQ(g_MenuWidgetCount, kMaxMenuWidgets);
  EXPECT_EQ(g_HitRectCount, kMaxHitRects);
  EXPECT_EQ(volume, 4);  // the caller keeps its own value
  EXPECT_TRUE(music);
  EXPECT_EQ(g_MenuWidgets[kMaxMenuWidgets - 1].type, MenuWidgetType::Link);
  Frame frame = ReadFrame();
  EXPECT_GT(Brightness(frame.At(-40, 0)), 150);  // the knob at step 4 of 10
  EXPECT_GT(frame.InkCount(CRectF(-80, 120, 80, 80), 100), 100);
}

TEST_F(UiRenderTest, CursorDrawsOnlyOverTheSceneWhenSwitchedOn) {
  g_CustomCursor = true;
  g_CursorType = 0;
  g_CursorClock = 0;
  BeginScene2D();
  DrawCustomCursorAt(0, 0, 16);
  Frame frame = ReadFrame();
  EXPECT_GT(Brightness(frame.At(5, -10)), 120);  // the arrow just below right of the point
  EXPECT_LT(Brightness(frame.At(-10, 10)), 20);
  BeginScene2D();
  DrawCustomCursorAt(450, 0, 16);  // outside the scene: nothing, and the clock stands
  EXPECT_FLOAT_EQ(g_CursorClock, 16);
  EXPECT_EQ(ReadFrame().InkCount(kScreen, 5), 0);
  g_CustomCursor = false;
  DrawCustomCursorAt(0, 0, 16);
  EXPECT_FLOAT_EQ(g_CursorClock, 16);
  SetWindowCursor(true);
  SetWindowCursor(false);
  SetCursorType(1);  // type 1 hides the drawn cursor
  g_CustomCursor = true;
  BeginScene2D();
  DrawCustomCursorAt(0, 0, 16);
  EXPECT_EQ(ReadFrame().InkCount(kScreen, 5), 0);
  g_CursorType = 0;
  g_CustomCursor = false;
}

// A menu page as the game would show it, saved for a look: font, panel,
// buttons, slider, check box, a running effect, a balloon and the cursor.
TEST_F(UiRenderTest, ScreenshotOfAMenuPage) {
  g_FrameTimeMs = 40;
  g_MenuClock = 3000;
  int32_t volume = 6;
  bool music = true;
  g_MenuOpening = true;
  StartEffect("gametip", CVec2(180, -60), CVec2(kSameAsStart, kSameAsStart), 1, -1);
  for (int frame = 0; frame < 12; frame++) {
    BeginScene2D(0xFF1E120C);
    if (frame == 6) StartEffect("click", CVec2(-240, 170), CVec2(kSameAsStart, kSameAsStart), 1, -1);
    ResetMenuWidgets();
    DrawMenuPanelCentered(-60, 10, 420, 380);
    SetTextColorRgba(255, 225, 150, 255);
    DrawTextCentered(-60, 160, 24, u"Glimmerbrook Manor");
    SetTextColorRgba(255, 255, 255, 255);
    g_MenuSelection = 0;
    DoMenuTextButton(-60, 90, 220, 52, 17, u"Continue the story", CColor32());
    DoMenuTextButton(-60, 30, 220, 52, 17, u"Options", CColor32());
    DoMenuSlider(CVec3(-160, -40, 0), CVec3(40, -40, 0), &volume, 11, true, CColor32());
    DoMenuCheckBox(-170, -100, &music, u"Music", 14);
    DrawTextAt(-160, -150, 12, u"Привет! Ünïcode, «кавычки» — №5", false);
    ShowBalloon(180, -60, u"A key glints under the rug. Click it to pick it up!", 260, true, 80, false, true);
    UpdateAndDrawEffects();
    Setup2DScene();  // the effects leave their own blending and depth states
    AdvanceMenuClock();
    g_CustomCursor = true;
    DrawCustomCursorAt(60, 95, g_FrameTimeMs);
    g_MenuOpening = frame < 2;
  }
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/engine_ui_screenshot.png";
  ASSERT_TRUE(SaveBackBufferPng(g_Device, path.c_str()));
  g_CustomCursor = false;
}

}  // namespace
