/*
 * Gives the two counters storage; both are zero at start-up.
 */
#include "game/play/play_position.h"

int32_t g_StageIndex;
int32_t g_LevelIndex;
