// The menu skin shared by menus, dialogs, the mini-game board and the
// widgets: the 26-piece atlas "menutex.tga", the framed panel with its
// pulsing corner glows, the three-slice button body and sprite strips.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

struct AtlasSprite {
  CVec2 corners[4];  // texture coordinates: top-left, top-right, bottom-right, bottom-left
  CVec2 size;        // scene units at scale 1
};

constexpr int kAtlasSpriteCount = 26;
constexpr float kAtlasCell = 64.0f;

extern TextureEntry* g_MenuAtlasTexture;
extern TextureEntry* g_WhiteTexture;
extern TextureEntry* g_BalloonTexture;
extern TextureEntry* g_ButtonTexture;
extern TextureEntry* g_ButtonBackTexture;
extern TextureEntry* g_ButtonBackLumTexture;
// "flare.jpg", the glow along the edges of large panels.
extern TextureEntry* g_FlareTexture;
extern AtlasSprite g_AtlasSprites[kAtlasSpriteCount];
extern float g_MenuScale;
extern float g_MenuClock;

// Loads the six skin textures, then defines the balloon and atlas sprites.
void LoadMenuTextures();
// The sprite tables alone (no textures).
void DefineAtlasSprites();
// Advances the menu clock by the frame time and runs the balloon tool-tip.
void AdvanceMenuClock();
void SetMenuScale(float scale);

// One atlas sprite centred on the point; the caller has bound the atlas.
void DrawAtlasSprite(int id, CVec3 centre, CColor32 colour);
// Repeats a sprite along a segment; returns the pieces' rectangles through
// `pieces` (up to `capacity`) and their number.
int LayoutAtlasSpriteStrip(int id, CVec3 from, CVec3 to, CRectF* pieces, int capacity);
void DrawAtlasSpriteStrip(int id, CVec3 from, CVec3 to, CColor32 colour);
// The frame of atlas sprites on the corners tl, tr, bl, br: the edge strips,
// then with the depth test off the corner pieces and, on sides longer than
// 192, their middle pieces; `crispCorners` draws those unfiltered.
void DrawAtlasFrame(CVec3 tl, CVec3 tr, CVec3 bl, CVec3 br, CColor32 colour, bool crispCorners);
// The button body over a rectangle: one quad when at most twice as wide as
// high, else two caps and a stretched middle. A null texture is the default button.
void DrawButtonBody(const CRectF& rect, const TextureEntry* texture, CColor32 colour);
// The framed panel; the box is read as (left x, top y, width, height).
void DrawMenuPanel(const CRectF& box);
void DrawMenuPanelInt(int32_t left, int32_t top, int32_t width, int32_t height);
void DrawMenuPanelCentered(float x, float y, float w, float h);
