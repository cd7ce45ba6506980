// The mini-game keys of a level ("mg_" in the level file), read and written
// with the level and edited by the editor's mini-game window.
#pragma once

#include <cstdint>

constexpr int kMaxFigures = 12;

enum MiniGameKind {
  MatchPairs = 0,
  RotateTiles = 1,
  SwapPieces = 2,
  UnscramblePhrase = 3,
};

struct MiniGameSettings {
  char mg_tex[32];                 // picture in "minigames"; empty: none
  int32_t mg_type;                 // MiniGameKind
  int32_t mg_sizex;                // board columns
  int32_t mg_sizey;                // board rows
  int32_t mg_numfigures;           // used entries of mg_figure
  char mg_figure[kMaxFigures][32];  // figure pictures of MatchPairs
  char16_t mg_str[256];            // the phrase of UnscramblePhrase
  float mg_string_position;
  bool mg_one_string;
  bool mg_mix_phrase;
  float mg_scale_number;
};

extern MiniGameSettings g_MiniGame;
