// The game-play state that the shell reads when the window is deactivated or
// inactive. Game play defines it (game/play/play_state.cpp); the comics timer
// and PauseGame have weak stand-ins here (gameplay_state.cpp), replaced by the
// real ones at link time.
#pragma once

#include <cstdint>

// Timers in milliseconds, negative while not running. g_ComicsTimer is the
// comics' own (game/comics).
extern float g_CompleteTimer, g_DefeatTimer, g_RetryTimer, g_ComicsTimer, g_ReadyGoTimer, g_PauseTimer;
extern float g_DimTimer;  // the pause page's background dimming
extern uint8_t g_GameDialogOpen;

// Pauses the game and opens its pause page; defined by game play.
void PauseGame();
