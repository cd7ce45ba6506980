// The two game-play calls of the comics that end a part, counted. They stand
// for the owners' definitions in this test program only: the real ones load
// a level and switch screens.
#include "game/play/gameplay_screen.h"
#include "game/play/timers.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "tests/comics/comics_fixture.h"

int g_LevelStarts;
int g_StageEnds;

void StartLevelWithTargetDialog() { g_LevelStarts++; }
void EndStage() { g_StageEnds++; }
