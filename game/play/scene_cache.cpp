// The scene cache: the background and the resting objects rendered through
// the 512 x 512 tile target and copied into "gametexcur", whole or one tile.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/effects/transitions.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/comics/comics_drawing.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/scene.h"
#include "game/play/scene_parts.h"

namespace {

// Size of both the tile target and its projection, so one scene unit is one pixel and tiles join
// without scaling.
constexpr int kTileSize = 512;
const CColor32 kOpaqueWhite(255, 255, 255, 255);
const CColor32 kDepthOnly(255, 255, 255, 0);

// The four tiles of a rebuild: view translation and cache point.
struct TileView {
  float x, y;
  int32_t px, py;
};
// Each translation is the negated tile centre. The first tile is centred on (-144, 44) and covers
// x -400 to 112 and y 300 to -212; the second starts at x 112, which is cache column 512.
const TileView kTiles[4] = {{144, -44, 0, 0}, {-368, -44, 512, 0}, {144, 468, 0, 512}, {-368, 468, 512, 512}};

int32_t ObjectCount() { return std::clamp(g_Level.objectCount, 0, kMaxLevelObjects); }

// Leaves the tile target current with its own projection, so the caller must finish with
// SetRenderTexture(nullptr).
void BeginTileRendering() {
  SetWorldMatrix(nullptr);
  SetOrthoProjection(kTileSize, kTileSize, 1, 300);
  SetRenderTexture(g_SceneCacheTexture);
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  DisableState(Lighting);
  DisableState(DepthTest);
  DisableState(DepthWrite);
  SetBlendMode(Alpha);
  EnableState(AlphaTest);
  EnableState(AlphaBlend);
  SetDeviceRenderState(D3DRS_ALPHAREF, 0);
  EnableState(LinearFilter);
}

void SetTileView(float x, float y) {
  g_SceneViewMatrix.SetIdentity();
  g_SceneViewMatrix.Translate(x, y, 150);
  SetViewMatrix(&g_SceneViewMatrix);
}

// The tile is never cleared. Drawn without blending, the picture replaces what the previous tile
// left inside the scene, and ComputeTileCopy keeps the remainder out of the cache. The 0.001 inset
// is about one texel.
void DrawStaticBackground() {
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  DisableState(LinearFilter);
  BindTexture(g_LevelBackground);
  DrawSprite(kScreenRect, CRectF(0.001f, 0.001f, 800.0f / 1024 - 0.001f, 600.0f / 1024 - 0.001f), kOpaqueWhite, 0);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  EnableState(LinearFilter);
}

void BeginDepthMasking() {
  SetBlendMode(Alpha);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  SetDeviceRenderState(D3DRS_ALPHAREF, 0);
  EnableState(DepthTest);
  EnableState(DepthWrite);
  // The depth buffer is emptied for each tile, or masks of the previous tile would hide objects in
  // this one.
  ClearDepth(1.0f);
}

// A "zcut" object writes its whole quad into the depth buffer: drawn with
// alpha 0 it changes no pixel.
void DrawDepthMask(CLevelObject* object, int32_t vertexSet) {
  // The object keeps this colour afterwards; it is not given back as in DrawTinted.
  object->color = kDepthOnly;
  BindTexture(object->texture);
  object->DrawVertexSet(vertexSet);
}

// Works in two passes: all masks must be in the depth buffer before the first object is tested
// against it. A smaller z is nearer, so a mask at index 10 (z 95) hides object 5 (z 97.5) inside
// its quad but not object 20 (z 90).
void DrawStaticObjects() {
  BeginDepthMasking();
  int32_t count = ObjectCount();
  for (int32_t i = 0; i < count; i++) {
    CLevelObject* object = g_Level.objects[i];
    if (!object) continue;
    float z = StaticObjectDepth(i, count);
    for (CVec3& vertex : object->vertices[World]) vertex.z = z;
    if (object->state == DepthMask) DrawDepthMask(object, World);
  }
  // Objects only test depth from here on. Their order of drawing settles which covers which, and
  // their transparent pixels block nothing.
  DisableState(DepthWrite);
  for (int32_t i = 0; i < count; i++) {
    CLevelObject* object = g_Level.objects[i];
    if (!object) continue;
    // In Pairs the selection is part of the cache, so a change of it shows only after its tile is
    // rendered again.
    if (g_Level.gamemode == Pairs && object->state == Selected) DrawSelectedObject(object);
    if (object->state != Idle && object->state != OutsideHalf) continue;
    if (g_Level.gamemode == Solitaire) {
      // These colours are written into the object and stay there; a solitaireState other than 0
      // and 1 leaves the colour as it was.
      if (object->solitaireState == 0) object->color = CColor32(190, 190, 190, 255);
      if (object->solitaireState == 1) object->color = kOpaqueWhite;
    }
    BindTexture(object->texture);
    object->DrawVertexSet(World);
  }
  DisableState(DepthTest);
}

void DrawDifferencesBackground() {
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  DisableState(LinearFilter);
  // Both pictures use the same texture rectangle, so their backgrounds are identical and only the
  // objects can differ.
  float shift = g_Level.screenx * 800 / 1024;
  CRectF uv(0.001f + shift, 0.001f, 400.0f / 1024 - 0.001f + shift, 600.0f / 1024 - 0.001f);
  BindTexture(g_LevelBackground);
  DrawSprite(kLeftPicture, uv, kOpaqueWhite, 0);
  DrawSprite(kRightPicture, uv, kOpaqueWhite, 0);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  EnableState(LinearFilter);
}

// Whether an object belongs in a picture: every object that is not a
// difference, and the differences shown on that side.
bool ShownInHalf(const CLevelObject* object, bool left) {
  return !object->isTarget || (object->targetLeft != 0) == left;
}

// The clip planes stop an object that crosses the middle from showing in the other picture, and
// stop its mask from writing depth there. Masks again come before the objects they hide.
void DrawDifferencesHalf(bool left) {
  SetClipRect(left ? &kLeftPicture : &kRightPicture);
  int32_t vertexSet = left ? LeftHalf : RightHalf;
  int32_t count = ObjectCount();
  for (int32_t i = 0; i < count; i++) {
    CLevelObject* object = g_Level.objects[i];
    if (object && object->state == DepthMask && ShownInHalf(object, left)) DrawDepthMask(object, vertexSet);
  }
  for (int32_t i = 0; i < count; i++) {
    CLevelObject* object = g_Level.objects[i];
    if (!object || object->state != Idle || !ShownInHalf(object, left)) continue;
    BindTexture(object->texture);
    object->DrawVertexSet(vertexSet);
  }
}

void DrawDifferencesObjects() {
  BeginDepthMasking();
  int32_t count = ObjectCount();
  for (int32_t i = 0; i < count; i++) {
    CLevelObject* object = g_Level.objects[i];
    // OutsideHalf objects are passed over on the divided scene, whereas DrawStaticObjects does
    // draw them.
    if (!object || (object->state != Idle && object->state != DepthMask)) continue;
    float z = StaticObjectDepth(i, count);
    for (int k = 0; k < 4; k++) {
      object->vertices[LeftHalf][k].z = z;
      object->vertices[RightHalf][k].z = z;
    }
  }
  DrawDifferencesHalf(true);
  DrawDifferencesHalf(false);
  // Clipping must end here, or the divider would be cut to the right picture.
  SetClipRect(nullptr);
  DisableState(DepthTest);
  DisableState(DepthWrite);
}

void DrawDifferencesDivider() {
  BindTexture(g_MenuTex03Texture);
  // The texture coordinate runs to 14, so with wrapping the strip repeats 14 times down the 600
  // units.
  DrawSprite(CRectF(-4, 300, 4, -300), CRectF(0, 0, 1, 14), g_SceneColor, 0);
}

// The copied part of the tile into the cache, which is locked: a rebuild
// hands the cache's four tiles to the device in one upload.
void CopyTileToCache(const D3DLOCKED_RECT& cache, int32_t px, int32_t py) {
  TileCopy copy = ComputeTileCopy(px, py);
  int width = copy.source.right - copy.source.left, height = copy.source.bottom - copy.source.top;
  // A tile wholly off the scene gives a width or height of zero or less; as size_t, a negative
  // width would become a huge copy.
  if (width <= 0 || height <= 0) return;
  D3DLOCKED_RECT tile;
  if (FAILED(g_SceneCacheTexture->texture->LockRect(0, &tile, nullptr, D3DLOCK_READONLY))) return;
  // Copied row by row because the two textures can differ in pitch. Both are taken to have 4 bytes
  // per pixel, so 288 pixels are 1152 bytes.
  for (int row = 0; row < height; row++)
    memcpy((unsigned char*)cache.pBits + (size_t)(copy.dest.y + row) * cache.Pitch + (size_t)copy.dest.x * 4,
           (const unsigned char*)tile.pBits + (size_t)(copy.source.top + row) * tile.Pitch +
               (size_t)copy.source.left * 4,
           (size_t)width * 4);
  g_SceneCacheTexture->texture->UnlockRect(0);
}

void RenderSceneTile(const D3DLOCKED_RECT& cache, int32_t px, int32_t py) {
  // A Differences level started with its comics is cached as one undivided scene; CachedBounds
  // must make the same choice.
  if (g_Level.gamemode != Differences || g_ComicsBeforeLevel) {
    DrawStaticBackground();
    DrawStaticObjects();
  } else {
    DrawDifferencesBackground();
    DrawDifferencesObjects();
    DrawDifferencesDivider();
  }
  CopyTileToCache(cache, px, py);
}

// Both textures exist at their sizes, and the cache is locked for writing.
bool LockCache(D3DLOCKED_RECT* cache) {
  if (!g_SceneCacheTexture || !g_SceneCacheTexture->texture || !g_ScreenCopyTexture || !g_ScreenCopyTexture->texture)
    return false;
  if (g_SceneCacheTexture->width < kTileSize || g_SceneCacheTexture->height < kTileSize ||
      g_ScreenCopyTexture->width < 800 || g_ScreenCopyTexture->height < 600)
    return false;
  return SUCCEEDED(g_ScreenCopyTexture->texture->LockRect(0, cache, nullptr, 0));
}

// The scene rectangle an object covers in the cache: its World quad, or the
// half it is shown in on a Differences level.
CRectF CachedBounds(const CLevelObject* object) {
  int32_t vertexSet = World;
  if (g_Level.gamemode == Differences && !g_ComicsBeforeLevel) vertexSet = object->targetLeft ? LeftHalf : RightHalf;
  const CVec3* v = object->vertices[vertexSet];
  CRectF box(v[0].x, v[0].y, v[0].x, v[0].y);
  for (int k = 1; k < 4; k++) {
    box.left = std::min(box.left, v[k].x);
    box.right = std::max(box.right, v[k].x);
    box.top = std::max(box.top, v[k].y);
    box.bottom = std::min(box.bottom, v[k].y);
  }
  return box;
}

// An object found this frame (its animation has not begun) whose picture in
// the cache reaches outside the tile of centre (xi, yi).
bool FoundObjectOutsideTile(int32_t xi, int32_t yi) {
  CRectF tile((float)(xi - 256), (float)(yi + 256), (float)(xi + 256), (float)(yi - 256));
  int32_t count = ObjectCount();
  for (int32_t i = 0; i < count; i++) {
    const CLevelObject* object = g_Level.objects[i];
    // Once its animation has advanced, an object no longer counts, so a later redraw of a tile
    // does not cause a full rebuild because of it.
    if (!object || object->state != Found || object->animMs != 0) continue;
    CRectF box = CachedBounds(object);
    // What lies off the screen is not in the cache.
    box.left = std::max(box.left, kScreenRect.left);
    box.right = std::min(box.right, kScreenRect.right);
    box.top = std::min(box.top, kScreenRect.top);
    box.bottom = std::max(box.bottom, kScreenRect.bottom);
    // An object wholly off the screen ends up inverted: x -500 to -450 is clamped to left -400 and
    // right -450.
    if (box.left > box.right || box.bottom > box.top) continue;
    if (box.left < tile.left || box.right > tile.right || box.top > tile.top || box.bottom < tile.bottom) return true;
  }
  return false;
}

}  // namespace

