// The demo levels of "levels/stage01": one level per game mode and two
// mini-games, written through the game's own level writer, and the small steps other level
// generators compose their levels from.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CLevelObject;
struct SceneCover;

void GenerateLevels();

// Empties g_Level and sets the keys every level has: name, background, game
// mode, time in seconds, music and the mini-game defaults.
void StartLevel(const char* name, const char* background, int mode, int seconds);
// An object of its picture's size at (x, y), turned by `angle` degrees; a
// name the catalogue lacks stops the generation.
CLevelObject* Put(const char* name, float x, float y, float angle = 0, bool mirrored = false);
// As Put, the picture's size times `scale`.
CLevelObject* PutScaled(const char* name, float x, float y, float angle, float scale, bool mirrored);
// A depth mask ("zcut") over the box of a scene's cover: what is listed
// before it is hidden behind the cover.
void PutCover(const SceneCover& cover);
// Spreads the objects over a jittered grid inside the box (left, top, right,
// bottom), each turned a little and some mirrored.
void Scatter(const std::vector<const char*>& names, float left, float top, float right, float bottom);
// The select list of a list level (object name, 8-bit caption); its length is
// the target count.
void SetSelect(const std::vector<std::pair<const char*, const char*>>& targets);
// What the comics say of a level (both from 1): the task line shown in its
// "target" dialog, and the place it is played in (English "the kitchen",
// Russian as where to: "на кухню").
struct LevelNote {
  std::string taskEnglish, taskRussian, placeEnglish, placeRussian;
};
void NoteLevelTask(int stage, int level, const std::string& english, const std::string& russian);
void NoteLevelPlace(int stage, int level, const std::string& english, const std::string& russian);
// The note of a level; empty texts for one that has none.
LevelNote NoteOfLevel(int stage, int level);

// Writes g_Level as "levels/stage<stage>/level_<number>.lev" (both from 1).
void SaveLevel(int stage, int number);
