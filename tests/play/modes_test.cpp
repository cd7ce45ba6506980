// Every demo level of stage01 played to its end through the window's message
// path: each target clicked where the level puts it, the frames run until the
// found objects have landed, and no target left; and a click on nothing
// counted, or not, as a miss by the rule of the mode.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/app/folders.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "game/play/play_state.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "tests/play/play_fixture.h"

namespace {

using ModesTest = PlayTest;

constexpr int kFrameLimit = 3000;

// Clicks what `next` names (an object index, -1 when nothing is to be clicked
// now) and runs frames until no target is left.
void PlayUntilDone(PlayTest* test, const std::function<int()>& next, const std::function<void(int)>& click) {
  for (int frames = 0; g_TargetsLeft > 0 && frames < kFrameLimit; frames++) {
    int index = next();
    if (index >= 0) click(index);
    test->RunFrames(1);
  }
}

// Clicks objects two by two: `findPair` names the next pair to click (false
// while none is ready); its first object is clicked now, its second at the
// next turn.
std::function<int()> TwoByTwo(std::function<bool(int*, int*)> findPair) {
  return [findPair, partner = -1]() mutable {
    int first = partner, second = -1;
    partner = -1;
    if (first >= 0) return first;
    if (!findPair(&first, &second)) return -1;
    partner = second;
    return first;
  };
}

int FirstIdle(const std::function<bool(int)>& isTarget) {
  for (int i = 0; i < g_Level.objectCount; i++) {
    if (g_Level.objects[i]->state == Idle && isTarget(i)) return i;
  }
  return -1;
}

TEST_F(ModesTest, FindGroupLevelEndsWithEveryFruitFound) {
  StartLevel(1);
  ASSERT_EQ(g_TargetsLeft, CountGroupTargets());
  ASSERT_GT(g_TargetsLeft, 5);
  auto fruit = [](int i) { return IsInTargetGroup(i, g_Level.targetgroup); };
  PlayUntilDone(this, [&] { return FirstIdle(fruit); }, [this](int i) { Click(g_Level.objects[i]->position); });
  EXPECT_EQ(g_TargetsLeft, 0);
  EXPECT_EQ(g_MissCount, 0);
  for (int i = 0; i < g_Level.objectCount; i++) {
    // Found and put away; once the level is complete the found objects fade back in.
    if (fruit(i)) {
      EXPECT_TRUE(g_Level.objects[i]->state == Done || g_Level.objects[i]->state == FadingBack) << g_Level.objects[i]->name;
    }
  }
}

// The differences are clicked on the left and on the right picture in turn.
TEST_F(ModesTest, DifferencesLevelEndsWithEveryDifferenceFoundInEitherPicture) {
  StartLevel(2);
  ASSERT_EQ(g_TargetsLeft, g_Level.targetnumber);
  int clicks = 0;
  PlayUntilDone(this, [] { return FirstIdle([](int i) { return g_Level.objects[i]->isTarget != 0; }); },
                [&](int i) {
                  const CLevelObject* o = g_Level.objects[i];
                  Click(clicks++ % 2 ? o->rightHalfPosition : o->leftHalfPosition);
                });
  EXPECT_EQ(g_TargetsLeft, 0);
  EXPECT_EQ(g_MissCount, 0);
  EXPECT_EQ(clicks, g_Level.targetnumber);
}

// Asking for more differences than the level can mark leaves as many
// targets as were marked, so the level can still be completed.
TEST_F(ModesTest, DifferencesTargetsAreTheMarkedObjects) {
  std::ifstream in(std::string(GLIMMER_TEST_DATA) + "/levels/stage01/level_02.lev", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string level = text.str();
  size_t at = level.find("targetnumber=5\r");
  ASSERT_NE(at, std::string::npos);
  level.replace(at, 14, "targetnumber=40");
  char folder[] = "/tmp/glimmer_playXXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  std::string stage = std::string(folder) + "/stage01";
  ASSERT_EQ(mkdir(stage.c_str(), 0700), 0);
  std::ofstream(stage + "/level_02.lev", std::ios::binary) << level;
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/", folder);
  StartLevel(2);
  int marked = 0;
  for (int i = 0; i < g_Level.objectCount; i++) marked += g_Level.objects[i]->isTarget;
  EXPECT_EQ(marked, 12);
  EXPECT_EQ(g_TargetsLeft, marked);
  remove((stage + "/level_02.lev").c_str());
  rmdir(stage.c_str());
  rmdir(folder);
}

// The list modes: the live window's objects are clicked; found ones leave
// the list when they land and the next names move in.
int NextLiveTarget() {
  for (int i = g_TargetFirst; i <= g_TargetLast && i < g_TargetCount; i++) {
    const CLevelObject* o = g_Level.objects[g_TargetList[i].objectIndex];
    if (g_TargetList[i].active && o->state == Idle) return g_TargetList[i].objectIndex;
  }
  return -1;
}

TEST_F(ModesTest, ListLevelsEndWithEverySelectNameFound) {
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    ASSERT_EQ(g_TargetsLeft, g_Level.numselect);
    PlayUntilDone(this, NextLiveTarget, [this](int i) { Click(g_Level.objects[i]->position); });
    EXPECT_EQ(g_TargetsLeft, 0);
    EXPECT_EQ(g_TargetCount, 0);
    EXPECT_EQ(g_MissCount, 0);
  }
}

// A mini-game level has no targets among the scene's objects: a click on the
// scene picks none and is no miss.
TEST_F(ModesTest, MiniGameLevelStartsAndWaits) {
  StartLevel(5);
  EXPECT_EQ(g_TargetsLeft, 0);
  Click(CVec2(0, 0));
  RunFrames(10);
  EXPECT_EQ(g_PickedObject, -1);
  EXPECT_EQ(g_MissCount, 0);
}

TEST_F(ModesTest, PairsLevelEndsWithEveryPairFound) {
  StartLevel(6);
  ASSERT_EQ(g_TargetsLeft, 5);
  auto next = TwoByTwo([](int* first, int* second) {
    for (int i = 0; i < g_Level.objectCount; i++) {
      for (int j = i + 1; j < g_Level.objectCount; j++) {
        if (g_Level.objects[i]->state == Idle && g_Level.objects[j]->state == Idle && ShowSamePicture(i, j)) {
          *first = i;
          *second = j;
          return true;
        }
      }
    }
    return false;
  });
  PlayUntilDone(this, next, [this](int i) { Click(g_Level.objects[i]->position); });
  EXPECT_EQ(g_TargetsLeft, 0);
  EXPECT_EQ(g_MissCount, 0);
}

// Each tool on the wrong half is swapped with one from the other half that
// belongs on this one.
TEST_F(ModesTest, SwapSidesLevelEndsWithEveryToolOnItsHalf) {
  StartLevel(7);
  ASSERT_GT(g_TargetsLeft, 0);
  auto next = TwoByTwo([](int* first, int* second) {
    for (int i = 0; i < g_Level.objectCount; i++) {
      if (g_Level.objects[i]->state != Idle) return false;  // a swap still runs
    }
    for (int i = 0; i < g_Level.objectCount; i++) {
      const CLevelObject* left = g_Level.objects[i];
      if (left->position.x >= 0 || !left->homeRight) continue;
      for (int j = 0; j < g_Level.objectCount; j++) {
        const CLevelObject* right = g_Level.objects[j];
        if (right->position.x > 0 && !right->homeRight) {
          *first = i;
          *second = j;
          return true;
        }
      }
    }
    return false;
  });
  PlayUntilDone(this, next, [this](int i) { Click(g_Level.objects[i]->position); });
  RunFrames(120);
  EXPECT_EQ(g_TargetsLeft, 0);
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* o = g_Level.objects[i];
    EXPECT_EQ(o->state, Idle);
    EXPECT_EQ(o->position.x > 0, o->homeRight != 0) << o->name;
  }
}

