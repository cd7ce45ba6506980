// The rules of the modes over levels built in memory: counts, moves, flights
// and the bounds kept on indices that come from data.
#include "engine/app/screen.h"
#include "game/play/clicks.h"
#include "game/play/play_position.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "tests/play/rules_fixture.h"

namespace {

using SolitaireTest = RulesTest;


// A pair ending its flight while another object still glides to a slot
// leaves that glide running: the object lands on the slot and, sitting
// there, still counts as a target while the occupied slot does not.
TEST_F(SolitaireTest, FlightEndingDuringAGlideToASlotLetsTheGlideLand) {
  g_Level.gamemode = Solitaire;
  int slot = Place("soliter_place", CVec2(200, -200));
  int a = Place("shell", CVec2(-200, 0));
  int b = Place("shell", CVec2(-100, 0));
  int boat = Place("boat", CVec2(100, 0));
  int other = Place("boat", CVec2(0, 100));
  SetupSolitaire();
  UpdateSolitaireCover(false);
  ASSERT_EQ(CountSolitaireTargets(), 4);

  g_PickedObject = a;
  OnSolitaireClick();
  g_PickedObject = b;
  OnSolitaireClick();  // the shells fly to the count box
  UpdateAll(30);       // 300 of their 500 ms
  g_PickedObject = boat;
  OnSolitaireClick();
  g_PickedObject = slot;
  OnSolitaireClick();  // the boat glides to the slot
  ASSERT_EQ(At(boat)->state, Found);
  UpdateAll(25);  // the shells land half-way through the boat's glide
  EXPECT_EQ(At(a)->state, Done);
  EXPECT_EQ(At(boat)->state, Found);
  UpdateAll(30);
  EXPECT_EQ(At(boat)->state, Idle);
  EXPECT_FLOAT_EQ(At(boat)->position.x, 200);
  EXPECT_FLOAT_EQ(At(boat)->position.y, -200);
  EXPECT_EQ(At(slot)->isSlot, 0);
  EXPECT_EQ(g_TargetsLeft, 2);  // the two boats; neither the slot nor the removed shells
  EXPECT_EQ(At(other)->state, Idle);
}

// An open joker pairs with any other open object but a magnet, so a joker
// and one object left is a move; a joker beside a magnet or alone is none.
TEST_F(SolitaireTest, AJokerAndAnyOpenObjectButAMagnetAreAMove) {
  const struct {
    const char* other;  // null: the joker alone
    bool move;
  } cases[] = {{"shell", true}, {"soliter_joker", true}, {"soliter_b_magnit", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other ? c.other : "alone");
    g_Level.Clear();
    g_Level.gamemode = Solitaire;
    int joker = Place("soliter_joker", CVec2(-100, 0));
    int other = c.other ? Place(c.other, CVec2(100, 0)) : -1;
    SetupSolitaire();
    UpdateSolitaireCover(false);
    EXPECT_EQ(AnySolitaireMoveLeft(), c.move);
    if (!c.move || other < 0) continue;
    // The pair the move test promised is taken by the click rule.
    g_PickedObject = joker;
    OnSolitaireClick();
    g_PickedObject = other;
    OnSolitaireClick();
    EXPECT_EQ(At(joker)->solitaireState, SolitaireRemoved);
    EXPECT_EQ(At(other)->solitaireState, SolitaireRemoved);
  }
}

// A removed object flying over a later one to the count box is out of play:
// the cover computation leaves it removed, so it neither counts as a move
// nor becomes a hint partner, and "no move left" can follow.
TEST_F(SolitaireTest, ARemovedObjectFlyingOverAnotherStaysOutOfPlay) {
  g_Level.gamemode = Solitaire;
  int a = Place("shell", CVec2(-210, 0));
  int b = Place("shell", CVec2(100, -150));
  int boat = Place("boat", CVec2(-210, 150));  // on the shells' way to the count box
  Place("pear", CVec2(200, 100));
  SetupSolitaire();
  UpdateSolitaireCover(false);
  ASSERT_EQ(At(a)->solitaireState, SolitaireOpen);
  g_PickedObject = a;
  OnSolitaireClick();
  g_PickedObject = b;
  OnSolitaireClick();
  ASSERT_EQ(At(a)->solitaireState, SolitaireRemoved);
  bool crossed = false;
  for (int frame = 0; frame < 100 && At(a)->state == Found; frame++) {
    UpdateAll(1);
    At(a)->UpdateCorners();
    UpdateSolitaireCover(false);
    UpdateSolitaireCover(false);  // a second pass opens whatever the first covered
    crossed |= At(a)->position.y > 100 && At(a)->position.y < 200;
    EXPECT_EQ(At(a)->solitaireState, SolitaireRemoved) << frame;
    EXPECT_EQ(At(b)->solitaireState, SolitaireRemoved) << frame;
  }
  EXPECT_TRUE(crossed) << "the flight did not pass the boat";
  EXPECT_EQ(At(boat)->solitaireState, SolitaireOpen);
  EXPECT_FALSE(AnySolitaireMoveLeft());
  int first = -1, second = -1;
  EXPECT_FALSE(ChooseSolitaireHintPair(&first, &second));
}

TEST_F(SolitaireTest, MoveTestAndHintKnowWhenNothingIsLeft) {
  g_Level.gamemode = Solitaire;
  int slot = Place("soliter_place", CVec2(0, -200));
  SetupSolitaire();
  UpdateSolitaireCover(false);
  int first = -1, second = -1;
  EXPECT_FALSE(ChooseSolitaireHintPair(&first, &second));  // a free slot and no open object ends
  EXPECT_EQ(FindSolitaireHintObject(), slot);
}

TEST_F(SolitaireTest, ASeventeenthSlotTakesTheFirstEntry) {
  g_Level.gamemode = Solitaire;
  for (int i = 0; i < 17; i++) Place("soliter_place", CVec2(-390 + 45.0f * i, -250));
  SetupSolitaire();
  EXPECT_EQ(g_SolitaireSlots[0], 16);
  EXPECT_FALSE(IsSolitaireSlot(0));
  EXPECT_TRUE(IsSolitaireSlot(16));
}

// A pulled object takes the magnet's place and shape without spinning; the
// magnet is used up and the object stays in play.
TEST_F(SolitaireTest, MagnetPullsAnObjectOntoItsPlaceAndShape) {
  g_Level.gamemode = Solitaire;
  int magnet = Place("soliter_b_magnit", CVec2(-300, -200));
  int pear = Place("pear", CVec2(100, 50));
  Place("pear", CVec2(-100, 50));
  SetupSolitaire();
  UpdateSolitaireCover(false);
  g_PickedObject = magnet;
  OnSolitaireClick();
  ASSERT_EQ(At(magnet)->state, Selected);
  g_PickedObject = pear;
  OnSolitaireClick();
  EXPECT_EQ(At(magnet)->state, Done);
  UpdateAll(60);
  EXPECT_EQ(At(pear)->state, Idle);
  EXPECT_FLOAT_EQ(At(pear)->position.x, -300);
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(At(pear)->corners[i].x, At(magnet)->corners[i].x, 0.5f);
    EXPECT_NEAR(At(pear)->corners[i].y, At(magnet)->corners[i].y, 0.5f);
  }
  EXPECT_EQ(g_TargetsLeft, 2);
}

