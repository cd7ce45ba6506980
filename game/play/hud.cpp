/*
 * Draws the strip of the game-play screen from the play state and shows the hover tips of its
 * buttons. InitHudRects has to run first, because labels, hover tests and tips all take their
 * places from the same rectangles. DrawHud gives way to the comics display while the comics timer
 * runs; otherwise it lays the bar, the two meters and then the labels over each other. Hovering is
 * tested against g_MouseScenePos, so that must be current before a frame is drawn.
 */
#include "game/play/hud.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/transitions.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/gameplay_screen.h"
#include "game/comics/comics_run.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_hints.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"

TextureEntry* g_GamebarTexture;
TextureEntry* g_MtipTexture;
TextureEntry* g_MtimeTexture;
CRectF g_HudTipRect;
CRectF g_HudNumberRect;
CRectF g_HudTimeRect;
CRectF g_HudTargetRect;
CRectF g_HudMenuRect;
CRectF g_HudSkipRect;
float g_HudHovering;

namespace {

constexpr float kButtonY = 288;
constexpr float kButtonHeight = 16;
constexpr float kBarY = 285;
constexpr float kBarHeight = 32;
constexpr float kLabelSize = 9.4f;
constexpr float kHoverTipAfterMs = 1000;
constexpr float kHoverTipDelayMs = 120;

const char16_t kEmpty[] = u"";

// A label's text; a missing key gives the empty text, never null.
const char16_t* Label(const char16_t* key) {
  const char16_t* text = GetText(key);
  return text ? text : kEmpty;
}

// Yellow and pulsing while `lit`, else plain white.
void DrawButtonLabel(const CRectF& rect, const char16_t* key, bool lit, float pulse) {
  if (lit)
    SetTextColorRgba(255, 255, 0, 255);
  else
    SetTextColorRgba(255, 255, 255, 255);
  CVec2 centre = rect.Center();
  // With pulse running from -1 to 1, a lit label swings between sizes 9.1 and 9.7 about the plain
  // 9.4.
  DrawTextAt(centre.x, centre.y, lit ? kLabelSize + 0.3f * pulse : kLabelSize, Label(key), true);
}

// A sprite of the bar's height centred on (x, 285).
void DrawBarSprite(TextureEntry* texture, float x, float width, float u0, float u1) {
  BindTexture(texture);
  CRectF rect;
  rect.SetCenterSize(CVec2(x, kBarY), width, kBarHeight);
  DrawSprite(rect, CRectF(u0, 0, u1, 1), g_SceneColor, 0);
}

// The level clock's share of its limit, 0 to 1; a level without a time
// limit shows its clock as spent.
float ClockFill() {
  if (g_Level.timeLimitMs <= 0) return 0;
  float fill = g_Level.timeLeftMs / g_Level.timeLimitMs;
  return fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

bool CursorOn(const CRectF& rect) { return rect.Contains(g_MouseScenePos); }

}  // namespace

void InitHudRects() {
  g_HudTipRect.SetCenterSize(CVec2(-350, kButtonY), 60, kButtonHeight);
  g_HudNumberRect.SetCenterSize(CVec2(-210, kButtonY), 60, kButtonHeight);
  g_HudTimeRect.SetCenterSize(CVec2(-1, kButtonY), 160, kButtonHeight);
  g_HudTargetRect.SetCenterSize(CVec2(210, kButtonY), 60, kButtonHeight);
  g_HudMenuRect.SetCenterSize(CVec2(351, kButtonY), 60, kButtonHeight);
  // Overlaps the tip button, which covers x from -380 to -320. The two are not drawn together, as
  // the comics display replaces the normal one.
  g_HudSkipRect.SetCenterSize(CVec2(-320, kButtonY), 120, kButtonHeight);
  g_StageUnlockTimer = -1;
}

void FormatHudClock(char16_t* out, size_t capacity, CColor32* colour) {
  float clock = g_Level.timeLeftMs;
  float pulse = sinf(g_ElapsedMs * 0.009f) * 0.5f + 0.5f;
  // A clock that has run below zero shows as 00:00.
  int seconds = clock < 0 ? 0 : (int)(clock * 0.001f);
  *colour = CColor32(255, 255, 255, 255);
  // The last 30 seconds take precedence, so a penalty that leaves less than that shows the true
  // time at once, with no count down.
  if (clock < 30000) {
    *colour = CColor32(255, 255, 55 + (int)(pulse * 200), 255);
  } else if (g_TimeLoseTimer >= 0) {
    *colour = CColor32(255, 255, 55 + (int)(pulse * 200), 150 + (int)(pulse * 55));
    // Adds back a part of 20 seconds that shrinks as the timer runs. With 60 seconds left the
    // label reads 80 seconds at timer 0, 70 at 750 and 60 at 1500.
    seconds = (int)((clock + (1 - g_TimeLoseTimer / 1500) * 20000) * 0.001f);
  }
  WideFormat(out, capacity, "%s:%0.2i:%0.2i", Label(u"time"), seconds / 60, seconds % 60);
}

void DrawHud() {
  if (g_ComicsTimer >= 0) {
    DrawComicsHud();
    return;
  }
  float pulseB = sinf(g_TotalTimeMs * 0.008f);
  bool playing = PlayRuns();

  // The strip slides down into place over the first 800 ms of the list slide.
  if (g_ListSlideTimer < 800) {
    // The lift falls from 30 units at timer 0 to 15 at 400 and none at 800. The -1 of a stopped
    // timer also passes this test and keeps the strip lifted.
    CMatrix4 slide;
    slide.Translate(0, 30 - g_ListSlideTimer * 30 / 800, 0);
    SetWorldMatrix(&slide);
  }
  if (g_ListSlideTimer == 1000) DisableState(LinearFilter);
  DrawBarSprite(g_GamebarTexture, 0, 800, 0, 0.78125f);
  EnableState(LinearFilter);

  float meter = g_TipMeterMs / kTipMeterFull;
  // The right edge stays at -304.5 while the left edge moves right as the meter fills, so the
  // sprite shrinks from 91 units wide to 1. The texture's left coordinate moves along with it,
  // which cuts the picture off instead of squeezing it.
  DrawBarSprite(g_MtipTexture, -350 + 45 * meter, 91 - 90 * meter, 3.0f / 128 + meter * 90 / 128, 1 - 35.0f / 128);
  float clock = ClockFill();
  // Works like the hint meter, with the right edge fixed at 112. At half the time the centre is 56
  // and the width 112, so the sprite covers 0 to 112 and shows the texture from 128/256 to
  // 240/256.
  DrawBarSprite(g_MtimeTexture, 112 * clock, 224 - 224 * clock, 16.0f / 256 + clock * 224 / 256, 1 - 16.0f / 256);
  EnableState(LinearFilter);

  g_ColorTint = g_SceneTint;
  // Lights up only at exactly the full value; a nearly full meter leaves the label white.
  bool tipLit = playing && g_Level.gamemode != MiniGame && CursorOn(g_HudTipRect) && g_TipMeterMs == kTipMeterFull;
  DrawButtonLabel(g_HudTipRect, u"tip", tipLit, pulseB);

  char16_t text[128];
  WideFormat(text, 128, "%s:%i", Label(u"number"), (int)g_TargetsLeft);
  SetTextColorRgba(255, 255, 255, 255);
  CVec2 centre = g_HudNumberRect.Center();
  DrawTextAt(centre.x, centre.y, kLabelSize, text, true);

  CColor32 clockColour;
  FormatHudClock(text, 128, &clockColour);
  SetTextColorPacked(clockColour);
  centre = g_HudTimeRect.Center();
  DrawTextAt(centre.x, centre.y, kLabelSize, text, true);

  DrawButtonLabel(g_HudTargetRect, u"target", playing && CursorOn(g_HudTargetRect), pulseB);
  DrawButtonLabel(g_HudMenuRect, u"menu", playing && CursorOn(g_HudMenuRect), pulseB);

  // Text colour, tint and world matrix are shared drawing state; left as they are, they would tint
  // or shift whatever is drawn next.
  SetTextColorRgba(255, 255, 255, 255);
  g_ColorTint = CColorF(1, 1, 1, 1);
  SetWorldMatrix(nullptr);
}

void DrawComicsHud() {
  const CRectF* buttons[2] = {&g_HudMenuRect, &g_HudSkipRect};
  const char16_t* keys[2] = {u"menu", u"comicsskip"};
  for (int i = 0; i < 2; i++) {
    bool under = CursorOn(*buttons[i]);
    if (under)
      SetTextColorRgba(255, 255, 0, 255);
    else
      SetTextColorRgba(255, 255, 255, 255);
    CVec2 centre = buttons[i]->Center();
    DrawTextCentered(centre.x, centre.y, under ? 10.5f : 10.0f, Label(keys[i]));
  }
  SetTextColorRgba(255, 255, 255, 255);
}

void DrawKeyPrompt() {
  float t = g_KeyPromptTimer;
  if (t < 0) return;
  float a = (cosf((t - 1400) * 0.0002f - 0.9424779f) + 1) * 0.5f;
  // Only the top 30 percent of the wave is visible. The prompt is clear until the timer reaches
  // about 316, then fades in and is opaque at about 6112, where its size has grown from 13 to 14.
  float b = a > 0.7f ? (a - 0.7f) / 0.3f : 0;
  SetTextColorRgba(255, 255, 255, (int)(b * 255));
  DrawTextCentered(0, -280, 13 + b, Label(u"keytoresume"));
  SetTextColorRgba(255, 255, 255, 255);
}

void UpdateHudHoverTips() {
  const CRectF* buttons[4] = {&g_HudTipRect, &g_HudNumberRect, &g_HudTimeRect, &g_HudTargetRect};
  const char16_t* tips[4] = {u"tiptip", u"numbertip", u"timetip", u"targettip"};
  for (int i = 0; i < 4; i++) {
    if (!CursorOn(*buttons[i])) continue;
    CVec2 centre = buttons[i]->Center();
    // Tested before this frame's time is added, so the tip appears in the first frame that starts
    // with more than a second gathered.
    if (g_HudHoverMs > kHoverTipAfterMs) ShowTipBalloon(centre.x, centre.y, tips[i], kHoverTipDelayMs, false);
    g_HudHoverMs += g_FrameTimeMs;
    g_HudHovering = 1;
    return;
  }
  // Acts once, on the frame the cursor leaves the buttons. Without the test, a balloon raised by
  // other code would be closed here on each frame.
  if (g_HudHovering == 1) {
    g_HudHovering = 0;
    g_TipBalloon.active = false;
    g_HudHoverMs = 0;
  }
}