// With 480 objects the last lies at -139.5, which is 10.5 from the camera. With 600 the step is
// 0.4 and the last lies at -139.6.
float StaticObjectDepth(int32_t index, int32_t count) {
  float step = count > 480 ? 240.0f / (float)count : 0.5f;
  return 100 - step * (float)index;
}

TileCopy ComputeTileCopy(int32_t px, int32_t py) {
  TileCopy copy;
  copy.source.left = 0;
  copy.source.top = 0;
  if (px < 0) {
    copy.source.left = -px;
    px = 0;
  }
  if (py < 0) {
    copy.source.top = -py;
    py = 0;
  }
  // The limits are 800 - 512 = 288 and 600 - 512 = 88. At px 512 the source ends at 288, filling
  // the cache up to column 800; at px -50 it starts at 50 and goes to column 0.
  copy.source.right = kTileSize - (px > 288 ? px - 288 : 0);
  copy.source.bottom = kTileSize - (py > 88 ? py - 88 : 0);
  copy.dest.x = px;
  copy.dest.y = py;
  return copy;
}

void RebuildSceneCache() {
  D3DLOCKED_RECT cache;
  if (!LockCache(&cache)) return;
  BeginTileRendering();
  // The four tiles share one target, so each is copied out before the next is drawn over it.
  for (const TileView& tile : kTiles) {
    SetTileView(tile.x, tile.y);
    RenderSceneTile(cache, tile.px, tile.py);
  }
  g_ScreenCopyTexture->texture->UnlockRect(0);
  SetRenderTexture(nullptr);
}

void RedrawSceneTile(float x, float y) {
  // Bounded before truncation: a point far off the scene redraws an empty tile.
  int32_t xi = (int32_t)fminf(fmaxf(x, -4096), 4096), yi = (int32_t)fminf(fmaxf(y, -4096), 4096);
  if (FoundObjectOutsideTile(xi, yi)) {
    RebuildSceneCache();
    return;
  }
  D3DLOCKED_RECT cache;
  if (!LockCache(&cache)) return;
  BeginTileRendering();
  SetTileView((float)-xi, (float)-yi);
  // The tile's top-left corner is (xi - 256, yi + 256), which is cache pixel (xi + 144, 44 - yi).
  // The point (100, 50) gives (244, -6), so the top 6 rows are not copied.
  RenderSceneTile(cache, xi + 144, 44 - yi);
  g_ScreenCopyTexture->texture->UnlockRect(0);
  SetRenderTexture(nullptr);
}
