// Each find-mode level of stage01 played through the whole game-play flow:
// the "target" dialog's button clicked, "ready" and "go" run, every target
// clicked where the level puts it, and the click after the completion opens
// the "levelcomplete" page.
#include <cstring>
#include <functional>

#include "engine/text/text_table.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/gameplay_screen.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "game/play/text_effects.h"
#include "tests/playflow/flow_fixture.h"

namespace {

using LevelFlowTest = PlayFlowTest;

constexpr int kFrameLimit = 3000;
constexpr int kNone = -1;

CLevelObject* Object(int i) { return g_Level.objects[i]; }

bool AnyInState(LevelObjectState state) {
  for (int i = 0; i < g_Level.objectCount; i++)
    if (Object(i)->state == state) return true;
  return false;
}

// The next object to click in each mode (kNone while nothing is to be clicked
// now); `partner` carries the second half of a pair to the next call.
int NextFindGroup(int*) {
  for (int i = 0; i < g_Level.objectCount; i++)
    if (Object(i)->state == Idle && IsInTargetGroup(i, g_Level.targetgroup)) return i;
  return kNone;
}

int NextDifference(int*) {
  for (int i = 0; i < g_Level.objectCount; i++)
    if (Object(i)->state == Idle && Object(i)->isTarget) return i;
  return kNone;
}

int NextListName(int*) {
  for (int slot = g_TargetFirst; slot <= g_TargetLast && slot < g_TargetCount; slot++) {
    int i = g_TargetList[slot].objectIndex;
    if (g_TargetList[slot].active && Object(i)->state == Idle) return i;
  }
  return kNone;
}

int TakePartner(int* partner) {
  int p = *partner;
  *partner = kNone;
  return p;
}

int NextPair(int* partner) {
  if (*partner != kNone) return TakePartner(partner);
  for (int i = 0; i < g_Level.objectCount; i++)
    for (int j = i + 1; j < g_Level.objectCount; j++)
      if (Object(i)->state == Idle && Object(j)->state == Idle && ShowSamePicture(i, j)) {
        *partner = j;
        return i;
      }
  return kNone;
}

// A tool on the wrong left half swapped with one on the wrong right half.
int NextSwap(int* partner) {
  if (*partner != kNone) return TakePartner(partner);
  for (int i = 0; i < g_Level.objectCount; i++)
    if (Object(i)->state != Idle) return kNone;  // a swap still runs
  for (int i = 0; i < g_Level.objectCount; i++) {
    if (Object(i)->position.x >= 0 || !Object(i)->homeRight) continue;
    for (int j = 0; j < g_Level.objectCount; j++)
      if (Object(j)->position.x > 0 && !Object(j)->homeRight) {
        *partner = j;
        return i;
      }
  }
  return kNone;
}

int InPlayWithPicture(int index) {
  int count = 0;
  for (int i = 0; i < g_Level.objectCount; i++)
    count += Object(i)->solitaireState != SolitaireRemoved && ShowSamePicture(i, index) ? 1 : 0;
  return count;
}

// Open pairs of one picture from the piles' tops; the joker with an object
// whose picture is left without a partner.
int NextSolitaire(int* partner) {
  if (*partner != kNone) return TakePartner(partner);
  if (AnyInState(Found)) return kNone;  // a pair still flies
  auto open = [](int i) {
    return Object(i)->state == Idle && Object(i)->solitaireState == SolitaireOpen && Object(i)->isMagnet != 1;
  };
  auto pairs = [](int i, int j) {
    if (Object(i)->isJoker || Object(j)->isJoker) return InPlayWithPicture(Object(i)->isJoker ? j : i) % 2 == 1;
    return ShowSamePicture(i, j);
  };
  for (int i = 0; i < g_Level.objectCount; i++)
    for (int j = i + 1; j < g_Level.objectCount; j++)
      if (open(i) && open(j) && pairs(i, j)) {
        *partner = j;
        return i;
      }
  return kNone;
}

bool FloatingTextShown(const char16_t* key) {
  const char16_t* text = GetText(key);
  if (!text) return false;
  for (const FloatingText& t : g_FloatingTexts)
    if (t.life > 0 && std::u16string(t.text) == text) return true;
  return false;
}

struct ModeCase {
  int level;
  GameMode mode;
  int (*next)(int* partner);
};

TEST_F(LevelFlowTest, EachFindModeLevelPlaysFromTheTargetDialogToTheLevelCompletePage) {
  const ModeCase cases[] = {{1, FindGroup, NextFindGroup}, {2, Differences, NextDifference},
                            {3, PictureList, NextListName}, {4, NameList, NextListName},
                            {6, Pairs, NextPair},          {7, SwapSides, NextSwap},
                            {8, Solitaire, NextSolitaire}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.level);
    StartLevel(c.level);
    ASSERT_EQ(g_Level.gamemode, c.mode);
    ASSERT_EQ(CurrentPage(), u"target");
    ASSERT_GT(g_TargetsLeft, 0);
    EXPECT_FALSE(PlayRuns());

    ClickButton(0);  // the "target" page's "ok"
    EXPECT_FALSE(g_GameDialogOpen);
    bool readySeen = false, goSeen = false;
    for (int i = 0; i < 300 && g_ReadyGoTimer >= 0; i++) {
      Frame();
      readySeen |= FloatingTextShown(u"ready");
      goSeen |= FloatingTextShown(u"go");
    }
    EXPECT_TRUE(readySeen);
    EXPECT_TRUE(goSeen);
    ASSERT_TRUE(PlayRuns());

    int partner = kNone, clicks = 0;
    for (int frames = 0; g_CompleteTimer < 0 && frames < kFrameLimit; frames++) {
      int index = g_TargetsLeft > 0 ? c.next(&partner) : kNone;
      if (index != kNone) {
        const CLevelObject* o = Object(index);
        // The differences are clicked on the left and the right picture in turn.
        CVec2 at = c.mode != Differences ? o->position : (clicks % 2 ? o->rightHalfPosition : o->leftHalfPosition);
        Click(at);
        clicks++;
      }
      Frame();
    }
    EXPECT_EQ(g_TargetsLeft, 0);
    EXPECT_EQ(g_MissCount, 0);
    ASSERT_GE(g_CompleteTimer, 0) << "the level did not complete";
    EXPECT_FALSE(g_GameDialogOpen);

    Frames(50);
    Click(EmptyPoint());
    SettleMenu();
    EXPECT_EQ(CurrentPage(), u"levelcomplete");
    EXPECT_EQ(g_LevelIndex, c.level);  // the finished level moved the index on
  }
}

}  // namespace
