// Pictures of the demo game's content on the real device, kept in the build
// folder to be looked at: one level of each mode early and late in the game
// behind its task and in play, and the comic scenes of two chapters.
#include <cstring>
#include <string>

#include "engine/app/folders.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "tests/playflow/flow_fixture.h"

namespace {

class ContentTourTest : public PlayFlowTest {
 protected:
  // The English comics, whose task lines the "target" dialog shows.
  void LoadEnglishComics() {
    std::string language = std::string(g_DataDir) + "txt/2/";
    ASSERT_LT(language.size(), sizeof g_LanguageDir);
    memcpy(g_LanguageDir, language.c_str(), language.size() + 1);
    LoadComics();
  }
  // The script and its portraits go with this test's device.
  void TearDown() override {
    StopComics();
    FreeComicsSteps();
    g_PersonCount = 0;
    g_PortraitTexture = g_NextPortraitTexture = nullptr;
    PlayFlowTest::TearDown();
  }
};

struct TourLevel {
  int stage, level;  // both from 1
};

// Each mode and mini-game kind in the first stage and in the last stages.
const TourLevel kTour[] = {{1, 1},  {1, 2},  {1, 3},  {1, 4},  {1, 5},  {1, 6},  {1, 7},  {1, 8},
                           {1, 9},  {1, 10}, {22, 1}, {22, 2}, {22, 3}, {22, 4}, {22, 5}, {22, 6},
                           {22, 7}, {22, 8}, {22, 9}, {21, 4}, {21, 7}};

TEST_F(ContentTourTest, EachModeEarlyAndLateBehindItsTaskAndInPlay) {
  LoadEnglishComics();
  for (const TourLevel& tour : kTour) {
    SCOPED_TRACE(std::to_string(tour.stage) + "/" + std::to_string(tour.level));
    g_StageIndex = tour.stage - 1;
    g_LevelIndex = tour.level - 1;
    StartLevelWithComics();
    SkipComics();
    SettleMenu();
    ASSERT_EQ(CurrentPage(), u"target");
    std::string name = "tour_s" + std::to_string(tour.stage) + "_l" + std::to_string(tour.level);
    Screenshot(name + "_task");
    ClickButton(0);
    Frames(320);  // past "ready", "go" and the side list's slide
    Screenshot(name + "_play");
  }
}

TEST_F(ContentTourTest, ComicScenesOfTwoChapters) {
  LoadEnglishComics();
  for (int stage : {5, 22}) {
    g_StageIndex = stage - 1;
    g_LevelIndex = 0;
    StartLevelWithComics();
    int shot = 0;
    for (int frame = 0; frame < 2000 && shot < 3 && g_ComicsTimer >= 0; frame++) {
      Frame();
      if (g_SpeechVisible && g_SpeechTimer >= 250 && g_ComicsTimer > 700) {
        Screenshot("tour_comics_s" + std::to_string(stage) + "_" + std::to_string(shot++));
        ComicsClick();
      }
    }
    EXPECT_EQ(shot, 3);
  }
}

}  // namespace
