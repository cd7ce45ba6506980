// The interpreter walking small scripts with a fake frame clock: titles,
// portrait phases, click rules, answers and jumps, effects, sound, light,
// skipping, resuming, and the end of a scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/app/gameplay_state.h"
#include "engine/audio/sound.h"
#include "engine/effects/transitions.h"
#include "engine/render/texture_host.h"
#include "engine/text/wide_string.h"
#include "game/play/gameplay_screen.h"
#include "game/play/timers.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/comics/portrait_warp.h"
#include "tests/comics/comics_fixture.h"

namespace {

const char16_t kScript[] =
    u"[scene0/]\n"
    u"name=Title\n"            // 0
    u"persL0=Anna\n"           // 1
    u"v=Hello\n"               // 2
    u"persR0=Bob\n"            // 3
    u"v=Question?\n"           // 4
    u"h1(yes)=Yes\n"           // 5, 6
    u"h2(no)=No\n"             // 7, 8
    u"yes:\n"                  // 9
    u"v=You said yes\n"        // 10
    u"goto=done\n"             // 11
    u"no:\n"                   // 12
    u"v=You said no\n"         // 13
    u"goto=done\n"             // 14
    u"done:\n"                 // 15
    u"task=Level one\n"        // 16
    u"name=Part two\n"         // 17
    u"persR4=Bob\n"            // 18
    u"v=Ripple\n"              // 19
    u"persR4=void\n"           // 20
    u"persL5=Anna\n"           // 21
    u"sound=chpok1\n"          // 22
    u"light=0\n"               // 23
    u"v=dark\n"                // 24
    u"task=Level two\n"        // 25
    u"effect=2\n"              // 26
    u"effect=3\n"              // 27
    u"v=after effects\n"       // 28
    u"goto=missing\n"          // 29
    u"v=after missing goto\n"  // 30
    u"task=Level three\n"      // 31
    u"v=epilogue\n"            // 32
    u"[/scene0]\n"
    u"[scene1/]\n"
    u"v=other scene\n"  // 33
    u"task=x\n"         // 34
    u"[/scene1]\n";

TextureEntry g_Anna, g_Bob;

class ComicsRunTest : public ComicsTest {
 protected:
  void SetUp() override {
    ComicsTest::SetUp();
    const char16_t* names[] = {u"Anna", u"Bob"};
    for (int i = 0; i < 2; i++) WideCopy(g_Persons[i].name, kMaxPersonName + 1, names[i]);
    g_PortraitTextures[0] = &g_Anna;
    g_PortraitTextures[1] = &g_Bob;
    g_PersonCount = 2;
    ASSERT_EQ(LoadScript(kScript), 35);
    // Sounds are heard as their samples' cooldown: the click, and the script's own.
    g_SoundSampleCount = 2;
    const char* sounds[] = {"menu2.ogg", "chpok1.ogg"};
    for (int i = 0; i < 2; i++) {
      g_SoundSamples[i] = SoundSample{};
      snprintf(g_SoundSamples[i].name, sizeof g_SoundSamples[i].name, "%s", sounds[i]);
    }
  }
  void TearDown() override {
    g_SoundSampleCount = 0;
    ComicsTest::TearDown();
  }
  // Lets the clock and the fades settle, then clicks.
  static void SettleAndClick() {
    RunFor(700);
    ComicsClick();
  }
};

TEST_F(ComicsRunTest, TitleThenPortraitsEnterAndLeaveOnTheirClock) {
  Start(0, 0);
  EXPECT_TRUE(g_GameSessionActive);
  EXPECT_TRUE(g_ComicsTitleOn);
  EXPECT_EQ(std::u16string(g_ComicsTitleText), u"Title");
  RunFor(1500);
  EXPECT_TRUE(g_ComicsTitleOn);
  RunFor(10);
  // Right after the title the clock is 0, so the portrait shows at once.
  EXPECT_FALSE(g_ComicsTitleOn);
  EXPECT_EQ(g_ComicsStep, 1);
  EXPECT_EQ(g_PortraitTexture, &g_Anna);
  EXPECT_TRUE(g_PortraitLeft);
  EXPECT_TRUE(g_PortraitEntering);
  RunFor(490);
  EXPECT_EQ(g_ComicsStep, 1);
  RunFor(10);
  EXPECT_EQ(g_ComicsStep, 2);
  EXPECT_TRUE(g_SpeechVisible);
  EXPECT_EQ(std::u16string(g_SpeechText), u"Hello");

  // Too early: the clock has not reached 600 ms.
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 2);
  EXPECT_EQ(g_SoundSamples[0].cooldown, 0);  // no click sound
  SettleAndClick();
  EXPECT_EQ(g_SoundSamples[0].cooldown, 50);
  // Another person: the shown one fades out over 500 ms, the bubble vanishes.
  EXPECT_EQ(g_ComicsStep, 3);
  EXPECT_FALSE(g_PortraitEntering);
  EXPECT_EQ(g_ComicsTimer, 500);
  EXPECT_EQ(g_NextPortraitTexture, &g_Bob);
  EXPECT_FALSE(g_SpeechVisible);
  ComicsClick();  // a portrait step takes no click
  EXPECT_EQ(g_ComicsStep, 3);
  RunFor(510);
  EXPECT_TRUE(g_PortraitEntering);
  EXPECT_EQ(g_PortraitTexture, &g_Bob);
  EXPECT_FALSE(g_PortraitLeft);
  RunFor(500);
  EXPECT_EQ(g_ComicsStep, 4);
}

