// The demo comics: every part of every scene, in both languages, reaches its
// task; stage01's scene played through drawing, hover and clicks to its
// first level; damaged copies of the demo files parse and run within bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "engine/text/wide_string.h"
#include "game/play/gameplay_screen.h"
#include "game/play/timers.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/play_position.h"
#include "tests/comics/comics_device_fixture.h"

namespace {

// Binary mode keeps the UTF-16 bytes and the CR LF pairs as they lie on disk. A file that cannot
// be opened gives an empty string instead of an error, so callers check the size or the parsed
// step count before they rely on the text.
std::string ReadDemoFile(const std::string& relative) {
  std::ifstream file(std::string(GLIMMER_TEST_DATA) + "/" + relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Tries level_01, level_02 and so on until one cannot be opened, so a gap in the numbers ends the
// count. With files 01 to 03 present, the try for 04 fails at count 3 and 3 is returned; a stage
// without files gives 0.
int LevelFileCount(int stage) {
  int count = 0;
  for (;; count++) {
    char path[64];
    snprintf(path, sizeof path, "/levels/stage%.2i/level_%.2i.lev", stage, count + 1);
    if (!std::ifstream(std::string(GLIMMER_TEST_DATA) + path)) return count;
  }
}

// The lines can go once they are parsed, because the steps keep what the tests read afterwards.
// Nothing is returned; callers look at g_ComicsStepCount.
void ParseBytes(const std::string& bytes) {
  ReadComicsLines(bytes.data(), (int32_t)bytes.size());
  ParseComicsLines();
  FreeComicsLines();
}

// Scenes count from 0 while the stage folders count from 1, so stage 1 is asked for as scene 0.
int TaskCount(int scene) {
  int tasks = 0;
  for (int i = 0; i < g_ComicsStepCount; i++)
    tasks += g_ComicsSteps[i].scene == scene && g_ComicsSteps[i].type == ComicsStepType::Task;
  return tasks;
}

// Plays until the level starts or the stage ends, choosing the first answer
// by key as the game-play keys do; false when neither happens in time.
bool PlayToTheEnd(int frames) {
  // Both counters may already be above zero from earlier parts, so the loop watches for a rise
  // over these values and not for a fixed number.
  int starts = g_LevelStarts, ends = g_StageEnds;
  // At 20 ms a frame, a limit of 5000 frames is 100 seconds of comics time, and one of 400 frames
  // is 8 seconds.
  g_FrameTimeMs = 20;
  for (int i = 0; i < frames && g_LevelStarts == starts && g_StageEnds == ends; i++) {
    UpdateComics();
    // An open choice needs no mouse here: the hover is set to answer 0 and the step goes back to
    // the mark before the click below is sent.
    if (g_AnswerCount > 0) {
      g_AnswerHover = 0;
      g_ComicsStep = g_ComicsMark;
    }
    ComicsClick();
  }
  // With the frame time back at zero, later updates add no time until a test sets it again.
  g_FrameTimeMs = 0;
  return g_LevelStarts > starts || g_StageEnds > ends;
}

class ComicsDemoTest : public ComicsTest {};

// Plays the parts in level order, because the closing words are reached by resuming from the task
// step on which the last level's part stopped.
TEST_F(ComicsDemoTest, EveryStageHasOneTaskPerLevelAndEveryPartReachesIt) {
  for (const char* language : {"txt/1/comics.txt", "txt/2/comics.txt"}) {
    SCOPED_TRACE(language);
    ParseBytes(ReadDemoFile(language));
    ASSERT_GT(g_ComicsStepCount, 0);
    // The stage ends are compared with a count that starts again for each language, so they must
    // start again as well.
    g_StageEnds = 0;
    int stages = 0;
    for (int stage = 1; stage <= 22; stage++) {
      int levels = LevelFileCount(stage);
      // This also holds for stages with no level files: their scene must have no task at all.
      EXPECT_EQ(TaskCount(stage - 1), levels) << "stage " << stage;
      stages += levels > 0;
      for (int level = 0; level < levels; level++) {
        SCOPED_TRACE("stage " + std::to_string(stage) + " level " + std::to_string(level + 1));
        Start(stage - 1, level);
        ASSERT_GE(g_ComicsTimer, 0);
        EXPECT_TRUE(g_ComicsTitleOn);  // every part opens with its title
        int starts = g_LevelStarts;
        ASSERT_TRUE(PlayToTheEnd(5000));
        // PlayToTheEnd is also true when the stage ends, so this check proves that it was a level
        // that started, and just one.
        ASSERT_EQ(g_LevelStarts, starts + 1);
        EXPECT_EQ(g_ComicsSteps[g_ComicsStep].type, ComicsStepType::Task);
        EXPECT_NE(g_ComicsSteps[g_ComicsStep].text, nullptr);
      }
      if (levels == 0) continue;
      // After the last level the closing words end the stage on a click.
      ResumeComics();
      ASSERT_TRUE(PlayToTheEnd(5000));
      // Ends add up over the stages of one language, so the expected number is that of the stages
      // with levels so far, this one included.
      EXPECT_EQ(g_StageEnds, stages);
    }
    // Without any level files the loops above would pass with no part played.
    EXPECT_GE(stages, 1);
  }
}

// Needs the real device because the hover works on the answer rectangles that drawing records.
class ComicsStageRunTest : public ComicsDeviceTest {};

TEST_F(ComicsStageRunTest, Stage01ScenePlaysThroughHoverAndClicksToItsFirstLevel) {
  Start(0, 0);
  bool sawBubbleLeft = false, sawChoice = false, sawRightPortrait = false, tookHelpBranch = false;
  // Each frame is 25 ms, so the limit of 4000 frames allows 100 seconds for the scene.
  g_FrameTimeMs = 25;
  for (int frame = 0; frame < 4000 && g_LevelStarts == 0; frame++) {
    UpdateComics();
    // Waits until the fade is over, so the colour counts below see the text at its full strength.
    bool bubbleLeft = g_SpeechVisible && g_SpeechTimer >= kComicsFadeMs && g_PortraitTexture && g_PortraitLeft;
    bool choice = g_AnswerCount == 2 && g_AnswerTimer >= kComicsFadeMs;
    bool rightShown = g_PortraitTexture && !g_PortraitLeft && g_PortraitEntering && g_ComicsTimer > 500 &&
                      g_SpeechVisible && g_SpeechTimer >= kComicsFadeMs;
    // True on the first frame of each of the three states, and on no later one.
    bool shot = (bubbleLeft && !sawBubbleLeft) || (rightShown && !sawRightPortrait) || (choice && !sawChoice);
    // Drawing comes before the mouse is placed, as it fills g_AnswerRects. The pixels are read
    // back just for frames that are examined or saved.
    DrawFrame(true, shot);
    if (shot && bubbleLeft && !sawBubbleLeft) {
      sawBubbleLeft = true;
      EXPECT_GT(Count(CRectF(0, 200, 400, 0), IsYellowText), 50);  // Anna's words on the right
      SaveShot("comics_left_portrait_bubble");
    }
    if (shot && rightShown && !sawRightPortrait) {
      sawRightPortrait = true;
      SaveShot("comics_right_portrait_bubble");
    }
    if (choice) {
      // The mouse goes to the second answer where it was drawn.
      g_MouseScenePos = g_AnswerRects[1].Center();
      if (!sawChoice) {
        sawChoice = true;
        // The hover follows the new mouse position on the next update, and the green text shows on
        // the next drawing, so both run once more before the checks.
        UpdateComics();
        DrawFrame(true);
        EXPECT_EQ(g_AnswerHover, 1);
        EXPECT_GT(Count(g_AnswerRects[1], IsGreenText), 20);
        SaveShot("comics_answer_choice");
      }
    }
    // These words tell that the second answer's branch was played, which the hover alone would not
    // prove.
    if (g_SpeechText && std::u16string(g_SpeechText).find(u"my girl") != std::u16string::npos) tookHelpBranch = true;
    // Clicks on frames 19, 39, 59 and so on, which is every 500 ms, so bubbles and answers have
    // time to fade in between clicks.
    if (frame % 20 == 19) ComicsClick();
  }
  g_FrameTimeMs = 0;
  EXPECT_TRUE(sawBubbleLeft);
  EXPECT_TRUE(sawRightPortrait);
  EXPECT_TRUE(sawChoice);
  EXPECT_TRUE(tookHelpBranch);
  ASSERT_EQ(g_LevelStarts, 1);
  // A negative timer means that the comics are no longer running.
  EXPECT_LT(g_ComicsTimer, 0);
  ASSERT_GE(g_ComicsStep, 0);
  EXPECT_EQ(g_ComicsSteps[g_ComicsStep].type, ComicsStepType::Task);
  EXPECT_TRUE(g_ComicsLight);  // lit again before the level
}

TEST_F(ComicsStageRunTest, WarpAndTitleAsTheyShow) {
  // The fourth part of stage01's scene ripples the carpenter in.
  Start(0, 3);
  DrawFrame();
  EXPECT_GT(Count(CRectF(-200, 60, 200, -60), IsBright), 1000);
  // The strip at the left edge stays dark, so no portrait is drawn along with the title.
  EXPECT_EQ(Count(CRectF(-400, 300, -250, -300), IsBright), 0);
  DrawFrame(true);
  SaveShot("comics_title");
  // No click is sent here: the title has to go out by the clock alone.
  g_FrameTimeMs = 25;
  while (g_ComicsTitleOn) UpdateComics();
  // Sixty frames of 25 ms bring the ripple to about 1500 ms, roughly half of the 2900 ms a warp
  // takes, so the picture shows it under way.
  for (int i = 0; i < 60; i++) {
    UpdateComics();
    DrawFrame(true, false);
  }
  g_FrameTimeMs = 0;
  ASSERT_EQ(g_ComicsSteps[g_ComicsStep].type, ComicsStepType::PortraitRight);
  DrawFrame(true);
  SaveShot("comics_ripple_warp");
}

TEST_F(ComicsStageRunTest, LoadAndReloadReadTheFilesAgainWithoutLosingAnything) {
  TextureEntry* anna = FindPortrait(u"Anna");
  ASSERT_NE(anna, nullptr);
  EXPECT_EQ(anna->width, 512);
  EXPECT_EQ(anna->height, 512);
  EXPECT_TRUE(anna->hasAlpha);
  int steps = g_ComicsStepCount;
  ASSERT_GT(steps, 0);
  EXPECT_NE(FindFile("comics.txt"), nullptr);  // the script stays in the registry
  Start(0, 0);
  // Runs far enough for a speech to be on show, so the reload has a live text pointer to clear.
  RunFor(3000);
  ASSERT_NE(g_SpeechText, nullptr);
  ReloadComics();
  EXPECT_EQ(g_ComicsStepCount, steps);
  EXPECT_EQ(g_SpeechText, nullptr);  // it pointed into the steps just freed
  // The same entry must come back, which shows that the reload did not make a second texture for
  // the person.
  EXPECT_EQ(FindPortrait(u"Anna"), anna);
  int scripts = 0;
  // The registry holds the name in capitals, though FindFile was asked in small letters. A reload
  // that added the script again would make this count 2.
  for (int i = 0; i < g_FileCount; i++) scripts += strcmp(g_Files[i]->name, "COMICS.TXT") == 0;
  EXPECT_EQ(scripts, 1);
}

// ---- damaged files ----

// Damage `index` of a UTF-16 text: cuts, flipped bytes, lost line ends, long runs.
std::string Damage(const std::string& original, int index) {
  // The seed depends on the index alone, so a failing case can be repeated without running those
  // before it.
  SeedRandom(7919u * (uint32_t)index + 3u);
  std::string bytes = original;
  size_t size = bytes.size();
  switch (index % 5) {
    // An empty text stays empty, as a remainder by size zero is undefined; the flips and the
    // insert position below have the same guard.
    case 0: bytes.resize(size ? (size_t)NextRandom() * (size_t)NextRandom() % size : 0); break;
    case 1:
      // The limit is drawn anew on each pass, giving 1 to 16 flips. The mask is 1 to 255 and never
      // 0, so every flip changes its byte.
      for (int i = 0; i < 1 + NextRandom() % 16 && size; i++)
        bytes[((size_t)NextRandom() << 15 | (size_t)NextRandom()) % size] ^= (char)(1 + NextRandom() % 255);
      break;
    case 2:
      // Steps by whole 16-bit units, so a CR is matched by both its bytes. Odd indexes turn it
      // into an x that joins the line, even ones into a second LF that makes an empty line.
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == '\r' && bytes[i + 1] == 0) bytes[i] = index % 2 ? 'x' : '\n';
      break;
    case 3: {
      // Two draws are joined to reach further into a long file than one can. Clearing the lowest
      // bit moves the position to the start of a unit, for example 101 to 100, so the text after
      // the run stays aligned.
      size_t at = size ? ((size_t)NextRandom() << 15 | (size_t)NextRandom()) % size & ~(size_t)1 : 0;
      std::string run;
      // The run has at least 2000 units: nines for odd indexes to strain number parsing, opening
      // brackets for even ones to strain the label form.
      for (int i = 0; i < 2000 + NextRandom() % 4000; i++)
        run += index % 2 ? std::string("9\0", 2) : std::string("(\0", 2);
      bytes.insert(at, run);
      break;
    }
    default: {
      // Lines of every form at the end, cut short.
      const std::u16string tail = u"\nh1(\nh1(a\npersL\npers\neffect=\nname\ngoto\nsound=\nlight=\n[scene\n[s/\nh2=\n";
      // The first two bytes are the byte-order mark, which belongs at the start of a file and not
      // in its middle.
      std::string extra = ScriptBytes(tail).substr(2);
      // The added 1 lets the cut keep anything from nothing to the whole tail. An odd length
      // leaves half a unit at the end.
      bytes += extra.substr(0, (size_t)NextRandom() % (extra.size() + 1));
      break;
    }
  }
  return bytes;
}

// The 300 cases give each of the five kinds of damage 60 times. The script and the person list of
// one case get the same kind.
TEST_F(ComicsDemoTest, DamagedScriptsAndPersonListsStayInBounds) {
  const std::string script = ReadDemoFile("txt/2/comics.txt"), persons = ReadDemoFile("pers.txt");
  ASSERT_FALSE(script.empty());
  ASSERT_FALSE(persons.empty());
  for (int i = 0; i < 300; i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    std::string damagedPersons = Damage(persons, i);
    ASSERT_LE(ParsePersons(damagedPersons.data(), (int32_t)damagedPersons.size()), kMaxPersons);
    for (int p = 0; p < g_PersonCount; p++) {
      ASSERT_LE(WideLength(g_Persons[p].name), (size_t)kMaxPersonName);
      ASSERT_LE(WideLength(g_Persons[p].file), (size_t)kMaxPersonName);
    }
    g_PersonCount = 0;  // no pictures behind the names
    ParseBytes(Damage(script, i));
    ASSERT_LE(g_ComicsStepCount, kMaxComicsSteps);
    for (int s = 0; s < g_ComicsStepCount; s++) {
      const ComicsStep& step = g_ComicsSteps[s];
      ASSERT_GE((int)step.type, 0);
      // Light has to stay the last step type for this upper bound to hold.
      ASSERT_LE((int)step.type, (int)ComicsStepType::Light);
      if (step.text) {
        // The 4 spare units are for the ".ogg" that the parser adds to the name in a sound line.
        ASSERT_LE(WideLength(step.text), (size_t)kMaxComicsLineLength + 4);
      }
    }
    // Whatever was parsed plays without running away or past its steps.
    Start(0, i % 3);
    // The result is not checked, because a damaged script may have neither a task nor an end; it
    // is enough that the calls come back.
    PlayToTheEnd(400);
    SkipComics();
    ResumeComics();
    PlayToTheEnd(400);
  }
}

}  // namespace
