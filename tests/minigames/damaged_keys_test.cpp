// Damaged mini-game keys: levels whose every "mg_" key holds extreme or
// random values set up, play, take clicks, keys and hints and finish within
// their bounds (run under the sanitizers).
#include <cmath>
#include <string>

#include "engine/app/screen.h"
#include "engine/math/random.h"
#include "game/minigames/minigame_hints.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/minigames/unscramble_phrase.h"
#include "tests/minigames/minigame_fixture.h"

namespace {

// The test's own generator, apart from the game's.
uint32_t g_State = 1;
// The new state is also the answer, and unsigned arithmetic wraps by definition, so a run depends
// on nothing but the seed put into g_State.
uint32_t Next() { return g_State = g_State * 1103515245u + 12345u; }

std::string AnyNumber() {
  const char* extremes[] = {"-2147483648", "2147483647", "99999999999999", "-1", "0", "nan", "inf", "-inf",
                            "1e38",        "-1e38",      "3.5",            "",   "x", "8",   "12",  "13"};
  // Two draws in three take one of the 16 extremes, the third a whole number from -10 to 29. The
  // cast comes before the subtraction because 0 - 10 in unsigned arithmetic would give 4294967286.
  return Next() % 3 ? extremes[Next() % 16] : std::to_string((int)(Next() % 40) - 10);
}

std::string AnyText(size_t maxLength) {
  std::string text;
  size_t length = Next() % (maxLength + 1);
  // A quarter are spaces, the rest bytes 0x21 to 0xFE (0x21 + 0xDD). No CR, LF or NUL can come
  // out, so a text never breaks its key's line.
  for (size_t i = 0; i < length; i++) text += (char)(Next() % 4 == 0 ? ' ' : 0x21 + Next() % 0xDE);
  return text;
}

std::string DamagedKeys() {
  std::string keys = "mg_type=" + (Next() % 2 ? std::to_string(Next() % 5) : AnyNumber()) + "\r\n";
  for (const char* key : {"mg_sizex=", "mg_sizey=", "mg_numfigures=", "mg_string_position=", "mg_one_string=",
                          "mg_mix_phrase=", "mg_scale_number="})
    keys += std::string(key) + AnyNumber() + "\r\n";
  keys += "mg_tex=" + AnyText(60) + "\r\nmg_str=" + AnyText(300) + "\r\n";
  // Fourteen figure keys, two more than the 12 that mg_numfigures may reach.
  for (int i = 0; i < 14; i++) keys += "mg_figure" + std::to_string(i) + "=" + AnyText(50) + "\r\n";
  return keys;
}

TEST_F(MiniGameTest, DamagedKeysSetUpPlayAndFinishWithinBounds) {
  g_DeveloperKeys = 1;
  for (uint32_t seed = 1; seed <= 300; seed++) {
    // The seed restarts the generator for each level, so a failing level can be repeated by its
    // seed alone.
    g_State = seed;
    std::string keys = DamagedKeys();
    SCOPED_TRACE(keys);
    StartLevel(keys, seed);
    const MiniGameSettings& mg = g_MiniGame;
    ASSERT_GE(mg.mg_sizex, 3);
    ASSERT_LE(mg.mg_sizex, 8);
    ASSERT_GE(mg.mg_sizey, 3);
    ASSERT_LE(mg.mg_sizey, 8);
    ASSERT_GE(mg.mg_numfigures, 0);
    ASSERT_LE(mg.mg_numfigures, 12);
    // The longest word shares 480 units and the scale ends at 4, so a one-letter word gives the
    // largest size, 1920. The finite test also catches a NaN.
    ASSERT_TRUE(std::isfinite(g_LetterSize) && g_LetterSize <= 480 * 4);
    ASSERT_LE(g_PhraseLength, kMaxPhraseLength);
    for (int frame = 0; frame < 200; frame++) {
      // From -350 to 349 on both axes, which reaches past all four borders of the board.
      g_MouseScenePos = CVec2((float)((int)(Next() % 700) - 350), (float)((int)(Next() % 700) - 350));
      switch (Next() % 8) {
        case 0: MiniGameClick(); break;
        case 1: MiniGameRightClick(); break;
        case 2: HintPairs(); HintSwapPieces(); HintPhrase(); break;
        // The H key clears the board, so it waits until 151 frames of 40 ms, about 6 s, have been
        // played.
        case 3: if (frame > 150) MiniGameKey(72); break;
        default: break;
      }
      RunFrames(40, 40);
    }
    ResetEffects();
  }
  g_DeveloperKeys = 0;
}

// Frames and clicks before any board was set up find no cell.
TEST_F(MiniGameTest, NoBoardYetAnswersNothing) {
  g_BoardSize = CVec2(0, 0);
  g_CellScale = CVec2(0, 0);
  g_MouseScenePos = CVec2(0, 0);
  int column, row;
  CellUnderCursor(&column, &row);
  EXPECT_EQ(column, -1);
  // These calls have no expectation of their own: the test asks that they return with a board of
  // size zero.
  MiniGameClick();
  MiniGameRightClick();
  HintPairs();
  HintSwapPieces();
}

}  // namespace
