/*
 * Runs the phrase puzzle from raw text to solved board. SetUpPhrase bounds the phrase into
 * g_PhraseTarget, splits it into word and line spans, shuffles a copy in g_PhraseWork and lays
 * that out as letter records. Record i keeps its place and is compared with character i of
 * g_PhraseTarget; a swap in ClickPhrase exchanges only the characters and animates the tiles.
 * UpdatePhrase runs the letters' timed states and, once the text matches, sends them through wave
 * and shrink to LetterGone, which IsPhraseSolved waits for.
 */
#include "game/minigames/unscramble_phrase.h"

#include <cmath>
#include <cstring>

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/math/random.h"
#include "engine/text/font.h"
#include "engine/text/wide_string.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"

PhraseLetter g_PhraseLetters[kMaxPhraseLetters];
char16_t g_PhraseWork[256];
char16_t g_PhraseCurrent[256];
char16_t g_PhraseTarget[256];
int32_t g_PhraseLength;
float g_LetterSize;
bool g_PhraseSolved;
bool g_PhraseReady;

namespace {

constexpr char16_t kSpace = u' ';
constexpr float kAppearMs = 300.0f;
constexpr float kWaveMs = 2000.0f;
constexpr float kShrinkMs = 300.0f;
constexpr int kWordShuffles = 30;
constexpr float kMaxPhraseScale = 4.0f;

struct TextSpan {
  int start, end, length;  // end: the position after the last letter
  int words;               // lines only
};

// Greedy line fill: a word that would take a line past 10 characters starts
// the next line, so a longer word stands on a line of its own.
int FillLines(const TextSpan* words, int wordCount, TextSpan* lines, int capacity) {
  int count = 0, run = 0, k = 0, first = 0;
  auto close = [&](int last) {
    // Lines past the capacity are counted but not stored, so the result tells BoundPhrase how many
    // lines the words would need.
    if (count < capacity) lines[count] = {words[first].start, words[last].end, words[last].end - words[first].start, k};
    count++;
  };
  for (int w = 0; w < wordCount; w++) {
    // `run` counts a space after each word: after a word of 5 it is 6, so a word of 4 still fits
    // (10) and one of 5 starts a new line (11).
    if (run + words[w].length > kPhraseLineLetters && k > 0) {
      close(w - 1);
      run = k = 0;
    }
    if (k == 0) first = w;
    run += words[w].length + 1;
    k++;
  }
  if (k > 0) close(wordCount - 1);
  return count;
}

// The phrase's words separated by single spaces, taken while the letters,
// words and lines stay within their limits; a first word too long for the
// letters is cut.
void BoundPhrase(const char16_t* phrase, char16_t* out, TextSpan* words, int* wordCount) {
  int length = 0, count = 0;
  out[0] = 0;
  for (int i = 0; phrase[i] && count < kMaxPhraseWords;) {
    if (phrase[i] == kSpace) {
      i++;
      continue;
    }
    int end = i;
    while (phrase[end] && phrase[end] != kSpace) end++;
    int start = count ? length + 1 : 0;
    int take = end - i;
    // `start` already leaves room for the separating space. A later word that would pass 63
    // characters is left out whole and ends the phrase.
    if (start + take > kMaxPhraseLength) {
      if (count) break;
      take = kMaxPhraseLength;
    }
    // Entered on trial: the break below comes before `out` and `count` change, so a word that
    // needs a ninth line is not part of the result.
    words[count] = {start, start + take, take, 0};
    TextSpan lines[kMaxPhraseWords];
    if (FillLines(words, count + 1, lines, kMaxPhraseWords) > kMaxPhraseLines) break;
    if (count) out[length] = kSpace;
    memcpy(out + start, phrase + i, sizeof(char16_t) * (size_t)take);
    length = start + take;
    out[length] = 0;
    count++;
    i = end;
  }
  *wordCount = count;
}

void ShuffleLetters(const TextSpan* words, int wordCount, int n) {
  if (g_MiniGame.mg_mix_phrase) {
    // The pass covers the whole buffer, so the zeros after the phrase count as tries too: a phrase
    // with 2 spaces gets 254. Picks that hit a space are dropped, which keeps the word and line
    // spans valid.
    for (int i = 0; i < 256; i++) {
      if (g_PhraseWork[i] == kSpace) continue;
      int a = RandomInt(n);
      int b = RandomInt(n);
      if (g_PhraseWork[a] != kSpace && g_PhraseWork[b] != kSpace) {
        char16_t c = g_PhraseWork[a];
        g_PhraseWork[a] = g_PhraseWork[b];
        g_PhraseWork[b] = c;
      }
    }
    return;
  }
  for (int w = 0; w < wordCount; w++)
    for (int k = 0; k < kWordShuffles; k++) {
      int a = words[w].start + RandomInt(words[w].length);
      int b = words[w].start + RandomInt(words[w].length);
      char16_t c = g_PhraseWork[a];
      g_PhraseWork[a] = g_PhraseWork[b];
      g_PhraseWork[b] = c;
    }
}

void LayOutLetters(const TextSpan* lines, int lineCount, float s) {
  // y is the first line's height: without mg_one_string, s 48 and three lines start it at 87, and
  // steps of 58 lead to 29 and -29.
  float y = g_MiniGame.mg_one_string ? g_MiniGame.mg_string_position : (s + 10) * (float)lineCount * 0.5f;
  int word = 1;
  for (int l = 0; l < lineCount; l++) {
    const TextSpan& line = lines[l];
    float x0 = s * 0.5f - (float)line.length * s * 0.5f;
    // Includes the position after the line: the space before the next line, whose record raises
    // the word number, or after the last line the terminator, which is why 64 records hold at most
    // 63 letters.
    for (int i = line.start; i <= line.end; i++) {
      PhraseLetter& letter = g_PhraseLetters[i];
      letter.letter = g_PhraseWork[i];
      letter.state = LetterAppearing;
      letter.timer = kAppearMs;
      letter.place = CVec2((float)(i - line.start) * s + x0, y);
      letter.halfSize = s * 0.5f - 0.05f;
      letter.word = word;
      if (letter.letter == kSpace) word++;
    }
    y -= s + 10;
  }
}

void SwapPath(PhraseLetter& letter) {
  // k falls from 1 to 0, so the letter travels from `from` to `place`. The sideways push peaks
  // halfway at 2.5 half sizes; the partner's path runs the other way, so the two pass on opposite
  // sides.
  float k = letter.timer / letter.duration;
  CVec2 bulge = letter.from - letter.place;
  bulge.Rotate(90);
  bulge.Normalize();
  bulge *= 5 * letter.halfSize;
  letter.drawPos = letter.place * (1 - k) + letter.from * k + bulge * (sinf(kPi * (1 - k)) / 2);
}

// A timed state's step: a timer already run out is held at 0, else it falls
// and on running out the letter moves to `next`.
bool RunOut(PhraseLetter& letter) {
  // The result is true only in the frame the timer crosses 0, so each state change happens once.
  if (letter.timer <= 0) {
    letter.timer = 0;
    return false;
  }
  letter.timer -= g_FrameTimeMs;
  return letter.timer <= 0;
}

void AdvanceLetter(PhraseLetter& letter, int i, float h) {
  switch (letter.state) {
    case LetterSwapping:
      if (letter.timer > 0) letter.timer -= g_FrameTimeMs;
      if (letter.timer > 0) {
        SwapPath(letter);
      } else {
        letter.state = LetterResting;
      }
      break;
    case LetterAppearing:
      if (RunOut(letter)) letter.state = LetterResting;
      letter.halfSize = h * (1 - letter.timer / kAppearMs);
      break;
    case LetterWave:
      if (RunOut(letter)) {
        letter.state = LetterShrinking;
        letter.timer = kShrinkMs;
      }
      // Neighbours are an eighth of a turn apart in phase, so a ripple of one unit either way runs
      // along the phrase.
      letter.halfSize = h + sinf((float)i * kPi / 4 + letter.timer * 0.01f);
      break;
    case LetterShrinking:
      if (RunOut(letter)) letter.state = LetterGone;
      letter.halfSize = h * letter.timer / kShrinkMs;
      break;
    default: letter.timer -= g_FrameTimeMs; break;
  }
}

void StartLetterEffect(const char* name, int i) {
  CVec2 none(kSameAsStart, kSameAsStart);
  StartEffect(name, g_PhraseLetters[i].place, none, 1, -1);
}

void DrawLetter(const PhraseLetter& letter, const CVec2& at, bool lit) {
  DrawBoardQuad(g_LetterTileTexture, at.x, at.y, 0, letter.halfSize, letter.halfSize);
  if (lit) {
    SetTextColorRgba(159, 193, 23, 255);
  } else {
    SetTextColorRgba(238, 222, 111, 255);
  }
  const char16_t glyph[2] = {letter.letter, 0};
  DrawTextAt(at.x, at.y, letter.halfSize + 5, glyph, false);
}

}  // namespace

