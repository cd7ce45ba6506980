// The mini-games' demo content: the card, letter tile and empty board of
// "minigames", the board pictures, the figure pictures of Match pairs, the
// mini-game texts with the phrase of stage 1's Unscramble level, and the
// levels of the other three kinds.
#pragma once

void GenerateMiniGameContent();

// The MiniGame levels of stage 1 beside the Unscramble level: Match pairs,
// Rotate tiles, each left in g_Level for SaveLevel.
void MatchPairsLevel();
void RotateTilesLevel();
// A MiniGame level of a later stage: the board of `kind` (MiniGameKind) over
// the level's scene, larger as `hardness` goes from 0 to 1, and its task.
void StageMiniGameLevel(int stage, int level, int kind, const char* background, float hardness);
