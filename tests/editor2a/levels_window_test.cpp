// The Levels window: its texts and commands, the questions of reset and
// new, the external openers, and the test run from the editor and back
// through the window-message path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/level_files.h"
#include "editor/levels_window.h"
#include "engine/app/gameplay_state.h"
#include "game/play/play_position.h"
#include "platform/win32/keys.h"
#include "platform/win32/messagebox.h"
#include "tests/editor/view_fixture.h"

namespace {

class LevelsWindow : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    g_EditorStageIndex = 0;
    g_EditorLevelIndex = 0;
    snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_01.lev");
    g_LevelsDialog = LevelsDialog();
    SyncToolWindows();  // the Levels flag is set at start
  }
  void TearDown() override {
    unsetenv("GLIMMER_MESSAGEBOX_ANSWER");
    unsetenv("GLIMMER_SHELL_OPEN");
    g_EditorEnabled = 0;
    g_LevelsDialog = LevelsDialog();
    EditorViewTest::TearDown();
  }

  static void Answer(int id) { setenv("GLIMMER_MESSAGEBOX_ANSWER", std::to_string(id).c_str(), 1); }

  // An apple placed and moved: an edit not yet saved.
  static void Edit(CVec2 position) {
    CLevelObject* apple = Add("apple", CVec2(0, 0));
    apple->selected = 1;
    g_EditorGrip = 0;
    g_Level.MoveSelected(position);
    g_Level.RecordChange();
  }

  static void ExpectShows(const char* file, const char* stage, const char* level) {
    EXPECT_STREQ(g_LevelsDialog.text1004, file);
    EXPECT_STREQ(g_LevelsDialog.text1040, stage);
    EXPECT_STREQ(g_LevelsDialog.text1041, level);
  }
};

TEST_F(LevelsWindow, TheButtonsStepAndTheTextsFollow) {
  ASSERT_TRUE(IsLevelsDialogOpen());
  ExpectShows("level_01.lev", "Stage #1", "Level #1");
  EXPECT_STREQ(g_LevelsDialog.toolTips.Find(kRunTestButton), "Run level for test (F5 or S)");
  EXPECT_STREQ(g_LevelsDialog.toolTips.Find(kLevelFileEdit), "Name of file with the level");
  g_LevelsDialog.OnCommand(kPreviousLevelButton);
  g_LevelsDialog.OnCommand(kPreviousStageButton);
  ExpectShows("level_01.lev", "Stage #1", "Level #1");
  g_LevelsDialog.OnCommand(kNextLevelButton);
  g_LevelsDialog.OnCommand(kNextLevelButton);
  ExpectShows("level_03.lev", "Stage #1", "Level #3");
  g_LevelsDialog.OnCommand(kNextStageButton);
  ExpectShows("level_01.lev", "Stage #2", "Level #1");
  Edit(CVec2(4, 4));
  Answer(IDCANCEL);
  g_LevelsDialog.OnCommand(kPreviousStageButton);
  ExpectShows("level_01.lev", "Stage #2", "Level #1");
  Answer(IDYES);
  g_LevelsDialog.OnCommand(kPreviousStageButton);
  ExpectShows("level_01.lev", "Stage #1", "Level #1");
  EXPECT_NE(m_folder.Read("levels/stage02/level_01.lev").find("name=apple"), std::string::npos);
  g_LevelsDialog.OnCommand(kOpenLevelButton);  // no command
  ExpectShows("level_01.lev", "Stage #1", "Level #1");
}

// Reset gives the edits up after its own question; No keeps them.
TEST_F(LevelsWindow, ResetReadsTheFileAgainOnlyAfterYes) {
  Edit(CVec2(4, 4));
  g_LevelsDialog.OnCommand(kSaveLevelButton);
  std::string saved = m_folder.Read("levels/stage01/level_01.lev");
  ASSERT_NE(saved.find("position={4.00,4.00,0.00}"), std::string::npos);
  Frame();
  g_EditorSavedTimer = 0;
  g_Level.objects[0]->selected = 1;
  g_Level.MoveSelected(CVec2(10, 0));
  g_Level.RecordChange();
  Answer(IDNO);
  g_LevelsDialog.OnCommand(kResetLevelButton);
  EXPECT_NEAR(g_Level.objects[0]->position.x, 14, 0.01f);
  EXPECT_EQ(g_LevelModified, 1);
  Answer(IDYES);
  g_LevelsDialog.OnCommand(kResetLevelButton);
  ASSERT_EQ(g_Level.objectCount, 1);
  EXPECT_NEAR(g_Level.objects[0]->position.x, 4, 0.01f);
  EXPECT_EQ(g_LevelModified, 0);
  EXPECT_EQ(m_folder.Read("levels/stage01/level_01.lev"), saved);
}

