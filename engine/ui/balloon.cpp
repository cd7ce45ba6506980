#include "engine/ui/balloon.h"

#include <cmath>

#include "engine/math/geometry.h"
#include "engine/text/font.h"

BalloonRequest g_BalloonRequest = {false, false, false, 0, 0, nullptr, 0, false, CVec2(), CRectF(), CVec2(-1000, 1000)};
CRectF g_BalloonSprites[6];
const CRectF kBalloonFillRect(0.24f, 0.49f, 0.26f, 0.51f);
const CRectF kBalloonTailRect(0.501f, 0.505f, 0.999f, 0.995f);

namespace {

constexpr float kBalloonTextSize = 11;
constexpr float kBubbleGap = 89.6f;  // from the anchor to the bubble's near edge
constexpr float kButtonSpace = 44.8f;

// The point where the ray from the centre along `d` leaves the w by h box:
// top, left, bottom and right edges tried in turn.
CVec2 BoxExit(const CVec2& d, float w, float h) {
  const CVec2 edges[4][2] = {{CVec2(-w / 2, h / 2), CVec2(w / 2, h / 2)},
                             {CVec2(-w / 2, h / 2), CVec2(-w / 2, -h / 2)},
                             {CVec2(-w / 2, -h / 2), CVec2(w / 2, -h / 2)},
                             {CVec2(w / 2, h / 2), CVec2(w / 2, -h / 2)}};
  CVec2 hit;
  for (const auto& edge : edges)
    if (IntersectRaySegment2D(hit, edge[0], edge[1], CVec2(), d) >= 0) return hit;
  return CVec2();
}

}  // namespace

void ShowBalloon(float anchorX, float anchorY, const char16_t* text, float width, bool showTail, float directionDeg,
                 bool scaleIn, bool showButton) {
  BalloonRequest& r = g_BalloonRequest;
  r.anchor.Set(anchorX, anchorY);
  r.text = text;
  r.width = width;
  r.showTail = showTail;
  r.directionDeg = directionDeg;
  r.scaleIn = scaleIn;
  r.showButton = showButton;
  r.requested = true;
}

bool ConsumeBalloonRequest(float frameMs) {
  BalloonRequest& r = g_BalloonRequest;
  if (!r.requested) return false;
  r.requested = false;
  if (r.anchor.x != r.lastAnchor.x || r.anchor.y != r.lastAnchor.y) {
    r.ageMs = 0;
    r.lastAnchor = r.anchor;
    return false;
  }
  r.ageMs += frameMs;
  return true;
}

BalloonLayout LayoutBalloon(BalloonRequest& request) {
  BalloonLayout layout;
  layout.growth = fminf(request.ageMs / 250, 1.0f);
  if (request.anchor.Length() < 1) request.anchor.x += 1;

  float w = request.width;
  float textWidth = GetTextWidth(request.text, kBalloonTextSize);
  if (textWidth < w - 64) w = textWidth + 64;
  float h = WrapText(w - 32, request.text, kBalloonTextSize) + 32;
  if (h < 64) h = 64;
  if (request.showButton) h += kButtonSpace;
  layout.width = w;
  layout.height = h;

  CVec2 d = -request.anchor;
  if (request.directionDeg > -1000) d = CVec2(CosDeg(request.directionDeg), SinDeg(request.directionDeg));
  d.Normalize();
  layout.direction = d;

  float breath = 1.3f + 0.1f * sinf(0.01f * request.ageMs);
  layout.tailCentre = d * (breath * 64);
  layout.tailAngle = d.AngleDegrees() + 180;

  CVec2 hit = BoxExit(d, w, h);
  float reach = hit.Length();
  hit.Normalize();
  layout.box.SetCenterSize(hit * (reach + kBubbleGap), w, h);
  layout.textOffsetY = h == 64 ? 0 : h / 2 - 16 - kBalloonTextSize;
  return layout;
}

CRectF BalloonButtonRect(const BalloonLayout& layout) {
  CRectF rect;
  rect.SetCenterSize(layout.box.Center() + CVec2(0, 32 - layout.box.Height() / 2), 140, 40);
  return rect;
}

void DefineBalloonSprites() {
  const int cells[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 0}};
  for (int i = 0; i < 6; i++) {
    float column = (float)cells[i][0], row = (float)cells[i][1];
    g_BalloonSprites[i] = CRectF(column / 4 + 0.003f, row / 2 + 0.003f, (column + 1) / 4 - 0.003f, (row + 1) / 2 - 0.003f);
  }
}
