/*
 * Draws one frame of a comic scene from the interpreter's globals, turning its millisecond clocks
 * into positions, scales and opacity. A title replaces everything else; otherwise the portrait
 * comes first, the bubble over it and the answer panel last. Text is wrapped into one shared
 * buffer that the next wrapped draw reads, so each text must be wrapped right before it is drawn.
 * Each layer sets its own world matrix and clears it afterwards, and the panel also shifts the
 * view and puts it back.
 */
#include "game/comics/comics_drawing.h"

#include "engine/math/frustum.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/balloon.h"
#include "engine/ui/menu_skin.h"
#include "engine/ui/widgets.h"
#include "game/comics/comics_run.h"
#include "game/comics/portrait_warp.h"

namespace {

constexpr float kPortraitSize = 511.0f;
constexpr float kTextSize = 14.0f;
constexpr float kBubbleTextWidth = 300.0f;
constexpr float kAnswerTextWidth = 700.0f;
constexpr float kSceneViewDistance = 150.0f;

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Wraps into the shared buffer; a missing text wraps as empty, so nothing
// wrapped earlier shows in its place.
float WrapOrEmpty(float width, const char16_t* text) { return WrapText(width, text ? text : u"", kTextSize); }

void SetSceneView(float y) {
  g_ViewMatrix.SetIdentity();
  g_ViewMatrix.Translate(0, y, kSceneViewDistance);
  SetViewMatrix(&g_ViewMatrix);
  SetOrthoProjection(800, 600, 1, 300);
}

// The portrait's progress and look for its animation at clock t.
struct PortraitPose {
  float progress;
  int alpha;
  CVec2 offset;  // from the anchor
  bool warped;   // drawn by the warp grid
};

PortraitPose PosePortrait(const CVec2& anchor) {
  float t = g_ComicsTimer;
  PortraitPose pose = {1, 255, CVec2(0, 0), false};
  switch (g_PortraitAnim) {
    case 0:
      // A leaving portrait's clock runs down from 500, so dividing by 300 keeps it opaque for the
      // first 200 ms and fades it over the rest.
      pose.progress = Clamp01(g_PortraitEntering ? t / 500 : t / 300);
      pose.alpha = (int)(255 * pose.progress);
      break;
    case 1:
      pose.progress = Clamp01(t / 500);
      pose.alpha = (int)(255 * pose.progress);
      break;
    case 2:
      pose.progress = Clamp01(t / 500);
      // For the right anchor at x 201 the slide starts 402 units further out, at 603, is at 402
      // after 250 ms and arrives at 500 ms.
      pose.offset = CVec2(2 * anchor.x * (1 - pose.progress), 0);
      break;
    case 3:
      pose.progress = Clamp01(t / 500);
      pose.offset = CVec2(0, 18 * anchor.y * (1 - pose.progress));
      break;
    default:
      // The warp's clock spans 3000 ms, so an entering portrait is drawn as a plain sprite for the
      // last 100 ms, and one leaving for "void" for the first 100.
      pose.progress = Clamp01(t / 2900);
      pose.warped = pose.progress < 1;
      break;
  }
  return pose;
}

}  // namespace

void DrawComics() {
  if (g_ComicsTimer < 0) return;
  if (g_ComicsTitleOn) {
    DrawTextAt(0, 0, 30, g_ComicsTitleText, true);
    return;
  }
  DrawPortrait();
  DrawSpeechBubble();
  DrawAnswerPanel();
}

void DrawPortrait() {
  if (!g_PortraitTexture) return;
  CVec2 anchor(g_PortraitLeft ? -201.0f : 201.0f, -50.0f);
  PortraitPose pose = PosePortrait(anchor);
  if (pose.warped) {
    CMatrix4 grid;
    grid.Translate(g_PortraitLeft ? -40.0f : 40.0f, -9.9f, 0);
    SetWarpTransform(grid, CColorF(1, 1, 1, 1));
    DrawWarp();
  } else {
    CMatrix4 world;
    world.Translate(anchor.x + pose.offset.x, anchor.y + pose.offset.y, 0);
    SetWorldMatrix(&world);
    // Still and fading portraits are drawn texel for pixel; a slide in motion is filtered.
    bool pointSampled = pose.progress >= 1 || g_PortraitAnim <= 1;
    if (pointSampled) DisableState(LinearFilter);
    BindTexture(g_PortraitTexture);
    float half = kPortraitSize / 2;
    DrawSprite(CRectF(-half, half, half, -half), CRectF(0, 0, 1, 1), CColor32(255, 255, 255, pose.alpha), 0);
    if (pointSampled) EnableState(LinearFilter);
  }
  SetWorldMatrix(nullptr);
}