// The emptied level is an edit, asked about before it is left.
TEST_F(LevelsWindow, NewLevelEmptiesTheLevelAtTheNextFrameAfterYes) {
  Edit(CVec2(1, 1));
  g_LevelModified = 0;  // as after a save
  Answer(IDNO);
  g_LevelsDialog.OnCommand(kNewLevelButton);
  Frame();
  EXPECT_EQ(g_Level.objectCount, 1);
  EXPECT_EQ(g_LevelModified, 0);
  Answer(IDYES);
  g_LevelsDialog.OnCommand(kNewLevelButton);
  Frame();
  EXPECT_EQ(g_Level.objectCount, 0);
  EXPECT_EQ(g_LevelModified, 1);
}

// The comics script is the one the game reads, in the language folder.
TEST_F(LevelsWindow, TheOpenersHandTheFilesOnAndSkipMissingOnes) {
  std::string languageDir = g_LanguageDir;
  snprintf(g_LanguageDir, sizeof g_LanguageDir, "%s/txt/1/", m_folder.Path().c_str());
  setenv("GLIMMER_SHELL_OPEN", "stderr", 1);
  testing::internal::CaptureStderr();
  g_LevelsDialog.OnCommand(kOpenLevelFileButton);
  g_LevelsDialog.OnCommand(kOpenComicsFileButton);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("[open]"), std::string::npos);
  m_folder.Write("levels/stage01/level_01.lev", "numlevelobjs=0\r\n");
  m_folder.Write("comics.txt", "");  // not the game's script
  testing::internal::CaptureStderr();
  g_LevelsDialog.OnCommand(kOpenComicsFileButton);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("[open]"), std::string::npos);
  m_folder.Write("txt/1/comics.txt", "");
  testing::internal::CaptureStderr();
  g_LevelsDialog.OnCommand(kOpenLevelFileButton);
  g_LevelsDialog.OnCommand(kOpenComicsFileButton);
  std::string opened = testing::internal::GetCapturedStderr();
  EXPECT_NE(opened.find("[open] " + m_folder.Path() + "/levels/stage01/level_01.lev"), std::string::npos);
  EXPECT_NE(opened.find("[open] " + m_folder.Path() + "/txt/1/comics.txt"), std::string::npos);
  snprintf(g_LanguageDir, sizeof g_LanguageDir, "%s", languageDir.c_str());
}

// A level that cannot be written is reported and not run.
TEST_F(LevelsWindow, ATestRunOfALevelThatCannotBeSavedDoesNotStart) {
  m_folder.Write("blocked", "a file where the levels folder should be");
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/blocked/", m_folder.Path().c_str());
  Edit(CVec2(1, 1));
  testing::internal::CaptureStderr();
  g_LevelsDialog.OnCommand(kRunTestButton);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
  EXPECT_EQ(g_ScreenSwitchPending, 0);
  EXPECT_EQ(g_LevelModified, 1);
}

// Run saves and plays the edited level; F5 in the game comes back to the
// editor with the level as saved.
TEST_F(LevelsWindow, RunPlaysTheSavedLevelOnTheGamePlayScreenAndF5ComesBack) {
  g_EditorEnabled = 1;
  g_EditorStageIndex = 1;
  g_EditorLevelIndex = 2;
  snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_03.lev");
  Edit(CVec2(20, -10));
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "food");  // the apple is to be found
  g_Level.timeLimitMs = g_Level.timeLeftMs = 600000;                  // in ten minutes
  g_LevelsDialog.OnCommand(kRunTestButton);
  EXPECT_NE(m_folder.Read("levels/stage02/level_03.lev").find("position={20.00,-10.00,0.00}"), std::string::npos);
  EXPECT_EQ(g_LevelModified, 0);
  EXPECT_EQ(g_LevelSavedRequest, 0);  // no "Level Saved!" for a test run
  EXPECT_EQ(g_StageIndex, 1);
  EXPECT_EQ(g_LevelIndex, 2);
  Frame();
  ASSERT_EQ(g_CurrentScreen, &g_GameplayScreen);
  RECT client;
  GetClientRect(g_Window, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  EXPECT_EQ(g_GameDialogOpen, 1);  // the level's targets are shown first
  g_GameDialogOpen = 0;            // and put away, as a click on them does
  Frame();
  EXPECT_LT(g_CompleteTimer, 0);  // still to be played
  Key(VK_F5);
  Frame();
  ASSERT_EQ(g_CurrentScreen, &g_LevelEditorScreen);
  ASSERT_EQ(g_Level.objectCount, 1);
  EXPECT_NEAR(g_Level.objects[0]->position.x, 20, 0.01f);
  ExpectShows("level_03.lev", "Stage #2", "Level #3");
}

}  // namespace
