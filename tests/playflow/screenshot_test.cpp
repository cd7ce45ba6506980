// Pictures of the game-play screen on the real device, kept in the build
// folder to be looked at: a list level in play with the HUD, the side list
// and a button's tip balloon, the pause dialog over it, and the
// level-complete dialog after the last target.
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "game/level/level.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/text_effects.h"
#include "platform/win32/keys.h"
#include "tests/playflow/flow_fixture.h"

namespace {

using ScreenshotTest = PlayFlowTest;

TEST_F(ScreenshotTest, ListLevelInPlayThenPausedThenComplete) {
  StartLevel(3);
  ClickButton(0);
  Frames(200);  // "ready", "go" and the list's slide
  ASSERT_TRUE(PlayRuns());
  EXPECT_EQ(g_ListSlideTimer, 1000);
  MoveTo(g_HudTimeRect.Center());
  Frames(150);  // a second of rest brings the button's tip
  EXPECT_TRUE(g_TipBalloon.active);
  Screenshot("playflow_in_play");

  MoveTo(CVec2(-399, -299));
  Key(VK_SPACE);
  SettleMenu();
  ASSERT_EQ(CurrentPage(), u"gamepause");
  Frames(40);  // the scene dims behind the dialog
  Screenshot("playflow_pause");
  ClickButton(0);
  ASSERT_TRUE(PlayRuns());

  for (int frames = 0; g_CompleteTimer < 0 && frames < 3000; frames++) {
    for (int slot = g_TargetFirst; slot <= g_TargetLast && slot < g_TargetCount; slot++) {
      const CLevelObject* o = g_Level.objects[g_TargetList[slot].objectIndex];
      if (g_TargetList[slot].active && o->state == Idle) {
        Click(o->position);
        break;
      }
    }
    Frame();
  }
  ASSERT_GE(g_CompleteTimer, 0);
  Frames(100);
  Click(EmptyPoint());
  SettleMenu();
  ASSERT_EQ(CurrentPage(), u"levelcomplete");
  Screenshot("playflow_level_complete");
}

}  // namespace
