// Small 2D effects on the drawing primitives: the four-beam rectangle outline
// and the list of lightning bolts drawn (and emptied) once a frame.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

constexpr int kMaxLightningPoints = 100;
constexpr int kMaxLightningBolts = 64;  // at most 63 are used

struct LightningBolt {
  CVec3 points[kMaxLightningPoints];
  int32_t pointCount = 0;
  CColor32 segmentColour;
  CColor32 coreColour;
  float segmentHalfWidth = 0;
  float coreHalfWidth = 0;
};

extern LightningBolt g_LightningBolts[kMaxLightningBolts];
extern int g_LightningBoltCount;
// "gradient.tga", the soft band the bolts are drawn with.
extern TextureEntry* g_GradientTexture;

// Four beams along the rectangle's edges; `halfWidth` is each beam's half width.
void DrawRectOutline(const CRectF& rect, float halfWidth, CColor32 colour);
// Draws every bolt additively and empties the list.
void DrawLightning();
// Adds a jagged bolt from `start` to `end` in segments of about
// `segmentLength`, each inner point pushed aside by up to `jitter`; nothing
// when 63 bolts are stored or the bolt has no length.
void AddLightning(const CVec3& start, const CVec3& end, float segmentLength, float segmentHalfWidth, float coreHalfWidth,
                  float jitter, CColor32 segmentColour, CColor32 coreColour);