float PhraseLetterScale() {
  float scale = g_MiniGame.mg_scale_number;
  if (!std::isfinite(scale) || scale <= 0) return 1;
  return scale < kMaxPhraseScale ? scale : kMaxPhraseScale;
}

void SetUpPhrase() {
  MiniGameSettings& mg = g_MiniGame;
  if (mg.mg_scale_number == 0) mg.mg_scale_number = 1;
  TextSpan words[kMaxPhraseWords];
  int wordCount = 0;
  BoundPhrase(mg.mg_str, g_PhraseTarget, words, &wordCount);
  int n = (int)WideLength(g_PhraseTarget);
  for (PhraseLetter& letter : g_PhraseLetters) letter = PhraseLetter();
  memset(g_PhraseWork, 0, sizeof g_PhraseWork);
  g_PhraseLength = n;
  g_PhraseCurrent[0] = 0;
  g_PhraseSolved = false;
  g_PhraseReady = false;
  if (n == 0) return;

  WideCopy(g_PhraseWork, 256, g_PhraseTarget);
  TextSpan lines[kMaxPhraseLines];
  int lineCount = FillLines(words, wordCount, lines, kMaxPhraseLines);
  int widest = 0;
  for (int l = 0; l < lineCount; l++) widest = lines[l].length > widest ? lines[l].length : widest;
  if (widest == 0) widest = kPhraseLineLetters;
  // At scale 1 a widest line of 10 gives 48 units per letter, and a single word of 20 gives 24, so
  // the line spans 480 of the board's 512 units.
  float s = g_LetterSize = 480.0f / (float)widest * PhraseLetterScale();
  ShuffleLetters(words, wordCount, n);
  LayOutLetters(lines, lineCount, s);
  for (int i = 0; i < n; i++) g_PhraseCurrent[i] = g_PhraseLetters[i].letter;
  g_PhraseCurrent[n] = 0;
  g_PhraseReady = true;
}

