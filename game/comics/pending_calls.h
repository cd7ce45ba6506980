// Calls from the comics into game play and the front end whose owners are
// being built beside them. Each has a weak stand-in (pending_calls.cpp) that
// the owner's definition replaces at link time.
#pragma once

#include "engine/math/vector.h"

// game play's level start, reached at a part's task step: the comics end and
// play begins with the "target" dialog: StartLevelWithTargetDialog
void StartLevelWithTargetDialog();

// game play's level end, reached when a scene runs out after its last part:
// the credits after the last stage, else the stage map: EndStage
void EndStage();

// game play's sound cues: "menu2.ogg" for a comic step the player advanced:
// PlayComicsClickSound
void PlayComicsClickSound();

// the game-play screen's cursor in scene units, refreshed at the start of
// every game-play update: g_MouseScenePos
extern CVec2 g_MouseScenePos;