// Open pairs of one picture are taken from the top of the piles down; the
// joker takes an object whose picture is left without a partner.
int InPlayWithPicture(int index) {
  int count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    count += g_Level.objects[i]->solitaireState != SolitaireRemoved && ShowSamePicture(i, index) ? 1 : 0;
  }
  return count;
}

TEST_F(ModesTest, SolitaireLevelEndsWithThePilesCleared) {
  StartLevel(8);
  ASSERT_EQ(g_TargetsLeft, 24);
  int partner = -1;
  auto open = [](int i) {
    const CLevelObject* o = g_Level.objects[i];
    return o->state == Idle && o->solitaireState == SolitaireOpen && o->isMagnet != 1;
  };
  auto pairs = [&](int i, int j) {
    const CLevelObject* a = g_Level.objects[i];
    const CLevelObject* b = g_Level.objects[j];
    if (a->isJoker || b->isJoker) return InPlayWithPicture(a->isJoker ? j : i) % 2 == 1;
    return ShowSamePicture(i, j);
  };
  auto next = [&]() {
    if (partner >= 0) {
      int p = partner;
      partner = -1;
      return p;
    }
    for (int i = 0; i < g_Level.objectCount; i++) {
      if (g_Level.objects[i]->state == Found) return -1;  // a pair still flies
    }
    for (int i = 0; i < g_Level.objectCount; i++) {
      for (int j = i + 1; j < g_Level.objectCount; j++) {
        if (open(i) && open(j) && pairs(i, j)) {
          partner = j;
          return i;
        }
      }
    }
    return -1;
  };
  PlayUntilDone(this, next, [this](int i) { Click(g_Level.objects[i]->position); });
  EXPECT_EQ(g_TargetsLeft, 0);
  EXPECT_EQ(CountSolitaireRemaining(), 5);  // four slots and the magnet
}

