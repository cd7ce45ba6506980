// The demo levels of "levels/stage01": one level per game mode, written
// through the game's own level writer, and the small steps other level
// generators compose their levels from.
#pragma once

#include <utility>
#include <vector>

class CLevelObject;

void GenerateLevels();

// Empties g_Level and sets the keys every level has: name, background, game
// mode, time in seconds, music and the mini-game defaults.
void StartLevel(const char* name, const char* background, int mode, int seconds);
// An object of its picture's size at (x, y), turned by `angle` degrees; a
// name the catalogue lacks stops the generation.
CLevelObject* Put(const char* name, float x, float y, float angle = 0, bool mirrored = false);
// Spreads the objects over a jittered grid inside the box (left, top, right,
// bottom), each turned a little and some mirrored.
void Scatter(const std::vector<const char*>& names, float left, float top, float right, float bottom);
// The select list of a list level (object name, 8-bit caption); its length is
// the target count.
void SetSelect(const std::vector<std::pair<const char*, const char*>>& targets);
// Writes g_Level as "levels/stage<stage>/level_<number>.lev" (both from 1).
void SaveLevel(int stage, int number);
