// Stage 0's comic scene on the real game-play screen, driven by clicks
// through the window's message path: through the opening part to the first
// level's "target" dialog, the same by the skip button, and a mini-game
// level started from that dialog's "ok" and solved by clicks on its cards.
#include <set>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/render/texture_host.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "game/comics/comics_run.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/match_pairs.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/front_end_services.h"
#include "game/play/hud.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "platform/win32/keys.h"
#include "platform/win32/window.h"
#include "tests/comicsflow/comicsflow_fixture.h"

namespace {

// The level of stage 0 that the demo makes a Match pairs board.
constexpr int kPairsLevel = 8;

}  // namespace

class ComicsToPlay : public ComicsFlowTest {
 protected:
  // A click reaches the menu as a key in one frame and acts in the next;
  // then the page's slide runs out.
  void Settle() {
    RunFrames(2);
    for (int i = 0; i < 200 && (g_MenuOpening || g_MenuClosing); i++) RunFrames(1);
    RunFrames(2);
  }
  void ExpectTargetDialog() {
    Settle();
    EXPECT_LT(g_ComicsTimer, 0);
    EXPECT_TRUE(g_GameDialogOpen);
    EXPECT_EQ(CurrentPage(), u"target");
  }
};

TEST_F(ComicsToPlay, ClicksThroughTheOpeningPartReachTheFirstTargetDialog) {
  EnterStage(0);
  ASSERT_GE(g_ComicsTimer, 0);
  EXPECT_EQ(g_ComicsScene, 0);
  EXPECT_EQ(g_ComicsPart, 0);
  EXPECT_FALSE(g_GameDialogOpen);
  // The part shows portraits of two persons in turn, each with a bubble, and
  // asks one question; one click on its first answer goes on.
  std::set<const TextureEntry*> speakers;
  bool answered = false;
  int clicks = ClickThroughComics([&] {
    if (g_PortraitTexture && g_SpeechVisible && speakers.insert(g_PortraitTexture).second)
      Screenshot(speakers.size() == 1 ? "comicsflow_first_speaker" : "comicsflow_second_speaker");
    answered = answered || (g_AnswersVisible && g_AnswerCount > 0);
  });
  EXPECT_GT(clicks, 0);
  EXPECT_GE(speakers.size(), 2u);
  EXPECT_TRUE(answered);
  ExpectTargetDialog();
  EXPECT_EQ(g_LevelIndex, 0);
  EXPECT_EQ(g_Level.gamemode, 0);  // stage 0's first level plays mode 0
  Screenshot("comicsflow_target");
}

TEST_F(ComicsToPlay, TheSkipButtonReachesTheSameDialog) {
  EnterStage(0);
  RunFrames(70);
  ASSERT_GE(g_ComicsTimer, 0);
  Click(g_HudSkipRect.Center());
  RunFrames(1);
  ExpectTargetDialog();
  EXPECT_EQ(g_LevelIndex, 0);
}

TEST_F(ComicsToPlay, AMatchPairsLevelStartsFromTheDialogAndEndsOnLevelComplete) {
  EnterStage(kPairsLevel);
  ASSERT_GE(ClickThroughComics(), 0);
  ExpectTargetDialog();
  ASSERT_EQ(g_Level.gamemode, MiniGame);
  ASSERT_EQ(g_MiniGame.mg_type, MatchPairs);
  ASSERT_GT(g_HitRectCount, 0);
  Click(g_HitRects[0].rect.Center());  // "ok"
  Settle();
  EXPECT_FALSE(g_GameDialogOpen);
  for (int i = 0; i < 300 && (g_MiniGameFadeIn >= 0 || g_ReadyGoTimer >= 0); i++) RunFrames(1);
  ASSERT_LT(g_MiniGameFadeIn, 0);
  Screenshot("comicsflow_pairs_start");

  // Each face-down card with the next face-down card of its figure.
  int columns = BoardColumns(), rows = BoardRows(), pairs = 0;
  for (int a = 0; a < columns * rows; a++) {
    BoardCell& first = g_BoardCells[a % columns][a / columns];
    if (first.state != CardFaceDown) continue;
    for (int b = a + 1; b < columns * rows; b++) {
      BoardCell& second = g_BoardCells[b % columns][b / columns];
      if (second.state != CardFaceDown || second.figure != first.figure) continue;
      for (int cell : {a, b}) {
        CVec2 centre = CellCentre(cell % columns, cell / columns);
        Click(CVec2(centre.x, centre.y - kBoardDrop));
        RunFrames(2);
      }
      // Both turn up, then vanish.
      for (int i = 0; i < 300 && (first.state != CardNone || second.state != CardNone); i++) RunFrames(1);
      EXPECT_EQ(first.state, CardNone);
      EXPECT_EQ(second.state, CardNone);
      pairs++;
      break;
    }
  }
  EXPECT_EQ(pairs, columns * rows / 2);
  EXPECT_TRUE(CheckMiniGameSolved());

  // The banner, then the key prompt, which a click answers; the fade-out
  // then finishes the level.
  for (int i = 0; i < 1000 && g_MiniGamePressKeyTimer < 0; i++) RunFrames(1);
  ASSERT_GE(g_MiniGamePressKeyTimer, 0);
  Screenshot("comicsflow_pairs_solved");
  Click(CVec2(300, 200));
  for (int i = 0; i < 1000 && !g_MiniGameFinished; i++) RunFrames(1);
  EXPECT_TRUE(g_MiniGameFinished);
  Settle();
  EXPECT_TRUE(g_GameDialogOpen);
  EXPECT_EQ(CurrentPage(), u"levelcomplete");
  EXPECT_EQ(g_LevelIndex, kPairsLevel + 1);
  RunFrames(200);  // later frames do not finish it again
  EXPECT_EQ(g_LevelIndex, kPairsLevel + 1);
  EXPECT_EQ(CurrentPage(), u"levelcomplete");
  // Nor do frames after Esc on the page: no level is skipped.
  PostMessageA(g_Window, WM_KEYDOWN, (WPARAM)VK_ESCAPE, 0);
  PumpWindowMessages();
  RunFrames(300);
  EXPECT_EQ(g_LevelIndex, kPairsLevel + 1);
}
