// The comics drawn on the real device: where portraits, warp grid, bubble
// and answer panel land, their colours, and the answer rectangles the hover
// reads back.
#include "game/comics/comics_drawing.h"

#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "game/comics/portrait_warp.h"
#include "tests/comics/comics_device_fixture.h"

namespace {

const CRectF kScreen(-400, 300, 400, -300);

class ComicsDrawingTest : public ComicsDeviceTest {
 protected:
  void SetUp() override {
    ComicsDeviceTest::SetUp();
    g_ComicsTimer = 0;
    g_ComicsTitleOn = false;
    g_PortraitTexture = nullptr;
    g_PortraitEntering = true;
    SetWarpMode(WarpFlat);
  }
  void ShowPortrait(bool left, int anim, float clock, bool entering = true) {
    g_PortraitTexture = m_white;
    g_PortraitLeft = left;
    g_PortraitAnim = anim;
    g_ComicsTimer = clock;
    g_PortraitEntering = entering;
  }
};

TEST_F(ComicsDrawingTest, SlideAndRiseStartFarOutAndEndAtTheAnchor) {
  // A 511-unit square round (-201, -50) on the left, (201, -50) on the right.
  struct Case {
    bool left;
    int anim;
    float clock;
    float edgeX, topY;  // the inner edge and the top of the square
  } cases[] = {
      {true, 2, 0, -603 + 255.5f, 205.5f},   {true, 2, 250, -402 + 255.5f, 205.5f},
      {true, 2, 500, -201 + 255.5f, 205.5f}, {false, 2, 0, 603 - 255.5f, 205.5f},
      {false, 2, 500, 201 - 255.5f, 205.5f}, {true, 3, 250, -201 + 255.5f, -500 + 255.5f},
      {true, 3, 500, -201 + 255.5f, 205.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left ? "left" : "right") + " anim " + std::to_string(c.anim) + " at " +
                 std::to_string((int)c.clock));
    ShowPortrait(c.left, c.anim, c.clock);
    DrawFrame();
    CRectF ink = Bounds(kScreen, IsBright);
    EXPECT_NEAR(c.left ? ink.right : ink.left, c.edgeX, 1.5f);
    EXPECT_NEAR(ink.top, c.topY, 1.5f);
  }
}

TEST_F(ComicsDrawingTest, FadesFollowTheClock) {
  struct Case {
    int anim;
    float clock;
    bool entering;
    int brightness;
  } cases[] = {
      {0, 250, true, 127}, {0, 500, true, 255}, {0, 400, false, 255}, {0, 150, false, 127}, {1, 250, false, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE("anim " + std::to_string(c.anim) + " at " + std::to_string((int)c.clock));
    ShowPortrait(true, c.anim, c.clock, c.entering);
    DrawFrame();
    uint32_t centre = At(-201, -50);
    EXPECT_NEAR((int)(centre & 0xFF), c.brightness, 3);
  }
}

TEST_F(ComicsDrawingTest, FlatWarpGridCoversThePlaceOfTheSprite) {
  ShowPortrait(true, 4, 0);
  DrawFrame();
  CRectF ink = Bounds(kScreen, IsBright);
  EXPECT_NEAR(ink.right, -201 + 255.5f, 4);
  EXPECT_NEAR(ink.top, -50 + 255.5f, 4);
  ShowPortrait(false, 5, 0);
  SetWarpMode(WarpFlat);
  DrawFrame();
  ink = Bounds(kScreen, IsBright);
  EXPECT_NEAR(ink.left, 201 - 255.5f, 4);
  EXPECT_NEAR(ink.top, -50 + 255.5f, 4);
  // Once the warp has run its 2900 ms the plain sprite stands there.
  ShowPortrait(true, 4, 2900);
  DrawFrame();
  EXPECT_NEAR(Bounds(kScreen, IsBright).right, -201 + 255.5f, 1.5f);
}

TEST_F(ComicsDrawingTest, RippleFadesThePortraitIn) {
  ShowPortrait(true, 4, 0);
  SetWarpMode(WarpRippleIn);
  DrawFrame();
  EXPECT_EQ(Count(kScreen, IsBright), 0);  // alpha 0 at the start
  g_WarpTimer = 1500;
  DrawFrame();
  EXPECT_GT(Count(CRectF(-300, 100, -100, -200), IsBright), 20000);
}

TEST_F(ComicsDrawingTest, BubbleGrowsAwayFromThePortrait) {
  g_SpeechVisible = true;
  g_SpeechTimer = kComicsFadeMs;
  g_SpeechText = u"Hello there, how are you today?";
  // The yellow of the text and of the frame's rim, round (-180, 100) for a
  // portrait on the right and (180, 100) for one on the left.
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "portrait left" : "portrait right");
    g_PortraitLeft = left;
    DrawFrame();
    CRectF bubble = Bounds(kScreen, IsYellowText);
    EXPECT_NEAR(bubble.Center().x, left ? 180 : -180, 40);
    EXPECT_NEAR(bubble.Center().y, 100, 30);
    EXPECT_GT(Count(CRectF(left ? 100.0f : -260.0f, 110, left ? 260.0f : -100.0f, 90), IsYellowText), 20);
  }
  // Half-way in, the bubble is half its size, nearer the centre.
  g_SpeechTimer = kComicsFadeMs / 2;
  g_PortraitLeft = false;
  DrawFrame();
  CRectF half = Bounds(kScreen, IsYellowText);
  EXPECT_NEAR(half.Center().x, -90, 25);
  EXPECT_LT(half.Width(), 250);
}

