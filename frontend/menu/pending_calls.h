// Calls from the menu into the game-play units still being built beside it:
// the level end. It has a weak stand-in in pending_calls.cpp that the owner's
// definition replaces at link time.
#pragma once

// The "oknextlevel" action: the next level of the stage, or the stage's end.
void StartNextLevel();
