// Calls of the editor into game-play units still being built beside it: the
// scene's background, the side-panel texture of the start-up loading, the
// game-play screen's cursor and the head-up display's bar. Each has a weak
// stand-in (pending_calls.cpp) that the owner's definition replaces.
#pragma once

#include "engine/math/vector.h"

struct TextureEntry;

void DrawLevelBackground();
void SetLevelBackground(const char* name);
extern CVec2 g_MouseScenePos;
extern TextureEntry* g_GamebarTexture;
extern TextureEntry* g_MenuTex02Texture;
