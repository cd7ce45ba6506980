// The batch tools over a small levels tree: the level walk with its gaps,
// the two exports byte for byte, the optimiser's copies and lists, the
// question about unsaved edits answered each way, and failed writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "engine/files/file_registry.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/level/game_mode.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/play_position.h"
#include "platform/win32/messagebox.h"
#include "tests/editor/view_fixture.h"

namespace {

namespace fs = std::filesystem;

class BatchToolsTest : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    g_EditorStageIndex = 0;
    g_EditorLevelIndex = 0;
    snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_01.lev");
  }
  void TearDown() override {
    unsetenv("GLIMMER_MESSAGEBOX_ANSWER");
    ResetFileRegistry();
    EditorViewTest::TearDown();
  }

  static void Answer(int id) { setenv("GLIMMER_MESSAGEBOX_ANSWER", std::to_string(id).c_str(), 1); }

  // Writes levels/stageSS/level_LL.lev (both from 1) holding one object of
  // each name in `objects`.
  void WriteLevel(int stage, int level, int mode, const std::vector<std::string>& captions,
                  const char16_t* phrase = u"", std::vector<const char*> objects = {"apple"}) {
    g_Level.Clear();
    g_Level.gamemode = mode;
    g_Level.numselect = (int)captions.size();
    for (size_t i = 0; i < captions.size(); i++) {
      snprintf(g_Level.select[i], 64, "name%zu", i);
      snprintf(g_Level.cname[i], 128, "%s", captions[i].c_str());
    }
    g_MiniGame.mg_type = phrase[0] ? 3 : 0;
    WideCopy(g_MiniGame.mg_str, 256, phrase);
    for (const char* name : objects) Add(name, CVec2(10, 20));
    char folder[64], file[32];
    snprintf(folder, sizeof folder, "/levels/stage%.2i", stage);
    snprintf(file, sizeof file, "level_%.2i.lev", level);
    fs::create_directories(m_folder.Path() + folder);
    ASSERT_TRUE(SetCurrentDirectoryA((m_folder.Path() + folder).c_str()));
    ASSERT_TRUE(g_Level.Save(file));
    SetCurrentDirectoryA(g_DataDir);
    g_Level.Clear();
    g_LevelModified = 0;
  }

  // Stage 1: a name list, then a phrase game; stage 2 lacks level 1, so its
  // level 2 is never reached; stage 3: the same phrase again and a name
  // list without names; stage 4 is missing, so stage 5 is never reached.
  void WriteTree() {
    WriteLevel(1, 1, NameList, {"Cup", "Hat"}, u"", {"apple", "pear"});
    WriteLevel(1, 2, MiniGame, {}, u"SUN UP", {"pear"});
    WriteLevel(2, 2, NameList, {"Lost"}, u"", {"ball"});
    WriteLevel(3, 1, MiniGame, {}, u"SUN UP");
    WriteLevel(3, 2, NameList, {});
    WriteLevel(5, 1, MiniGame, {}, u"NEVER", {"ball"});
  }

  std::string Read(const std::string& name) const { return m_folder.Read(name); }
  bool Exists(const std::string& name) const { return fs::exists(m_folder.Path() + "/" + name); }
};

std::string Bom(const std::u16string& text) { return "\xFF\xFE" + Utf16(text); }

TEST_F(BatchToolsTest, ExportsWriteTheWalkedLevelsKeysAsUtf16WithLineFeeds) {
  WriteTree();
  LoadEditedLevel();
  EXPECT_TRUE(ExportMiniGameStrings());
  EXPECT_EQ(Read("mgstings.txt"), Bom(u"mgs_00_01=SUN UP\nmgs_02_00=SUN UP\n"));
  EXPECT_TRUE(ExportClassicNames());
  EXPECT_EQ(Read("classicnames.txt"), Bom(u"cname_00_00_00=Cup\ncname_00_00_01=Hat\n\n\n"));
  // The edited level is read back afterwards.
  EXPECT_EQ(g_Level.gamemode, NameList);
  EXPECT_EQ(g_StageIndex, 0);
  EXPECT_EQ(g_LevelIndex, 0);
}

// Captions and phrases come from the text table under the walked level's
// own keys, whichever level is being edited.
TEST_F(BatchToolsTest, CaptionsAndPhrasesAreLookedUpUnderTheWalkedLevel) {
  WriteTree();
  const char16_t* entries[][2] = {{u"cname_00_00_01", u"Top hat"}, {u"mgs_02_00", u"SUN SET"}, {u"mgs_02_01", u"WRONG"}};
  for (auto& entry : entries) ASSERT_TRUE(AddTextEntry(entry[0], entry[1], WideLength(entry[1])));
  g_EditorStageIndex = 2;
  g_EditorLevelIndex = 1;
  LoadEditedLevel();
  EXPECT_TRUE(ExportClassicNames());
  EXPECT_EQ(Read("classicnames.txt"), Bom(u"cname_00_00_00=Cup\ncname_00_00_01=Top hat\n\n\n"));
  EXPECT_TRUE(ExportMiniGameStrings());
  EXPECT_EQ(Read("mgstings.txt"), Bom(u"mgs_00_01=SUN UP\nmgs_02_00=SUN SET\n"));
  EXPECT_EQ(g_StageIndex, 2);
  EXPECT_EQ(g_LevelIndex, 1);
  FreeTexts();
}

