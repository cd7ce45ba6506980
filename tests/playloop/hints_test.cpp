// What a hint shows in each mode, and the mini-game hints behind the tip button.
#include "game/level/game_mode.h"
#include "game/minigames/minigame_settings.h"
#include "game/comics/comics_run.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_hints.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "game/play/timers.h"
#include "tests/playloop/play_fixture.h"

namespace {

using HintsTest = PlayLoopTest;
using Calls = std::vector<std::string>;

TEST_F(HintsTest, GroupHintsCountOnlyWaitingTargets) {
  Place("target1", CVec2(0, 0), Found);
  Place("rock", CVec2(0, 0), Idle);
  Place("target2", CVec2(0, 0), Idle);
  Place("target3", CVec2(0, 0), Idle);
  EXPECT_EQ(CountHintTargets(), 2);
  EXPECT_EQ(GetHintTarget(0), 2);
  EXPECT_EQ(GetHintTarget(1), 3);
  EXPECT_EQ(GetHintTarget(2), 0);  // none: the first object
  g_Level.gamemode = Pairs;
  EXPECT_EQ(CountHintTargets(), 0);
}

// The list modes show the first live slot whose object waits, also when the
// first two slots are both flying to the display.
TEST_F(HintsTest, ListHintShowsTheFirstWaitingLiveSlot) {
  g_Level.gamemode = PictureList;
  Place("a", CVec2(0, 0), Found);
  Place("b", CVec2(0, 0), Found);
  Place("c", CVec2(0, 0), Idle);
  SetLiveList({0, 1, 2});
  EXPECT_EQ(CountHintTargets(), 1);
  EXPECT_EQ(GetHintTarget(0), 2);
  ShowHint();
  EXPECT_EQ(TakeCalls(), Calls{"PlayTipUseSound"});
}

TEST_F(HintsTest, PairsHintShowsTheNthPairInCountingOrder) {
  g_Level.gamemode = Pairs;
  Place("a", CVec2(0, 0), Idle, "apple.tga");
  Place("b", CVec2(0, 0), Idle, "pear.tga");
  Place("c", CVec2(0, 0), Selected, "apple.tga");
  Place("d", CVec2(0, 0), Found, "pear.tga");
  Place("e", CVec2(0, 0), Idle, "pear.tga");
  int32_t first = -1, second = -1;
  ASSERT_TRUE(ChooseHintPair(0, &first, &second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  ASSERT_TRUE(ChooseHintPair(1, &first, &second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 4);
  EXPECT_FALSE(ChooseHintPair(2, &first, &second));
}

// An object standing exactly on the centre line fits neither side: the hint
// shows nothing instead of drawing forever.
TEST_F(HintsTest, SwapSidesHintWithNoPartnerShowsNothingAndReturns) {
  g_Level.gamemode = SwapSides;
  CLevelObject* misplaced = Place("a", CVec2(-100, 0), Idle);
  misplaced->homeRight = 1;
  Place("b", CVec2(0, 0), Idle);
  int32_t first = -1, second = -1;
  EXPECT_FALSE(ChooseHintPair(0, &first, &second));
  g_TipMeterMs = 0;
  ShowHint();
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(g_TipMeterMs, 0);

  Place("c", CVec2(50, 0), Idle);  // belongs left, stands right
  ASSERT_TRUE(ChooseHintPair(0, &first, &second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  ShowHint();
  EXPECT_EQ(TakeCalls(), Calls{"PlayTipUseSound"});
}

TEST_F(HintsTest, MiniGameHintsTakeAFullMeterExceptTheRotatingTiles) {
  struct Case {
    int kind;
    float meter;
    Calls calls;
    float meterAfter;
  } cases[] = {
      {RotateTiles, 100, {"HintRotateTiles"}, 100}, {MatchPairs, 100, {}, 100},
      {MatchPairs, kTipMeterFull, {"HintPairs"}, 0}, {SwapPieces, kTipMeterFull, {"HintSwapPieces"}, 0},
      {UnscramblePhrase, kTipMeterFull, {"HintPhrase"}, 0}, {9, kTipMeterFull, {}, kTipMeterFull},
  };
  for (const Case& c : cases) {
    g_MiniGame.mg_type = c.kind;
    g_TipMeterMs = c.meter;
    ShowMiniGameHint();
    EXPECT_EQ(TakeCalls(), c.calls) << c.kind;
    EXPECT_EQ(g_TipMeterMs, c.meterAfter) << c.kind;
  }
}

}  // namespace
