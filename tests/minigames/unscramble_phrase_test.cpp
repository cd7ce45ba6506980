// Unscramble phrase: the phrase from the level or the text table, its
// bounds, layout, shuffle, clicks, swaps, the solved sequence and the hint.
#include <algorithm>
#include <cmath>

#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/minigames/minigame_hints.h"
#include "game/minigames/minigame_settings.h"
#include "game/minigames/unscramble_phrase.h"
#include "tests/minigames/minigame_fixture.h"

namespace {

// Starts phrase boards and works their letters by index. An index counts the spaces too, and the
// same index serves g_PhraseLetters, g_PhraseCurrent and g_PhraseTarget.
class PhraseTest : public MiniGameTest {
 protected:
  // The extra lines follow the phrase, so each must end in "\r\n" like the others.
  void StartPhrase(const std::string& phrase, const std::string& extra = "", uint32_t seed = 3) {
    StartLevel("mg_type=3\r\nmg_sizex=3\r\nmg_sizey=3\r\nmg_str=" + phrase + "\r\n" + extra, seed);
  }

  static std::u16string Current() { return std::u16string(g_PhraseCurrent); }
  static std::u16string Target() { return std::u16string(g_PhraseTarget); }

  // Aims at the letter's resting place, not at drawPos, which wanders during a swap.
  static void ClickLetter(int i) {
    PointAt(g_PhraseLetters[i].place);
    MiniGameClick();
  }

  // Swaps letters i and j by two clicks and lets the swap end.
  static void SwapLetters(int i, int j) {
    ClickLetter(i);
    ClickLetter(j);
    // A swap lasts 2 ms per unit of distance plus 150 ms. The 20 ms on top are more than one frame
    // of 16, so both letters rest again on return.
    RunFrames(2 * (g_PhraseLetters[i].place - g_PhraseLetters[j].place).Length() + 170);
  }

  static int WrongLetters() {
    int wrong = 0;
    for (int i = 0; i < g_PhraseLength; i++) wrong += g_PhraseCurrent[i] != g_PhraseTarget[i];
    return wrong;
  }

