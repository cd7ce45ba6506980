// The balloon tool-tip: a speech bubble with wrapped text, an optional tail
// pointing at its anchor and an optional "continue" button. A caller requests
// it with ShowBalloon in every frame it should show; UpdateBalloon draws it
// from the second consecutive frame requested at the same anchor.
#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct BalloonRequest {
  bool showTail;
  bool showButton;
  bool scaleIn;        // grow in from the anchor; else the text fades in
  float directionDeg;  // toward the balloon; <= -1000: away from the anchor toward the scene centre
  float width;
  const char16_t* text;  // not owned; null draws nothing
  float ageMs;           // how long it has been drawn at this anchor
  bool requested;
  CVec2 anchor;
  CRectF buttonRect;  // scene rectangle of the button as last drawn
  CVec2 lastAnchor;
};

// Where the parts of a balloon lie, in the frame whose origin is the anchor.
struct BalloonLayout {
  float growth;  // 0 to 1 over the first 250 ms
  float width, height;
  CVec2 direction;  // from the anchor toward the bubble
  CVec2 tailCentre;
  float tailAngle;
  CRectF box;
  float textOffsetY;
};

extern BalloonRequest g_BalloonRequest;
extern CRectF g_BalloonSprites[6];
extern const CRectF kBalloonFillRect;
extern const CRectF kBalloonTailRect;

void ShowBalloon(float anchorX, float anchorY, const char16_t* text, float width, bool showTail, float directionDeg,
                 bool scaleIn, bool showButton);
// Once a frame from AdvanceMenuClock: consumes the request and draws the balloon.
void UpdateBalloon();
// The request step of UpdateBalloon for a frame of `frameMs`: true when the
// balloon is to be drawn this frame.
bool ConsumeBalloonRequest(float frameMs);
// Lays out the requested balloon (wrapping its text into the wrap buffer);
// moves an anchor at the scene centre one unit to the right.
BalloonLayout LayoutBalloon(BalloonRequest& request);
// The "continue" button of a laid-out balloon, in the anchor's frame.
CRectF BalloonButtonRect(const BalloonLayout& layout);

// Fills the six frame sprites from the 4 x 2 grid of the balloon texture.
void DefineBalloonSprites();
// The nine-part frame filling a box, and its four edges alone.
void DrawBalloonFrame(const CRectF& box);
void DrawBalloonFrameEdges(const CRectF& box);