void UpdatePhrase() {
  int n = g_PhraseLength;
  // The tile stops 3 units short of its cell on each side, leaving 6 between neighbours.
  float h = g_LetterSize * 0.5f - 3;
  for (int i = 0; i < n; i++) AdvanceLetter(g_PhraseLetters[i], i, h);
  if (g_PhraseSolved) return;
  bool timing = false;
  for (int i = 0; i < n; i++) {
    g_PhraseCurrent[i] = g_PhraseLetters[i].letter;
    timing = timing || g_PhraseLetters[i].timer > 0;
  }
  // An animation still running holds the match back, so the last swap lands before the wave
  // starts.
  if (timing || WideCompare(g_PhraseCurrent, g_PhraseTarget) != 0) return;
  // Spaces go through the wave as well, since IsPhraseSolved wants every record gone.
  for (int i = 0; i < n; i++) {
    g_PhraseLetters[i].state = LetterWave;
    g_PhraseLetters[i].timer = kWaveMs;
  }
  g_PhraseSolved = true;
}

bool IsPhraseSolved() {
  for (int i = 0; i < g_PhraseLength; i++)
    if (g_PhraseLetters[i].state != LetterGone || g_PhraseLetters[i].letter != g_PhraseTarget[i]) return false;
  return g_PhraseTarget[g_PhraseLength] == 0;
}

