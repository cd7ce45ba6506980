/*
 * Holds the single settings record the mini-games share, zeroed at start-up.
 */
#include "game/minigames/minigame_settings.h"

MiniGameSettings g_MiniGame;
