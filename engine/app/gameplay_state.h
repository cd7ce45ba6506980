// The game-play state that the shell reads when the window is deactivated or
// inactive. The game-play screen owns and defines it; until that screen
// exists, weak definitions (gameplay_state.cpp) stand for a game that is not
// running, and are replaced by the real ones at link time.
#pragma once

#include <cstdint>

// Timers in milliseconds, negative while not running.
extern float g_CompleteTimer, g_DefeatTimer, g_RetryTimer, g_ComicsTimer, g_ReadyGoTimer, g_PauseTimer;
extern float g_DimTimer;  // the pause page's background dimming
extern uint8_t g_GameDialogOpen;

// Pauses the game and opens its pause page; defined by game play.
void PauseGame();
