// Each demo MiniGame level set up from the demo data and drawn on the real
// device: at the start of play and once solved, saved as screenshots in the
// build folder ("minigame_<level>_<moment>.png") and checked by sample pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/text/text_table.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/minigames/unscramble_phrase.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "tests/minigames/board_device_fixture.h"

namespace {

class BoardDrawingTest : public BoardDeviceTest {
 protected:
  // Level file `number` (from 1) of `stage` (from 1), in a language folder.
  static void StartDemoLevel(int number, const char* language = "2", int stage = 1) {
    FreeTexts();
    for (const char* table : {"strings.txt", "mgstrings.txt"})
      LoadTextFile((std::string("txt/") + language + "/" + table).c_str());
    g_StageIndex = stage - 1;
    g_LevelIndex = number - 1;
    ASSERT_TRUE(SetCurrentDirectoryA(g_LevelsDir));
    char folder[16];
    snprintf(folder, sizeof folder, "stage%.2i", stage);
    ASSERT_TRUE(SetCurrentDirectoryA(folder));
    char file[32];
    snprintf(file, sizeof file, "level_%.2i.lev", number);
    ASSERT_TRUE(g_Level.Load(file));
    ReturnToDataDir();
    SeedRandom(2026);
    InitMiniGame();
    RunFrames(1400);  // past the fade-in and the letters' appearing
  }

  // The banner state: the kind's cells are gone and the whole picture shows.
  static void SolveAndDraw(const std::string& shot) {
    MiniGameKey(72);
    RunFrames(1500);
    ASSERT_GE(g_MiniGameCompleteTimer, 0);
    Draw(shot);
  }
};

TEST_F(BoardDrawingTest, MatchPairsShowsCardsThenTheGardenPicture) {
  StartDemoLevel(9);
  PointAtCell(0, 0);
  MiniGameClick();
  PointAtCell(5, 3);
  MiniGameClick();
  RunFrames(300);
  PointAtCell(2, 1);  // hovered, face down
  Draw("minigame_09_pairs_play");
  uint32_t card = BoardPixel(CellCentre(3, 2).x + 20, CellCentre(3, 2).y);
  EXPECT_GT(Blue(card), Red(card));  // the blue card back
  SolveAndDraw("minigame_09_pairs_solved");
  uint32_t sky = BoardPixel(0, 230);
  EXPECT_GT(Blue(sky), 150);  // the garden's summer sky
}

TEST_F(BoardDrawingTest, RotateTilesShowsTurnedTilesOnTheEmptyBoard) {
  StartDemoLevel(10);
  PointAtCell(1, 1);
  MiniGameClick();
  RunFrames(160);  // a tile halfway through its turn
  Draw("minigame_10_rotate_play");
  SolveAndDraw("minigame_10_rotate_solved");
  uint32_t tower = BoardPixel(410 - 256, 256 - 250);  // a red band of the lighthouse
  EXPECT_GT(Red(tower), 150);
  // Halfway through the fade-out the board is half its size, turned once
  // about its vertical axis (mirrored).
  RunFrames(4000);
  MiniGameClick();
  RunFrames(256);
  Draw("minigame_10_rotate_fadeout");
  EXPECT_EQ(BoardPixel(200, 0), 0xFF102030u);
  EXPECT_NE(BoardPixel(100, 0), 0xFF102030u);
}

TEST_F(BoardDrawingTest, SwapPiecesShowsScatteredPiecesAndTheSelection) {
  // A large board of a late stage.
  StartDemoLevel(7, "2", 21);
  ASSERT_EQ(g_MiniGame.mg_type, SwapPieces);
  PointAtCell(3, 4);
  MiniGameClick();
  Draw("minigame_11_swap_play");
  CVec2 selected = CellCentre(3, 4);
  uint32_t outline = BoardPixel(selected.x - 32, selected.y);
  EXPECT_GT(Red(outline), 200);
  EXPECT_GT(Green(outline), 200);
  EXPECT_LT(Blue(outline), 80);
  SolveAndDraw("minigame_11_swap_solved");
}

TEST_F(BoardDrawingTest, UnscrambleShowsLetterTilesInEitherLanguage) {
  for (const char* language : {"2", "1"}) {
    SCOPED_TRACE(language);
    StartDemoLevel(5, language);
    ASSERT_GT(g_PhraseLength, 0);
    g_MouseScenePos = CVec2(g_PhraseLetters[0].place.x, g_PhraseLetters[0].place.y - kBoardDrop);
    MiniGameClick();
    Draw(std::string("minigame_05_phrase_play_") + language);
    uint32_t tile = BoardPixel(g_PhraseLetters[2].place.x - g_PhraseLetters[2].halfSize + 4, g_PhraseLetters[2].place.y);
    EXPECT_GT(Red(tile), Blue(tile));  // the wooden tile
    for (int i = 0; i < g_PhraseLength; i++) {
      g_PhraseLetters[i].letter = g_PhraseTarget[i];
      g_PhraseLetters[i].state = LetterResting;
    }
    RunFrames(1000);
    Draw(std::string("minigame_05_phrase_wave_") + language);
    RunFrames(2000);
    ASSERT_GE(g_MiniGameCompleteTimer, 0);
    Draw(std::string("minigame_05_phrase_solved_") + language);
    g_Level.Clear();
  }
}

// The editor's preview draws a board fresh from its set-up, fade-in or not,
// in opaque white; the game-play screen holds the letters back until the
// board has faded in.
TEST_F(BoardDrawingTest, ThePreviewDrawsTheLettersTheFadeInHoldsBack) {
  StartDemoLevel(5);
  InitMiniGame();  // fading in again
  const PhraseLetter& letter = g_PhraseLetters[0];
  float x = letter.place.x - letter.halfSize * 0.8f, y = letter.place.y;
  IBaseInterface* screen = g_CurrentScreen;
  g_CurrentScreen = &g_GameplayScreen;
  SetMiniGameTint(CColor32(255, 255, 255, 255));
  Draw("minigame_05_phrase_fading_in");
  uint32_t picture = BoardPixel(x, y);
  g_CurrentScreen = &g_LevelEditorScreen;
  Draw("minigame_05_phrase_preview");
  uint32_t tile = BoardPixel(x, y);
  g_CurrentScreen = screen;
  EXPECT_NE(picture, tile);
  EXPECT_LT(Blue(tile) + 20, Red(tile));  // the wooden tile's border
}

}  // namespace
