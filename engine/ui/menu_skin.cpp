/*
 * Turns one atlas texture into the frames, panels and strips of the menus, and draws button
 * bodies. LoadMenuTextures has to run before drawing, because it also fills g_AtlasSprites, from
 * which the sprite and strip functions take texture coordinates and sizes. DrawMenuPanel builds on
 * DrawAtlasFrame, which lays strips along the sides and puts single sprites on the corners.
 * g_MenuScale is shared state that sizes sprites and strip pieces alike, and g_MenuClock, moved on
 * by AdvanceMenuClock, times the panel's corner glows.
 */
#include "engine/ui/menu_skin.h"

#include <cmath>

#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/render/draw.h"
#include "engine/ui/balloon.h"

TextureEntry* g_MenuAtlasTexture;
TextureEntry* g_WhiteTexture;
TextureEntry* g_BalloonTexture;
TextureEntry* g_ButtonTexture;
TextureEntry* g_ButtonBackTexture;
TextureEntry* g_ButtonBackLumTexture;
TextureEntry* g_FlareTexture;
AtlasSprite g_AtlasSprites[kAtlasSpriteCount];
float g_MenuScale = 1.0f;
float g_MenuClock;

namespace {

// At scale 1 this covers 8192 units; a longer strip gets stretched pieces instead of more of them.
constexpr int kMaxStripPieces = 128;
constexpr float kPanelDepth = 40.0f;

// Cell (column, row) and size in cells of each atlas sprite, by id.
struct AtlasCell {
  int column, row, w, h;
};
constexpr AtlasCell kAtlasCells[kAtlasSpriteCount] = {
    {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1},
    {3, 0, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}, {0, 3, 2, 1}, {0, 4, 2, 1}, {2, 3, 1, 2}, {3, 3, 1, 2},
    {0, 7, 1, 1}, {1, 7, 1, 1}, {0, 5, 1, 1}, {0, 6, 1, 1}, {3, 2, 1, 1}, {2, 2, 1, 1}, {2, 5, 1, 1},
    {3, 5, 1, 1}, {1, 6, 1, 1}, {1, 5, 1, 1}, {3, 7, 1, 1}, {2, 7, 1, 1},
};

bool IsVerticalStripPiece(int id) { return id == 5 || id == 18; }

CVec3 Midpoint(const CVec3& a, const CVec3& b) { return (a + b) * 0.5f; }

}  // namespace

void DefineAtlasSprites() {
  for (int id = 0; id < kAtlasSpriteCount; id++) {
    const AtlasCell& cell = kAtlasCells[id];
    // The grid has 4 columns and 8 rows. The 0.003 inset moves sampling away from the neighbouring
    // cells: sprite 10 at column 0, row 3, two cells wide, gets u 0.003 to 0.497 and v 0.378 to
    // 0.497.
    float left = (float)cell.column / 4 + 0.003f, right = (float)(cell.column + cell.w) / 4 - 0.003f;
    float top = (float)cell.row / 8 + 0.003f, bottom = (float)(cell.row + cell.h) / 8 - 0.003f;
    AtlasSprite& sprite = g_AtlasSprites[id];
    sprite.corners[0] = CVec2(left, top);
    sprite.corners[1] = CVec2(right, top);
    sprite.corners[2] = CVec2(right, bottom);
    sprite.corners[3] = CVec2(left, bottom);
    sprite.size = CVec2((float)cell.w * kAtlasCell, (float)cell.h * kAtlasCell);
  }
}

void LoadMenuTextures() {
  g_MenuAtlasTexture = g_TextureHost.GetTexture("menutex.tga", true, 2);
  g_WhiteTexture = g_TextureHost.GetTexture("white.jpg", true, 2);
  g_BalloonTexture = g_TextureHost.GetTexture("baloon.tga", true, 2);
  g_ButtonTexture = g_TextureHost.GetTexture("button.tga", true, 2);
  g_ButtonBackTexture = g_TextureHost.GetTexture("button_back.tga", true, 2);
  g_ButtonBackLumTexture = g_TextureHost.GetTexture("button_back_lum.tga", true, 2);
  DefineBalloonSprites();
  DefineAtlasSprites();
}

