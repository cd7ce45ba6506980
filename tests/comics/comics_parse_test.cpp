// The parse of "comics.txt" and "pers.txt": every line form, the scene
// markers, malformed short lines, and the bounds of every table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture_host.h"
#include "engine/text/wide_string.h"
#include "tests/comics/comics_fixture.h"

namespace {

// Mirrors the fields of a step that the parser fills, with the text as a string so that it
// compares by content and not by address.
struct ExpectedStep {
  ComicsStepType type;
  int scene;
  int param;
  std::u16string text;
};

class ComicsParseTest : public ComicsTest {};

// One script holds all the forms, so the check also covers how the scene number carries over from
// line to line and changes at the markers.
TEST_F(ComicsParseTest, EveryLineFormGivesItsStep) {
  LoadScript(
      u"v=before any marker\n"
      u"   \n"
      u"[scene3/]\n"
      u"name=Chapter\n"
      u"name\n"
      u"task=Go\n"
      u"persL4=void\n"
      u"persR=Bob\n"
      u"pers2=Anna\n"
      u"persL9=Anna\n"
      u"persL\n"
      u"goto=end\n"
      u"effect=3\n"
      u"effect\n"
      u"v\n"
      u"h1(a)=Yes\n"
      u"h2(b)=No\n"
      u"h=Alone\n"
      u"h(c=x\n"
      u"sound=find\n"
      u"light=0\n"
      u"light=1\n"
      u"end:\n"
      u"  v=indented lines are of no known form\n"
      u"bogus\n"
      u"[/scene3]\n"
      u"v=after the closing marker\n"
      u"[scene12/]\n"
      u"name=twelve\n"
      u"[abc]\n"
      u"name=a marker without slash changes nothing\n"
      u"[x/]\n"
      u"name=an early slash closes\n"
      u"[scene -2/]\n"
      u"name=minus two\n"
      u"sound=\n"
      u"text after the last line end is ignored");
  using T = ComicsStepType;
  // Some lines give no step (blank, indented, unknown, markers) and some give two: h1(a)=Yes makes
  // an Answer with param 1 and then a Goto to "a". Without the closing bracket, h(c=x gives just
  // the Answer. A portrait number out of range, as in persL9, falls back to 0.
  const std::vector<ExpectedStep> expected = {
      {T::Speech, 0, 0, u"before any marker"},
      {T::Title, 3, 0, u"Chapter"},
      {T::Title, 3, 0, u"<null>"},
      {T::Task, 3, 0, u"Go"},
      {T::PortraitLeft, 3, 4, u"void"},
      {T::PortraitRight, 3, 0, u"Bob"},
      {T::PortraitLeft, 3, 2, u"Anna"},
      {T::PortraitLeft, 3, 0, u"Anna"},
      {T::PortraitLeft, 3, 0, u"<null>"},
      {T::Goto, 3, 0, u"end"},
      {T::Effect, 3, 3, u"<null>"},
      {T::Effect, 3, 0, u"<null>"},
      {T::Speech, 3, 0, u"<null>"},
      {T::Answer, 3, 1, u"Yes"},
      {T::Goto, 3, 0, u"a"},
      {T::Answer, 3, 2, u"No"},
      {T::Goto, 3, 0, u"b"},
      {T::Answer, 3, 0, u"Alone"},
      {T::Answer, 3, 0, u"x"},
      {T::Sound, 3, 0, u"find.ogg"},
      {T::Light, 3, 0, u"<null>"},
      {T::Light, 3, 1, u"<null>"},
      {T::Label, 3, 0, u"end"},
      {T::Speech, kClosedComicsScene, 0, u"after the closing marker"},
      {T::Title, 12, 0, u"twelve"},
      {T::Title, 12, 0, u"a marker without slash changes nothing"},
      {T::Title, kClosedComicsScene, 0, u"an early slash closes"},
      {T::Title, -2, 0, u"minus two"},
      {T::Sound, -2, 0, u".ogg"},
  };
  // Must stop the test on a mismatch, as the loop below reads as many steps as are expected.
  ASSERT_EQ(g_ComicsStepCount, (int)expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(g_ComicsSteps[i].type, expected[i].type);
    EXPECT_EQ(g_ComicsSteps[i].scene, expected[i].scene);
    EXPECT_EQ(g_ComicsSteps[i].param, expected[i].param);
    EXPECT_EQ(StepText((int)i), expected[i].text);
  }
}

TEST_F(ComicsParseTest, LinesEndAtLfAloneAndBlankLinesDoNotCount) {
  std::string bytes = "\xFF\xFE";
  // Appends a zero byte to each character, so a lone LF stays a lone LF; ScriptBytes would turn it
  // into CR LF.
  for (char c : std::string("v=one\nv=two\r\n\r\n \t \r\nv=three\r\n")) bytes += std::string{c, 0};
  // The empty line and the one with just spaces and a tab are left out, so 3 lines remain and
  // "v=two" has index 1.
  EXPECT_EQ(ReadComicsLines(bytes.data(), (int32_t)bytes.size()), 3);
  EXPECT_EQ(std::u16string(g_ComicsLines[1]), u"v=two");
  FreeComicsLines();
  // No byte-order mark, an odd byte at the end, no text at all.
  bytes = std::string("v\0=\0x\0\r\0\n\0!", 11);
  // Eleven bytes are five units and one byte over. The first unit is already text here, and the
  // odd last byte must not be read as half of another unit.
  EXPECT_EQ(ReadComicsLines(bytes.data(), (int32_t)bytes.size()), 1);
  EXPECT_EQ(ReadComicsLines(nullptr, 0), 0);
  EXPECT_EQ(ReadComicsLines("\xFF", 1), 0);
}

TEST_F(ComicsParseTest, TablesStopAtTheirCapacity) {
  std::u16string many;
  // Each line would make one step, so there is more than enough input to fill the list.
  for (int i = 0; i < kMaxComicsLines + 500; i++) many += u"v=line\n";
  EXPECT_EQ(LoadScript(many), kMaxComicsSteps);
  // Every answer with a label makes two steps: the list fills before the lines end.
  std::u16string answers;
  // 3000 lines would make 6000 steps, an Answer and a Goto for each.
  for (int i = 0; i < 3000; i++) answers += u"h1(label)=answer\n";
  EXPECT_EQ(LoadScript(answers), kMaxComicsSteps);
  // Answers take the even indexes and Gotos the odd ones, so a Goto in the last place shows that
  // the list ends on a complete pair.
  EXPECT_EQ(g_ComicsSteps[kMaxComicsSteps - 1].type, ComicsStepType::Goto);
  // A very long line is cut.
  std::u16string longLine = u"v=" + std::u16string(5000, u'x') + u"\n";
  ASSERT_EQ(LoadScript(longLine), 1);
  // The limit counts the whole line, and "v=" takes 2 of its units, so the text is shorter than
  // the limit by 2.
  EXPECT_EQ(WideLength(g_ComicsSteps[0].text), (size_t)kMaxComicsLineLength - 2);
  // A digit run of any length stays a bounded number.
  ASSERT_EQ(
      LoadScript(u"[scene" + std::u16string(400, u'9') + u"/]\nv=x\npersL" + std::u16string(400, u'7') + u"=Anna\n"),
      2);
  // The long run of sevens is out of range and gives 0, just as persL9 does. Step 0 is the speech,
  // so the portrait is step 1.
  EXPECT_EQ(g_ComicsSteps[1].param, 0);
}

TEST_F(ComicsParseTest, PersonsAreNamePictureLinesWithinBounds) {
  std::string bytes = ScriptBytes(
      u"Anna=anna.tga\n"
      u"  \t Bob=bob.tga\n"
      u"no equals sign\n"
      u"Carl=\n"
      u"A_name_longer_than_thirty_one_units=a_picture_longer_than_thirty_one.tga\n"
      u"Dan=dan.tga");
  // Anna, Bob and the long name count. The line without an equals sign, Carl with no picture, and
  // Dan, whose line has no end, do not.
  ASSERT_EQ(ParsePersons(bytes.data(), (int32_t)bytes.size()), 3);
  EXPECT_EQ(std::u16string(g_Persons[0].name), u"Anna");
  EXPECT_EQ(std::u16string(g_Persons[1].name), u"Bob");
  EXPECT_EQ(std::u16string(g_Persons[1].file), u"bob.tga");
  // Name and picture are each cut to 31 units, and the entry is kept.
  EXPECT_EQ(std::u16string(g_Persons[2].name), u"A_name_longer_than_thirty_one_u");
  EXPECT_EQ(std::u16string(g_Persons[2].file), u"a_picture_longer_than_thirty_on");

  std::u16string crowd;
  // The names run from PA to PZ and then start over; the ten lines beyond the capacity must not be
  // stored.
  for (int i = 0; i < kMaxPersons + 10; i++) crowd += u"P" + std::u16string(1, (char16_t)(u'A' + i % 26)) + u"=p.tga\n";
  bytes = ScriptBytes(crowd);
  EXPECT_EQ(ParsePersons(bytes.data(), (int32_t)bytes.size()), kMaxPersons);
  EXPECT_EQ(ParsePersons(nullptr, 0), 0);
}

TEST_F(ComicsParseTest, PortraitsAreFoundByExactName) {
  std::string bytes = ScriptBytes(u"Anna=anna.tga\nvoid=void.tga\n");
  ParsePersons(bytes.data(), (int32_t)bytes.size());
  TextureEntry picture{};
  // Both persons get a picture, so the null for "void" below comes from its name and not from an
  // empty texture slot.
  g_PortraitTextures[0] = g_PortraitTextures[1] = &picture;
  EXPECT_EQ(FindPortrait(u"Anna"), &picture);
  EXPECT_EQ(FindPortrait(u"anna"), nullptr);
  EXPECT_EQ(FindPortrait(u"void"), nullptr);  // reserved, even when listed
  EXPECT_EQ(FindPortrait(u"Nobody"), nullptr);
  EXPECT_EQ(FindPortrait(nullptr), nullptr);
}

// The steps count through all the scenes: 0 and 1 belong to scene 0, 2 to 7 to scene 1 and 8 to 10
// to scene 2. Part 0 starts at the scene's first step, and part n right after its nth task.
TEST_F(ComicsParseTest, PartsStartAfterTheirTaskStep) {
  LoadScript(
      u"[scene0/]\nv=zero\ntask=a\n[/scene0]\n"
      u"[scene1/]\nv=p0\ntask=a\nv=p1\ntask=b\nv=p2\ntask=c\n[/scene1]\n"
      u"[scene2/]\nv=p0\ntask=a\nv=epilogue\n[/scene2]\n");
  struct Case {
    // Scene 1 part 1 starts at 4, after the task at 3. Part 3 would follow the task at 7, where
    // the scene is over, so it gives -1. Scene 2 part 1 gives 10, the words after the last task. A
    // scene not in the script and a negative part give -1 too.
    int scene, part, start;
  } cases[] = {{0, 0, 0}, {0, 1, -1}, {1, 0, 2},  {1, 1, 4},  {1, 2, 6},  {1, 3, -1},
               {2, 0, 8}, {2, 1, 10}, {2, 2, -1}, {5, 0, -1}, {1, -1, -1}};
  for (const Case& c : cases) {
    // The search takes its scene and part from these globals, so both are set before each call.
    g_ComicsScene = c.scene;
    g_ComicsPart = c.part;
    EXPECT_EQ(FindComicsPartStart(), c.start) << "scene " << c.scene << " part " << c.part;
  }
}

}  // namespace