using FlightTest = RulesTest;

// After the 1000 ms pulse a found object 300 units below the count box
// flies at 0.6 units per millisecond; the count falls once, on arrival.
TEST_F(FlightTest, FoundObjectPulsesThenArrivesAtTheCountBox) {
  g_Level.gamemode = FindGroup;
  int found = Place("shell", g_HudNumberRect.Center() - CVec2(0, 300));
  At(found)->state = Found;
  g_TargetsLeft = 1;
  UpdateAll(99);
  EXPECT_FLOAT_EQ(At(found)->position.y, g_HudNumberRect.Center().y - 300);
  int frames = 0;
  while (g_TargetsLeft == 1 && frames < 100) {
    UpdateAll(1);
    frames++;
  }
  EXPECT_NEAR(frames, 51, 1);  // 50 steps of 6 units, then the arrival
  EXPECT_EQ(At(found)->state, Done);
  UpdateAll(10);
  EXPECT_EQ(g_TargetsLeft, 0);
}

using SwapSidesTest = RulesTest;

// The start count and the recount after a move follow one rule.
TEST_F(SwapSidesTest, StartCountIsTheCountAMoveLeaves) {
  for (uint8_t lock : {0, 1}) {
    SCOPED_TRACE(lock);
    g_Level.Clear();
    g_Level.gamemode = SwapSides;
    g_LockOneHalf = lock;
    for (int i = 0; i < 6; i++) Place("shell", CVec2(i < 3 ? -300.0f + 60 * i : 100.0f + 60 * i, 0));
    int start = SetupSwapSides();
    EXPECT_EQ(start, CountSwapTargets());
  }
}

