// The level starts over the demo stages: which level file each start loads,
// the file numbered one lower when a number has none, and the music each
// start asks for.
#include "engine/app/folders.h"
#include "engine/audio/sound.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "tests/play/play_fixture.h"

namespace {

class LevelStartTest : public PlayTest {
 protected:
  void TearDown() override {
    g_MusicStreamCount = 0;
    g_RequestedTrack = -1;
    g_MusicFadeTimer = 0;
    g_StageIndex = 0;
    PlayTest::TearDown();
  }
};

// Stage 1 holds ten levels, each file's mode telling it apart from the
// next: 7 SwapSides, 8 Solitaire, 9 a mini-game. Behind the comics of a
// SwapSides or Solitaire level lies the following file; play loads the
// level's own file, and a restart does again.
TEST_F(LevelStartTest, ComicsOfASwapSidesOrSolitaireLevelShowTheFollowingFile) {
  struct Case {
    int levelIndex;
    bool resume;  // the start after the level before, which carries on the comics
    int behindComics, inPlay;
  } cases[] = {{6, false, Solitaire, SwapSides}, {7, false, MiniGame, Solitaire},
               {6, true, Solitaire, SwapSides},  {0, false, FindGroup, FindGroup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelIndex << (c.resume ? " resumed" : ""));
    g_StageIndex = 0;
    g_LevelIndex = c.levelIndex;
    g_PairFileLoaded = 1;  // as the level before may have left it: each comic start clears it
    c.resume ? StartLevelResumeComics() : StartLevelWithComics();
    EXPECT_EQ(g_Level.gamemode, c.behindComics);
    StartLevelWithTargetDialog();  // the comics' task step
    EXPECT_EQ(g_Level.gamemode, c.inPlay);
    StartLevelWithTargetDialog();  // "restart level"
    EXPECT_EQ(g_Level.gamemode, c.inPlay);
  }
}

// A level number without a file plays the file numbered one lower: past the
// end of stage 1 its tenth level, past the end of stage 3 its fourth.
TEST_F(LevelStartTest, AMissingLevelFilePlaysTheOneNumberedLower) {
  struct Case {
    int stageIndex, levelIndex, mode;
  } cases[] = {{0, 10, MiniGame}, {2, 4, Pairs}, {2, 3, Pairs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stageIndex << " " << c.levelIndex);
    g_StageIndex = c.stageIndex;
    g_LevelIndex = c.levelIndex;
    g_PairFileLoaded = 1;  // as after the comics
    StartLevelWithTargetDialog();
    EXPECT_EQ(g_Level.gamemode, c.mode);
  }
}

// With the comics the track is one of the three dialogue tunes, by stage
// and level; in play the level's own "music".
TEST_F(LevelStartTest, ComicsPickADialogueTuneAndPlayTheLevelsMusic) {
  g_MusicStreamCount = 8;  // the streams' handles stay 0: nothing is played here
  struct Case {
    int stageIndex, levelIndex;
    int withComics, inPlay;
  } cases[] = {{0, 6, 5, 2}, {0, 4, 6, 3}, {1, 1, 7, 3}, {0, 2, 7, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stageIndex << " " << c.levelIndex);
    g_StageIndex = c.stageIndex;
    g_LevelIndex = c.levelIndex;
    g_RequestedTrack = -1;
    StartLevelWithComics();
    EXPECT_EQ(g_RequestedTrack, c.withComics);
    StartLevelWithTargetDialog();
    EXPECT_EQ(g_RequestedTrack, c.inPlay);
  }
}

}  // namespace
