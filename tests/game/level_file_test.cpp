/*
 * Writes level files into a temporary folder, loads them through g_Level and checks the keys,
 * objects and minigame settings that come out; several tests also save the level and examine the
 * text written. Besides g_Level a load fills the globals g_MiniGame and g_LockOneHalf, and it
 * consults the text table and the file registry. The stage and level indexes select the text table
 * entries, so they are zeroed before each test, and the table and the registry are emptied after
 * it. Damaged, cut-off and oversized files are included, where the load must still succeed and
 * stay within its tables.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/play_position.h"
#include "tests/game/level_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// The format written out by hand, as a level designer would: CR LF lines.
const char kGolden[] =
    "levelname=kitchen\r\n"
    "levelbackname=kitchen.jpg\r\n"
    "music=2\r\n"
    "numlevelobjs=2\r\n"
    "\r\n"
    "targetstring=\r\n"
    "targetgroup=fruit\r\n"
    "targetnumber=3\r\n"
    "gamemode=2\r\n"
    "time=185\r\n"
    "\r\n"
    "LockOneHalf=1\r\n"
    "screenx=0.25\r\n"
    "\r\n"
    "numselect=2\r\n"
    "select0=apple\r\n"
    "select1=pear\r\n"
    "\r\n"
    "cname0=red apple\r\n"
    "cname1=green pear\r\n"
    "\r\n"
    "dark=1\r\n"
    "\r\n"
    "mg_tex=board.tga\r\n"
    "mg_type=3\r\n"
    "mg_sizex=4\r\n"
    "mg_sizey=5\r\n"
    "mg_numfigures=2\r\n"
    "mg_str=HELLO WORLD\r\n"
    "mg_string_position=-120.50\r\n"
    "mg_one_string=1\r\n"
    "mg_mix_phrase=0\r\n"
    "mg_scale_number=1.250000\r\n"
    "mg_figure0=cat.tga\r\n"
    "mg_figure1=dog.tga\r\n"
    "\r\n"
    "\r\n"
    "<obj0/>\r\n"
    "    name=apple\r\n"
    "    dc={255,0,0,128}\r\n"
    "    invertobj=1\r\n"
    "    position={-100.25,50.50,0.00}\r\n"
    "    p1={-32.00,16.00,0.00}\r\n"
    "    p2={32.00,16.00,0.00}\r\n"
    "    p3={32.00,-16.00,0.00}\r\n"
    "    p4={-32.00,-16.00,0.00}\r\n"
    "</obj0>\r\n"
    "\r\n"
    "\r\n"
    "<obj1/>\r\n"
    "    name=pear\r\n"
    "    dc={0,0,0,0}\r\n"
    "    invertobj=0\r\n"
    "    position={10.00,-20.00,0.00}\r\n"
    "    p1={-16.00,32.00,0.00}\r\n"
    "    p2={16.00,32.00,0.00}\r\n"
    "    p3={16.00,-32.00,0.00}\r\n"
    "    p4={-16.00,-32.00,0.00}\r\n"
    "</obj1>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n";

class LevelFileTest : public LevelTest {
 protected:
  CTempFolder m_folder;

  void SetUp() override {
    LevelTest::SetUp();
    // These two numbers are part of the text table keys: with both at 0 the first caption is
    // looked up as cname_00_00_00.
    g_StageIndex = 0;
    g_LevelIndex = 0;
  }
  // A text entry left behind would win over the captions in a later test's file, and a registered
  // file could stand in for one on the disk.
  void TearDown() override {
    ResetFileRegistry();
    FreeTexts();
    LevelTest::TearDown();
  }

  void Write(const char* name, const std::string& text) const { m_folder.Write(name, text); }
  std::string Read(const char* name) const { return m_folder.Read(name); }
};

TEST_F(LevelFileTest, GoldenFileLoadsToItsKeysAndObjects) {
  Write("level_01.lev", kGolden);
  // Set beforehand so that the zero after the load shows that Load cleared it.
  g_LevelModified = 1;
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(g_LevelModified, 0);
  EXPECT_STREQ(g_Level.levelname, "kitchen");
  EXPECT_STREQ(g_Level.levelbackname, "kitchen.jpg");
  EXPECT_STREQ(g_Level.targetgroup, "fruit");
  EXPECT_STREQ(g_Level.targetstring, "");
  EXPECT_EQ(g_Level.music, 2);
  EXPECT_EQ(g_Level.targetnumber, 3);
  EXPECT_EQ(g_Level.gamemode, PictureList);
  // The file holds seconds and the level milliseconds: 185 becomes 185000, for both the limit and
  // the time left.
  EXPECT_EQ(g_Level.timeLimitMs, 185000);
  EXPECT_EQ(g_Level.timeLeftMs, 185000);
  EXPECT_EQ(g_LockOneHalf, 1);
  EXPECT_FLOAT_EQ(g_Level.screenx, 0.25f);
  // The scroll range follows from screenx: the minimum is -800 * 0.25 = -200, and the maximum lies
  // 400 above it.
  EXPECT_FLOAT_EQ(g_Level.scrollMin, -200);
  EXPECT_FLOAT_EQ(g_Level.scrollMax, 200);
  EXPECT_TRUE(g_Level.dark);
  ASSERT_EQ(g_Level.numselect, 2);
  EXPECT_STREQ(g_Level.select[1], "pear");
  EXPECT_STREQ(g_Level.cname[0], "red apple");
  // The caption is the wide-character form of cname; the two are kept side by side.
  EXPECT_EQ(WideCompare(g_Level.caption[1], u"green pear"), 0);

  EXPECT_STREQ(g_MiniGame.mg_tex, "board.tga");
  EXPECT_EQ(g_MiniGame.mg_type, UnscramblePhrase);
  EXPECT_EQ(g_MiniGame.mg_sizex, 4);
  EXPECT_EQ(g_MiniGame.mg_sizey, 5);
  EXPECT_EQ(g_MiniGame.mg_numfigures, 2);
  EXPECT_STREQ(g_MiniGame.mg_figure[1], "dog.tga");
  EXPECT_EQ(WideCompare(g_MiniGame.mg_str, u"HELLO WORLD"), 0);
  EXPECT_FLOAT_EQ(g_MiniGame.mg_string_position, -120.5f);
  EXPECT_TRUE(g_MiniGame.mg_one_string);
  EXPECT_FALSE(g_MiniGame.mg_mix_phrase);
  EXPECT_FLOAT_EQ(g_MiniGame.mg_scale_number, 1.25f);

  ASSERT_EQ(g_Level.objectCount, 2);
  const CLevelObject* apple = g_Level.objects[0];
  EXPECT_STREQ(apple->name, "apple");
  EXPECT_EQ(apple->color.argb, CColor32(255, 0, 0, 128).argb);
  EXPECT_EQ(apple->invertobj, 1);
  EXPECT_FLOAT_EQ(apple->position.x, -100.25f);
  EXPECT_FLOAT_EQ(apple->position.y, 50.5f);
  // p1 to p4 in the file become corners 0 to 3.
  EXPECT_EQ(apple->corners[0].x, -32);
  EXPECT_EQ(apple->corners[3].y, -16);
  const CLevelObject* pear = g_Level.objects[1];
  EXPECT_EQ(pear->color.argb, 0xFFFFFFFFu);  // all four zero
  EXPECT_EQ(pear->corners[1].y, 32);
  EXPECT_EQ(pear->state, Idle);
}

// Changes the first match only. A missing match fails the test, so an edit of the golden text
// cannot quietly turn the replacement into nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(LevelFileTest, SaveOfALoadedFileIsByteForByteTheSame) {
  Write("level_01.lev", kGolden);
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  // Raised again so that Save, like Load, is seen to clear it.
  g_LevelModified = 1;
  ASSERT_TRUE(g_Level.Save("level_02.lev"));
  EXPECT_EQ(g_LevelModified, 0);
  std::string written = Read("level_02.lev");
  // The all-zero colour comes back as opaque white.
  EXPECT_EQ(written, Replace(kGolden, "dc={0,0,0,0}", "dc={255,255,255,255}"));
  // After the one colour change of the first round the text is stable: a second load and save
  // gives the same bytes.
  ASSERT_TRUE(g_Level.Load("level_02.lev"));
  ASSERT_TRUE(g_Level.Save("level_03.lev"));
  EXPECT_EQ(Read("level_03.lev"), written);
}

TEST_F(LevelFileTest, EveryWrittenLineEndsInCrLf) {
  Place("apple", CVec2(1.234f, -5.678f));
  // Save writes the time left in whole seconds and drops the rest, so 65999 ms becomes 65, not 66.
  g_Level.timeLeftMs = 65999;
  ASSERT_TRUE(g_Level.Save("level_01.lev"));
  std::string text = Read("level_01.lev");
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << i;
    }
  }
  EXPECT_NE(text.find("time=65\r\n"), std::string::npos);
  // Coordinates are written rounded to two decimals: 1.234 gives 1.23 and -5.678 gives -5.68.
  // Anything finer is lost on saving.
  EXPECT_NE(text.find("position={1.23,-5.68,0.00}\r\n"), std::string::npos);
}

TEST_F(LevelFileTest, FailedWriteIsReportedAndKeepsTheFlag) {
  g_LevelModified = 1;
  // The folder does not exist, so the file cannot be opened. The level then still counts as
  // modified.
  EXPECT_FALSE(g_Level.Save("no_such_folder/level_01.lev"));
  EXPECT_EQ(g_LevelModified, 1);
}

TEST_F(LevelFileTest, HeaderValuesAreClampedAndKeysFoundAnywhere) {
  // screenx is held to 0 through 0.5, and nan becomes 0. The scroll minimum is -800 times the
  // clamped value: 0.75 is cut to 0.5 and gives -400, while 0.10 gives -80.
  struct Case {
    const char* header;
    float screenx;
    float scrollMin;
  } cases[] = {
      {"screenx=0.75\r\n", 0.5f, -400},
      {"screenx=-1\r\n", 0, 0},
      {"screenx=nan\r\n", 0, 0},
      {"junk line\r\n\r\nscreenx=0.10\r\nextra=5\r\n", 0.1f, -80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // gamemode comes after the header under test, which shows that unknown lines before it do not
    // stop the search for a key.
    Write("level_01.lev", std::string(c.header) + "gamemode=6\r\n");
    ASSERT_TRUE(g_Level.Load("level_01.lev"));
    EXPECT_FLOAT_EQ(g_Level.screenx, c.screenx);
    EXPECT_FLOAT_EQ(g_Level.scrollMin, c.scrollMin);
    EXPECT_FLOAT_EQ(g_Level.scrollMax, c.scrollMin + 400);
    EXPECT_EQ(g_Level.gamemode, SwapSides);
  }
}

// Makes one complete object block. The number also becomes the x position, so a test can tell
// which block a loaded object came from.
std::string Block(int i, const char* name) {
  char text[512];
  snprintf(text, sizeof text,
           "<obj%i/>\r\n    name=%s\r\n    dc={0,0,0,0}\r\n    invertobj=0\r\n"
           "    position={%i.00,0.00,0.00}\r\n    p1={-32.00,16.00,0.00}\r\n    p2={32.00,16.00,0.00}\r\n"
           "    p3={32.00,-16.00,0.00}\r\n    p4={-32.00,-16.00,0.00}\r\n</obj%i>\r\n\r\n\r\n",
           i, name, i, i);
  return text;
}

TEST_F(LevelFileTest, BlockLimitAndUnknownNames) {
  // The limit counts blocks read, not objects made. With limit 3 and apple, melon, pear, apple,
  // the unknown melon uses up one of the three, the last apple is never reached, and two objects
  // load. A limit of zero or less loads none.
  struct Case {
    int limit;
    std::vector<const char*> names;
    int loaded;
  } cases[] = {
      {2, {"apple", "pear", "apple", "pear", "apple"}, 2},
      {0, {"apple", "pear"}, 0},
      {-3, {"apple"}, 0},
      {3, {"apple", "melon", "pear", "apple"}, 2},  // the unknown block still counts
      {9, {"apple", "ZCUT ", "apple"}, 2},
      {5, {"apple", "nopicture", "pear"}, 2},        // an entry without a picture is skipped
  };
  for (const Case& c : cases) {
    std::string text = "numlevelobjs=" + std::to_string(c.limit) + "\r\n\r\n";
    for (size_t i = 0; i < c.names.size(); i++) text += Block((int)i, c.names[i]);
    SCOPED_TRACE(text);
    // The loader gives up the last byte of the file to its terminator, so extra line ends are
    // added to keep that loss away from the blocks.
    Write("level_01.lev", text + "\r\n\r\n");
    ASSERT_TRUE(g_Level.Load("level_01.lev"));
    EXPECT_EQ(g_Level.objectCount, c.loaded);
  }
}

// A block lacking a key does not take it from the block after it.
TEST_F(LevelFileTest, KeysStayInsideTheirBlock) {
  std::string text = "numlevelobjs=3\r\n\r\n";
  // This block has no name and so makes no object. If the search ran past its closing mark, it
  // would find "apple" in the next block and an object at x = 5 would appear.
  text += "<obj0/>\r\n    position={5.00,6.00,0.00}\r\n</obj0>\r\n\r\n";
  text += Block(1, "apple");
  text += "<obj2/>\r\n    name=pear\r\n</obj2>\r\n";
  Write("level_01.lev", text + "\r\n");
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  ASSERT_EQ(g_Level.objectCount, 2);
  EXPECT_EQ(g_Level.objects[0]->position.x, 1);
  EXPECT_STREQ(g_Level.objects[1]->name, "pear");
  // Missing keys fall back to defaults: position 0, radius 0 without corners, and opaque white.
  EXPECT_EQ(g_Level.objects[1]->position.x, 0);
  EXPECT_EQ(g_Level.objects[1]->radius, 0);
  EXPECT_EQ(g_Level.objects[1]->color.argb, 0xFFFFFFFFu);
}

TEST_F(LevelFileTest, MissingClosingMarkEndsTheObjects) {
  std::string text = "numlevelobjs=3\r\n\r\n" + Block(0, "apple");
  // Without its closing mark this block takes in the rest of the file, block 2 included, so only
  // two objects result. The first match for a key wins: name and position are pear's own, while p1
  // is found in the swallowed block.
  text += "<obj1/>\r\n    name=pear\r\n    position={7.00,8.00,0.00}\r\n";
  text += Block(2, "apple");
  Write("level_01.lev", text + "\r\n");
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  ASSERT_EQ(g_Level.objectCount, 2);
  EXPECT_STREQ(g_Level.objects[1]->name, "pear");
  EXPECT_EQ(g_Level.objects[1]->position.x, 7);
  // Its corners come from the unclosed block's own text, which runs on to the end.
  EXPECT_EQ(g_Level.objects[1]->corners[0].x, -32);
}

TEST_F(LevelFileTest, FailedLoadLeavesNoKeysOfThePreviousLevel) {
  Write("level_01.lev", kGolden);
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  // No such file exists. Load returns false, but only after the old level has been cleared, so a
  // caller cannot go on with the previous one after a failure.
  EXPECT_FALSE(g_Level.Load("level_09.lev"));
  EXPECT_EQ(g_Level.objectCount, 0);
  EXPECT_EQ(g_Level.gamemode, 0);
  EXPECT_EQ(g_Level.numselect, 0);
  EXPECT_EQ(g_Level.timeLeftMs, 0);
  EXPECT_STREQ(g_Level.levelname, "");
  EXPECT_STREQ(g_Level.select[0], "");
  // This value and g_MiniGame live outside g_Level, and a failed load has to reset them too.
  EXPECT_EQ(g_LockOneHalf, 0);
  EXPECT_EQ(g_MiniGame.mg_numfigures, 0);
  EXPECT_STREQ(g_MiniGame.mg_tex, "");
}

TEST_F(LevelFileTest, TextTableCaptionAndPhraseWinOverTheFile) {
  // The key is made of stage, level and caption number, two digits each: stage 0, level index 2,
  // caption 1. The phrase key has stage and level only.
  AddTextEntry(u"cname_00_02_01", u"Pear of gold", 12);
  AddTextEntry(u"mgs_00_02", u"FROM THE TABLE", 14);
  g_LevelIndex = 2;
  Write("level_03.lev", kGolden);
  ASSERT_TRUE(g_Level.Load("level_03.lev"));
  EXPECT_EQ(WideCompare(g_Level.caption[1], u"Pear of gold"), 0);
  // The table has no entry for caption 0, so the file's text is used.
  EXPECT_EQ(WideCompare(g_Level.caption[0], u"red apple"), 0);
  // Only the shown caption is replaced. cname keeps the file's text, and Save writes cname, so
  // texts from the table do not leak into the level file.
  EXPECT_STREQ(g_Level.cname[1], "green pear");
  EXPECT_EQ(WideCompare(g_MiniGame.mg_str, u"FROM THE TABLE"), 0);
  ASSERT_TRUE(g_Level.Save("level_03.lev"));
  EXPECT_NE(Read("level_03.lev").find("cname1=green pear\r\n"), std::string::npos);
}

TEST_F(LevelFileTest, CyrillicCaptionIsWidened) {
  // The three bytes are Cyrillic letters in code page 1251. Widening byte for byte would give
  // U+00CA and so on instead of U+041A, U+043E and U+0442.
  Write("level_01.lev", "numselect=1\r\ncname0=\xCA\xEE\xF2\r\n");
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(WideCompare(g_Level.caption[0], u"\u041A\u043E\u0442"), 0);
}

// Damaged files: every value is cut to its field and every count to its table.
TEST_F(LevelFileTest, OverlongValuesAndCountsStayInBounds) {
  // Longer than every field it is put into. The lengths expected below are each one less than a
  // field's size, which leaves room for the terminator.
  std::string longValue(5000, 'x');
  std::string text = "levelname=" + longValue + "\r\ntargetgroup=" + longValue + "\r\ntargetstring=" + longValue +
                     "\r\nlevelbackname=" + longValue + "\r\nnumselect=65\r\n";
  // 65 is one more than the table holds, so entry 63 is the last one kept and numselect comes back
  // as 64.
  for (int i = 0; i < 65; i++) {
    text += "select" + std::to_string(i) + "=" + longValue + "\r\n";
    text += "cname" + std::to_string(i) + "=" + longValue + "\r\n";
  }
  text += "mg_tex=" + longValue + "\r\nmg_str=" + longValue + "\r\nmg_numfigures=40\r\n";
  for (int i = 0; i < 40; i++) text += "mg_figure" + std::to_string(i) + "=" + longValue + "\r\n";
  text += "time=1e30\r\nnumlevelobjs=3000\r\n";
  // The overlong name matches no catalogue entry, so this block yields no object. The position
  // also opens with a round bracket instead of a brace.
  text += "<obj0/>\r\n    name=" + longValue + "\r\n    dc={1e30,-1e30,nan,300}\r\n    position=(" + longValue +
          ")\r\n</obj0>\r\n";
  // A known name lets this block through, so its damaged colour and corner are really read into an
  // object.
  text += "<obj1/>\r\n    name=apple\r\n    dc={1e30,-1e30,nan,300}\r\n    p1={" + longValue + "}\r\n</obj1>\r\n";
  Write("level_01.lev", text + "\r\n");
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(strlen(g_Level.levelname), 63u);
  EXPECT_EQ(strlen(g_Level.targetgroup), 63u);
  EXPECT_EQ(strlen(g_Level.targetstring), 255u);
  EXPECT_EQ(strlen(g_Level.levelbackname), 31u);
  EXPECT_EQ(g_Level.numselect, 64);
  EXPECT_EQ(strlen(g_Level.select[63]), 63u);
  EXPECT_EQ(strlen(g_Level.cname[63]), 127u);
  EXPECT_EQ(WideLength(g_Level.caption[63]), 127u);
  EXPECT_EQ(strlen(g_MiniGame.mg_tex), 31u);
  EXPECT_EQ(WideLength(g_MiniGame.mg_str), 255u);
  EXPECT_EQ(g_MiniGame.mg_numfigures, 12);
  EXPECT_EQ(strlen(g_MiniGame.mg_figure[11]), 31u);
  ASSERT_EQ(g_Level.objectCount, 1);
  // Values far outside the integer range and nan are read as 0, while 300 gives the same alpha as
  // passing 300 to CColor32.
  EXPECT_EQ(g_Level.objects[0]->color.argb, CColor32(0, 0, 0, 300).argb);
  // Save writes the cut counts, 64 and 12, not the 65 and 40 found in the file.
  ASSERT_TRUE(g_Level.Save("level_02.lev"));
  EXPECT_NE(Read("level_02.lev").find("numselect=64\r\n"), std::string::npos);
  EXPECT_NE(Read("level_02.lev").find("mg_numfigures=12\r\n"), std::string::npos);
}

TEST_F(LevelFileTest, LongCaptionFromTheTextTableIsCut) {
  // Texts from the table pass through the same limits as those from the file: 300 characters are
  // cut to 127 for a caption and 255 for the phrase.
  std::u16string longCaption(300, u'a');
  AddTextEntry(u"cname_00_00_00", longCaption.c_str(), longCaption.size());
  AddTextEntry(u"mgs_00_00", longCaption.c_str(), longCaption.size());
  Write("level_01.lev", "numselect=1\r\n");
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(WideLength(g_Level.caption[0]), 127u);
  EXPECT_EQ(WideLength(g_MiniGame.mg_str), 255u);
}

TEST_F(LevelFileTest, TwoThousandAndFortyNineObjectsLoadTheFirst2048) {
  std::string text = "numlevelobjs=2049\r\n\r\n";
  for (int i = 0; i < 2049; i++) text += Block(i, i % 2 ? "pear" : "apple");
  Write("level_01.lev", text + "\r\n\r\n");
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(g_Level.objectCount, kMaxLevelObjects);
  // Each x equals its block number, so 2047 at the last index shows that the first 2048 blocks
  // were kept in order and the extra one was dropped.
  EXPECT_EQ(g_Level.objects[2047]->position.x, 2047);
}

TEST_F(LevelFileTest, FilesWithoutFinalLineEndOrEmpty) {
  Write("level_01.lev", "");
  EXPECT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(g_Level.objectCount, 0);
  Write("level_01.lev", "gamemode=5");  // the last byte makes way for the terminator
  EXPECT_TRUE(g_Level.Load("level_01.lev"));
  // Losing its last byte turns "gamemode=5" into "gamemode=", which reads as 0.
  EXPECT_EQ(g_Level.gamemode, 0);
  // An opening mark that breaks off in the middle. The search has to stop at the end of the text.
  Write("level_01.lev", "<obj");
  EXPECT_TRUE(g_Level.Load("level_01.lev"));
  // The name is complete, so the object is made although its block breaks off inside the first
  // corner.
  Write("level_01.lev", "numlevelobjs=1\r\n<obj0/>\r\n    name=apple\r\n    p1={");
  EXPECT_TRUE(g_Level.Load("level_01.lev"));
  EXPECT_EQ(g_Level.objectCount, 1);
}

}  // namespace

namespace {

// A level is read from the disk even where a pack entry of the same name
// is registered: the load releases the entry first, so the file an editor
// saved is the one that loads.
TEST_F(LevelFileTest, LevelAfterItsPackEntryIsReleasedReadsTheDiskCopy) {
  static char packed[] = "levelname=packed\r\nnumlevelobjs=0\r\n\0\0";
  // strlen stops at the first zero, so the extra zeros at the end of the array are not part of the
  // registered size.
  ASSERT_NE(RegisterFile("level_01.lev", (int32_t)strlen(packed), packed, false), nullptr);
  Write("level_01.lev", kGolden);
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  // The golden file holds two objects and the packed text none, so both the name and the count
  // tell which copy was read.
  EXPECT_STRNE(g_Level.levelname, "packed");
  EXPECT_EQ(g_Level.objectCount, 2);
  EXPECT_EQ(FindFile("level_01.lev"), nullptr);  // neither the entry nor the disk copy stays registered
}

}  // namespace
