// The stage map behind the "newgame" and "persmenu" pages: the map picture,
// a scrolling column of 22 stage markers (a thumbnail of each stage's first
// level, or a lock), the arrow pointer travelling between the ten places of
// "p.dat", the place labels, the gallery row, and the new-stage sequence
// after a finished stage.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/texture_host.h"
#include "frontend/screens/people.h"
#include "game/play/front_end_services.h"
#include "game/play/play_position.h"

constexpr int kMapPointCount = 10;
constexpr int kMaxStageThumbnails = 32;

struct StageMarker {
  int32_t backgroundIndex;  // in the catalogue's background list
  int32_t mapPoint;         // in g_MapPoints
  CRectF rect;              // recomputed every frame from the scroll
};

struct MapPoint {
  float x, y;
  float heading;  // degrees: where the resting arrow points
};

struct StageMapState {
  int32_t characterIndex;  // the character shown on "persmenu"
  float scroll, scrollTarget;
  float arrowHeading;
  float arrowTimer;  // ms since the arrow's last move began
  CVec2 arrowFrom, arrowTo;
  float headingFrom, headingTo;
  CVec2 arrowPos;
  CVec2 arrowBob;
  TextureEntry* stageThumbnails[kMaxStageThumbnails];
  StageMarker markers[kStageCount];
  CharacterEntry characters[kMaxCharacters];  // the gallery
};

extern StageMapState g_StageMap;
extern MapPoint g_MapPoints[kMapPointCount];
extern CRectF g_MapHotspots[kMapPointCount];
extern CVec2 g_MapMousePos;  // the cursor as the map last sampled it
extern CColor32 g_MapTint;
extern CColorF g_MapColorFactor;
extern float g_CharacterDim;
extern float g_ArrowBobTimer;
extern float g_SparkTimer;
extern bool g_CharacterPageOpen;
// g_StageUnlockTimer, the new-stage sequence, is declared with game play's
// front-end services, since game play starts it.

// "p.dat" (required): the ten places, their hotspots, each stage's place.
void LoadMapPoints();
// The ten places from the 160 bytes of "p.dat"; a short or damaged file
// leaves the missing places at the centre. False when `size` is below 160.
bool ParseMapPoints(const char* data, int32_t size, MapPoint* points);
// One thumbnail per background and each stage's background, from the first
// level of every stage (the second of stage 6).
void MakeStageThumbnails();
// An X8R8G8B8 texture of an eighth of the source's size, each pixel the mean
// of an 8 x 8 block; null for no source. The greyed form shows mostly
// transparent blocks as grey.
TextureEntry* MakeThumbnail(const char* name, const TextureEntry* source);
TextureEntry* MakeGreyedThumbnail(const char* name, const TextureEntry* source);
// Whether stage `stage` can be started: all stages shown, or reached.
bool IsStageReachable(int32_t stage);
// While the new-stage sequence runs, nothing may change the chosen stage:
// neither the slider (clicked or dragged) nor a marker (clicked or double-clicked).
bool StageChoiceLocked();
