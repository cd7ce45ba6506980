// Starting a level for play: the three start variants, the load of the
// current stage's level file with the reset of the play state, the targets of
// each game mode, the music, and the end of a finished level.
#pragma once

#include <cstdint>

// The play state as a level start leaves it (the counts excepted).
void ResetPlayState();
// Loads "levels/stage%.2i/level_%.2i.lev" of the current indices (falling
// back to the file one lower), sets up the mode's targets and rebuilds the
// scene. A missing file leaves an empty level.
void LoadLevelForPlay();
// The levels of stage g_StageIndex: its level files numbered from 01 on
// without a gap; 0 when the stage folder or its first file is missing.
int32_t CountStageLevels();
// The start on entering the game-play screen: the level's comic part first.
void StartLevelWithComics();
// The start of the next level of a stage: the comic scene goes on.
void StartLevelResumeComics();
// The start of play itself, behind the "target" dialog.
void StartLevelWithTargetDialog();
// With comics one of the three dialogue tracks, else the level's "music".
void SelectLevelMusic(bool withComics);
// After a completed level: the level index advances and "levelcomplete" opens.
void FinishLevel();

// True when the object's catalogue group, or one of its ancestors, has the
// name; false for an index outside the level or an object of no group.
bool IsInTargetGroup(int32_t index, const char* group);
// The catalogue group of the object's entry; -1 for none.
int32_t GetObjectGroup(int32_t index);
// Objects of the level (any state) in the level's "targetgroup".
int32_t CountGroupTargets();
// The count the editor's level parameters show for the current mode.
int32_t CountTargetsForEditor();
// Pairs: marks and counts the pairs of Idle or Selected objects showing one
// picture; every object showing a marked picture is marked too.
int32_t CountPairs();
// SwapSides: remembers each object's home half, shuffles the positions and
// returns the objects standing on the wrong half.
int32_t SetupSwapSides();
// SwapSides: objects left of the centre whose home is the right half.
int32_t CountMisplacedObjects();
// SwapSides: the targets left after a move (the recount of the swap's end):
// the objects away from their home half, or with g_LockOneHalf only the
// right half's objects standing left; 0 exactly when every object is home.
int32_t CountSwapTargets();

// True when both objects' main pictures have the same texture name.
bool ShowSamePicture(int32_t a, int32_t b);