// The count is 0 exactly when every object is home: without the lock it is
// every object away from its half, with it the right half's objects standing left.
TEST_F(SwapSidesTest, RecountByLockAndHomes) {
  const struct {
    uint8_t lock;
    int awayLeft, awayRight, home, targets;  // home: objects on their own half
  } cases[] = {{0, 3, 0, 0, 3}, {0, 2, 2, 3, 4}, {0, 1, 1, 0, 2}, {0, 0, 0, 4, 0},
               {1, 3, 0, 0, 3}, {1, 2, 2, 1, 2}, {1, 0, 2, 2, 0}, {1, 0, 0, 3, 0}};
  for (const auto& c : cases) {
    g_Level.Clear();
    g_LockOneHalf = c.lock;
    for (int i = 0; i < c.awayLeft; i++) At(Place("shell", CVec2(-300.0f + 40 * i, 0)))->homeRight = 1;
    for (int i = 0; i < c.awayRight; i++) At(Place("shell", CVec2(100.0f + 40 * i, 0)))->homeRight = 0;
    for (int i = 0; i < c.home; i++) At(Place("shell", CVec2(i % 2 ? 250.0f : -250.0f, 100.0f + 40 * i)))->homeRight = i % 2;
    EXPECT_EQ(CountSwapTargets(), c.targets) << (int)c.lock << " " << c.awayLeft << " " << c.awayRight << " " << c.home;
  }
}

// However the shuffle falls, the level starts with a move to make: a level of
// one object on each half is never shuffled home, and its one swap ends it.
TEST_F(SwapSidesTest, EveryShuffleLeavesAMoveAndTheLastSwapEndsTheLevel) {
  for (uint8_t lock : {0, 1}) {
    for (uint32_t seed = 1; seed <= 200; seed++) {
      SCOPED_TRACE(testing::Message() << (int)lock << " " << seed);
      SeedRandom(seed);
      g_Level.Clear();
      g_Level.gamemode = SwapSides;
      g_LockOneHalf = lock;
      int a = Place("shell", CVec2(-200, 0));
      int b = Place("boat", CVec2(200, 0));
      g_TargetsLeft = SetupSwapSides();
      ASSERT_GT(g_TargetsLeft, 0);
      ASSERT_EQ(CountMisplacedObjects(), 1);
      g_PickedObject = a;
      OnSwapSidesClick();
      g_PickedObject = b;
      OnSwapSidesClick();
      UpdateAll(110);
      ASSERT_EQ(At(a)->state, Idle);
      EXPECT_EQ(CountMisplacedObjects(), 0);
      EXPECT_EQ(g_TargetsLeft, 0);
    }
  }
}

TEST_F(SwapSidesTest, ShuffleOfAnEmptyOrSingleLevelEnds) {
  g_Level.gamemode = SwapSides;
  EXPECT_EQ(SetupSwapSides(), 0);
  Place("shell", CVec2(-100, 0));
  EXPECT_EQ(SetupSwapSides(), 0);
}

TEST_F(SwapSidesTest, ObjectsOnOneSideOrOnTheCentreLineNeverSwap) {
  g_Level.gamemode = SwapSides;
  int a = Place("shell", CVec2(-200, 0));
  int b = Place("boat", CVec2(-100, 0));
  int c = Place("pear", CVec2(0, 0));
  for (int picked : {a, b, c}) {
    g_PickedObject = picked;
    OnSwapSidesClick();
  }
  for (int i : {a, b}) EXPECT_EQ(At(i)->state, Idle);
  EXPECT_EQ(At(c)->state, Selected);
  g_PickedObject = a;
  OnSwapSidesClick();
  EXPECT_EQ(At(a)->state, Selected);
}