void AdvanceMenuClock() {
  g_MenuClock += g_FrameTimeMs;
  UpdateBalloon();
}

void SetMenuScale(float scale) { g_MenuScale = scale; }

void DrawAtlasSprite(int id, CVec3 centre, CColor32 colour) {
  if (id < 0 || id >= kAtlasSpriteCount) return;
  const AtlasSprite& sprite = g_AtlasSprites[id];
  float hw = g_MenuScale * sprite.size.x / 2, hh = g_MenuScale * sprite.size.y / 2;
  const float offsets[4][2] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
  // A triangle strip wants the bottom-left corner third, while the table goes round the rim, so
  // the last two swap.
  const int corner[4] = {0, 1, 3, 2};
  SpriteVertex quad[4];
  for (int k = 0; k < 4; k++) {
    quad[k].x = centre.x + offsets[k][0];
    quad[k].y = centre.y + offsets[k][1];
    quad[k].z = centre.z;
    quad[k].color = colour.argb;
    quad[k].u = sprite.corners[corner[k]].x;
    quad[k].v = sprite.corners[corner[k]].y;
  }
  DrawUserPrimitives(quad, 2, kSpriteVertexFormat, D3DPT_TRIANGLESTRIP);
}

// Divides the segment into as many whole units as fit and stretches the pieces to fill it. A
// length of 200 at scale 1 gives 3 pieces with centres 65.67 apart, 66.67 long if horizontal, so
// neighbours overlap by one unit. A segment shorter than one unit gives none.
int LayoutAtlasSpriteStrip(int id, CVec3 from, CVec3 to, CRectF* pieces, int capacity) {
  float unit = kAtlasCell * g_MenuScale;
  CVec2 d(to.x - from.x, to.y - from.y);
  float length = d.Length();
  d = d / length;
  float fit = length / unit;
  // Compared as floats before the cast, since casting a float too large for an int is undefined.
  int count = fit >= (float)capacity ? capacity : fit > 0 ? (int)fit : 0;
  float step = length / (float)count - 1;
  for (int i = 0; i < count; i++) {
    CVec2 centre = CVec2(from.x, from.y) + d * (step * ((float)i + 0.5f));
    if (IsVerticalStripPiece(id))
      pieces[i].SetCenterSize(centre, unit, step);
    else
      pieces[i].SetCenterSize(centre, step + 1, unit);
  }
  return count;
}

// The z of both ends is ignored: strips lie at kPanelDepth.
void DrawAtlasSpriteStrip(int id, CVec3 from, CVec3 to, CColor32 colour) {
  if (id < 0 || id >= kAtlasSpriteCount) return;
  BindTexture(g_MenuAtlasTexture);
  const AtlasSprite& sprite = g_AtlasSprites[id];
  CRectF uv(sprite.corners[0].x, sprite.corners[0].y, sprite.corners[2].x, sprite.corners[2].y);
  CRectF pieces[kMaxStripPieces];
  int count = LayoutAtlasSpriteStrip(id, from, to, pieces, kMaxStripPieces);
  for (int i = 0; i < count; i++) DrawSprite(pieces[i], uv, colour, kPanelDepth);
}

// Corner and middle pieces come after the strips and without depth test, so they cover the strip
// ends. The depth test is still off on return, while the linear filter is switched back on.
void DrawAtlasFrame(CVec3 tl, CVec3 tr, CVec3 bl, CVec3 br, CColor32 colour, bool crispCorners) {
  DrawAtlasSpriteStrip(4, tl, tr, colour);
  DrawAtlasSpriteStrip(4, bl, br, colour);
  DrawAtlasSpriteStrip(5, tl, bl, colour);
  DrawAtlasSpriteStrip(5, tr, br, colour);
  DisableState(DepthTest);
  if (crispCorners) DisableState(LinearFilter);
  BindTexture(g_MenuAtlasTexture);
  DrawAtlasSprite(0, tl, colour);
  DrawAtlasSprite(1, tr, colour);
  DrawAtlasSprite(2, bl, colour);
  DrawAtlasSprite(3, br, colour);
  // At scale 1 the two corner pieces reach 32 units into the side and the middle piece takes 128,
  // so 192 is the length at which they just meet.
  if (fabsf(tr.x - tl.x) > 192) {
    DrawAtlasSprite(10, Midpoint(tl, tr), colour);
    DrawAtlasSprite(11, Midpoint(bl, br), colour);
  }
  if (fabsf(tl.y - bl.y) > 192) {
    DrawAtlasSprite(12, Midpoint(tl, bl), colour);
    DrawAtlasSprite(13, Midpoint(tr, br), colour);
  }
  if (crispCorners) EnableState(LinearFilter);
}