TEST_F(ComicsRunTest, ClicksWaitForFadesToSettle) {
  Start(0, 0);
  RunFor(2120);
  ASSERT_EQ(g_ComicsStep, 2);
  // The clock is past 600 ms, the bubble is still fading in.
  ASSERT_LT(g_SpeechTimer, kComicsFadeMs);
  ASSERT_GE(g_ComicsTimer, kComicsClickReadyMs);
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 2);
  RunFor(140);
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 3);
}

TEST_F(ComicsRunTest, ChosenAnswerJumpsToItsLabelAndTheTaskStartsTheLevel) {
  Start(0, 0);
  RunFor(2100);
  SettleAndClick();  // Bob
  RunFor(1100);
  ASSERT_EQ(g_ComicsStep, 4);
  SettleAndClick();
  ASSERT_EQ(g_ComicsStep, 5);
  EXPECT_TRUE(g_AnswersVisible);
  ASSERT_EQ(g_AnswerCount, 2);
  EXPECT_EQ(std::u16string(g_AnswerTexts[0]), u"Yes");
  EXPECT_EQ(std::u16string(g_AnswerTexts[1]), u"No");
  EXPECT_EQ(g_ComicsMark, 5);
  RunFor(300);
  ComicsClick();  // a choice shows and nothing is hovered
  EXPECT_EQ(g_ComicsStep, 5);

  g_AnswerRects[0].SetCenterSize(CVec2(0, -200), 700, 20);
  g_AnswerRects[1].SetCenterSize(CVec2(0, -230), 700, 20);
  g_MouseScenePos = CVec2(10, -231);
  RunFor(10);
  EXPECT_EQ(g_AnswerHover, 1);
  EXPECT_EQ(g_ComicsStep, 7);
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 13);
  EXPECT_EQ(std::u16string(g_SpeechText), u"You said no");
  EXPECT_FALSE(g_AnswersFadingIn);
  SettleAndClick();
  EXPECT_EQ(g_ComicsStep, 16);
  EXPECT_EQ(g_LevelStarts, 1);
  EXPECT_LT(g_ComicsTimer, 0);
}

TEST_F(ComicsRunTest, WarpedPortraitsSoundAndLightOfTheNextPart) {
  Start(0, 0);
  SkipComics();
  ASSERT_EQ(g_LevelStarts, 1);

  ResumeComics();
  ASSERT_EQ(g_ComicsStep, 17);
  RunFor(1510);
  // A ripple entry: warp mode 1, and the step goes on after 3000 ms.
  ASSERT_EQ(g_ComicsStep, 18);
  EXPECT_EQ(g_WarpMode, WarpRippleIn);
  EXPECT_EQ(g_PortraitAnim, 4);
  RunFor(2990);
  EXPECT_EQ(g_ComicsStep, 18);
  RunFor(10);
  EXPECT_EQ(g_ComicsStep, 19);
  EXPECT_EQ(g_WarpMode, WarpFlat);
  SettleAndClick();
  // "void" with 4: the portrait ripples away over 3000 ms.
  ASSERT_EQ(g_ComicsStep, 20);
  EXPECT_EQ(g_WarpMode, WarpRippleOut);
  EXPECT_EQ(g_ComicsTimer, 3000);
  RunFor(2990);
  EXPECT_EQ(g_ComicsStep, 20);
  RunFor(20);
  // No portrait came: the next step runs at once, and its person waits out
  // a 500 ms leave before waving in.
  EXPECT_EQ(g_ComicsStep, 21);
  EXPECT_EQ(g_PortraitTexture, nullptr);
  RunFor(510);
  EXPECT_EQ(g_PortraitTexture, &g_Anna);
  EXPECT_EQ(g_WarpMode, WarpWaveIn);
  EXPECT_EQ(g_SoundSamples[1].cooldown, 0);
  RunFor(3000);
  // Sound and light take no time: the speech after them shows in the same frame.
  EXPECT_EQ(g_ComicsStep, 24);
  EXPECT_EQ(g_SoundSamples[1].cooldown, 50);
  EXPECT_FALSE(g_ComicsLight);
  EXPECT_EQ(g_DimTimer, 0);
}

