#include "engine/app/gameplay_state.h"

// The comics own their timer; until they are linked in, no comic runs.
__attribute__((weak)) float g_ComicsTimer = -1;

__attribute__((weak)) void PauseGame() {}
