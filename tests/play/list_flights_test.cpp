// The list modes' found objects: one that has landed on its slot waits for
// another still on its way, and both leave the list together.
#include "game/play/target_list.h"
#include "tests/play/rules_fixture.h"

namespace {

using ListFlightsTest = RulesTest;

TEST_F(ListFlightsTest, ALandedObjectWaitsForTheOtherFlightThenBothLeave) {
  for (GameMode mode : {PictureList, NameList}) {
    SCOPED_TRACE(mode);
    g_Level.Clear();
    g_Level.gamemode = mode;
    const char* const names[] = {"shell", "boat", "pear"};
    for (int i = 0; i < 3; i++) {
      Place(names[i], CVec2(-200 + 200.0f * (float)i, 0));
      snprintf(g_Level.select[i], sizeof g_Level.select[i], "%s", names[i]);
    }
    g_Level.numselect = 3;
    SetupTargetList();
    ASSERT_EQ(g_TargetCount, 3);
    for (int i = 0; i < 3; i++) g_TargetList[i].rect.SetCenterSize(CVec2(-350, 200 - 80.0f * (float)i), 60, 60);
    g_TargetsLeft = 3;
    auto find = [](int i) {
      g_TargetList[i].active = false;
      CLevelObject* o = g_Level.objects[i];
      o->state = Found;
      o->animMs = o->trailMs = 0;
      o->listSlot = i;
    };
    find(0);
    int frames = 0;
    while (At(0)->animMs < 100000 && frames++ < 400) UpdateAll(1);
    ASSERT_GE(At(0)->animMs, 100000) << "landed";
    find(1);
    UpdateAll(50);  // the shell's wait is over, the boat still pulses
    EXPECT_EQ(At(0)->state, Found);
    EXPECT_EQ(g_TargetCount, 3);
    EXPECT_EQ(g_TargetsLeft, 3);
    frames = 0;
    while (At(1)->state == Found && frames++ < 400) UpdateAll(1);
    EXPECT_EQ(At(0)->state, Done);
    EXPECT_EQ(At(1)->state, Done);
    EXPECT_EQ(g_TargetCount, 1);
    EXPECT_EQ(g_TargetsLeft, 1);
    EXPECT_STREQ(g_TargetList[0].name, "pear");
  }
}

}  // namespace
