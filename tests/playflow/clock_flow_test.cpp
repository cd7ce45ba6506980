// The clock, the pause and the hint through the game-play screen: a level
// whose clock runs out ends in "defeat" and is played again from its
// "target" dialog after "tryagain"; Space pauses play behind "gamepause" and
// "continue" resumes it; the HUD's tip button spends a full meter on a hint.
#include <cmath>

#include "engine/effects/particles.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "game/level/level.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "platform/win32/keys.h"
#include "tests/playflow/flow_fixture.h"

namespace {

constexpr float kShortClockMs = 1500;

class ClockFlow : public PlayFlowTest {
 protected:
  // Starts level `number`, closes its "target" dialog with its button and
  // lets "ready" and "go" pass.
  void Play(int number) {
    StartLevel(number);
    ClickButton(0);
    for (int i = 0; i < 300 && g_ReadyGoTimer >= 0; i++) Frame();
    ASSERT_TRUE(PlayRuns());
  }
};

TEST_F(ClockFlow, ClockRunningOutEndsInDefeatAndTryAgainRestartsTheLevel) {
  Play(1);
  const float fullClock = g_Level.timeLeftMs;
  const int targets = g_TargetsLeft;
  int32_t states[kMaxLevelObjects];
  for (int i = 0; i < g_Level.objectCount; i++) states[i] = g_Level.objects[i]->state;
  // One target found, so that the restart has something to put back.
  for (int i = 0; i < g_Level.objectCount; i++) {
    if (g_Level.objects[i]->state == Idle && IsInTargetGroup(i, g_Level.targetgroup)) {
      Click(g_Level.objects[i]->position);
      break;
    }
  }
  Frames(200);
  ASSERT_EQ(g_TargetsLeft, targets - 1);

  g_Level.timeLeftMs = kShortClockMs;  // the last seconds of the clock
  for (int i = 0; i < 400 && g_DefeatTimer < 0; i++) Frame();
  ASSERT_GE(g_DefeatTimer, 0) << "the clock ran out without a defeat";
  EXPECT_LE(g_Level.timeLeftMs, 0);
  EXPECT_FALSE(PlayRuns());
  Frames(250);  // the key prompt comes after two seconds
  EXPECT_GE(g_KeyPromptTimer, 0);

  Click(EmptyPoint());
  SettleMenu();
  ASSERT_EQ(CurrentPage(), u"defeat");
  ClickButton(0);  // "tryagain"
  EXPECT_LT(g_DefeatTimer, 0);
  EXPECT_GE(g_RetryTimer, 0);
  for (int i = 0; i < 400 && g_RetryTimer >= 0; i++) Frame();
  SettleMenu();
  EXPECT_EQ(CurrentPage(), u"target");
  EXPECT_EQ(g_LevelIndex, 0);
  EXPECT_FLOAT_EQ(g_Level.timeLeftMs, fullClock);
  EXPECT_EQ(g_TargetsLeft, targets);
  EXPECT_EQ(g_ElapsedMs, 0);
  for (int i = 0; i < g_Level.objectCount; i++) EXPECT_EQ(g_Level.objects[i]->state, states[i]) << i;
}

TEST_F(ClockFlow, SpacePausesTheClockAndContinueResumesIt) {
  Play(2);
  Frames(10);
  Key(VK_SPACE);
  SettleMenu();
  ASSERT_EQ(CurrentPage(), u"gamepause");
  EXPECT_GE(g_PauseTimer, 0);
  const float clock = g_Level.timeLeftMs;
  const float played = g_ElapsedMs;
  // Clicks on the scene go to the dialog while it is open.
  Click(EmptyPoint());
  Frames(100);
  EXPECT_EQ(g_Level.timeLeftMs, clock);
  EXPECT_EQ(g_ElapsedMs, played);
  EXPECT_EQ(g_MissCount, 0);

  ClickButton(0);  // "continue"
  EXPECT_FALSE(g_GameDialogOpen);
  EXPECT_LT(g_PauseTimer, 0);
  EXPECT_TRUE(PlayRuns());
  Frames(10);
  EXPECT_LT(g_Level.timeLeftMs, clock);
  EXPECT_GT(g_ElapsedMs, played);
}

// The distance from `at` to the nearest emitter of the effect started since
// `from`; a large distance when none was.
float NearestEmitter(int from, const char* name, const CVec2& at) {
  int def = FindEffect(name);
  float best = 1e9f;
  for (int i = from; i != g_EmitterIndex; i = (i + 1) % kMaxEmitters) {
    const ParticleEmitter& e = g_Emitters[i];
    if (e.def == def) best = fminf(best, (CVec2(e.position.x, e.position.y) - at).Length());
  }
  return best;
}

// Live particles of the effect (the one-burst effects start no emitter).
int LiveParticles(const char* name) {
  int def = FindEffect(name), count = 0;
  for (const Particle& p : g_Particles) count += p.def == def && p.age < p.lifetime;
  return count;
}

TEST_F(ClockFlow, TipButtonWithAFullMeterShowsAHintOnATarget) {
  Play(1);
  ASSERT_EQ(g_TipMeterMs, kTipMeterFull);
  const int from = g_EmitterIndex;
  Click(g_HudTipRect.Center());  // the effects start where the click is handled
  EXPECT_EQ(g_MissCount, 0);
  EXPECT_LT(g_TipMeterMs, 100);  // spent; it fills again
  EXPECT_GT(LiveParticles("gametipclick"), 0);
  bool onTarget = false;
  for (int i = 0; i < g_Level.objectCount; i++)
    onTarget |= IsInTargetGroup(i, g_Level.targetgroup) && NearestEmitter(from, "gametip", g_Level.objects[i]->position) < 1;
  EXPECT_TRUE(onTarget) << "no hint on a target";

  // An empty meter gives no second hint.
  const int again = g_EmitterIndex;
  Click(g_HudTipRect.Center());
  EXPECT_EQ(g_EmitterIndex, again);
  EXPECT_LT(g_TipMeterMs, 200);
}

}  // namespace
