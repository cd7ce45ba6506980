/*
 * Supplies weak defaults for the game-play timers and dialog flag, with every timer starting at
 * -1, not running.
 */
#include "engine/app/gameplay_state.h"

__attribute__((weak)) float g_CompleteTimer = -1, g_DefeatTimer = -1, g_RetryTimer = -1, g_ComicsTimer = -1,
                            g_ReadyGoTimer = -1, g_PauseTimer = -1;
__attribute__((weak)) float g_DimTimer = -1;
__attribute__((weak)) uint8_t g_GameDialogOpen;
