// Calls into game play that the editor makes and that the game-play code
// does not hold yet. Each has a weak stand-in here that does the
// least that keeps the editor honest; the real definitions replace them.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"

class CLevelObject;
struct TextureEntry;

// Scene rules' editor camera: the view matrix becomes the translation
// (x, y, 50) and the frustum is recomputed.
void SetEditorCamera(float x, float y);
// Scene rules' editor pick: the index of the topmost object of g_Level under
// g_MouseScenePos, whatever its state; -1 when none. The stand-in takes the
// last object whose hit radius holds the point.
int32_t PickObjectEditor(float zoom);

// Scene rendering: the level's background picture drawn behind the objects,
// and the choice of that picture by its file name in "backs".
void DrawLevelBackground();
void SetLevelBackground(const char* name);

// Object drawing: one of the object's vertex sets with its own colour and
// the texture the caller bound.
void DrawVertexSet(CLevelObject* object, int vertexSet);

// Game play's cursor in scene units, which the editor's pick reads.
extern CVec2 g_MouseScenePos;

// Mini-game framework: the board of the level's mini-game set up, its tint,
// and the board drawn (the editor's overlay preview).
void InitMiniGame();
void SetMiniGameTint(CColor32 color);
void DrawMiniGame();

// Shared textures of the start-up loading: the game bar and the list panel.
extern TextureEntry* g_GamebarTexture;
extern TextureEntry* g_MenuTex02Texture;
