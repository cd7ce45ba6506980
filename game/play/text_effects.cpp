/*
 * Shows short-lived texts over the game and keeps their clocks. Letters and floating texts live in
 * fixed rings whose write index wraps round, while the banner and the tip balloon exist once. A
 * show call fills an entry and sets its life; the draw call then draws it and takes off the frame
 * time, so drawing is also the step of time and belongs once in a frame. The balloon is stepped by
 * UpdateTipBalloon, which passes a request on to the engine's balloon.
 */
#include "game/play/text_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/balloon.h"
#include "game/play/gameplay_screen.h"
#include "game/comics/comics_run.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_hints.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"

FlyingLetter g_FlyingLetters[kFlyingLetterCount];
int32_t g_FlyingLetterIndex;
FloatingText g_FloatingTexts[kFloatingTextCount];
int32_t g_FloatingTextIndex;
char16_t g_BannerText[kEffectTextCapacity];
// Starts hidden, since DrawBanner returns for a timer below 0.
float g_BannerTimer = -1;
TipBalloon g_TipBalloon;

namespace {

constexpr float kThreePi = 9.424778f;
constexpr float kGlyphDepth = 10.0f;
constexpr float kLetterStaggerMs = 40.0f;
constexpr float kFloatingLife = 2000.0f;
constexpr float kBalloonWidth = 300.0f;

SpriteVertex g_RotatedGlyphQuad[4];

float Advance(char16_t ch) { return g_CurrentFont ? g_CurrentFont->advance[ch] : 0.0f; }

void DrawLetter(FlyingLetter& letter) {
  float life = letter.lifeMs;
  // The three phases meet without a jump. At 5000 and at 1500 the sines are 0, so scale is 1 and
  // the shift 0, which is where popping in ends and fading out begins.
  float a, b = 0;
  int alpha;
  if (life >= 5000) {  // pops in from double size
    // Runs from 0 at 6000 to 1 at 5000. At 5500 it is 0.5, which gives scale 1.5 and alpha 127.
    float c = (kLetterWaitMs - life) / 1000;
    alpha = (int)(c * 255);
    a = 2 - c;
  } else if (life <= 1500) {  // fades out
    a = life / 1500;
    alpha = (int)(a * 255);
  } else {  // bobs
    alpha = 255;
    float c = (life - 1500) / 3500 * kThreePi;
    a = 1 + 0.08f * sinf(c);
    b = 2 * sinf(2 * c);
  }
  // The scale is squared and also applied to x, so the word spreads and closes about x = 0 as a
  // whole. A scale of 1.5 draws a letter 2.25 times as large and 2.25 times as far out.
  float grow = a * a;
  DrawRotatedGlyph(letter.ch, letter.pos.x * grow, letter.pos.y + b, letter.angle, letter.size * grow,
                   CColor32(255, 255, 255, alpha));
}

// The size and alpha of a floating text over its life.
void FloatingTextLook(float life, float* factor, int* alpha) {
  // Grows from nothing, pulses, and shrinks back. At life 1700 the factor is 0.5 and alpha 128;
  // the cap of 255 is needed because a factor of 1 would give 256.
  if (life > 1400) {
    *factor = (kFloatingLife - life) / 600;
    *alpha = std::min(255, (int)(*factor * 256));
  } else if (life >= 600) {
    *factor = 1 + 0.05f * sinf((life - 600) / 800 * kThreePi);
    *alpha = 255;
  } else {
    *factor = life / 600;
    *alpha = std::min(255, (int)(*factor * 256));
  }
}

}  // namespace

