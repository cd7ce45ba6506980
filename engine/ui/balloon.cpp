/*
 * Draws one speech balloon a frame around an anchor point, from a single shared request.
 * ShowBalloon fills the request and must be called again for each frame, since UpdateBalloon
 * clears it through ConsumeBalloonRequest before drawing. LayoutBalloon then sizes and places the
 * bubble relative to the anchor and wraps the text into the shared wrap buffer; frame, tail, text
 * and button follow from that layout. DefineBalloonSprites has to run before the first balloon, as
 * it fills the texture rectangles.
 */
#include "engine/ui/balloon.h"

#include <cmath>

#include "engine/app/shell.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "engine/ui/widgets.h"

BalloonRequest g_BalloonRequest = {false, false, false, 0, 0, nullptr, 0, false, CVec2(), CRectF(), CVec2(-1000, 1000)};
CRectF g_BalloonSprites[6];
// A small patch around the point where the four corner cells of the texture meet, stretched over
// the inside of the bubble.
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
  // For a 200 x 100 box and d = (1, 0) the right edge is hit at (100, 0).
  CVec2 hit;
  for (const auto& edge : edges)
    if (IntersectRaySegment2D(hit, edge[0], edge[1], CVec2(), d) >= 0) return hit;
  return CVec2();
}

void DrawSpriteAt(const CVec2& centre, float w, float h, const CRectF& uv) {
  CRectF rect;
  rect.SetCenterSize(centre, w, h);
  DrawSprite(rect, uv, CColor32(), 0);
}

void DrawBalloon() {
  BalloonRequest& r = g_BalloonRequest;
  if (!r.text) return;
  // The frame of the anchor as requested, before the layout may nudge it.
  CMatrix4 world;
  // The layout is relative to the anchor; this translation moves it to the anchor's place.
  world.Translate(r.anchor.x, r.anchor.y, 0);
  BalloonLayout layout = LayoutBalloon(r);
  if (r.scaleIn)
    world.SetScale(layout.growth, layout.growth, layout.growth);
  else
    SetColorTint(1, 1, 1, layout.growth);
  SetWorldMatrix(&world);

  // The tail lies behind the bubble: the bubble's opaque texels hide its root.
  EnableState(DepthTest);
  SetDeviceRenderState(D3DRS_ZWRITEENABLE, TRUE);
  // The frame goes first so that its depth values are there when the tail is tested against them.
  DrawBalloonFrame(layout.box);
  if (r.showTail) {
    BindTexture(g_BalloonTexture);
    DrawRotatedSprite(layout.tailCentre, layout.tailCentre, layout.tailAngle, 128, 64, kBalloonTailRect, CColor32(), 20);
  }
  DisableState(DepthTest);

  CVec2 centre = layout.box.Center();
  SetTextColorRgba(255, 255, 255, 255);
  // LayoutBalloon has left the wrapped text in g_WrapBuffer and only position and size are passed
  // here, so nothing in between may wrap another text.
  DrawWrappedTextCentered(centre.x, centre.y + layout.textOffsetY, kBalloonTextSize);
  if (r.showButton) {
    r.buttonRect = BalloonButtonRect(layout);
    CVec2 buttonCentre = r.buttonRect.Center();
    DrawButtonBody(r.buttonRect, nullptr, CColor32());
    SetTextColorPacked(g_MenuHighlightColor);
    DrawHighlightedTextCentered(buttonCentre.x, buttonCentre.y, 12, g_MenuHighlightBarColor, GetText(u"continue"));
    SetTextColorRgba(255, 255, 255, 255);
    // The rectangle is made relative to the anchor for drawing and shifted only afterwards;
    // shifted earlier, it would be drawn with the anchor added twice.
    r.buttonRect.Offset(r.anchor);
  }
  SetWorldMatrix(nullptr);
  SetColorTint(1, 1, 1, 1);
  SetTextColorRgba(255, 255, 255, 255);
}

}  // namespace

void UpdateBalloon() {
  if (ConsumeBalloonRequest(g_FrameTimeMs)) DrawBalloon();
}

void DrawBalloonFrame(const CRectF& box) {
  SetDeviceRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  SetDeviceRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // Texels that fail the alpha test write no depth either, so this reference decides which parts
  // of the frame can hide the tail. It goes back to 1 at the end.
  SetDeviceRenderState(D3DRS_ALPHAREF, 127);
  BindTexture(g_BalloonTexture);
  float l = box.left, t = box.top, r = box.right, b = box.bottom;
  float midX = (l + r) / 2, midY = (t + b) / 2;
  // The fill leaves the 32 x 32 corners to the corner pieces.
  DrawSpriteAt(CVec2(midX, t - 16), r - l - 64, 32, kBalloonFillRect);
  DrawSpriteAt(CVec2(midX, b + 16), r - l - 64, 32, kBalloonFillRect);
  DrawSpriteAt(CVec2(l + 16, midY), 32, t - b - 64, kBalloonFillRect);
  DrawSpriteAt(CVec2(r - 16, midY), 32, t - b - 64, kBalloonFillRect);
  DrawSpriteAt(box.Center(), box.Width() - 64, box.Height() - 64, kBalloonFillRect);
  // The border pieces are 64 units thick and centred on the box's outline, so they reach 32 units
  // beyond it. For a 200 x 100 box the top piece is 136 wide and the side pieces are 36 high.
  DrawSpriteAt(CVec2(l, t), 64, 64, g_BalloonSprites[0]);
  DrawSpriteAt(CVec2(r, t), 64, 64, g_BalloonSprites[1]);
  DrawSpriteAt(CVec2(l, b), 64, 64, g_BalloonSprites[2]);
  DrawSpriteAt(CVec2(r, b), 64, 64, g_BalloonSprites[3]);
  DrawSpriteAt(CVec2(midX, t), r - l - 64, 64, g_BalloonSprites[4]);
  DrawSpriteAt(CVec2(midX, b), r - l - 64, 64, g_BalloonSprites[4]);
  DrawSpriteAt(CVec2(l, midY), 64, t - b - 64, g_BalloonSprites[5]);
  DrawSpriteAt(CVec2(r, midY), 64, t - b - 64, g_BalloonSprites[5]);
  SetDeviceRenderState(D3DRS_ALPHAREF, 1);
}

