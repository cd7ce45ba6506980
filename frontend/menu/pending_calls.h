// Calls from the menu into the game-play units still being built beside it:
// the level end and the scene's background. Each has a weak stand-in in
// pending_calls.cpp that the owner's definition replaces at link time.
#pragma once

struct TextureEntry;

// The "oknextlevel" action: the next level of the stage, or the stage's end.
void StartNextLevel();
// The level's background picture.
extern TextureEntry* g_LevelBackground;
