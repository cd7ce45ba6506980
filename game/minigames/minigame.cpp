// The mini-game board: settings bounds, set-up, the per-frame update with
// its completion sequence, the input entry points and the cell geometry.
#include "game/minigames/minigame.h"

#include <cmath>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/render/texture_host.h"
#include "game/minigames/match_pairs.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/minigames/rotate_tiles.h"
#include "game/minigames/swap_pieces.h"
#include "game/minigames/unscramble_phrase.h"
#include "platform/win32/files.h"

CVec2 g_BoardSize;
CVec2 g_CellScale;
BoardCell g_BoardCells[kBoardMaxCells][kBoardMaxCells];

float g_MiniGameClock = 0, g_MiniGameFadeIn = -1, g_MiniGameCompleteTimer = -1, g_MiniGamePressKeyTimer = -1,
      g_MiniGameFadeOut = -1;
bool g_MiniGameFinished = false;
CColor32 g_MiniGameTint(255, 255, 255, 255);
CMatrix4 g_MiniGameView;

TextureEntry* g_CardTexture;
TextureEntry* g_LetterTileTexture;
TextureEntry* g_BoardTileTexture;
TextureEntry* g_MiniGamePicture;
TextureEntry* g_FigureTextures[12];

namespace {

constexpr float kFadeInMs = 1000.0f;
constexpr float kBannerMs = 4000.0f;
constexpr float kFadeOutMs = 500.0f;
constexpr int kKeyH = 72;
constexpr float kMaxPhraseHeight = 1000.0f;

int ClampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void Terminate(char* text, size_t capacity) { text[capacity - 1] = 0; }

// File names resolve against the current directory, so this steps from the data directory into
// "minigames" for the loads and goes back before returning.
void LoadMiniGameTextures() {
  const MiniGameSettings& mg = g_MiniGame;
  SetCurrentDirectoryA(g_DataDir);
  SetCurrentDirectoryA("minigames");
  g_CardTexture = g_TextureHost.GetTexture("field0.tga", true, 2);
  g_LetterTileTexture = g_TextureHost.GetTexture("field1.tga", true, 2);
  for (int i = 0; i < kMaxFigures; i++) {
    // Every slot is assigned, so no figure of an earlier level stays behind: with mg_numfigures 5,
    // slots 5 to 11 become null, as does a lower slot with an empty name.
    bool named = i < mg.mg_numfigures && mg.mg_figure[i][0];
    g_FigureTextures[i] = named ? g_TextureHost.GetTexture(mg.mg_figure[i], true, 2) : nullptr;
  }
  g_MiniGamePicture = mg.mg_tex[0] ? g_TextureHost.GetTexture(mg.mg_tex, false, 1) : nullptr;
  g_BoardTileTexture = g_TextureHost.GetTexture("mgtile.jpg", true, 2);
  ReturnToDataDir();
}

void SetUpKind() {
  switch (g_MiniGame.mg_type) {
    case MatchPairs: SetUpPairs(); break;
    case RotateTiles: SetUpRotateTiles(); break;
    case SwapPieces: SetUpSwapPieces(); break;
    case UnscramblePhrase: SetUpPhrase(); break;
    default: break;
  }
}

void UpdateKind() {
  switch (g_MiniGame.mg_type) {
    case MatchPairs: UpdatePairs(); break;
    case RotateTiles: UpdateRotateTiles(); break;
    case SwapPieces: UpdateSwapPieces(); break;
    case UnscramblePhrase: UpdatePhrase(); break;
    default: break;
  }
}

// The fade-out timer keeps counting after the level has ended, so this stays true until
// InitMiniGame resets the timers, and a solved board is not submitted again.
bool SequenceRunning() {
  return g_MiniGameCompleteTimer >= 0 || g_MiniGamePressKeyTimer >= 0 || g_MiniGameFadeOut >= 0;
}

void AdvanceFadeIn() {
  if (g_MiniGameFadeIn < 0) return;
  g_MiniGameFadeIn += g_FrameTimeMs;
  // 500 ms gives alpha 127. A frame that passes 1000 ms computes more than 255 here, which the
  // block below replaces with full opacity.
  g_MiniGameTint = CColor32(255, 255, 255, (int)(g_MiniGameFadeIn * 0.001f * 255));
  if (g_MiniGameFadeIn > kFadeInMs) {
    g_MiniGameFadeIn = -1;
    g_MiniGameTint = CColor32(255, 255, 255, 255);
  }
}

void AdvanceBannerAndPrompt() {
  if (g_MiniGameCompleteTimer >= 0) {
    g_MiniGameCompleteTimer += g_FrameTimeMs;
    if (g_MiniGameCompleteTimer >= kBannerMs) {
      g_MiniGameCompleteTimer = -1;
      g_MiniGamePressKeyTimer = 0;
    }
  }
  if (g_MiniGamePressKeyTimer >= 0) g_MiniGamePressKeyTimer += g_FrameTimeMs;
}

// The board shrinks to nothing while it turns twice about its vertical axis;
// it stays gone once the level is finished.
void AdvanceFadeOut() {
  g_MiniGameView.SetIdentity();
  g_MiniGameView.Translate(0, 0, 150);
  if (g_MiniGameFadeOut < 0) return;
  g_MiniGameFadeOut += g_FrameTimeMs;
  if (g_MiniGameFadeOut > kFadeOutMs && !g_MiniGameFinished) {
    g_MiniGameFinished = true;
    FinishLevel();
  }
  // `left` stops at 0 so that the board cannot grow again. At 0 ms a is 0.5 and both scales are 1;
  // at 250 ms a is 0.25, giving -0.5 across (mirrored) and 0.5 up; from 500 ms both are 0.
  float left = g_MiniGameFadeOut < kFadeOutMs ? kFadeOutMs - g_MiniGameFadeOut : 0;
  float a = left * 0.001f;
  g_MiniGameView.SetScale(cosf(4 * kPi * a) * 2 * a, 2 * a, 1);
}

}  // namespace