  // Finds the letter under mark k. Comparing floats for equality works because the hint starts its
  // effect exactly at the letter's place; -1 means that no letter stands there.
  static int Find(const std::vector<CVec2>& marks, int k) {
    for (int i = 0; i < g_PhraseLength; i++)
      if (g_PhraseLetters[i].place.x == marks[k].x && g_PhraseLetters[i].place.y == marks[k].y) return i;
    return -1;
  }
};

// The letters are sized with the scale bound to (0, 4], 1 for a value that
// is not a positive number; the key keeps what the level gave, so a save
// writes a hand-made value back unchanged (0 alone becomes 1).
TEST_F(PhraseTest, TheLetterScaleIsBoundWhereTheLettersAreSizedAndKeptAsStored) {
  // At scale 1 five letters share 480 units, 96 each. 1e30 is a positive number and is cut to 4,
  // giving 384, while inf falls back to 1 like nan and -3.
  struct Case {
    const char* scale;
    float letterSize, stored;
  } cases[] = {{"0.5", 48, 0.5f},       {"2.5", 240, 2.5f}, {"4", 384, 4},      {"10", 384, 10},
               {"1e30", 384, 1e30f},    {"-3", 96, -3},     {"nan", 96, NAN},   {"inf", 96, INFINITY},
               {"0", 96, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    StartPhrase("HELLO WORLD", std::string("mg_scale_number=") + c.scale + "\r\n");
    EXPECT_EQ(g_LetterSize, c.letterSize);
    // A NaN is unequal even to itself, so it needs its own test.
    if (std::isnan(c.stored)) {
      EXPECT_TRUE(std::isnan(g_MiniGame.mg_scale_number));
    } else {
      EXPECT_EQ(g_MiniGame.mg_scale_number, c.stored);
    }
  }
}

// Five letters of 96 fill 480 units, with centres from -192 to 192. The lines are 96 + 10 = 106
// apart, the last of them at 0. The space holds index 5, so the second word starts at 6.
TEST_F(PhraseTest, TwoFiveLetterWordsStandOnTwoCentredLines) {
  StartPhrase("HELLO WORLD");
  EXPECT_EQ(g_LetterSize, 96);
  const float xs[5] = {-192, -96, 0, 96, 192};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(g_PhraseLetters[i].place.x, xs[i]);
    EXPECT_EQ(g_PhraseLetters[i].place.y, 106);
    EXPECT_EQ(g_PhraseLetters[6 + i].place.x, xs[i]);
    EXPECT_EQ(g_PhraseLetters[6 + i].place.y, 0);
    EXPECT_EQ(g_PhraseLetters[i].word, 1);
    EXPECT_EQ(g_PhraseLetters[6 + i].word, 2);
    EXPECT_EQ(g_PhraseLetters[i].state, LetterAppearing);
  }
  EXPECT_EQ(g_PhraseLetters[5].word, 1);  // the space belongs to the word before it
  EXPECT_TRUE(g_PhraseReady);
}

TEST_F(PhraseTest, LinesAreFilledGreedilyAndCanBePlacedAtAFixedHeight) {
  StartPhrase("AN EXTRAORDINARY DAY", "mg_one_string=1\r\nmg_string_position=-40\r\nmg_scale_number=0.5\r\n");
  // "AN" alone, the 13-letter word on its own line, then "DAY".
  EXPECT_FLOAT_EQ(g_LetterSize, 480.0f / 13 * 0.5f);
  EXPECT_EQ(g_PhraseLetters[0].place.y, -40);
  EXPECT_FLOAT_EQ(g_PhraseLetters[3].place.y, -40 - (g_LetterSize + 10));
  // Index 17 is the "D" of "DAY", after 2 + 13 letters and two spaces.
  EXPECT_FLOAT_EQ(g_PhraseLetters[17].place.y, -40 - 2 * (g_LetterSize + 10));
  // The middle one of 13 letters stands at 0, so the first is six letters to its left.
  EXPECT_FLOAT_EQ(g_PhraseLetters[3].place.x, -6 * g_LetterSize);
}

TEST_F(PhraseTest, TheShuffleKeepsSpacesAndWithoutMixingKeepsLettersInTheirWords) {
  for (uint32_t seed = 1; seed <= 20; seed++) {
    SCOPED_TRACE(seed);
    StartPhrase("BRIGHT STARS SHINE ABOVE", "", seed);
    std::u16string now = Current(), phrase = u"BRIGHT STARS SHINE ABOVE";
    ASSERT_EQ(now.size(), phrase.size());
    size_t start = 0;
    // Runs one step past the end, so that the last word, which no space follows, is compared too.
    for (size_t i = 0; i <= phrase.size(); i++) {
      if (i < phrase.size() && phrase[i] != u' ') continue;
      if (i < phrase.size()) {
        EXPECT_EQ(now[i], u' ');
      }
      // Sorted copies are equal when a word holds the same letters in whatever order the shuffle
      // left them.
      std::u16string a = phrase.substr(start, i - start), b = now.substr(start, i - start);
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b);
      start = i + 1;
    }
    // With mixing, letters may cross between words, so only the places of the spaces and the
    // letters of the whole phrase are compared.
    StartPhrase("BRIGHT STARS SHINE ABOVE", "mg_mix_phrase=1\r\n", seed);
    now = Current();
    for (size_t i = 0; i < phrase.size(); i++) EXPECT_EQ(now[i] == u' ', phrase[i] == u' ');
    std::sort(now.begin(), now.end());
    std::sort(phrase.begin(), phrase.end());
    EXPECT_EQ(now, phrase);
  }
}

