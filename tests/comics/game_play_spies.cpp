// The game-play calls of the comics, counted. These stand for the owners'
// definitions in this test program only.
#include "game/comics/pending_calls.h"
#include "tests/comics/comics_fixture.h"

int g_LevelStarts;
int g_StageEnds;
int g_ClickSounds;

void StartLevelWithTargetDialog() { g_LevelStarts++; }
void EndStage() { g_StageEnds++; }
void PlayComicsClickSound() { g_ClickSounds++; }