int BoardColumns() { return (int)g_BoardSize.x; }
int BoardRows() { return (int)g_BoardSize.y; }

void BoundMiniGameSettings() {
  MiniGameSettings& mg = g_MiniGame;
  mg.mg_sizex = ClampInt(mg.mg_sizex, kBoardMinCells, kBoardMaxCells);
  mg.mg_sizey = ClampInt(mg.mg_sizey, kBoardMinCells, kBoardMaxCells);
  mg.mg_numfigures = ClampInt(mg.mg_numfigures, 0, kMaxFigures);
  Terminate(mg.mg_tex, sizeof mg.mg_tex);
  for (char* figure : mg.mg_figure) Terminate(figure, sizeof mg.mg_figure[0]);
  mg.mg_str[255] = 0;
  // Tested before the clamp because fminf returns the other operand for a NaN, which would turn it
  // into 1000; here it becomes 0, as an infinity does.
  if (!std::isfinite(mg.mg_string_position)) mg.mg_string_position = 0;
  mg.mg_string_position = fmaxf(-kMaxPhraseHeight, fminf(mg.mg_string_position, kMaxPhraseHeight));
}

// The order matters: bounds come before anything that indexes with the settings, g_CellScale
// before CellCentre reads it, and the kind's set-up last, on cleared cells with their homes filled
// in.
void InitMiniGame() {
  BoundMiniGameSettings();
  const MiniGameSettings& mg = g_MiniGame;
  g_BoardSize = CVec2((float)mg.mg_sizex, (float)mg.mg_sizey);
  g_MiniGameClock = 0;
  g_MiniGameCompleteTimer = g_MiniGamePressKeyTimer = g_MiniGameFadeOut = -1;
  g_MiniGameFadeIn = 0;
  g_MiniGameFinished = false;
  g_MiniGameTint = CColor32(255, 255, 255, 0);
  LoadMiniGameTextures();
  g_CellScale = CVec2(8.0f / g_BoardSize.x, 8.0f / g_BoardSize.y);
  for (auto& column : g_BoardCells)
    for (BoardCell& cell : column) cell = BoardCell();
  for (int c = 0; c < mg.mg_sizex; c++)
    for (int r = 0; r < mg.mg_sizey; r++) g_BoardCells[c][r].home = CellCentre(c, r);
  SetUpKind();
}

