// The edited level's file: the save-changes question answered each way on
// stepping and on closing the window, saving and reading back, and the steps
// between levels and stages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/editor_start.h"
#include "editor/level_files.h"
#include "game/minigames/minigame_settings.h"
#include "platform/win32/keys.h"
#include "platform/win32/messagebox.h"
#include "tests/editor/view_fixture.h"

namespace {

// Starts every test at the first level of the first stage and lets it choose the answer to message
// boxes beforehand, so none waits for a person.
class LevelFilesTest : public EditorViewTest {
 protected:
  // The base goes first: it resets the editor state, and the stage, level and file name are set on
  // top of that.
  void SetUp() override {
    EditorViewTest::SetUp();
    g_EditorStageIndex = 0;
    g_EditorLevelIndex = 0;
    snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_01.lev");
  }
  // The answer and the hook belong to the whole process and would carry over into later tests if
  // they were left set.
  void TearDown() override {
    unsetenv("GLIMMER_MESSAGEBOX_ANSWER");
    g_EditorEnabled = 0;
    g_CloseQuestionHook = nullptr;
    EditorViewTest::TearDown();
  }

  // The variable holds the button's id as a decimal number. It stays in force for every later
  // question until the next call replaces it.
  static void Answer(int id) { setenv("GLIMMER_MESSAGEBOX_ANSWER", std::to_string(id).c_str(), 1); }

  // An apple placed and moved: an edit that is not yet saved.
  static void Edit(CVec2 position) {
    // Each call adds another apple. It starts at the origin, so the move leaves it at `position`.
    CLevelObject* apple = Add("apple", CVec2(0, 0));
    apple->selected = 1;
    // Grip 0 stands for the whole object, so the move shifts the apple without changing its
    // corners.
    g_EditorGrip = 0;
    g_Level.MoveSelected(position);
    g_Level.RecordChange();
  }
};

TEST_F(LevelFilesTest, AnUnchangedLevelIsLeftWithoutAsking) {
  // Cancel is prepared, so the IDNO below shows that the question was not asked at all.
  Answer(IDCANCEL);
  EXPECT_EQ(AskSaveChanges(), IDNO);
}

TEST_F(LevelFilesTest, TheQuestionSavesOnYesOnlyAndCancelKeepsTheEdits) {
  Edit(CVec2(5, 5));
  Answer(IDNO);
  EXPECT_EQ(AskSaveChanges(), IDNO);
  // Answering No leaves the level marked as modified, which is why the same edit can be asked
  // about again below.
  EXPECT_EQ(g_LevelModified, 1);
  // Reading a file that does not exist gives an empty string, so this means nothing was saved.
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), "");
  Answer(IDCANCEL);
  EXPECT_EQ(AskSaveChanges(), IDCANCEL);
  EXPECT_EQ(g_LevelModified, 1);
  Answer(IDYES);
  EXPECT_EQ(AskSaveChanges(), IDYES);
  EXPECT_EQ(g_LevelModified, 0);
  EXPECT_NE(m_folder.Read("levels/stage01/level_01.lev").find("position={5.00,5.00,0.00}"), std::string::npos);
}

TEST_F(LevelFilesTest, ASavedLevelReadsBackAsEdited) {
  Edit(CVec2(-30, 12.5f));
  g_Level.objects[0]->invertobj = 1;
  ASSERT_TRUE(SaveEditedLevel());
  // Emptied first, so the values checked below can come from the file alone.
  g_Level.Clear();
  LoadEditedLevel();
  ASSERT_EQ(g_Level.objectCount, 1);
  EXPECT_STREQ(g_Level.objects[0]->name, "apple");
  EXPECT_NEAR(g_Level.objects[0]->position.x, -30, 0.01f);
  EXPECT_NEAR(g_Level.objects[0]->position.y, 12.5f, 0.01f);
  EXPECT_EQ(g_Level.objects[0]->invertobj, 1);
}

// While "Level Saved!" runs a save writes nothing; an edit made meanwhile
// stays pending, and the question does not go on as if it were saved.
TEST_F(LevelFilesTest, ASaveWhileLevelSavedRunsWritesNothingAndKeepsNewEdits) {
  Edit(CVec2(1, 1));
  ASSERT_TRUE(SaveEditedLevel());
  Frame();
  ASSERT_GT(g_EditorSavedTimer, 0);
  std::string path = m_folder.Path() + "/levels/stage01/level_01.lev";
  remove(path.c_str());
  EXPECT_TRUE(SaveEditedLevel());
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), "");
  Edit(CVec2(2, 2));
  EXPECT_FALSE(SaveEditedLevel());
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), "");
  Answer(IDYES);
  EXPECT_EQ(AskSaveChanges(), IDCANCEL);
  EXPECT_EQ(g_LevelModified, 1);
  g_EditorSavedTimer = 0;
  EXPECT_TRUE(SaveEditedLevel());
  EXPECT_NE(m_folder.Read("levels/stage01/level_01.lev"), "");
  EXPECT_EQ(g_LevelModified, 0);
}