TEST_F(ComicsRunTest, EffectsWaitThenAMissingLabelStopsAtItsGoto) {
  Start(0, 2);
  ASSERT_EQ(g_ComicsStep, 26);
  EXPECT_EQ(g_TransitionKind, 2);
  EXPECT_EQ(g_TransitionTime, 0);
  ComicsClick();  // the effect wait takes no click
  EXPECT_EQ(g_ComicsStep, 26);
  RunFor(2500);
  EXPECT_EQ(g_ComicsStep, 26);
  RunFor(10);
  // The second effect starts its transition at once and waits for a click.
  EXPECT_EQ(g_ComicsStep, 27);
  EXPECT_EQ(g_TransitionKind, 3);
  EXPECT_LT(g_ComicsEffectTimer, 0);
  RunFor(3000);
  EXPECT_EQ(g_ComicsStep, 27);
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 28);
  SettleAndClick();
  EXPECT_EQ(g_ComicsStep, 29);  // the goto stays current
  SettleAndClick();
  EXPECT_EQ(g_ComicsStep, 30);
  SettleAndClick();
  EXPECT_EQ(g_LevelStarts, 1);
}

TEST_F(ComicsRunTest, TheSceneEndsOnceAfterItsLastPart) {
  Start(0, 3);
  ASSERT_EQ(g_ComicsStep, 32);
  SettleAndClick();
  EXPECT_EQ(g_StageEnds, 1);
  EXPECT_EQ(g_ComicsStep, -1);
  // The comics stopped: the frames and clicks before the screen switch do nothing.
  EXPECT_LT(g_ComicsTimer, 0);
  SettleAndClick();
  EXPECT_EQ(g_StageEnds, 1);
  EXPECT_EQ(g_ComicsStep, -1);
}

TEST_F(ComicsRunTest, SkipRunsToTheTaskWithTheLastPortrait) {
  Start(0, 0);
  SkipComics();
  EXPECT_EQ(g_ComicsStep, 16);
  EXPECT_EQ(g_LevelStarts, 1);
  EXPECT_EQ(g_PortraitTexture, &g_Bob);
  EXPECT_FALSE(g_PortraitLeft);
  // Past the last task the skip ends the stage.
  Start(0, 3);
  SkipComics();
  EXPECT_EQ(g_StageEnds, 1);
  EXPECT_EQ(g_LevelStarts, 1);
  // Without a current step there is nothing to skip.
  StopComics();
  g_ComicsStep = -1;
  SkipComics();
  EXPECT_EQ(g_StageEnds, 1);
}

TEST_F(ComicsRunTest, ALaterLevelShowsThePortraitOfTheFirstPart) {
  Start(0, 1);
  EXPECT_EQ(g_ComicsStep, 17);
  EXPECT_EQ(g_PortraitTexture, &g_Bob);
  EXPECT_FALSE(g_PortraitLeft);
  EXPECT_EQ(g_ComicsMark, 17);
  Start(0, 0);
  EXPECT_EQ(g_PortraitTexture, nullptr);
  // A part the scene lacks leaves the comics stopped.
  Start(0, 4);
  EXPECT_LT(g_ComicsTimer, 0);
  Start(7, 0);
  EXPECT_LT(g_ComicsTimer, 0);
  EXPECT_EQ(g_LevelStarts, 0);
}

TEST_F(ComicsRunTest, AnAnswerLeftShowingElsewhereIsNotFollowed) {
  // Answers of scene 0 show, then the player leaves for another stage.
  Start(0, 0);
  RunFor(2100);
  SettleAndClick();
  RunFor(1100);
  SettleAndClick();
  ASSERT_EQ(g_ComicsMark, 5);
  g_AnswerRects[0].SetCenterSize(CVec2(0, -200), 700, 20);
  g_MouseScenePos = CVec2(0, -200);
  Start(1, 0);
  ASSERT_EQ(g_ComicsStep, 33);
  EXPECT_EQ(g_ComicsMark, 33);
  RunFor(100);
  EXPECT_EQ(g_ComicsStep, 33);
  EXPECT_EQ(g_AnswerHover, -1);
}