void DrawButtonBody(const CRectF& rect, const TextureEntry* texture, CColor32 colour) {
  CVec2 c = rect.Center();
  float w = rect.Width(), h = rect.Height();
  BindTexture(texture ? texture : g_ButtonTexture);
  if (w <= 2 * h) {
    DrawSprite(rect, CRectF(0, 0, 1, 1), colour, 0);
    return;
  }
  CRectF part;
  part.SetCenterSize(CVec2(c.x - (w - h) / 2, c.y), h, h);
  DrawSprite(part, CRectF(0, 0, 0.5f, 1), colour, 0);
  part.SetCenterSize(CVec2(c.x + (w - h) / 2, c.y), h, h);
  DrawSprite(part, CRectF(0.5f, 0, 1, 1), colour, 0);
  part.SetCenterSize(c, w - h, h);
  DrawSprite(part, CRectF(0.25f, 0, 0.75f, 1), colour, 0);
}

void DrawMenuPanel(const CRectF& box) {
  // The box's fields are (left x, top y, width, height).
  float x = box.left, y = box.top, w = box.right, h = box.bottom;
  CVec3 tl(x, y, 35), tr(x + w, y, 35), bl(x, y - h, 35), br(x + w, y - h, 35);
  float aw = fabsf(w), ah = fabsf(h);
  const CColor32 white;
  if (aw > 192 && ah > 192) {
    BindTexture(g_FlareTexture);
    SetBlendMode(Additive);
    SetDeviceRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    const CColor32 glow(150, 150, 150, 255);
    DrawBeam(tl, tr, 30, glow);
    DrawBeam(tl, bl, 30, glow);
    DrawBeam(tr, br, 30, glow);
    DrawBeam(bl, br, 30, glow);
  }
  BindTexture(g_MenuAtlasTexture);
  SetBlendMode(Alpha);
  tl.z = tr.z = bl.z = br.z = kPanelDepth;

  BindTexture(g_WhiteTexture);
  CRectF area(x, y, x + w, y - h);
  // One texture repeat per 128 by 208 units, so a panel 256 wide repeats it twice across.
  DrawSprite(area, CRectF(0, 0, area.Width() / 128, area.Height() / 208), CColor32(55, 15, 0, 200), kPanelDepth);
  SetBlendMode(Alpha);

  DrawAtlasFrame(tl, tr, bl, br, white, true);

  // Four glows pulsing a quarter cycle apart, 9 units in from the corners.
  float t = g_MenuClock * 0.0005f;
  const CVec2 spots[4] = {CVec2(tl.x + 9, tl.y - 9), CVec2(bl.x + 9, bl.y + 9), CVec2(tr.x - 9, tr.y - 9),
                          CVec2(br.x - 9, br.y + 9)};
  const float pi = 3.14159265f;
  for (int k = 0; k < 4; k++) {
    // g runs between 0 and 1 in a cycle of about 12.6 seconds; at clock 0 the four spots have 0.5,
    // 1, 0.5 and 0.
    float g = sinf(t + (float)k * pi / 2) * 0.5f + 0.5f;
    int b = (int)(255 * g) & 0xFF;
    DrawSheetCellAdditive(spots[k], 560 * g, 90 * g, CColor32(b, b, b, b), 12);
  }
  SetBlendMode(Alpha);
}

void DrawMenuPanelInt(int32_t left, int32_t top, int32_t width, int32_t height) {
  DrawMenuPanel(CRectF((float)left, (float)top, (float)width, (float)height));
}

void DrawMenuPanelCentered(float x, float y, float w, float h) {
  DrawMenuPanel(CRectF(x - w / 2, y + h / 2, w, h));
}