void DrawBalloonFrameEdges(const CRectF& box) {
  BindTexture(g_BalloonTexture);
  float w = box.Width(), h = box.Height();
  CVec2 c = box.Center();
  DrawSpriteAt(CVec2(c.x - w / 2, c.y), 64, h, g_BalloonSprites[5]);
  DrawSpriteAt(CVec2(c.x + w / 2, c.y), 64, h, g_BalloonSprites[5]);
  DrawSpriteAt(CVec2(c.x, c.y + h / 2), w, 64, g_BalloonSprites[4]);
  DrawSpriteAt(CVec2(c.x, c.y - h / 2), w, 64, g_BalloonSprites[4]);
}

// Keeps only the pointer to the text, which must stay valid until the balloon is drawn. A second
// call before the update replaces the first. A direction of -1000 or less lets the layout choose
// one.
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
  // A new anchor restarts the age and is not drawn until it is requested again. The age is kept
  // through frames without a request, so a balloon returning to the same anchor does not grow in
  // anew.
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
  // Full size or opacity is reached after 250 ms; at 100 ms the factor is 0.4.
  layout.growth = fminf(request.ageMs / 250, 1.0f);
  // An anchor at the origin would give no direction to normalise below, so it is moved aside.
  if (request.anchor.Length() < 1) request.anchor.x += 1;

  float w = request.width;
  float textWidth = GetTextWidth(request.text, kBalloonTextSize);
  // The box only shrinks to fit short text: a width of 300 with 100 units of text becomes 164.
  // Wrapping at 132 then still leaves that text on one line.
  if (textWidth < w - 64) w = textWidth + 64;
  float h = WrapText(w - 32, request.text, kBalloonTextSize) + 32;
  if (h < 64) h = 64;
  if (request.showButton) h += kButtonSpace;
  layout.width = w;
  layout.height = h;

  // By default the balloon lies on the side of the anchor that faces the origin: an anchor at
  // (300, 0) gives (-1, 0).
  CVec2 d = -request.anchor;
  if (request.directionDeg > -1000) d = CVec2(CosDeg(request.directionDeg), SinDeg(request.directionDeg));
  d.Normalize();
  layout.direction = d;

  // The tail's centre swings between 1.2 x 64 = 76.8 and 1.4 x 64 = 89.6 units from the anchor,
  // about once every 628 ms.
  float breath = 1.3f + 0.1f * sinf(0.01f * request.ageMs);
  layout.tailCentre = d * (breath * 64);
  layout.tailAngle = d.AngleDegrees() + 180;

  CVec2 hit = BoxExit(d, w, h);
  float reach = hit.Length();
  hit.Normalize();
  // The reach from centre to edge is added so that the gap is measured from the edge: a box 164
  // wide placed along (1, 0) has its centre at 171.6 and its near edge at 89.6.
  layout.box.SetCenterSize(hit * (reach + kBubbleGap), w, h);
  // At the minimum height the single line sits in the middle; otherwise the first line's centre is
  // 27 units below the top edge, which leaves the added button space at the bottom.
  layout.textOffsetY = h == 64 ? 0 : h / 2 - 16 - kBalloonTextSize;
  return layout;
}

CRectF BalloonButtonRect(const BalloonLayout& layout) {
  CRectF rect;
  // The centre lies 32 units above the bottom edge, so the button covers 12 to 52 units above it.
  rect.SetCenterSize(layout.box.Center() + CVec2(0, 32 - layout.box.Height() / 2), 140, 40);
  return rect;
}

void DefineBalloonSprites() {
  // Column and row in a grid of 4 x 2 cells, in the order DrawBalloonFrame indexes them: top left,
  // top right, bottom left, bottom right, horizontal edge, vertical edge.
  const int cells[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 0}};
  for (int i = 0; i < 6; i++) {
    float column = (float)cells[i][0], row = (float)cells[i][1];
    // The inset of 0.003 keeps sampling off the neighbouring cells: cell {1, 0} runs from 0.253 to
    // 0.497 across.
    g_BalloonSprites[i] = CRectF(column / 4 + 0.003f, row / 2 + 0.003f, (column + 1) / 4 - 0.003f, (row + 1) / 2 - 0.003f);
  }
}
