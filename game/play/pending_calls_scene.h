// Calls of the scene into the game-play screen and its layers, still being
// built beside it: the cursor in scene units, the head-up display, the key
// prompt and the text effects. Weak stand-ins (pending_calls_scene.cpp) keep
// the scene linkable until the owners' definitions replace them.
#pragma once

#include "engine/math/vector.h"

extern CVec2 g_MouseScenePos;
void DrawHud();
void DrawKeyPrompt();
void DrawFloatingTexts();
void DrawFlyingLetters();
void DrawBanner();