void ShowFlyingLetters(const char16_t* text, float x, float y, float size) {
  if (!text) return;
  // Letters are placed by their centres, so the pen starts half the text width left of x and moves
  // half an advance before a letter and half after it. The first letter skips the leading half.
  float pen = -GetTextWidth(text, size) / 2;
  for (int i = 0; text[i]; i++) {
    char16_t ch = text[i];
    if (i > 0) pen += size * Advance(ch) * 0.5f;
    FlyingLetter& letter = g_FlyingLetters[g_FlyingLetterIndex];
    letter.ch = ch;
    letter.pos = CVec2(x + pen, y);
    letter.angle = 0;
    letter.size = size;
    // Extra life above 6000 is the waiting time: the fourth letter starts at 6120 and so appears
    // 120 ms after the first.
    letter.lifeMs = kLetterWaitMs + kLetterStaggerMs * (float)i;
    pen += size * Advance(ch) * 0.5f;
    g_FlyingLetterIndex = (g_FlyingLetterIndex + 1) % kFlyingLetterCount;
  }
}

void DrawFlyingLetters() {
  for (FlyingLetter& letter : g_FlyingLetters) {
    if (letter.lifeMs <= 0) continue;
    if (letter.lifeMs <= kLetterWaitMs) DrawLetter(letter);
    // Waiting letters age too, and that is what brings them down to the drawn range.
    letter.lifeMs -= g_FrameTimeMs;
  }
  SetTextColorRgba(255, 255, 255, 255);
}

void ClearFlyingLetters() {
  for (FlyingLetter& letter : g_FlyingLetters) letter = FlyingLetter();
  g_FlyingLetterIndex = 0;
}

void DrawRotatedGlyph(char16_t ch, float x, float y, float angle, float size, CColor32 colour) {
  if (!g_CurrentFont) return;
  const BitmapFont& font = *g_CurrentFont;
  g_TextPenOffsetX = 0;
  // Both r and q are half extents, as the corners run from -r to r and from -q to q about the
  // centre.
  float r = size * font.widthFactor;
  float q = r * font.heightFactor;
  int cell = font.glyphIndex[ch];
  // Finds the glyph's column and row in the font texture: cell 35 in a font of 16 columns is
  // column 3, row 2.
  float u = (float)(cell % font.cols) * font.cellU;
  float v = (float)(cell / font.cols) * font.cellV;
  CColor32 tinted((int)((float)colour.Red() * g_ColorTint.r), (int)((float)colour.Green() * g_ColorTint.g),
                  (int)((float)colour.Blue() * g_ColorTint.b), (int)((float)colour.Alpha() * g_ColorTint.a));
  float s = SinDeg(angle), c = CosDeg(angle);
  // Corner offsets and texture steps in triangle strip order; the +q edge takes the upper texture
  // row. Changing the order would fold the quad.
  const float corners[4][4] = {{-r, q, 0, 0}, {r, q, 1, 0}, {-r, -q, 0, 1}, {r, -q, 1, 1}};
  for (int k = 0; k < 4; k++) {
    SpriteVertex& vertex = g_RotatedGlyphQuad[k];
    vertex.x = x + corners[k][0] * c - corners[k][1] * s;
    vertex.y = y + corners[k][0] * s + corners[k][1] * c;
    vertex.z = kGlyphDepth;
    vertex.u = u + corners[k][2] * font.cellU;
    vertex.v = v + corners[k][3] * font.cellV;
    vertex.color = tinted.argb;
  }
  BindTexture(font.texture);
  DrawUserPrimitives(g_RotatedGlyphQuad, 2, kSpriteVertexFormat, D3DPT_TRIANGLESTRIP);
}

void ShowBanner(const char16_t* text) {
  if (!text) return;
  WideCopy(g_BannerText, kEffectTextCapacity, text);
  // A banner already running keeps its clock, so a new text shows only for the time that is left.
  if (g_BannerTimer <= 0) g_BannerTimer = kBannerShowMs;
}

