// The MiniGames window over the real editor, driven by scripted window
// messages: a phrase typed and taken with Update on the phrase level of
// stage 1 is an edit, so stepping to the next level asks first and Yes saves
// it; the window leaves the level's phrase options as the file gave them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/win32/messagebox.h"
#include "tests/editorrun/editor_run.h"

namespace editorrun {
namespace {

// The MiniGames window's phrase edit and its Update button, with the window
// at its first place (the right of the view).
constexpr ClientPoint kPhraseEdit{700, 524}, kTakePhrase{647, 548};
constexpr int kLeft = 0x25, kRight = 0x27;

using MiniGamesProgramTest = EditorRunFixture;

TEST_F(MiniGamesProgramTest, ATakenPhraseAsksBeforeTheLevelIsLeftAndTheOptionsStayAsStored) {
  // Level 5 of stage 1 is the phrase game; its options are set in the file.
  const std::string level = Level(1, 5);
  std::string stored = ReadText(level);
  stored = std::regex_replace(stored, std::regex("mg_one_string=0"), "mg_one_string=1");
  stored = std::regex_replace(stored, std::regex("mg_mix_phrase=0"), "mg_mix_phrase=1");
  WriteText(level, stored);

  Script run;
  for (int i = 0; i < 4; i++) run.Click(kNextLevel);
  run.Click(kMiniGamesBox).Click(kPhraseEdit).Type("SUN").Click(kTakePhrase);
  run.CtrlKey(kRight).CtrlKey(kLeft).Close();
  ASSERT_EQ(Run(run, IDYES), 0) << Errors();
  EXPECT_TRUE(NoSanitizerReport(Errors())) << Errors();

  EXPECT_EQ(CountOf(Errors(), "level_05.lev  has been changed"), 1) << Errors();
  std::string saved = ReadText(level);
  EXPECT_NE(saved.find("mg_str=SUN\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("mg_one_string=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("mg_mix_phrase=1\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace editorrun