// Finishing the swap puts each object on the other's place exactly.
TEST_F(SwapSidesTest, SwapEndsOnTheOtherPlace) {
  g_Level.gamemode = SwapSides;
  int a = Place("shell", CVec2(-200, 10));
  int b = Place("boat", CVec2(150, -40));
  g_PickedObject = a;
  OnSwapSidesClick();
  g_PickedObject = b;
  OnSwapSidesClick();
  UpdateAll(102, 9.9f);  // the last glide frame stops short of the end
  EXPECT_EQ(At(a)->state, Idle);
  EXPECT_FLOAT_EQ(At(a)->position.x, 150);
  EXPECT_FLOAT_EQ(At(b)->position.y, 10);
}

using PairsTest = RulesTest;

TEST_F(PairsTest, PairsCountFirstMatchesAndMarkEveryShownPicture) {
  g_Level.gamemode = Pairs;
  for (int i = 0; i < 3; i++) Place("shell", CVec2(-300.0f + 80 * i, 0));
  Place("boat", CVec2(0, 100));
  int pear = Place("pear", CVec2(100, 100));
  At(Place("pear", CVec2(200, 100)))->state = Selected;
  EXPECT_EQ(CountPairs(), 2);
  for (int i = 0; i < 3; i++) EXPECT_EQ(At(i)->pairMark, 1);
  EXPECT_EQ(At(3)->pairMark, 0);
  EXPECT_EQ(At(pear)->pairMark, 1);
}

TEST_F(PairsTest, TwoArrivalsInOneFrameCountOnePair) {
  g_Level.gamemode = Pairs;
  int a = Place("shell", CVec2(-200, 0));
  int b = Place("shell", CVec2(-220, 0));
  CountPairs();
  g_TargetsLeft = 1;
  g_PickedObject = a;
  OnPairsClick();
  g_PickedObject = b;
  OnPairsClick();
  ASSERT_EQ(At(a)->state, Found);
  for (int frame = 0; frame < 400 && (At(a)->state != Done || At(b)->state != Done); frame++) UpdateAll(1);
  EXPECT_EQ(g_TargetsLeft, 0);
}

TEST_F(PairsTest, ReselectingIsFreeAndAnUnpairedObjectWithASelectionIsAMiss) {
  g_Level.gamemode = Pairs;
  int a = Place("shell", CVec2(-200, 0));
  Place("shell", CVec2(0, 0));
  int single = Place("boat", CVec2(200, 0));
  CountPairs();
  g_PickedObject = a;
  OnPairsClick();
  OnPairsClick();
  EXPECT_EQ(At(a)->state, Idle);
  EXPECT_EQ(g_MissCount, 0);
  OnPairsClick();
  g_PickedObject = single;
  OnPairsClick();
  EXPECT_EQ(At(a)->state, Idle);
  EXPECT_EQ(g_MissCount, 1);
}

using MissTest = RulesTest;

// Four misses within 8 s cost 20 s only while more than 20 s are left; with
// 20 s or less the count keeps growing.
TEST_F(MissTest, PenaltyByClockAndSeriesAge) {
  const struct {
    float clockMs, seriesMs, clockAfter;
    int countAfter;
  } cases[] = {{25000, 100, 5000, 0}, {25000, 8000, 25000, 0}, {20000, 100, 20000, 4}};
  for (const auto& c : cases) {
    g_Level.timeLeftMs = c.clockMs;
    g_MissCount = 0;
    g_TimeLoseTimer = -1;
    for (int n = 0; n < 4; n++) {
      RegisterMiss();
      g_MissSeriesMs = c.seriesMs;
    }
    EXPECT_FLOAT_EQ(g_Level.timeLeftMs, c.clockAfter) << c.clockMs << " " << c.seriesMs;
    EXPECT_EQ(g_MissCount, c.countAfter);
  }
}

using HudClickTest = RulesTest;

