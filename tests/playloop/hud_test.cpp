// The head-up display's button rectangles, its clock label and the hover
// tips of its buttons.
#include "engine/app/gameplay_state.h"
#include "engine/text/text_table.h"
#include "game/level/level.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/comics/comics_run.h"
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
#include "tests/playloop/play_fixture.h"

namespace {

using HudTest = PlayLoopTest;

TEST_F(HudTest, ButtonRectanglesAreSixteenHighAroundY288AndEdgesBelongToThem) {
  struct Case {
    const CRectF* rect;
    float centreX, width;
  } cases[] = {{&g_HudTipRect, -350, 60},   {&g_HudNumberRect, -210, 60}, {&g_HudTimeRect, -1, 160},
               {&g_HudTargetRect, 210, 60}, {&g_HudMenuRect, 351, 60},    {&g_HudSkipRect, -320, 120}};
  // SetUp already left this timer at -1, so another value is planted to show that InitHudRects
  // itself resets it.
  g_StageUnlockTimer = 5;
  InitHudRects();
  EXPECT_EQ(g_StageUnlockTimer, -1);
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect->Center().x, c.centreX);
    EXPECT_EQ(c.rect->Center().y, 288);
    EXPECT_EQ(c.rect->Width(), c.width);
    EXPECT_EQ(c.rect->Height(), 16);
    // The probe is a corner, half the width right of the centre and 8 above 288, so both limits
    // count as inside; half a unit higher is outside.
    EXPECT_TRUE(c.rect->Contains(CVec2(c.centreX + c.width / 2, 296)));
    EXPECT_FALSE(c.rect->Contains(CVec2(c.centreX, 296.5f)));
  }
}

std::u16string ClockLabel(CColor32* colour) {
  char16_t text[64];
  FormatHudClock(text, 64, colour);
  return text;
}

TEST_F(HudTest, ClockLabelShowsMinutesAndSecondsAndCountsAPenaltyDown) {
  // A timeLose of -1 means no penalty runs. Part seconds are dropped, so 65999 ms still reads
  // 01:05, and a clock below zero reads 00:00. At 750 of 1500 ms half of the 20 s is still to
  // fall: 50 + 10 gives 01:00.
  struct Case {
    float clock, timeLose;
    const char16_t* label;
  } cases[] = {
      {65000, -1, u"Time:01:05"}, {65999, -1, u"Time:01:05"}, {-300, -1, u"Time:00:00"},
      // 20 s lost with 50 s left: 70 s falling to 50 s over 1.5 s.
      {50000, 0, u"Time:01:10"}, {50000, 750, u"Time:01:00"}, {50000, 1500, u"Time:00:50"},
      // Below 30 s the label pulses and the penalty is not counted down.
      {25000, 0, u"Time:00:25"},
  };
  for (const Case& c : cases) {
    g_Level.timeLeftMs = c.clock;
    g_TimeLoseTimer = c.timeLose;
    CColor32 colour;
    EXPECT_EQ(ClockLabel(&colour), c.label) << c.clock << " " << c.timeLose;
  }
}

TEST_F(HudTest, ClockLabelIsWhiteWithTimeToSpareAndPulsesBlueWhenShort) {
  CColor32 colour;
  g_ElapsedMs = 0;  // pulse at its middle: blue 55 + 100
  g_Level.timeLeftMs = 45000;
  ClockLabel(&colour);
  EXPECT_EQ(colour.argb, 0xFFFFFFFFu);
  g_Level.timeLeftMs = 29000;
  ClockLabel(&colour);
  EXPECT_EQ(colour.argb, CColor32(255, 255, 155, 255).argb);
  g_Level.timeLeftMs = 45000;
  // The clock is back at 45 s, which alone gives white; the running penalty is what brings the
  // blue of 155, with a fourth component of 177 instead of 255.
  g_TimeLoseTimer = 100;
  ClockLabel(&colour);
  EXPECT_EQ(colour.argb, CColor32(255, 255, 155, 177).argb);
}

TEST_F(HudTest, ClockLabelWithoutItsTextStillFormats) {
  // SetUp added the "time" entry, so it is dropped here; the label keeps only its colon and
  // digits.
  FreeTexts();
  CColor32 colour;
  g_Level.timeLeftMs = 5000;
  EXPECT_EQ(ClockLabel(&colour), u":00:05");
}

TEST_F(HudTest, RestingOnAButtonShowsItsTipAfterASecondAndLeavingDropsIt) {
  g_MouseScenePos = g_HudNumberRect.Center();
  Run(62, 16, UpdateHudHoverTips);  // 992 ms: not yet above 1000
  EXPECT_FALSE(g_TipBalloon.active);
  EXPECT_EQ(g_HudHovering, 1);
  // Two more steps make 64 x 16 = 1024 ms, past the threshold. The balloon's x of -210 is the
  // number button's centre.
  Run(2, 16, UpdateHudHoverTips);
  ASSERT_TRUE(g_TipBalloon.active);
  EXPECT_EQ(std::u16string(g_TipBalloon.text), u"Number tip");
  EXPECT_FALSE(g_TipBalloon.withButton);
  EXPECT_EQ(g_TipBalloon.delayMs, 120);
  EXPECT_EQ(g_TipBalloon.x, -210);

  // Moving to another button keeps the balloon it has; leaving all drops it.
  g_MouseScenePos = g_HudTimeRect.Center();
  Run(1, 16, UpdateHudHoverTips);
  EXPECT_EQ(std::u16string(g_TipBalloon.text), u"Number tip");
  g_MouseScenePos = CVec2(0, 0);
  Run(1, 16, UpdateHudHoverTips);
  EXPECT_FALSE(g_TipBalloon.active);
  // Both return to 0 on leaving, so the next rest on a button starts counting afresh.
  EXPECT_EQ(g_HudHovering, 0);
  EXPECT_EQ(g_HudHoverMs, 0);
}

}  // namespace