int LetterUnderCursor() {
  CVec2 p(g_MouseScenePos.x, g_MouseScenePos.y + kBoardDrop);
  if (!(p.x >= -256 && p.x <= 256 && p.y >= -256 && p.y <= 256)) return -1;
  // Half the full cell, not the smaller tile, so neighbours on a line have no dead gap between
  // them. A letter in mid-swap is hit at the place it is heading for.
  float half = g_LetterSize * 0.5f;
  for (int i = 0; i < g_PhraseLength; i++) {
    const PhraseLetter& letter = g_PhraseLetters[i];
    if (letter.letter == kSpace) continue;
    if (fabsf(p.x - letter.place.x) <= half && fabsf(p.y - letter.place.y) <= half) return i;
  }
  return -1;
}

void ClickPhrase() {
  int i = LetterUnderCursor();
  if (i < 0) return;
  int sel = -1;
  for (int k = 0; k < g_PhraseLength && sel < 0; k++)
    if (g_PhraseLetters[k].state == LetterSelected) sel = k;
  PhraseLetter& clicked = g_PhraseLetters[i];
  if (sel < 0) {
    StartLetterEffect("effect02", i);
    // Only a resting letter can be picked up; on one still appearing, swapping or in the closing
    // wave the click just starts the effect.
    if (clicked.state == LetterResting) clicked.state = LetterSelected;
    return;
  }
  PhraseLetter& selected = g_PhraseLetters[sel];
  StartLetterEffect("click", i);
  // Without mg_mix_phrase letters stay in their words: a click in another word drops the selection
  // and picks up the clicked letter if it is resting.
  if (!g_MiniGame.mg_mix_phrase && clicked.word != selected.word) {
    if (selected.state == LetterSelected) selected.state = LetterResting;
    StartLetterEffect("effect02", i);
    if (clicked.state == LetterResting) clicked.state = LetterSelected;
  } else if (i == sel) {
    clicked.state = LetterResting;
  } else {
    char16_t c = clicked.letter;
    clicked.letter = selected.letter;
    selected.letter = c;
    clicked.state = selected.state = LetterSwapping;
    float d = (clicked.place - selected.place).Length();
    // Two tiles 48 apart take 246 ms; the constant 150 also keeps SwapPath's divisor above zero.
    clicked.timer = clicked.duration = selected.timer = selected.duration = 2 * d + 150;
    // Each record now holds the other's character, so it starts at the other's place and glides to
    // its own.
    clicked.from = selected.place;
    selected.from = clicked.place;
  }
}

void DrawPhrase() {
  if (g_CurrentScreen == &g_GameplayScreen && g_MiniGameFadeIn >= 0) return;
  int u = LetterUnderCursor();
  // Swapping letters wait for the second pass, so they are drawn over the ones standing still.
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < g_PhraseLength; i++) {
      const PhraseLetter& letter = g_PhraseLetters[i];
      if (letter.letter == kSpace || (letter.state == LetterSwapping) != (pass == 1)) continue;
      bool lit = letter.state == LetterSelected || i == u;
      DrawLetter(letter, pass ? letter.drawPos : letter.place, lit);
    }
}
