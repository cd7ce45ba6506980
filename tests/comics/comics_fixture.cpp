/*
 * Turns short texts into script bytes, parses them through the same calls the game's files go
 * through, and puts the interpreter's globals back to rest around each test. The comics keep their
 * state in globals, so SetUp clears what an earlier test may have left. Start chooses the part
 * through the stage and level indexes, and RunFor then moves the clock.
 */
#include "tests/comics/comics_fixture.h"

#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/effects/transitions.h"
#include "game/play/gameplay_screen.h"
#include "game/play/timers.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/play_position.h"

std::string ScriptBytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    // A line end becomes 0D 00 0A 00, and any other unit goes low byte first, so 'v' becomes 76
    // 00.
    if (unit == u'\n')
      bytes += std::string("\r\0\n\0", 4);
    else
      bytes += std::string{(char)(unit & 0xFF), (char)(unit >> 8)};
  }
  return bytes;
}

int LoadScript(const std::u16string& text) {
  std::string bytes = ScriptBytes(text);
  ReadComicsLines(bytes.data(), (int32_t)bytes.size());
  int steps = ParseComicsLines();
  FreeComicsLines();
  return steps;
}

std::u16string StepText(int index) {
  const char16_t* text = g_ComicsSteps[index].text;
  // The marker keeps a step without text apart from one whose text is empty.
  return text ? std::u16string(text) : u"<null>";
}

void ComicsTest::SetUp() {
  g_LevelStarts = g_StageEnds = 0;
  g_PersonCount = 0;
  g_ComicsTimer = -1;
  g_ComicsStep = g_ComicsMark = -1;
  g_AnswerHover = -1;
  g_SpeechVisible = g_SpeechFadingIn = g_AnswersVisible = g_AnswersFadingIn = false;
  g_SpeechTimer = g_AnswerTimer = 0;
  g_AnswerCount = 0;
  for (CRectF& rect : g_AnswerRects) rect = CRectF();
  // Far outside the 800 x 600 scene, so no answer is hovered by chance.
  g_MouseScenePos = CVec2(-1000, -1000);
  g_TransitionTime = -1;
  g_DimTimer = -1;
  g_FrameTimeMs = 0;
}

void ComicsTest::TearDown() {
  ReleaseComics();
  g_ComicsTimer = -1;
  g_FrameTimeMs = 0;
}

void ComicsTest::RunFor(float total, float ms) {
  g_FrameTimeMs = ms;
  // Rounds up to whole frames: 25 ms in frames of 10 ms makes 3 updates.
  for (float t = 0; t < total; t += ms) UpdateComics();
  g_FrameTimeMs = 0;
}

void ComicsTest::Start(int stage, int level) {
  g_StageIndex = stage;
  g_LevelIndex = level;
  StartComics();
}