// A click on nothing: a miss in the four find modes and in Pairs with an
// object selected; nothing in SwapSides, Solitaire and the mini-game.
TEST_F(ModesTest, ClickOnNothingCountsAsAMissByTheRuleOfTheMode) {
  const struct {
    int level;
    bool selectFirst;
    int misses;
  } cases[] = {{1, false, 1}, {2, false, 1}, {3, false, 1}, {4, false, 1}, {5, false, 0},
               {6, false, 0}, {6, true, 1},  {7, true, 0},  {8, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    StartLevel(c.level);
    int selected = -1;
    if (c.selectFirst) {
      for (int i = 0; i < g_Level.objectCount && selected < 0; i++) selected = g_Level.objects[i]->pairMark || c.level == 7 ? i : -1;
      Click(g_Level.objects[selected]->position);
      ASSERT_EQ(g_Level.objects[selected]->state, Selected);
    }
    Click(EmptyPoint());
    EXPECT_EQ(g_PickedObject, -1);
    EXPECT_EQ(g_MissCount, c.misses);
    if (selected >= 0) {
      EXPECT_EQ(g_Level.objects[selected]->state, Idle);
    }
  }
}

// Four quick misses cost 20 seconds of a clock with more than 20 left.
TEST_F(ModesTest, FourthQuickMissCostsTwentySeconds) {
  StartLevel(1);
  float clock = g_Level.timeLeftMs;
  float played = g_ElapsedMs;
  for (int n = 0; n < 4; n++) Click(EmptyPoint(n * 3));
  // The level clock also ran for the frames between the clicks.
  EXPECT_FLOAT_EQ(g_Level.timeLeftMs, clock - 20000 - (g_ElapsedMs - played));
  EXPECT_EQ(g_MissCount, 0);
  EXPECT_EQ(g_TimeLoseTimer, 0);
}

}  // namespace