TEST_F(ComicsDrawingTest, AnswerPanelShowsTheChoiceAndRecordsWhereAnswersLie) {
  g_AnswersVisible = true;
  g_AnswerTimer = kComicsFadeMs;
  g_AnswerTexts[0] = u"What goes missing?";
  g_AnswerTexts[1] = u"I will help.";
  g_AnswerCount = 2;
  g_AnswerHover = 1;
  DrawFrame();
  float line = WrapText(700, u"x", 14);
  float height = 3 * 14 + 2 * line;
  float py = height / 2 - 300;
  float y0 = height / 2 - 14 - 28;
  EXPECT_NEAR(g_AnswerRects[0].Center().y, y0 + 14 - line / 2 + py, 0.01f);
  EXPECT_NEAR(g_AnswerRects[1].Center().y, y0 - line + 14 - line / 2 + py, 0.01f);
  EXPECT_NEAR(g_AnswerRects[1].Width(), 700, 0.01f);
  EXPECT_NEAR(g_AnswerRects[1].Height(), line, 0.01f);
  // The hovered answer is green, the other white, the prompt yellow above them.
  EXPECT_GT(Count(g_AnswerRects[1], IsGreenText), 20);
  EXPECT_EQ(Count(g_AnswerRects[1], IsWhiteText), 0);
  EXPECT_GT(Count(g_AnswerRects[0], IsWhiteText), 20);
  EXPECT_EQ(Count(g_AnswerRects[0], IsGreenText), 0);
  EXPECT_GT(Count(CRectF(-400, g_AnswerRects[0].top + 30, 400, g_AnswerRects[0].top), IsYellowText), 20);

  // One text with no choice: green and centred on the bottom of the screen.
  g_AnswerCount = 0;
  g_AnswerTexts[0] = u"Look closely.";
  DrawFrame();
  CRectF text = Bounds(kScreen, IsGreenText);
  EXPECT_NEAR(text.Center().x, 0, 10);
  EXPECT_LT(text.top, -200);
  // A missing text shows nothing, not a text wrapped before.
  g_AnswerTexts[0] = nullptr;
  DrawFrame();
  EXPECT_EQ(Count(kScreen, IsGreenText), 0);
}

TEST_F(ComicsDrawingTest, TitleShowsAloneCentred) {
  ShowPortrait(true, 0, 500);
  g_ComicsTitleOn = true;
  g_ComicsTitleText = u"Chapter 1\\nThe old garden";
  DrawFrame();
  CRectF ink = Bounds(kScreen, IsBright);
  EXPECT_NEAR(ink.Center().x, 0, 20);
  EXPECT_LT(ink.Width(), 400);  // no portrait under the title
  g_ComicsTimer = -1;
  DrawFrame();
  EXPECT_EQ(Count(kScreen, IsBright), 0);
}

}  // namespace