// The length limit is 63 characters. In the last case "THAN" ends exactly at the 63rd and stays,
// while "IT" goes as a whole word; the 80 letters without a space can only be cut in mid-word.
// Length is not the only limit: nine times "ABCDEF" would take 62 characters and still loses its
// ninth word, and the single letters stop after 13, at 25 characters.
TEST_F(PhraseTest, PhrasesBeyondTheLimitsAreCutAtAWordAndSpacesCollapse) {
  struct Case {
    std::string phrase;
    std::u16string laidOut;
  } cases[] = {
      {"  TWO   SPACES  ", u"TWO SPACES"},
      {"A B C D E F G H I J K L M N O P", u"A B C D E F G H I J K L M"},
      {std::string(80, 'Q'), std::u16string(63, u'Q')},
      {"ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF",
       u"ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF ABCDEF"},
      {"WORDS THAT MAKE A PHRASE OF SIXTY FOUR CHARACTERS AND MORE THAN IT",
       u"WORDS THAT MAKE A PHRASE OF SIXTY FOUR CHARACTERS AND MORE THAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    StartPhrase(c.phrase);
    EXPECT_EQ(Target(), c.laidOut);
    EXPECT_EQ(g_PhraseLength, (int)c.laidOut.size());
  }
}

TEST_F(PhraseTest, AnEmptyPhraseLeavesNoLettersAndCompletesAtOnce) {
  // A real phrase goes first, so that letters left behind by it would show in the checks below.
  StartPhrase("WILL BE REPLACED");
  StartPhrase("   ");
  EXPECT_EQ(g_PhraseLength, 0);
  EXPECT_FALSE(g_PhraseReady);
  HintPhrase();
  EXPECT_TRUE(EffectPoints("gametip").empty());
  RunFrames(16);
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
}

TEST_F(PhraseTest, ClicksSelectMoveTheSelectionDeselectAndSwap) {
  StartPhrase("ABCDE FGHIJ");
  ClickLetter(0);  // still appearing: the effect plays, nothing is selected
  EXPECT_EQ(EffectPoints("effect02").size(), 1u);
  EXPECT_EQ(g_PhraseLetters[0].state, LetterAppearing);
  // 1008 ms take the board past its fade-in, and 320 ms more let the letters finish appearing;
  // before that they cannot be selected.
  RunFrames(1008 + 320);
  ClickLetter(0);
  EXPECT_EQ(g_PhraseLetters[0].state, LetterSelected);
  ClickLetter(0);
  EXPECT_EQ(g_PhraseLetters[0].state, LetterResting);
  ClickLetter(0);
  ResetEffects();
  ClickLetter(7);  // another word: the selection moves there
  EXPECT_EQ(g_PhraseLetters[0].state, LetterResting);
  EXPECT_EQ(g_PhraseLetters[7].state, LetterSelected);
  EXPECT_EQ(EffectPoints("click").size(), 1u);
  EXPECT_EQ(EffectPoints("effect02").size(), 1u);
  // Noted before the click, because the two records exchange their letters at once and only the
  // drawing takes time.
  char16_t seventh = g_PhraseLetters[7].letter, eighth = g_PhraseLetters[8].letter;
  ClickLetter(8);  // same word: the two swap
  EXPECT_EQ(g_PhraseLetters[7].state, LetterSwapping);
  EXPECT_EQ(g_PhraseLetters[7].letter, eighth);
  EXPECT_EQ(g_PhraseLetters[8].letter, seventh);
  EXPECT_EQ(g_PhraseLetters[7].duration, 2 * 96 + 150);  // 342 ms over 96 units
  // Frames of 1 ms, so that the end at 336 + 6 = 342 ms is met exactly.
  RunFrames(336, 1);
  EXPECT_EQ(g_PhraseLetters[7].state, LetterSwapping);
  // Letters 7 and 8 stand on the same line, so a straight path would keep y at the place's own
  // height.
  CVec2 between = g_PhraseLetters[7].drawPos;
  EXPECT_GT(fabsf(between.y - g_PhraseLetters[7].place.y), 1);  // the path bulges
  RunFrames(6, 1);
  EXPECT_EQ(g_PhraseLetters[7].state, LetterResting);

  StartPhrase("ABCDE FGHIJ", "mg_mix_phrase=1\r\n");
  RunFrames(1008 + 320);
  ClickLetter(0);
  ClickLetter(7);  // with mixing, words do not hold letters apart
  EXPECT_EQ(g_PhraseLetters[0].state, LetterSwapping);
}

TEST_F(PhraseTest, FollowingTheHintSpellsThePhraseThenTheLettersWaveAndShrinkAway) {
  StartPhrase("FIND THE OLD TOYS", "", 9);
  RunFrames(1008 + 320);
  // The phrase has 14 letters and each swap must lower the number of wrong ones, so 20 rounds are
  // enough; the guard ends a loop that makes no progress.
  for (int guard = 0; guard < 20 && WrongLetters() > 0; guard++) {
    SCOPED_TRACE(guard);
    int wrong = WrongLetters();
    ResetEffects();
    HintPhrase();
    std::vector<CVec2> marks = EffectPoints("gametip");
    ASSERT_EQ(marks.size(), 2u);
    // The first mark is a place with a wrong letter, the second the place where the letter it
    // needs stands now.
    int i = Find(marks, 0), j = Find(marks, 1);
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    // Without mixing, a click in another word would only move the selection, so a hint across
    // words could not be followed.
    EXPECT_EQ(g_PhraseLetters[i].word, g_PhraseLetters[j].word);
    EXPECT_EQ(g_PhraseCurrent[j], g_PhraseTarget[i]);
    SwapLetters(i, j);
    EXPECT_LT(WrongLetters(), wrong);
  }
  ASSERT_EQ(WrongLetters(), 0);
  EXPECT_TRUE(g_PhraseSolved);
  EXPECT_EQ(g_PhraseLetters[0].state, LetterWave);
  ResetEffects();
  HintPhrase();  // during the wave nothing is wrong: no mark
  EXPECT_TRUE(EffectPoints("gametip").empty());
  ClickLetter(0);  // only the effect: nothing rests to be selected
  EXPECT_EQ(g_PhraseLetters[0].state, LetterWave);
  // Stops 32 ms before the letters are gone; the board must not count as solved until they are,
  // which the 48 ms below bring about.
  RunFrames(g_PhraseLetters[0].timer + 300 - 32);  // the rest of the wave and most of the shrinking
  EXPECT_EQ(g_MiniGameCompleteTimer, -1);
  RunFrames(48);
  EXPECT_GE(g_MiniGameCompleteTimer, 0);
  EXPECT_FALSE(g_PhraseReady);
}

// The level's own phrase gives way to the text-table entry of its stage and
// level (both from 0), in either language.
TEST_F(PhraseTest, ThePhraseComesFromTheTextTableInBothLanguages) {
  struct Case {
    std::u16string table;
  } cases[] = {{u"FIND THE OLD TOYS"}, {u"НАЙДИ СТАРЫЕ ИГРУШКИ"}};
  for (const Case& c : cases) {
    FreeTexts();
    // A UTF-16 file, little-endian by its byte order mark. The neighbouring entry mgs_00_05 would
    // be picked if the level were counted from 1.
    m_folder.Write("mgstrings.txt", "\xFF\xFE" + Utf16(u"mgs_00_04=" + c.table + u"\r\nmgs_00_05=OTHER\r\n"));
    ASSERT_EQ(LoadTextFile("mgstrings.txt"), 2);
    StartLevel("mg_type=3\r\nmg_sizex=4\r\nmg_sizey=4\r\nmg_str=FROM THE LEVEL\r\n", 5, 4);
    EXPECT_EQ(std::u16string(g_MiniGame.mg_str), c.table);
    EXPECT_EQ(Target(), c.table);
    std::u16string shuffled = Current(), sorted = c.table;
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);
  }
  // With the table empty the level's own phrase stays, its bytes read as Windows-1251: CA CE D2
  // becomes "КОТ".
  FreeTexts();
  StartLevel("mg_type=3\r\nmg_sizex=4\r\nmg_sizey=4\r\nmg_str=\xCA\xCE\xD2 \xC8 \xCF\xC5\xD1\r\n", 5, 4);
  EXPECT_EQ(std::u16string(g_MiniGame.mg_str), u"КОТ И ПЕС");
}

}  // namespace
