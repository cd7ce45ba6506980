// The popping letters, the banner, the floating texts and the tip balloon
// over a fake frame clock (no font loaded: nothing is drawn, the timing runs).
#include "engine/text/text_table.h"
#include "engine/ui/balloon.h"
#include "game/play/gameplay_screen.h"
#include "game/play/text_effects.h"
#include "tests/playloop/play_fixture.h"

namespace {

using TextEffectsTest = PlayLoopTest;
using Calls = std::vector<std::string>;

// Letter i gets a life of 6000 + i * 40 ms, so the stagger is kept in the lives alone. Ten letters
// from slot 250 fill 250 to 255 and then 0 to 3, which leaves the index at 4.
TEST_F(TextEffectsTest, LettersStart40MsApartAndEachShowsForSixSeconds) {
  g_FlyingLetterIndex = 250;  // the ring wraps
  ShowFlyingLetters(u"Completed!", 0, 0, 25);
  EXPECT_EQ(g_FlyingLetterIndex, 4);
  EXPECT_EQ(g_FlyingLetters[250].lifeMs, 6000);
  EXPECT_EQ(g_FlyingLetters[3].lifeMs, 6000 + 9 * 40);  // the last letter, 360 ms after the first
  EXPECT_EQ(g_FlyingLetters[3].ch, u'!');
  // 6330 ms is past the ninth letter's 6320 and short of the tenth's 6360, so only the last letter
  // is still live.
  Run(633, 10, DrawFlyingLetters);
  EXPECT_EQ(LiveLetters(), u"!");
  Run(4, 10, DrawFlyingLetters);
  EXPECT_EQ(LiveLetters(), u"");
  ShowFlyingLetters(nullptr, 0, 0, 25);  // a missing text shows nothing
  EXPECT_EQ(g_FlyingLetterIndex, 4);
}

// A zero duration or a null text takes no slot, so "warning" lands in slot 0.
TEST_F(TextEffectsTest, FloatingTextLastsItsDurationAndTheSeventeenthOverwritesTheOldest) {
  ShowFloatingText(u"zero", 0, 0, 10, 0);
  ShowFloatingText(nullptr, 0, 0, 10, 1000);
  EXPECT_EQ(g_FloatingTextIndex, 0);
  ShowFloatingText(u"warning", 5, 6, 15, 3000);
  Run(299, 10, DrawFloatingTexts);
  EXPECT_GT(g_FloatingTexts[0].life, 0);
  Run(1, 10, DrawFloatingTexts);
  EXPECT_LE(g_FloatingTexts[0].life, 0.01f);

  // The 17 texts fill slots 1 to 15, then 0, then 1 again, so the newest replaces the first "old"
  // one and the index stops at 2.
  for (int i = 0; i < 17; i++) ShowFloatingText(i == 16 ? u"newest" : u"old", 0, 0, 10, 1000);
  EXPECT_EQ(std::u16string(g_FloatingTexts[1].text), u"newest");
  EXPECT_EQ(g_FloatingTextIndex, 2);
}

TEST_F(TextEffectsTest, LongTextsAreCutTo127Characters) {
  std::u16string longText(300, u'x');
  ShowFloatingText(longText.c_str(), 0, 0, 10, 1000);
  ShowBanner(longText.c_str());
  EXPECT_EQ(std::u16string(g_FloatingTexts[0].text).size(), 127u);
  EXPECT_EQ(std::u16string(g_BannerText).size(), 127u);
}

TEST_F(TextEffectsTest, SecondBannerReplacesTheTextWithoutRestartingTheTimer) {
  ShowBanner(u"first");
  EXPECT_EQ(g_BannerTimer, 1400);
  Run(20, 10, DrawBanner);
  EXPECT_EQ(g_BannerTimer, 1200);
  ShowBanner(u"second");
  EXPECT_EQ(std::u16string(g_BannerText), u"second");
  EXPECT_EQ(g_BannerTimer, 1200);
  // It holds between 1000 and 500 at 0.3 of the clock: about 1670 ms in all.
  int frames = 20;
  // A timer of exactly 0 still counts as showing; the banner ends on the frame that takes it
  // below.
  while (g_BannerTimer >= 0) {
    DrawBanner();
    frames++;
  }
  // The full-speed parts are 1400 to 1000 and 500 to 0, 900 ms together; the slow part adds about
  // 1667, so some 257 frames pass.
  EXPECT_NEAR(frames * 10, 900 + 500 / 0.3, 20);
}

TEST_F(TextEffectsTest, TipBalloonWaitsItsDelayThenAsksForTheBalloonEachFrame) {
  ShowTipBalloon(100, 50, u"tiptip", 120, false);
  ShowTipBalloon(0, 0, u"timetip", 0, false);  // ignored while one is active
  EXPECT_EQ(std::u16string(g_TipBalloon.text), u"Hint tip");
  // Eight frames add up to 128 ms, already past the 120 ms delay, yet the request comes only on
  // the ninth.
  Run(8, 16, [] { UpdateTipBalloon(false); });
  EXPECT_FALSE(g_BalloonRequest.requested);
  Run(1, 16, [] { UpdateTipBalloon(false); });
  EXPECT_TRUE(g_BalloonRequest.requested);
  EXPECT_EQ(g_BalloonRequest.anchor.x, 100);
  EXPECT_EQ(g_BalloonRequest.width, 300);
  EXPECT_FALSE(g_BalloonRequest.showButton);
}

// An active balloon is not necessarily a visible one: a key without text leaves it active and
// withholds only the request.
TEST_F(TextEffectsTest, BalloonWithoutTextIsNeverRequested) {
  ShowTipBalloon(100, 50, u"nosuchkey", 0, false);
  Run(3, 16, [] { UpdateTipBalloon(false); });
  EXPECT_TRUE(g_TipBalloon.active);
  EXPECT_FALSE(g_BalloonRequest.requested);
}

TEST_F(TextEffectsTest, CloseRequestClosesAPlainBalloonAndOneWithAButtonOnlyOnTheButton) {
  ShowTipBalloon(0, 0, u"tiptip", 0, false);
  UpdateTipBalloon(true);
  EXPECT_FALSE(g_TipBalloon.active);
  EXPECT_TRUE(TakeCalls().empty());

  ShowTipBalloon(0, 0, u"tiptip", 0, true);
  // The rectangle is left, top, right, bottom with y up. The mouse at x 60 misses its right edge
  // at 50, so the close request is ignored; x 30 hits, and only then does the click sound play.
  g_BalloonRequest.buttonRect = CRectF(10, 20, 50, 0);
  g_MouseScenePos = CVec2(60, 10);
  UpdateTipBalloon(true);
  EXPECT_TRUE(g_TipBalloon.active);
  g_MouseScenePos = CVec2(30, 10);
  UpdateTipBalloon(true);
  EXPECT_FALSE(g_TipBalloon.active);
  EXPECT_EQ(TakeCalls(), Calls{"PlayMenuClickSound"});
}

}  // namespace