// A save that cannot be written answers the question as Cancel, so nothing
// goes on to drop the edits.
TEST_F(LevelFilesTest, AFailedSaveKeepsTheEdits) {
  m_folder.Write("blocked", "a file where the levels folder should be");
  // A plain file takes the place of the folder, so neither the stage folder nor the level can be
  // created under it.
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/blocked/", m_folder.Path().c_str());
  Edit(CVec2(1, 1));
  EXPECT_FALSE(SaveEditedLevel());
  Answer(IDYES);
  EXPECT_EQ(AskSaveChanges(), IDCANCEL);
  EXPECT_EQ(g_LevelModified, 1);
  Frame();
  // A failed save starts no zoom bounce, which would tell the user that the level was saved.
  EXPECT_EQ(g_EditorSavedTimer, 0);
}

TEST_F(LevelFilesTest, StepsAskOnceAndCancelKeepsTheLevel) {
  Edit(CVec2(1, 1));
  Answer(IDCANCEL);
  EditNextLevel();
  EXPECT_EQ(g_EditorLevelIndex, 0);
  EXPECT_EQ(g_Level.objectCount, 1);
  Answer(IDNO);
  EditNextLevel();
  EXPECT_EQ(g_EditorLevelIndex, 1);
  EXPECT_STREQ(g_EditorLevelFile, "level_02.lev");
  // level_02.lev does not exist, so the step gives an empty level, and neither file is written on
  // the way.
  EXPECT_EQ(g_Level.objectCount, 0);
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), "");
  EXPECT_EQ(m_folder.Read("levels/stage01/level_02.lev"), "");
  EditPreviousLevel();
  EXPECT_EQ(g_EditorLevelIndex, 0);
  // Already at the first level, so the step stays at 0; the stage step below stops the same way.
  EditPreviousLevel();
  EXPECT_EQ(g_EditorLevelIndex, 0);
  EditPreviousStage();
  EXPECT_EQ(g_EditorStageIndex, 0);
  // Any level other than the first will do, to show that changing the stage goes back to level 0.
  g_EditorLevelIndex = 3;
  EditNextStage();
  EXPECT_EQ(g_EditorStageIndex, 1);
  EXPECT_EQ(g_EditorLevelIndex, 0);
}

TEST_F(LevelFilesTest, CtrlArrowsStepBetweenLevels) {
  m_folder.Write("levels/stage01/level_02.lev", "levelname=second\r\nnumlevelobjs=0\r\n");
  // With Ctrl the arrows step between levels; without it they move the camera.
  CtrlKey(VK_RIGHT);
  EXPECT_EQ(g_EditorLevelIndex, 1);
  EXPECT_STREQ(g_Level.levelname, "second");
  CtrlKey(VK_LEFT);
  EXPECT_EQ(g_EditorLevelIndex, 0);
}

TEST_F(LevelFilesTest, ClosingTheWindowAsksAndCancelKeepsTheEditorRunning) {
  g_EditorEnabled = 1;
  g_CloseQuestionHook = AgreeToClose;
  Edit(CVec2(3, 3));
  Answer(IDCANCEL);
  Post(WM_CLOSE);
  EXPECT_EQ(g_QuitRequested, 0);
  EXPECT_EQ(g_LevelModified, 1);
  // Alt+F4 arrives as a system key rather than as WM_CLOSE, and has to ask the same question.
  Post(WM_SYSKEYDOWN, VK_F4);
  EXPECT_EQ(g_QuitRequested, 0);
  Answer(IDNO);
  Post(WM_CLOSE);
  EXPECT_EQ(g_QuitRequested, 1);
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), "");
  // Quitting is just a flag here, so clearing it lets the same window be closed again with another
  // answer.
  g_QuitRequested = 0;
  Answer(IDYES);
  Post(WM_CLOSE);
  EXPECT_EQ(g_QuitRequested, 1);
  EXPECT_NE(m_folder.Read("levels/stage01/level_01.lev").find("name=apple"), std::string::npos);
  g_QuitRequested = 0;
}

}  // namespace

// A stage without a folder gives an empty level: no object and no key of the
// level edited before it, which a save would otherwise copy there.
TEST_F(LevelFilesTest, AStageWithoutAFolderGivesALevelWithoutTheKeysOfTheLastOne) {
  // Every key gets a value that differs from the empty level's, so anything left over would be
  // seen after the step.
  m_folder.Write("levels/stage01/level_01.lev",
                 "levelname=first\r\nlevelbackname=garden.jpg\r\ngamemode=4\r\nmg_type=3\r\nmg_str=SUN\r\n"
                 "numlevelobjs=0\r\n");
  LoadEditedLevel();
  ASSERT_STREQ(g_Level.levelname, "first");
  EditNextStage();
  EXPECT_EQ(g_EditorStageIndex, 1);
  EXPECT_STREQ(g_Level.levelname, "");
  EXPECT_STREQ(g_Level.levelbackname, "");
  EXPECT_EQ(g_Level.gamemode, 0);
  // The mini-game settings live outside g_Level, so clearing the level's own fields is not enough.
  EXPECT_EQ(g_MiniGame.mg_type, 0);
  EXPECT_EQ(g_LevelModified, 0);
}
