// The head-up display: the strip along the top of the game-play screen with
// the bar picture, the hint meter, the targets-left count, the level clock,
// the target-list and menu buttons (during comics only the menu and skip
// buttons), the pulsing key prompt after a completion or defeat, and the
// hover tips of the buttons. The button rectangles here are the ones the
// click handling tests.
#pragma once

struct TextureEntry;

#include <cstddef>

#include "engine/math/color.h"
#include "engine/math/rect.h"

// Scene units, y up; set once by InitHudRects.
// The bar pictures, loaded by the start-up loading: "gamebar.tga" in a
// 1024 x 32 texture, "mtip.tga" and "mtime.tga".
extern TextureEntry* g_GamebarTexture;
extern TextureEntry* g_MtipTexture;
extern TextureEntry* g_MtimeTexture;

extern CRectF g_HudTipRect;
extern CRectF g_HudNumberRect;  // found objects of several modes fly to its centre
extern CRectF g_HudTimeRect;
extern CRectF g_HudTargetRect;
extern CRectF g_HudMenuRect;
extern CRectF g_HudSkipRect;  // the comics skip button
// 1 while the mouse rests on the tip, number, time or target button, else 0.
extern float g_HudHovering;

// The button rectangles, at the end of the deferred load; also stops the
// stage map's new-stage animation.
void InitHudRects();

// One frame of the display; during comics the comics display instead.
void DrawHud();
void DrawComicsHud();
// The "keytoresume" prompt while the key-prompt timer runs.
void DrawKeyPrompt();
// The tool-tip of the button under the cursor after a second of rest.
void UpdateHudHoverTips();

// The clock label ("time:mm:ss") and its colour for this frame: pulsing in the
// last 30 seconds, and counting the lost seconds down after a time penalty.
void FormatHudClock(char16_t* out, size_t capacity, CColor32* colour);
