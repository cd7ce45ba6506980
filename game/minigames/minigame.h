// The frame shared by the four mini-games of a MiniGame level: a board of
// up to 8 x 8 picture cells, 512 x 512 units, drawn 14 units below the
// scene's centre; its set-up from g_MiniGame, the per-frame update (fade-in,
// the kind's rules, the solved test, banner, key prompt, fade-out and the
// level end), the drawing, and the input entry points. Each entry point
// switches on mg_type; an unknown kind has an empty board that counts as
// solved. The level editor's preview sets up and draws the same board.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

struct TextureEntry;

constexpr int kBoardMaxCells = 8;
constexpr int kBoardMinCells = 3;
constexpr float kBoardUnits = 512.0f;
constexpr float kBoardDrop = 14.0f;  // the board space lies this far below the scene's centre

struct BoardCell {
  int32_t figure;  // Match pairs: index into g_FigureTextures
  int32_t state;   // per kind; 0 always counts as done
  float timer;     // ms of animation left, > 0 while one runs
  float angle;     // Rotate tiles: drawing angle in degrees
  CVec2 home;      // the cell's centre
  CVec2 current;   // Swap pieces: where the piece stands
  CVec2 target;    // Swap pieces: where a moving piece goes
};

extern CVec2 g_BoardSize;  // columns, rows
extern CVec2 g_CellScale;  // 8 / columns, 8 / rows
extern BoardCell g_BoardCells[kBoardMaxCells][kBoardMaxCells];  // [column][row], row 0 at the bottom

// Timers in ms; -1 is off. The clock runs from set-up and is never off.
extern float g_MiniGameClock, g_MiniGameFadeIn, g_MiniGameCompleteTimer, g_MiniGamePressKeyTimer, g_MiniGameFadeOut;
// Set once the fade-out has finished the level, so that later frames (after
// Esc on the level-complete page) cannot finish it again.
extern bool g_MiniGameFinished;
extern CColor32 g_MiniGameTint;
extern CMatrix4 g_MiniGameView;

extern TextureEntry* g_CardTexture;        // "field0.tga"
extern TextureEntry* g_LetterTileTexture;  // "field1.tga"
extern TextureEntry* g_BoardTileTexture;   // "mgtile.jpg"
extern TextureEntry* g_MiniGamePicture;    // mg_tex, or null
extern TextureEntry* g_FigureTextures[12];

// Bounds the settings (sizes 3..8, figure count 0..12, names terminated,
// the phrase position in -1000..1000), writing the bounded values back. The
// letter scale keeps its stored value; the layout bounds it (PhraseLetterScale).
void BoundMiniGameSettings();
// Sets the board up from g_MiniGame: bounds, timers, textures from
// "minigames" (a missing required picture ends the program through the
// texture manager), cells, then the kind's own set-up.
void InitMiniGame();
void UpdateMiniGame();
void DrawMiniGame();
void MiniGameClick();
void MiniGameRightClick();
// Developer key H solves every board kind but the phrase.
void MiniGameKey(int32_t key);
void SetMiniGameTint(CColor32 tint);
// True once the board is solved: the phrase spells mg_str with every letter
// gone, or every cell has state 0 and no animation left.
bool CheckMiniGameSolved();
// Submits the time, holds the level clock, plays the cue and starts the banner.
void CompleteMiniGame();

CVec2 CellCentre(int column, int row);
// The cell under g_MouseScenePos, or (-1, -1) off the board; the right and
// top borders lie outside.
void CellUnderCursor(int* column, int* row);
// The board columns and rows as ints.
int BoardColumns();
int BoardRows();

// A quad centred at (x, y), z 0, half extents (w, h) along the camera's right
// and up axes, turned by `angle`, texture (0, 0) top left to (1, 1) bottom
// right, in the tint colour, alpha-blended.
void DrawBoardQuad(const TextureEntry* texture, float x, float y, float angle, float w, float h);
void DrawBoardFrame(float cx, float cy, float w, float h);
