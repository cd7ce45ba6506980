// Unscramble phrase: the phrase's letters as tiles on centred lines of at
// most 10 characters, shuffled within each word (or across the phrase with
// mg_mix_phrase). Select a letter and click another: the two trade places
// along curved paths. When the tiles spell the phrase they wave and shrink
// away. It uses the board frame but not its cells.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

constexpr int kMaxPhraseLetters = 64;
constexpr int kMaxPhraseLength = kMaxPhraseLetters - 1;  // the record after the last letter is laid out too
constexpr int kMaxPhraseWords = 13;
constexpr int kMaxPhraseLines = 8;
constexpr int kPhraseLineLetters = 10;

enum PhraseLetterState {
  LetterGone = 0,
  LetterResting = 1,
  LetterSelected = 2,
  LetterSwapping = 3,
  LetterWave = 4,
  LetterAppearing = 5,
  LetterShrinking = 6,
};

struct PhraseLetter {
  int32_t state;
  int32_t word;  // from 1; a space carries the number of the word before it
  char16_t letter;
  float timer;
  float halfSize;
  float duration;  // ms of the running swap
  CVec2 place;
  CVec2 drawPos;
  CVec2 from;
};

extern PhraseLetter g_PhraseLetters[kMaxPhraseLetters];
extern char16_t g_PhraseWork[256];
extern char16_t g_PhraseCurrent[256];
// The phrase as laid out: mg_str with single spaces between words, cut to
// the letter, word and line limits. Equal to mg_str for every phrase within
// them; the solved test and the hint compare with it.
extern char16_t g_PhraseTarget[256];
extern int32_t g_PhraseLength;
extern float g_LetterSize;
extern bool g_PhraseSolved;
extern bool g_PhraseReady;

// The letters' size factor the phrase is laid out with: mg_scale_number
// within (0, 4], so the letters stay within a few board widths; 1 for a value
// that is not a positive number. The key itself keeps what the level gave.
float PhraseLetterScale();
// Bounds the phrase, finds words and lines, shuffles and lays the letters
// out. An empty phrase leaves no letters, which counts as solved.
void SetUpPhrase();
void UpdatePhrase();
void DrawPhrase();
void ClickPhrase();
// The letter under g_MouseScenePos, -1 when none.
int LetterUnderCursor();
// Every letter gone and the letters spell the phrase.
bool IsPhraseSolved();
