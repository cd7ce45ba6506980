#include "game/play/pick.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "game/level/editor_state.h"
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

constexpr int kPickSize = 8;

// The played Differences level is picked on its left picture.
int32_t PickVertexSet() { return g_Level.gamemode == Differences && !g_EditorViewActive ? LeftHalf : World; }

bool Is32BitFormat(int format) { return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8; }

// The pick target's pixel grid, relative to its centre: 1/256 of a pixel a
// step, y up, as the rasteriser snaps the vertices.
constexpr double kSubpixels = 256;
// Corners come from level files and may hold any float. A snapped coordinate
// is kept within 2^52 steps (some 10^13 pixels away, far beyond any target),
// which a double holds exactly and whose edge products fit 128 bits.
constexpr double kGridLimit = 4503599627370496.0;

struct GridPoint {
  int64_t x, y;
  bool finite;  // a corner of infinity or NaN: the rasteriser draws none of its triangles
};

// Whether a point on the edge p -> q of a counter-clockwise triangle is
// drawn: only on a top edge (level, the triangle below it) or a left edge
// (running down), so a shared edge belongs to one triangle.
bool OwnsEdge(GridPoint p, GridPoint q) {
  int64_t dx = q.x - p.x, dy = q.y - p.y;
  return (dy == 0 && dx < 0) || dy < 0;
}

__int128 EdgeValue(GridPoint p, GridPoint q, GridPoint s) {
  return (__int128)(q.x - p.x) * (s.y - p.y) - (__int128)(q.y - p.y) * (s.x - p.x);
}

// The texture coordinate at sample `s` inside triangle (a, b, c), as the
// rasteriser covers and interpolates it; false where it draws nothing.
bool TriangleUv(GridPoint a, GridPoint b, GridPoint c, CVec2 ua, CVec2 ub, CVec2 uc, GridPoint s, CVec2* uv) {
  if (!a.finite || !b.finite || !c.finite) return false;
  __int128 area = EdgeValue(a, b, c);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(b, c);
    std::swap(ub, uc);
    area = -area;
  }
  __int128 ea = EdgeValue(b, c, s), eb = EdgeValue(c, a, s), ec = EdgeValue(a, b, s);
  if (ea < 0 || eb < 0 || ec < 0) return false;
  if ((ea == 0 && !OwnsEdge(b, c)) || (eb == 0 && !OwnsEdge(c, a)) || (ec == 0 && !OwnsEdge(a, b))) return false;
  double wa = (double)ea / (double)area, wb = (double)eb / (double)area;
  *uv = ua * (float)wa + ub * (float)wb + uc * (float)(1 - wa - wb);
  return true;
}

int64_t SnapCoordinate(float pixels) {
  return (int64_t)llround(fmin(fmax((double)pixels * kSubpixels, -kGridLimit), kGridLimit));
}

GridPoint Snap(const CVec3& v, CVec2 centre, float pixelsPerUnit) {
  float x = (v.x - centre.x) * pixelsPerUnit, y = (v.y - centre.y) * pixelsPerUnit;
  if (!std::isfinite(x) || !std::isfinite(y)) return GridPoint{0, 0, false};
  return GridPoint{SnapCoordinate(x), SnapCoordinate(y), true};
}

// The quad is drawn as the strip right-top, right-bottom, left-top,
// left-bottom: triangles (1, 2, 0) and (2, 0, 3) of the corners.
bool QuadUv(const GridPoint* g, const CVec2* uv, GridPoint s, CVec2* out) {
  return TriangleUv(g[1], g[2], g[0], uv[1], uv[2], uv[0], s, out) ||
         TriangleUv(g[2], g[0], g[3], uv[2], uv[0], uv[3], s, out);
}

// A texel index brought inside 0 .. size - 1 by the addressing mode.
int Address(int i, int size, DWORD mode) {
  if (mode == D3DTADDRESS_CLAMP) return i < 0 ? 0 : i >= size ? size - 1 : i;
  int period = mode == D3DTADDRESS_MIRROR ? 2 * size : size;
  int m = i % period;
  if (m < 0) m += period;
  return m < size ? m : period - 1 - m;
}

// The white mask's level 0 as the processor sees it.
struct MaskSampler {
  const unsigned char* bits = nullptr;
  int pitch = 0, width = 0, height = 0;
  bool opaque = false, linear = false;
  DWORD addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;

  int Alpha(int x, int y) const {
    if (opaque) return 255;
    return bits[(size_t)Address(y, height, addressV) * pitch + (size_t)Address(x, width, addressU) * 4 + 3];
  }

