// The game-play scene: each frame shows the cached resting scene (background
// and resting objects, rendered once into "gametexcur" through four 512 x 512
// tiles of "render_tex") as one quad, then draws on top what moves, the list
// and Differences overlays, the darkness of a dark level and the layers of the
// head-up display, comics, mini-game, effects and texts. It also holds the
// level background, the user clip rectangle and the shared textures of play.
// The pixel pick is in pick.h.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "platform/win32/types.h"

struct TextureEntry;

// The level's background: an 800 x 600 picture in the top-left of a
// 1024 x 1024 texture; null without one.
extern TextureEntry* g_LevelBackground;
// "gametexcur", 1024 x 1024: the cache. Cache pixel (cx, cy) shows scene
// point (cx - 400, 300 - cy). Defined with the screen transitions, which draw it.
extern TextureEntry* g_ScreenCopyTexture;
extern TextureEntry* g_SceneCacheTexture;    // "render_tex", 512 x 512 render target
extern TextureEntry* g_PickTargetTexture;    // "masktex1", 8 x 8 render target
extern TextureEntry* g_PickReadbackTexture;  // "masktex2", 8 x 8, read on the processor
extern TextureEntry* g_LigTexture;           // "lig.tga", the flashlight of dark levels
extern TextureEntry* g_MenuTex02Texture;     // "menutex02.tga", the side panel of the list modes
extern TextureEntry* g_MenuTex03Texture;     // "menutex03.tga", the strip between the Differences pictures
// "exploanim.tga" (cell 24 marks the mirror point) and "white.jpg": loaded
// with the effects and the menu skin.
extern TextureEntry* g_EffectSheetTexture;
extern TextureEntry* g_WhiteTexture;
// The game-play camera.
extern CMatrix4 g_SceneViewMatrix;

// The scene's share of the start-up loading, in two parts that the loader
// runs with the play pictures between them: the pictures "menutex02.tga",
// "menutex03.tga" and "lig.tga" (required, 2 mip levels; a missing one stops
// the program), then the targets: the pick target and its read-back, the
// tile target and the cache, the latter three in the display mode's texture
// format. LoadSceneTextures makes both parts at once.
void LoadScenePictures();
void CreateSceneTargets();
void LoadSceneTextures();

// Draws the whole game-play frame; the frame's update has run before.
void RenderGameplayFrame();
// Renders the whole resting scene into the cache, then returns to the back buffer.
void RebuildSceneCache();
// Renders the 512 x 512 tile centred on the scene point again; when an object
// found this frame reaches outside that tile, the whole cache is rebuilt, so
// no part of it stays behind.
void RedrawSceneTile(float x, float y);
// Replaces the background; an empty name leaves none. A named picture is
// required: a missing file stops the program with the loading error.
void SetLevelBackground(const char* name);
// Four user clip planes keeping left <= x <= right and bottom <= y <= top;
// null switches clipping off.
void SetClipRect(const CRectF* rect);
// The background alone as an 800 x 600 quad (the editor view).
void DrawLevelBackground();

// The depth of resting object i of a level of `count` objects: 100 - 0.5 i,
// the step shrunk in levels of more than 480 objects so every object stays
// in front of the near plane.
float StaticObjectDepth(int32_t index, int32_t count);

// The part of a tile rendered for cache point (px, py) that is copied, and
// where it goes, so nothing lands beyond the 800 x 600 scene of the cache.
struct TileCopy {
  RECT source;  // in the tile
  POINT dest;   // in the cache
};
TileCopy ComputeTileCopy(int32_t px, int32_t py);

// The PictureList box of a picture of this size: 60 x 60, or 60 wide and
// 120 high for a tall picture, 30 high for a wide one.
CVec2 PictureListBox(int32_t width, int32_t height);

// The four darkness bands around the lit square at `light` (half size 128),
// each left out where the square reaches the screen edge; returns how many
// were written.
int32_t ComputeDarknessBands(CVec2 light, CRectF bands[4]);