void DrawSpeechBubble() {
  // A speech line without text says nothing: no empty bubble.
  if (!g_SpeechVisible || !g_SpeechText) return;
  float k = Clamp01(g_SpeechTimer / kComicsFadeMs);
  // This wrap fills the buffer that DrawWrappedTextCentered reads below; no other text may be
  // wrapped in between.
  float h = WrapText(kBubbleTextWidth, g_SpeechText, kTextSize);
  // The bubble grows from above the centre towards the side away from the portrait.
  CMatrix4 world;
  // With the portrait on the left, the bubble is at (90, 85) at half size when k is 0.5 and at
  // (180, 100) when k is 1.
  world.Translate(g_PortraitLeft ? 180 * k : -180 * k, 70 + 30 * k, 0);
  world.SetScale(k, k, 1);
  SetWorldMatrix(&world);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  SetDeviceRenderState(D3DRS_ALPHAREF, 128);
  // The frame is drawn first and writes depth, which hides the part of the tail behind it. Pixels
  // that the alpha test rejects write none, and the clear removes depth left by earlier drawing.
  EnableState(DepthTest);
  EnableState(DepthWrite);
  ClearDepth(1.0f);
  CRectF box;
  box.SetCenterSize(CVec2(0, 0), 360, 1.2f * h + 50);
  DrawBalloonFrame(box);
  // The tail stands behind the frame (z 20), so only its tip shows.
  BindTexture(g_BalloonTexture);
  CVec2 tail(g_PortraitLeft ? -170.0f : 170.0f, -25.0f);
  DrawRotatedSprite(tail, tail, g_PortraitLeft ? 200.0f : -20.0f, 128, 64, CRectF(0.501f, 0.505f, 0.999f, 0.995f),
                    CColor32(255, 255, 255, 255), 20);
  // With the depth test off, the text shows over the frame whatever depth the frame wrote.
  DisableState(DepthTest);
  DisableState(DepthWrite);
  SetTextColorRgba(255, 255, 0, 255);
  DrawWrappedTextCentered(0, h / 2 - 14, kTextSize);
  SetWorldMatrix(nullptr);
}

void DrawAnswerPanel() {
  if (!g_AnswersVisible) return;
  float k = Clamp01(g_AnswerTimer / kComicsFadeMs);
  CMatrix4 world;
  world.SetScale(k, k, 1);
  SetWorldMatrix(&world);
  // A count of 0 means a single text without a choice, held in g_AnswerTexts[0]; it gets the fixed
  // height and no heading.
  int count = g_AnswerCount < kMaxComicsAnswers ? g_AnswerCount : kMaxComicsAnswers;
  bool choice = count > 0;
  float height = 100;
  if (choice) {
    // The three text lines are 28 units for the heading and 14 left under the last answer. Answers
    // 14 and 28 high give 84, with the first answer's line at y 0 and the second's at -14.
    height = 3 * kTextSize;
    for (int i = 0; i < count; i++) height += WrapOrEmpty(kAnswerTextWidth, g_AnswerTexts[i]);
  }
  // The panel stands on the bottom of the screen.
  float py = height / 2 - 300;
  // The shift is in the view, not the world matrix, so the panel scales about its own centre while
  // it opens. A height of 84 puts that centre at -258.
  SetSceneView(py);
  CRectF back;
  back.SetCenterSize(CVec2(0, -10), 820, height + 20);
  BindTexture(g_WhiteTexture);
  DrawSprite(back, CRectF(0, 0, 1, 1), CColor32(75, 25, 0, 220), 0);
  DrawBalloonFrameEdges(back);
  if (!choice) {
    SetTextColorRgba(0, 255, 0, 255);
    float h = WrapOrEmpty(kAnswerTextWidth, g_AnswerTexts[0]);
    DrawWrappedTextCentered(0, h / 2 - 14, kTextSize);
  } else {
    float y = height / 2 - 14;
    SetTextColorRgba(255, 255, 0, 255);
    DrawTextAt(-345, y, kTextSize, GetText(u"chooseanswer"), false);
    y -= 28;
    for (int i = 0; i < count; i++) {
      if (i == g_AnswerHover)
        SetTextColorRgba(0, 255, 0, 255);
      else
        SetTextColorRgba(255, 255, 255, 255);
      char16_t number[8];
      WideFormat(number, 8, "%i.", i + 1);
      DrawTextAt(-370, y, kTextSize, number, false);
      // Measuring the height above left only the last answer in the shared buffer, so each one is
      // wrapped again before it is drawn.
      float hh = WrapOrEmpty(kAnswerTextWidth, g_AnswerTexts[i]);
      DrawWrappedText(-345, y, kTextSize);
      // The view shift is not part of the drawing coordinates, so py is added to give the scene
      // position that the mouse is compared with. In the example above, the first answer's centre
      // is at 0 + 14 - 7 - 258 = -251.
      g_AnswerRects[i].SetCenterSize(CVec2(0, y + 14 - hh / 2 + py), kAnswerTextWidth, hh);
      y -= hh;
    }
  }
  SetTextColorRgba(255, 255, 255, 255);
  SetSceneView(0);
  SetWorldMatrix(nullptr);
  // This comes after the view is back in place, so that the frustum does not keep the panel's
  // shift.
  g_Frustum.Calculate();
}