  // The sampled alpha in 0 .. 255 at a texture coordinate.
  float Sample(CVec2 uv) const {
    float x = uv.x * (float)width, y = uv.y * (float)height;
    if (!linear) return (float)Alpha((int)floorf(x), (int)floorf(y));
    x -= 0.5f;
    y -= 0.5f;
    int x0 = (int)floorf(x), y0 = (int)floorf(y);
    float fx = x - (float)x0, fy = y - (float)y0;
    float top = (float)Alpha(x0, y0) * (1 - fx) + (float)Alpha(x0 + 1, y0) * fx;
    float bottom = (float)Alpha(x0, y0 + 1) * (1 - fx) + (float)Alpha(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
  }
};

bool SquareMissesQuad(const CVec3* v, CVec2 point, float half) {
  float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
  for (int k = 1; k < 4; k++) {
    left = fminf(left, v[k].x);
    right = fmaxf(right, v[k].x);
    top = fmaxf(top, v[k].y);
    bottom = fminf(bottom, v[k].y);
  }
  return right < point.x - half || left > point.x + half || bottom > point.y + half || top < point.y - half;
}

}  // namespace

void RenderObjectForPick(int32_t index) {
  ClearTarget(0);
  BindTexture(g_WhiteTexture);
  DrawSprite(kScreenRect, CRectF(0, 0, 1, 1), CColor32(0, 0, 0, 255), 0);
  if (CLevelObject* object = LevelObjectAt(index)) {
    BindTexture(object->whiteTexture);
    object->DrawVertexSetColored(PickVertexSet(), CColor32(255, 255, 255, 255));
  }
  if (!g_PickTargetTexture || !g_PickTargetTexture->texture || !g_PickReadbackTexture ||
      !g_PickReadbackTexture->texture)
    return;
  IDirect3DSurface8* target = nullptr;
  IDirect3DSurface8* readback = nullptr;
  g_PickTargetTexture->texture->GetSurfaceLevel(0, &target);
  g_PickReadbackTexture->texture->GetSurfaceLevel(0, &readback);
  if (target && readback) g_Device->CopyRects(target, nullptr, 0, readback, nullptr);
  if (target) target->Release();
  if (readback) readback->Release();
}

bool ReadPickHit() {
  if (!g_PickReadbackTexture || !g_PickReadbackTexture->texture) return false;
  D3DLOCKED_RECT locked;
  if (FAILED(g_PickReadbackTexture->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return false;
  bool wide = Is32BitFormat(g_PickReadbackTexture->format);
  bool hit = false;
  for (int y = 0; y < kPickSize && !hit; y++) {
    const unsigned char* row = (const unsigned char*)locked.pBits + (size_t)y * locked.Pitch;
    for (int x = 0; x < kPickSize && !hit; x++) {
      if (wide)
        hit = row[x * 4] || row[x * 4 + 1] || row[x * 4 + 2];
      else
        hit = row[x * 2] || row[x * 2 + 1];
    }
  }
  g_PickReadbackTexture->texture->UnlockRect(0);
  return hit;
}

bool PickHitsCpu(int32_t index, CVec2 point, float zoom) {
  CLevelObject* object = LevelObjectAt(index);
  if (!object) return false;
  zoom = fminf(fmaxf(zoom, 1), 8);
  const CVec3* v = object->vertices[PickVertexSet()];
  if (SquareMissesQuad(v, point, zoom / 2)) return false;

  // Without a mask the rendered pick draws the quad untextured, which reads
  // as white: every pixel the quad covers hits.
  TextureEntry* mask = object->whiteTexture;
  bool masked = mask && mask->texture;
  D3DLOCKED_RECT locked = {};
  if (masked && FAILED(mask->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return false;
  MaskSampler sampler;
  sampler.bits = (const unsigned char*)locked.pBits;
  sampler.pitch = locked.Pitch;
  sampler.width = masked ? mask->width : 1;
  sampler.height = masked ? mask->height : 1;
  sampler.opaque = !masked || mask->format == D3DFMT_X8R8G8B8;
  DWORD filter = D3DTEXF_POINT;
  g_Device->GetTextureStageState(0, D3DTSS_MAGFILTER, &filter);
  sampler.linear = filter == D3DTEXF_LINEAR;
  g_Device->GetTextureStageState(0, D3DTSS_ADDRESSU, &sampler.addressU);
  g_Device->GetTextureStageState(0, D3DTSS_ADDRESSV, &sampler.addressV);

  float pixelsPerUnit = kPickSize / zoom;
  GridPoint corners[4];
  for (int k = 0; k < 4; k++) corners[k] = Snap(v[k], point, pixelsPerUnit);
  // The 64 pixel centres of the 8 x 8 target, as the pick camera places them.
  bool hit = false;
  for (int j = 0; j < kPickSize && !hit; j++)
    for (int i = 0; i < kPickSize && !hit; i++) {
      GridPoint s{(int64_t)((i - 4) * kSubpixels), (int64_t)((4 - j) * kSubpixels), true};
      CVec2 uv;
      // The alpha test passes from 1 in 8-bit terms, the sample rounded.
      hit = QuadUv(corners, object->cornerUv, s, &uv) && sampler.Sample(uv) >= 0.5f;
    }
  if (masked) mask->texture->UnlockRect(0);
  return hit;
}

bool ObjectHitsPick(int32_t index, CVec2 point, float zoom) { return PickHitsCpu(index, point, zoom); }
