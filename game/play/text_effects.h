// The text effects of the game-play screen: popping letters for the big
// announcements, the bottom banner for short notices, floating warning texts,
// and the tip balloon, a delayed tool-tip game play places at a point and the
// engine's balloon draws. The scene drawing draws the first three each frame;
// the game-play update keeps the balloon.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"

constexpr int kFlyingLetterCount = 256;
constexpr int kFloatingTextCount = 16;
constexpr int kEffectTextCapacity = 128;  // 127 characters and the terminator
constexpr float kLetterWaitMs = 6000.0f;  // above it a letter waits for its turn
constexpr float kBannerShowMs = 1400.0f;

struct FlyingLetter {
  uint16_t ch = 0;
  float angle = 0;  // degrees; always 0
  float size = 0;
  float lifeMs = 0;  // above 6000 waiting, 6000 to 0 shown, 0 or below free
  CVec2 pos;
};

struct FloatingText {
  char16_t text[kEffectTextCapacity] = {};
  float size = 0;
  float life = 0;  // 2000 at the start, counting down; 0 or below free
  float rate = 0;  // life units per millisecond
  float x = 0, y = 0;
};

struct TipBalloon {
  bool active = false;
  bool withButton = false;
  bool showTail = true;
  float delayMs = 0;              // waits this long before it shows
  const char16_t* text = nullptr;  // from the text table, not owned
  float x = 0, y = 0;             // the anchor
};

extern FlyingLetter g_FlyingLetters[kFlyingLetterCount];
extern int32_t g_FlyingLetterIndex;
extern FloatingText g_FloatingTexts[kFloatingTextCount];
extern int32_t g_FloatingTextIndex;
extern char16_t g_BannerText[kEffectTextCapacity];
extern float g_BannerTimer;  // ms, counting down from 1400; below 0 hidden
extern TipBalloon g_TipBalloon;

// Lays the text out as letters centred on (x, y), each starting 40 ms after
// the one before; a null text (a missing key) shows nothing.
void ShowFlyingLetters(const char16_t* text, float x, float y, float size);
// Animates and draws every live letter, then leaves the text colour opaque white.
void DrawFlyingLetters();
void ClearFlyingLetters();
// One glyph of the current font turned by `angle` degrees about (x, y), at depth 10.
void DrawRotatedGlyph(char16_t ch, float x, float y, float angle, float size, CColor32 colour);

// Replaces the banner text (cut to 127 characters) and starts the banner
// unless it is already showing; a null text is ignored.
void ShowBanner(const char16_t* text);
void DrawBanner();

// Fills the next of the 16 slots (the oldest is overwritten); nothing for a
// null text or a duration at or below 0.
void ShowFloatingText(const char16_t* text, float x, float y, float size, float durationMs);
// Draws and ages every live floating text, then leaves the text colour opaque white.
void DrawFloatingTexts();
void ClearFloatingTexts();

// Places the tip balloon with the text of `key`, shown after `delayMs`;
// ignored while a balloon is active.
void ShowTipBalloon(float x, float y, const char16_t* key, float delayMs, bool withButton);
// The balloon's frame step: waits out the delay, then requests the engine's
// balloon. A close request closes a balloon without button, and one with a
// button only when the cursor is on that button.
void UpdateTipBalloon(bool closeRequest);