void DrawBanner() {
  float t = g_BannerTimer;
  if (t < 0) return;
  // The banner holds still (at 0.3 of the clock) between 1000 and 500.
  t -= (t >= 500 && t <= 1000) ? 0.3f * g_FrameTimeMs : g_FrameTimeMs;
  g_BannerTimer = t;
  // Half a sine over 1500 ms: alpha is 153 at the start (1400), 254 at 750 and 127 at 0, where the
  // banner disappears.
  float wave = sinf(t * kPi / 1500);
  SetTextColorRgba(255, 255, 255, (int)(wave * 127 + 127));
  if (t < 500)
    DrawTextCentered(0, -270 - (500 - t) * 0.1f, 21.58f, g_BannerText);
  else if (t > 1000)
    DrawTextCentered(0, -270 - (t - 1000) * 0.1f, (wave * 12 + 6) * 1.3f, g_BannerText);
  else
    DrawTextCentered(0, -270, 21.58f + sinf((t - 500) * 2 * kPi / 125), g_BannerText);
  SetTextColorRgba(255, 255, 255, 255);
}

void ShowFloatingText(const char16_t* text, float x, float y, float size, float durationMs) {
  if (!text || durationMs <= 0) return;
  FloatingText& slot = g_FloatingTexts[g_FloatingTextIndex];
  WideCopy(slot.text, kEffectTextCapacity, text);
  slot.size = size;
  slot.x = x;
  slot.y = y;
  slot.life = kFloatingLife;
  // Stretches the fixed life curve over the wanted time: 3000 ms gives about 0.67 life units per
  // millisecond.
  slot.rate = kFloatingLife / durationMs;
  g_FloatingTextIndex = (g_FloatingTextIndex + 1) % kFloatingTextCount;
}

void DrawFloatingTexts() {
  const float kRunningClock = -2000000.0f;
  for (FloatingText& slot : g_FloatingTexts) {
    if (slot.life <= 0) continue;
    float factor;
    int alpha;
    FloatingTextLook(slot.life, &factor, &alpha);
    SetTextColorRgba(255, (int)(230 + 25 * Pulse(3, kRunningClock)), (int)(100 + 155 * Pulse(4, kRunningClock)),
                     alpha);
    DrawTextCentered(slot.x, slot.y, slot.size * factor, slot.text);
    slot.life -= g_FrameTimeMs * slot.rate;
  }
  SetTextColorRgba(255, 255, 255, 255);
}

void ClearFloatingTexts() {
  // A life of 0 marks an entry free, so text and position can stay until the entry is filled
  // again.
  for (FloatingText& slot : g_FloatingTexts) slot.life = 0;
}

void ShowTipBalloon(float x, float y, const char16_t* key, float delayMs, bool withButton) {
  if (g_TipBalloon.active) return;
  g_TipBalloon.showTail = true;
  g_TipBalloon.text = GetText(key);
  g_TipBalloon.withButton = withButton;
  g_TipBalloon.delayMs = delayMs;
  g_TipBalloon.x = x;
  g_TipBalloon.y = y;
  g_TipBalloon.active = true;
  g_BalloonRequest.ageMs = 0;
  // The new balloon has no button until it is drawn: the rectangle left by an
  // earlier balloon must not take its clicks.
  g_BalloonRequest.buttonRect = CRectF(1, -1, -1, 1);
}

void UpdateTipBalloon(bool closeRequest) {
  TipBalloon& tip = g_TipBalloon;
  if (!tip.active) return;
  // A close request during the delay has no effect, because the function returns before reading
  // it.
  if (tip.delayMs > 0) {
    tip.delayMs -= g_FrameTimeMs;
    return;
  }
  if (tip.text)
    ShowBalloon(tip.x, tip.y, tip.text, kBalloonWidth, tip.showTail, -1000, true, tip.withButton);
  if (!closeRequest) return;
  // Without a button any close request ends the balloon. With one, the cursor must be inside the
  // rectangle, and the click sound plays.
  if (!tip.withButton) {
    tip.active = false;
  } else if (g_BalloonRequest.buttonRect.Contains(g_MouseScenePos)) {
    tip.active = false;
    PlayMenuClickSound();
  }
}
