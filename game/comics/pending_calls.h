// Calls from the comics into game-play units still being built beside them.
// Each has a weak stand-in (pending_calls.cpp) that the owner's definition
// replaces at link time.
#pragma once

#include "engine/math/vector.h"

// game play's level end, reached when a scene runs out after its last part:
// the credits after the last stage, else the stage map: EndStage
void EndStage();

// the game-play screen's cursor in scene units, refreshed at the start of
// every game-play update: g_MouseScenePos
extern CVec2 g_MouseScenePos;
