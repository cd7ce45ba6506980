// Calls from the scene into units other streams are building now, each with
// its owner. Weak stand-ins (pending_calls_scene.cpp) keep the scene linkable
// and testable until the owners' definitions replace them.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

class CLevelObject;

// Play state (rules: game/play/play_state): the colour of the scene's flat
// drawings, the side list's slide, the comics start of the level.
extern CColor32 g_SceneColor;
extern float g_ListSlideTimer;
extern bool g_ComicsBeforeLevel;
// True while no sequence, pause or dialog holds play.
bool PlayRuns();

// Target list (rules: game/play/target_list): the slots of the list modes and the live window (first and
// last slot index, inclusive).
constexpr int kMaxTargetSlots = 128;
struct TargetSlot {
  char name[64] = {};
  char16_t caption[128] = {};
  int32_t objectIndex = 0;
  bool active = false;
  CRectF rect;
};
extern TargetSlot g_TargetList[kMaxTargetSlots];
extern int32_t g_TargetCount, g_TargetWindowFirst, g_TargetWindowLast;

// Level object drawing (rules: the object animations), the members CLevelObject::DrawVertexSet,
// DrawVertexSetColored, DrawInflatedColored, DrawForMode, DrawWhiteForMode.
void DrawVertexSet(CLevelObject* object, int32_t vertexSet);
void DrawVertexSetColored(CLevelObject* object, int32_t vertexSet, CColor32 color);
void DrawInflatedColored(CLevelObject* object, float distance, int32_t vertexSet, CColor32 color);
void DrawForMode(CLevelObject* object);
void DrawWhiteForMode(CLevelObject* object);

// Game-play screen (playloop: gameplay_screen): the cursor in scene units, refreshed every frame.
extern CVec2 g_MouseScenePos;

// Head-up display (playloop: hud).
void DrawHud();
void DrawKeyPrompt();

// Text effects (playloop: text_effects).
void DrawFloatingTexts();
void DrawFlyingLetters();
void DrawBanner();

// Comics drawing (comics: game/comics).
void DrawComics();

// Mini-games (minigames: game/minigames).
void DrawMiniGame();
