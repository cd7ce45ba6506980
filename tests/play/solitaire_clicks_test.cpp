// Solitaire clicks that neither take a pair nor pull with a magnet: the
// balloon hints, a selection moved or dropped, a selected object sent to a
// free slot, a magnet put back; and the real defeat test over the real
// move test.
#include <string>

#include "engine/effects/transitions.h"
#include "engine/text/text_table.h"
#include "game/play/solitaire.h"
#include "tests/play/rules_fixture.h"

namespace {

// The level's objects, in list order.
enum LayoutObject {
  kSlot,          // a free slot
  kShell,         // open, the only shell
  kPear,          // open
  kCoveredBoat,   // under kCoveringBoat
  kCoveringBoat,  // open
  kCoveredJoker,  // under kJokerCover
  kJokerCover,    // open boat
  kCoveredMagnet, // under kMagnetCover
  kMagnetCover,   // open boat
  kOpenMagnet,
};

class SolitaireClicksTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    for (const char16_t* key : {u"tipsoliter_1", u"tipsoliter_2", u"tipsoliter_3", u"tipsoliter_4", u"endsoliter_1",
                                u"endsolitertime_1"}) {
      std::u16string text = key;
      AddTextEntry(key, text.c_str(), text.size());
    }
    g_TipBalloon = TipBalloon();
    ClearFlyingLetters();
  }

  void TearDown() override {
    FreeTexts();
    g_TipBalloon = TipBalloon();
    ClearFlyingLetters();
    StopTransition();
    g_DefeatTimer = g_DimTimer = g_CompleteTimer = -1;
    RulesTest::TearDown();
  }

  void BuildLayout() {
    g_Level.Clear();
    g_Level.gamemode = Solitaire;
    Place("soliter_place", CVec2(300, -200));
    Place("shell", CVec2(-200, 0));
    Place("pear", CVec2(200, 100));
    Place("boat", CVec2(0, 0));
    Place("boat", CVec2(20, 20));
    Place("soliter_joker", CVec2(-300, 150));
    Place("boat", CVec2(-290, 160));
    Place("soliter_b_magnit", CVec2(-100, -200));
    Place("boat", CVec2(-90, -190));
    Place("soliter_b_magnit", CVec2(-300, -250));
    SetupSolitaire();
    UpdateSolitaireCover(false);
    g_TargetsLeft = CountSolitaireTargets();
  }

  static void Click(int index) {
    g_PickedObject = index;
    OnSolitaireClick();
  }

  // The balloon's text key, empty when none shows.
  static std::u16string BalloonKey() {
    if (!g_TipBalloon.active || !g_TipBalloon.text) return u"";
    return g_TipBalloon.text;
  }

  static int LettersOf(char16_t ch) {
    int count = 0;
    for (const FlyingLetter& letter : g_FlyingLetters) count += letter.lifeMs > 0 && letter.ch == ch;
    return count;
  }
};

TEST_F(SolitaireClicksTest, ClicksThatTakeNoPairShowTheirHintAndMoveTheSelection) {
  struct Case {
    int selected;  // clicked first, -1 none
    int picked;
    const char16_t* balloon;
    int selectedAfter;  // state of the first click's object
    int pickedAfter;
  } cases[] = {
      {-1, kCoveredBoat, u"tipsoliter_2", Idle, Idle},
      {-1, kCoveredJoker, u"tipsoliter_4", Idle, Idle},
      {-1, kCoveredMagnet, u"tipsoliter_3", Idle, Idle},
      {-1, kSlot, u"tipsoliter_1", Idle, Idle},
      {kShell, kCoveredBoat, u"tipsoliter_2", Idle, Idle},
      {kShell, kCoveredMagnet, u"tipsoliter_3", Idle, Idle},
      {kShell, kPear, u"", Idle, Selected},
      {kShell, kOpenMagnet, u"tipsoliter_3", Idle, Selected},
      {kShell, kSlot, u"", Found, Idle},
      {kOpenMagnet, kSlot, u"tipsoliter_1", Idle, Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", picked " << c.picked);
    BuildLayout();
    g_TipBalloon = TipBalloon();
    if (c.selected >= 0) {
      Click(c.selected);
      ASSERT_EQ(At(c.selected)->state, Selected);
    }
    Click(c.picked);
    EXPECT_EQ(BalloonKey(), std::u16string(c.balloon));
    if (c.selected >= 0) {
      EXPECT_EQ(At(c.selected)->state, c.selectedAfter);
    }
    EXPECT_EQ(At(c.picked)->state, c.pickedAfter);
    // A selected magnet opens every object; putting it back covers them again.
    bool magnetHeld = c.pickedAfter == Selected && At(c.picked)->isMagnet;
    EXPECT_EQ(At(kCoveredBoat)->solitaireState, magnetHeld ? SolitaireOpen : SolitaireCovered);
    // A selection sent to the free slot glides there and takes it.
    EXPECT_EQ(At(kSlot)->isSlot, c.selectedAfter == Found ? 0 : 1);
  }
  // A taken slot takes no second object: the selection is only dropped.
  BuildLayout();
  Click(kPear);
  Click(kSlot);
  ASSERT_EQ(At(kPear)->state, Found);
  Click(kShell);
  Click(kSlot);
  EXPECT_EQ(At(kShell)->state, Idle);
  EXPECT_EQ(At(kSlot)->isSlot, 0);
}

TEST_F(SolitaireClicksTest, AShellLeftAloneHasNoMoveAndLosesTheLevel) {
  struct Case {
    bool secondShell;  // a second open shell: a pair can still be taken
    float clockMs;
    bool flying;  // an object still on its way
    bool defeat;
    int noMoveLetters, noTimeLetters;
  } cases[] = {
      {true, 1000, false, false, 0, 0}, {false, 1000, false, true, 1, 0}, {true, 0, false, true, 0, 1},
      {false, 0, false, true, 1, 1},     {false, 1000, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondShell << " " << c.clockMs << " " << c.flying);
    g_Level.Clear();
    g_Level.gamemode = Solitaire;
    Place("shell", CVec2(-200, 0));
    Place(c.secondShell ? "shell" : "boat", CVec2(200, 0));
    int far = Place("pear", CVec2(0, 200));
    SetupSolitaire();
    UpdateSolitaireCover(false);
    g_TargetsLeft = CountSolitaireTargets();
    if (c.flying) At(far)->state = Found;
    g_Level.timeLeftMs = c.clockMs;
    g_DefeatTimer = g_DimTimer = g_CompleteTimer = -1;
    StopTransition();
    ClearFlyingLetters();
    CheckDefeat();
    EXPECT_EQ(g_DefeatTimer >= 0, c.defeat);
    EXPECT_EQ(g_TransitionTime >= 0, c.defeat);
    // Each text is its key: "endsoliter_1" holds two "e", "endsolitertime_1" three.
    EXPECT_EQ(LettersOf(u'e'), 2 * c.noMoveLetters + 3 * c.noTimeLetters);
  }
}

}  // namespace
