// The demo levels of "levels/stage01": one level per game mode, written
// through the game's own level writer, and the small steps other level
// generators compose their levels from.
#pragma once

class CLevelObject;

void GenerateLevels();

// Empties g_Level and sets the keys every level has: name, background, game
// mode, time in seconds, music and the mini-game defaults.
void StartLevel(const char* name, const char* background, int mode, int seconds);
// An object of its picture's size at (x, y), turned by `angle` degrees; a
// name the catalogue lacks stops the generation.
CLevelObject* Put(const char* name, float x, float y, float angle = 0, bool mirrored = false);
// Writes g_Level as "levels/stage<stage>/level_<number>.lev" (both from 1).
void SaveLevel(int stage, int number);