// The head-up display takes a click before the scene, first match winning;
// the strip above 273 and the PictureList side panel never reach the pick.
TEST_F(HudClickTest, ButtonsAndSequencesTakeTheClick) {
  g_EditorEnabled = 0;
  g_ComicsTimer = -1;
  g_DefeatTimer = g_CompleteTimer = -1;
  g_GameDialogOpen = false;
  g_MouseScenePos = g_HudMenuRect.Center();
  EXPECT_TRUE(HandleHudClick());
  EXPECT_TRUE(g_GameDialogOpen);
  EXPECT_EQ(g_DimTimer, 0);

  g_GameDialogOpen = false;
  g_MouseScenePos = CVec2(0, 0);
  EXPECT_FALSE(HandleHudClick());
  g_CompleteTimer = 10;
  g_LevelIndex = 2;
  EXPECT_TRUE(HandleHudClick());
  EXPECT_EQ(g_LevelIndex, 3);
  EXPECT_TRUE(g_GameDialogOpen);
  g_CompleteTimer = -1;
  g_GameDialogOpen = false;

  g_TipMeterMs = kTipMeterFull - 1;
  g_MouseScenePos = g_HudTipRect.Center();
  EXPECT_TRUE(HandleHudClick());
  EXPECT_EQ(g_TipMeterMs, kTipMeterFull - 1);  // a meter not quite full gives no hint
  g_TipMeterMs = kTipMeterFull;
  EXPECT_TRUE(HandleHudClick());
  EXPECT_EQ(g_TipMeterMs, 0);

  g_Level.gamemode = FindGroup;
  const struct {
    int mode;
    CVec2 at;
    bool onHud;
  } cases[] = {{FindGroup, CVec2(0, 274), true},    {FindGroup, CVec2(0, 273), false},
               {FindGroup, CVec2(-350, 50), false}, {PictureList, CVec2(-350, 50), true},
               {PictureList, CVec2(-298, 265), true}, {PictureList, CVec2(-297, 50), false}};
  for (const auto& c : cases) {
    g_Level.gamemode = c.mode;
    g_MouseScenePos = c.at;
    EXPECT_EQ(IsClickOnHud(), c.onHud) << c.mode << " " << c.at.x << " " << c.at.y;
  }
}

// Esc opens the game-play menu, but not in editor mode.
TEST_F(HudClickTest, EscOpensTheMenuOutsideTheEditor) {
  g_DeveloperKeys = 0;
  g_DefeatTimer = g_CompleteTimer = g_ComicsTimer = -1;
  for (uint8_t editor : {1, 0}) {
    g_EditorEnabled = editor;
    g_GameDialogOpen = false;
    OnGameplayKey(0x1B);
    EXPECT_EQ(g_GameDialogOpen, !editor);
  }
  g_GameDialogOpen = false;
}

using ListTest = RulesTest;

TEST_F(ListTest, SelectCountIsBoundedAndNamesWithoutObjectStandForTheFirst) {
  g_Level.gamemode = NameList;
  Place("shell", CVec2(0, 0));
  g_Level.numselect = 500;
  snprintf(g_Level.select[1], sizeof g_Level.select[1], "nothing");
  SetupTargetList();
  EXPECT_EQ(g_TargetCount, kMaxSelect);
  EXPECT_EQ(g_TargetLast, 4);
  EXPECT_EQ(g_TargetList[1].objectIndex, 0);
}

// The picture window shows three slots, two when three remain, one after.
TEST_F(ListTest, PictureWindowFollowsTheCountAndTakesEveryLandedObject) {
  g_Level.gamemode = PictureList;
  const char* names[] = {"shell", "boat", "pear", "soliter_place"};
  g_Level.numselect = 4;
  for (int i = 0; i < 4; i++) {
    Place(names[i], CVec2(-100.0f + 60 * i, 0));
    snprintf(g_Level.select[i], sizeof g_Level.select[i], "%s", names[i]);
  }
  SetupTargetList();
  g_TargetsLeft = 4;
  ASSERT_EQ(g_TargetLast, 2);
  g_TargetList[0].active = false;
  RemoveFoundListTargets();
  EXPECT_EQ(g_TargetLast, 1);  // three remain
  g_TargetList[0].active = g_TargetList[1].active = false;
  RemoveFoundListTargets();
  EXPECT_EQ(g_TargetCount, 1);
  EXPECT_EQ(g_TargetLast, 0);
  EXPECT_EQ(g_TargetsLeft, 1);
  EXPECT_EQ(At(3)->state, Idle);
  EXPECT_EQ(At(0)->state, Done);
}

// Slot and link indices out of range are never followed.
TEST_F(ListTest, FlightsWithIndicesOutOfRangeStayInBounds) {
  int found = Place("shell", CVec2(0, 0));
  for (int mode : {PictureList, NameList, Solitaire}) {
    g_Level.gamemode = mode;
    At(found)->state = Found;
    At(found)->animMs = 1500;
    At(found)->listSlot = 100000;
    At(found)->linkedObject = 9999;
    UpdateAll(3);
  }
  SUCCEED();
}

}  // namespace
