/*
 * Draws lightning as glowing beams, and rectangle outlines as four beams. AddLightning works out a
 * bolt's random points once and stores them; DrawLightning later draws all stored bolts and resets
 * the count, so a lasting bolt must be added again for each frame and gets a new shape each time.
 */
#include "engine/effects/lightning.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/render/draw.h"

LightningBolt g_LightningBolts[kMaxLightningBolts];
int g_LightningBoltCount;
TextureEntry* g_GradientTexture;

// Sets no texture or blend state itself; the caller prepares them.
void DrawRectOutline(const CRectF& rect, float halfWidth, CColor32 colour) {
  CVec3 topLeft(rect.left, rect.top, 0), topRight(rect.right, rect.top, 0);
  CVec3 bottomLeft(rect.left, rect.bottom, 0), bottomRight(rect.right, rect.bottom, 0);
  DrawBeam(topLeft, bottomLeft, halfWidth, colour);
  DrawBeam(topLeft, topRight, halfWidth, colour);
  DrawBeam(bottomLeft, bottomRight, halfWidth, colour);
  DrawBeam(topRight, bottomRight, halfWidth, colour);
}

void DrawLightning() {
  DisableState(Lighting);
  SetWorldMatrix(nullptr);
  EnableState(AlphaBlend);
  SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  // Keeping the full destination colour means overlapping beams add up and grow brighter.
  SetDeviceRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  DisableState(DepthWrite);
  BindTexture(g_GradientTexture);
  for (int b = 0; b < g_LightningBoltCount; b++) {
    const LightningBolt& bolt = g_LightningBolts[b];
    // A bolt shorter than its segment length has one point and is not drawn: length 5 with
    // segments of 10 gives floor(0.5) + 1 = 1.
    if (bolt.pointCount < 2) continue;
    const CVec3& first = bolt.points[0];
    const CVec3& last = bolt.points[bolt.pointCount - 1];
    // The small overshoot closes the gaps between segments.
    CVec3 overshoot = last - first;
    overshoot.Normalize();
    overshoot *= 0.05f;
    for (int i = 0; i + 1 < bolt.pointCount; i++)
      DrawBeam(bolt.points[i], bolt.points[i + 1] + overshoot, bolt.segmentHalfWidth, bolt.segmentColour);
    DrawBeam(first, last, bolt.coreHalfWidth, bolt.coreColour);
  }
  g_LightningBoltCount = 0;
}

void AddLightning(const CVec3& start, const CVec3& end, float segmentLength, float segmentHalfWidth, float coreHalfWidth,
                  float jitter, CColor32 segmentColour, CColor32 coreColour) {
  if (g_LightningBoltCount >= kMaxLightningBolts - 1) return;
  CVec3 v = end - start;
  float length = v.Length();
  // Written as negations so that NaN is refused as well as zero, before the division below.
  if (!(length > 0) || !(segmentLength > 0)) return;
  CVec3 along = v / length;
  CVec3 across = v.Cross(CVec3(0, 0, 1));
  across.Normalize();

  LightningBolt& bolt = g_LightningBolts[g_LightningBoltCount++];
  // Length 100 with segments of 30 gives 4 points: the start, 30, 60 and the end, so the last
  // segment takes up the remainder. Longer bolts are held to 99 points with stretched segments.
  float count = floorf(length / segmentLength) + 1;
  if (count >= kMaxLightningPoints - 1) {
    count = kMaxLightningPoints - 1;
    segmentLength = length / (kMaxLightningPoints - 1);
  }
  bolt.pointCount = (int32_t)count;
  bolt.points[0] = start;
  bolt.points[bolt.pointCount - 1] = end;
  for (int k = 1; k < bolt.pointCount - 1; k++) {
    float a = RandomSigned(180);
    // Picks a direction around the bolt's axis: 0 degrees weights `across` and z by 1 and 1, 90
    // degrees by 1 and -1.
    CVec3 aside = across * (SinDeg(a) + CosDeg(a)) + CVec3(0, 0, 1) * (CosDeg(a) - SinDeg(a));
    bolt.points[k] = start + along * (segmentLength * (float)k) + aside * RandomSigned(jitter);
  }
  bolt.segmentColour = segmentColour;
  bolt.coreColour = coreColour;
  bolt.segmentHalfWidth = segmentHalfWidth;
  bolt.coreHalfWidth = coreHalfWidth;
}