TEST_F(ComicsRunTest, ScriptFormsAtTheEdges) {
  // An answer alone shows its text with no choice, and a click goes on.
  LoadScript(u"v=a\nh=Alone\nv=b\n");
  Start(0, 0);
  SettleAndClick();
  ASSERT_EQ(g_ComicsStep, 1);
  EXPECT_TRUE(g_AnswersVisible);
  EXPECT_EQ(g_AnswerCount, 0);
  SettleAndClick();
  EXPECT_EQ(g_ComicsStep, 2);

  // A title late in a part, with the clock long past 1500, ends in its first frame.
  LoadScript(u"v=a\nname=late\nv=b\n");
  Start(0, 0);
  RunFor(2000);
  ComicsClick();
  ASSERT_TRUE(g_ComicsTitleOn);
  RunFor(10);
  EXPECT_FALSE(g_ComicsTitleOn);
  EXPECT_EQ(g_ComicsStep, 2);

  // The answers collected stop at the list's end and at the scene's end.
  LoadScript(u"v=a\nh1(x)=one\n[scene1/]\nh2(y)=two\n");
  Start(0, 0);
  SettleAndClick();
  EXPECT_EQ(g_AnswerCount, 1);
  LoadScript(u"v=a\nh1(x)=one\nh2(y)=two\nh3(z)=three\nh4(w)=four\nh5(v)=five\n");
  Start(0, 0);
  SettleAndClick();
  EXPECT_EQ(g_AnswerCount, 4);

  // A loop of steps that take no time stops instead of running forever.
  LoadScript(u"top:\nlight=0\nsound=x\ngoto=top\n");
  Start(0, 0);
  EXPECT_GE(g_ComicsTimer, 0);
  SettleAndClick();
  EXPECT_GE(g_ComicsStep, 0);
}

// A bubble at the very start of a part has settled after 250 ms, yet a click
// takes effect only once the portrait clock has reached 600 ms.
TEST_F(ComicsRunTest, ClicksWaitForTheClockEvenWithTheBubbleSettled) {
  Start(1, 0);
  ASSERT_EQ(g_ComicsStep, 33);
  RunFor(300);
  ASSERT_GE(g_SpeechTimer, kComicsFadeMs);
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 33);
  RunFor(290);
  ComicsClick();
  EXPECT_EQ(g_ComicsStep, 33);
  RunFor(10);
  ComicsClick();
  EXPECT_EQ(g_LevelStarts, 1);  // on to the task
}

// Whatever entry a step names for another person, the shown portrait fades
// out (animation 0) over 500 ms; the new one then enters with the step's
// animation. A step for no one ("void") leaves with its own animation.
TEST_F(ComicsRunTest, AnotherPersonFadesTheShownPortraitOut) {
  LoadScript(u"persL0=Anna\nv=Hi\npersR2=Bob\nv=Hello\npersR3=void\nv=Alone\ntask=x\n");
  Start(0, 0);
  RunFor(500);
  ASSERT_EQ(g_ComicsStep, 1);
  SettleAndClick();
  ASSERT_EQ(g_ComicsStep, 2);
  EXPECT_FALSE(g_PortraitEntering);
  EXPECT_EQ(g_PortraitAnim, 0);
  EXPECT_EQ(g_ComicsTimer, 500);
  EXPECT_EQ(g_PortraitTexture, &g_Anna);
  EXPECT_EQ(g_NextPortraitTexture, &g_Bob);
  RunFor(510);
  EXPECT_TRUE(g_PortraitEntering);
  EXPECT_EQ(g_PortraitAnim, 2);
  EXPECT_EQ(g_PortraitTexture, &g_Bob);
  RunFor(500);
  ASSERT_EQ(g_ComicsStep, 3);
  SettleAndClick();
  ASSERT_EQ(g_ComicsStep, 4);
  EXPECT_FALSE(g_PortraitEntering);
  EXPECT_EQ(g_PortraitAnim, 3);
  EXPECT_EQ(g_ComicsTimer, 500);
  EXPECT_EQ(g_NextPortraitTexture, nullptr);
  RunFor(510);
  EXPECT_EQ(g_PortraitTexture, nullptr);
  EXPECT_EQ(g_ComicsStep, 5);
}

}  // namespace