// A cell at state 0 whose timer is still running holds the board unsolved, so the last animation
// ends before the banner starts.
bool CheckMiniGameSolved() {
  if (g_MiniGame.mg_type == UnscramblePhrase) return IsPhraseSolved();
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++)
      if (g_BoardCells[c][r].state != 0 || g_BoardCells[c][r].timer > 0) return false;
  return true;
}

// Does not end the level itself: the zeroed timer starts the banner, and AdvanceFadeOut calls
// FinishLevel after the prompt's click. The same timer makes SequenceRunning true, which keeps
// UpdateMiniGame from completing the board twice.
void CompleteMiniGame() {
  // Whole milliseconds; a clock beyond an int's range counts as the longest time.
  SubmitRecord(g_ElapsedMs < 2147483520.0f ? (int32_t)g_ElapsedMs : INT32_MAX);
  g_FirstTipWaiting = true;
  g_PhraseReady = false;
  g_MiniGameCompleteTimer = 0;
  PlayLevelCompleteSound();
}

// The kind's rules wait for the fade-in to end, but the solved test does not: a board with nothing
// to solve completes in its first update. The test comes before the banner step, so the banner
// counts from the same frame.
void UpdateMiniGame() {
  g_MiniGameClock += g_FrameTimeMs;
  AdvanceFadeIn();
  if (g_MiniGameFadeIn < 0) UpdateKind();
  if (!SequenceRunning() && CheckMiniGameSolved()) CompleteMiniGame();
  AdvanceBannerAndPrompt();
  AdvanceFadeOut();
}

void MiniGameClick() {
  switch (g_MiniGame.mg_type) {
    case MatchPairs: ClickPairs(); break;
    case RotateTiles: ClickRotateTiles(); break;
    case SwapPieces: ClickSwapPieces(); break;
    case UnscramblePhrase: ClickPhrase(); break;
    default: break;
  }
  // The kind has handled the click already; the same click then ends the prompt and starts the
  // fade-out. During the banner the prompt timer is -1, so a click cannot cut the banner short.
  if (g_MiniGamePressKeyTimer >= 0) {
    g_MiniGamePressKeyTimer = -1;
    g_MiniGameFadeOut = 0;
  }
}

void MiniGameRightClick() {
  if (g_MiniGame.mg_type == RotateTiles) RightClickRotateTiles();
}

void MiniGameKey(int32_t key) {
  if (!g_DeveloperKeys || key != kKeyH) return;
  for (auto& column : g_BoardCells)
    for (BoardCell& cell : column) cell.state = 0;
}

void SetMiniGameTint(CColor32 tint) { g_MiniGameTint = tint; }

CVec2 CellCentre(int column, int row) {
  // 64 times the scale is the cell's size: with 4 columns the scale is 2 and a cell 128 wide, so
  // the column centres are -192, -64, 64 and 192.
  return CVec2(((float)column + 0.5f) * 64 * g_CellScale.x - 256, ((float)row + 0.5f) * 64 * g_CellScale.y - 256);
}

void CellUnderCursor(int* column, int* row) {
  *column = *row = -1;
  if (BoardColumns() <= 0 || BoardRows() <= 0) return;  // no board set up yet
  float px = g_MouseScenePos.x + 256, py = g_MouseScenePos.y + kBoardDrop + 256;
  // Written as a negated range so that a NaN is turned away too, before the casts to int. A value
  // of exactly 512 passes here and is rejected below, where it divides to one cell past the last.
  if (!(px >= 0 && py >= 0 && px <= kBoardUnits && py <= kBoardUnits)) return;
  int c = (int)(px / (64 * g_CellScale.x)), r = (int)(py / (64 * g_CellScale.y));
  if (c >= BoardColumns() || r >= BoardRows()) return;
  *column = c;
  *row = r;
}