TEST_F(BatchToolsTest, ALongExportIsWrittenWhole) {
  std::vector<std::string> captions(kMaxSelect, std::string(127, 'x'));
  for (int level = 1; level <= 5; level++) WriteLevel(1, level, NameList, captions);
  EXPECT_TRUE(ExportClassicNames());
  std::string text = Read("classicnames.txt");
  // 5 levels x 64 lines of "cname_ss_ll_ii=" (15) + 127 + LF, a blank line each.
  EXPECT_EQ(text.size(), 2u * (1 + 5 * (kMaxSelect * (15 + 127 + 1) + 1)));
  EXPECT_NE(text.find(Utf16(u"cname_00_04_63=")), std::string::npos);
}

TEST_F(BatchToolsTest, UnsavedEditsAreAskedAboutAndCancelStops) {
  WriteTree();
  LoadEditedLevel();
  Add("kite", CVec2(1, 1));
  g_LevelModified = 1;
  int edited = g_Level.objectCount;

  Answer(IDCANCEL);
  EXPECT_FALSE(ExportMiniGameStrings());
  EXPECT_FALSE(ExportClassicNames());
  EXPECT_FALSE(OptimizeResources());
  EXPECT_FALSE(Exists("mgstings.txt") || Exists("classicnames.txt") || Exists("optimal"));
  EXPECT_EQ(g_Level.objectCount, edited);
  EXPECT_EQ(g_LevelModified, 1);

  Answer(IDNO);  // the edits are given up
  EXPECT_TRUE(ExportMiniGameStrings());
  EXPECT_EQ(g_Level.objectCount, edited - 1);
  EXPECT_EQ(g_LevelModified, 0);

  Add("kite", CVec2(1, 1));
  g_LevelModified = 1;
  Answer(IDYES);  // saved first, so the reload keeps them
  EXPECT_TRUE(ExportMiniGameStrings());
  EXPECT_EQ(g_Level.objectCount, edited);
  EXPECT_EQ(g_LevelModified, 0);
}

TEST_F(BatchToolsTest, AFailedExportIsReportedAndLeavesTheOldFile) {
  WriteTree();
  fs::create_directories(m_folder.Path() + "/mgstings.txt");
  EXPECT_FALSE(ExportMiniGameStrings());
  EXPECT_TRUE(fs::is_directory(m_folder.Path() + "/mgstings.txt"));
}

class OptimizerTest : public BatchToolsTest {
 protected:
  void SetUp() override {
    BatchToolsTest::SetUp();
    const char* names[] = {"apple.tga", "ball.tga", "pear.tga", "kite.tga"};
    for (int i = 0; i < 4; i++) snprintf(m_catalogue.pictures[i].name, 128, "%s", names[i]);
    m_folder.Write("objects/apple.tga", "apple picture");
    m_folder.Write("objects/ball.tga", "ball picture");
    m_folder.Write("objects/pear.tga", "pear picture");
    m_folder.Write("objects/kite.tga", "kite picture");
  }
};

TEST_F(OptimizerTest, CopiesOnlyUsedPicturesAndListsOnlyUsedEntries) {
  WriteTree();
  EXPECT_TRUE(OptimizeResources());
  EXPECT_EQ(Read("optimal/apple.tga"), "apple picture");
  EXPECT_EQ(Read("optimal/pear.tga"), "pear picture");
  EXPECT_FALSE(Exists("optimal/ball.tga"));  // only in levels the walk never reaches
  EXPECT_FALSE(Exists("optimal/kite.tga"));
  std::string list = Read("!gameobjs.txt");
  EXPECT_NE(list.find("apple"), std::string::npos);
  EXPECT_NE(list.find("pear"), std::string::npos);
  EXPECT_EQ(list.find("ball"), std::string::npos);
  EXPECT_EQ(list.find("kite"), std::string::npos);
  EXPECT_TRUE(Exists("!tree.txt"));
}

// A used name whose second entry has no picture is passed over, and a
// picture that cannot be read is reported; the other pictures and the lists
// are still written.
TEST_F(OptimizerTest, AMissingPictureIsReportedAndTheRestIsDone) {
  WriteLevel(1, 1, FindGroup, {}, u"", {"apple", "pear", "kite"});
  GameObjectInfo& twin = g_GameObjects[g_GameObjectCount++];
  twin = g_GameObjects[FindGameObject("kite")];
  twin.image = nullptr;
  fs::remove(m_folder.Path() + "/objects/pear.tga");
  EXPECT_FALSE(OptimizeResources());
  EXPECT_EQ(Read("optimal/apple.tga"), "apple picture");
  EXPECT_EQ(Read("optimal/kite.tga"), "kite picture");
  EXPECT_FALSE(Exists("optimal/pear.tga"));
  EXPECT_NE(Read("!gameobjs.txt").find("pear"), std::string::npos);
}

}  // namespace
