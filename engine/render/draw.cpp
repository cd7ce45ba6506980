/*
 * Turns sprites, quads and beams into coloured, textured vertices and sends them straight to the
 * device, next to thin wrappers for transforms, states and render targets. The shape functions
 * work out corners and pass them to DrawCornerStrip or DrawQuadTriangles, which fill one shared
 * vertex array and hand it to DrawUserPrimitives. The next shape overwrites that array, so drawing
 * must stay on one thread. States and transforms persist on the device, so what a draw looks like
 * depends on what was set before it.
 */
#include "engine/render/draw.h"

#include <cstring>

#include "engine/render/device.h"

uint32_t g_PrimitiveCount;
CColorF g_ColorTint(1, 1, 1, 1);
// SetViewMatrix does not update this copy. DrawBeam reads it, so it has to be kept in step with
// the view on the device.
CMatrix4 g_ViewMatrix;

namespace {

// Six vertices hold two separate triangles; a strip uses only the first four.
SpriteVertex g_SpriteVertices[6];

static_assert(sizeof(CMatrix4) == sizeof(D3DMATRIX), "matrices are handed to the device as they are");

// The null case relies on a default-constructed CMatrix4 being the identity.
void SetTransform(D3DTRANSFORMSTATETYPE state, const CMatrix4* matrix) {
  CMatrix4 identity;
  D3DMATRIX device;
  memcpy(&device, matrix ? matrix->m : identity.m, sizeof device);
  g_Device->SetTransform(state, &device);
}

void GetTransform(D3DTRANSFORMSTATETYPE state, CMatrix4* matrix) {
  D3DMATRIX device;
  g_Device->GetTransform(state, &device);
  memcpy(matrix->m, &device, sizeof device);
}

void SetVertex(SpriteVertex* vertex, const CVec3& p, uint32_t color, float u, float v) {
  *vertex = SpriteVertex{p.x, p.y, p.z, color, u, v};
}

// Right-top, right-bottom, left-top, left-bottom: clockwise on the screen.
void DrawCornerStrip(const CVec3& leftTop, const CVec3& rightTop, const CVec3& rightBottom, const CVec3& leftBottom,
                     const CVec2& uvLeftTop, const CVec2& uvRightTop, const CVec2& uvRightBottom,
                     const CVec2& uvLeftBottom, uint32_t color) {
  // The strip forms triangles 0-1-2 and 1-2-3, and the device flips the winding of the second, so
  // both survive the default D3DCULL_CCW.
  SetVertex(&g_SpriteVertices[0], rightTop, color, uvRightTop.x, uvRightTop.y);
  SetVertex(&g_SpriteVertices[1], rightBottom, color, uvRightBottom.x, uvRightBottom.y);
  SetVertex(&g_SpriteVertices[2], leftTop, color, uvLeftTop.x, uvLeftTop.y);
  SetVertex(&g_SpriteVertices[3], leftBottom, color, uvLeftBottom.x, uvLeftBottom.y);
  DrawUserPrimitives(g_SpriteVertices, 2, kSpriteVertexFormat, D3DPT_TRIANGLESTRIP);
}

// The triangles (p0, p1, p2) and (p0, p2, p3) as a list.
void DrawQuadTriangles(const CVec3* p, const uint32_t* colors, const CVec2* uv) {
  // Corners 0 and 2 are shared, so different corner colours blend separately on each side of that
  // diagonal: the colour of corner 1 never reaches triangle 0-2-3.
  static const int kCorners[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; i++) {
    int c = kCorners[i];
    SetVertex(&g_SpriteVertices[i], p[c], colors[c], uv[c].x, uv[c].y);
  }
  DrawUserPrimitives(g_SpriteVertices, 2, kSpriteVertexFormat, D3DPT_TRIANGLELIST);
}

void SetTextureFilters(DWORD magnification, DWORD minification, DWORD mip) {
  g_Device->SetTextureStageState(0, D3DTSS_MAGFILTER, magnification);
  g_Device->SetTextureStageState(0, D3DTSS_MINFILTER, minification);
  g_Device->SetTextureStageState(0, D3DTSS_MIPFILTER, mip);
}

void SwitchFeature(RenderFeature feature, bool on) {
  switch (feature) {
    case Lighting: g_Device->SetRenderState(D3DRS_LIGHTING, on); break;
    case DepthTest: g_Device->SetRenderState(D3DRS_ZENABLE, on); break;
    case DepthWrite: g_Device->SetRenderState(D3DRS_ZWRITEENABLE, on); break;
    // Switching off loads the scene's perspective rather than whatever was set before, so
    // SetupProjection must have filled g_ProjectionMatrix.
    case Ortho2D:
      if (on)
        SetOrthoProjection(800, 600, 1, 500);
      else
        SetProjectionMatrix(&g_ProjectionMatrix);
      break;
    case AlphaBlend: g_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, on); break;
    case AlphaTest: g_Device->SetRenderState(D3DRS_ALPHATESTENABLE, on); break;
    case PointSprites: g_Device->SetRenderState(D3DRS_POINTSPRITEENABLE, on); break;
    // Off means point sampling with no mip filter, so only level 0 is read.
    case LinearFilter:
      if (on)
        SetTextureFilters(D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR);
      else
        SetTextureFilters(D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE);
      break;
    default: break;
  }
}

}  // namespace

void SetDeviceRenderState(D3DRENDERSTATETYPE state, DWORD value) { g_Device->SetRenderState(state, value); }
void SetWorldMatrix(const CMatrix4* matrix) { SetTransform(D3DTS_WORLD, matrix); }
void SetViewMatrix(const CMatrix4* matrix) { SetTransform(D3DTS_VIEW, matrix); }

void SetProjectionMatrix(const CMatrix4* matrix) {
  D3DMATRIX device;
  memcpy(&device, matrix->m, sizeof device);
  g_Device->SetTransform(D3DTS_PROJECTION, &device);
}

void GetViewMatrix(CMatrix4* matrix) { GetTransform(D3DTS_VIEW, matrix); }
void GetProjectionMatrix(CMatrix4* matrix) { GetTransform(D3DTS_PROJECTION, matrix); }

void SetOrthoProjection(float width, float height, float nearZ, float farZ) {
  CMatrix4 projection;
  projection.SetOrtho(width, height, nearZ, farZ);
  SetProjectionMatrix(&projection);
}

// The flag selects the buffer, and the value given for the other one is ignored. For ClearDepth,
// 1.0 is the farthest depth.
void ClearTarget(uint32_t argb) { g_Device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 0.0f, 0); }
void ClearDepth(float z) { g_Device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, z, 0); }
void BeginRender() { g_Device->BeginScene(); }
void EndRender() { g_Device->EndScene(); }
// Zero asks for all managed resources to leave video memory; Direct3D uploads them again from its
// system copies when they are next used.
void EvictManagedResources() { g_Device->ResourceManagerDiscardBytes(0); }

void BindTexture(const TextureEntry* entry) { g_Device->SetTexture(0, entry ? entry->texture : nullptr); }

// The current depth surface is fetched and passed back because SetRenderTarget replaces both
// surfaces at once, and a null there would drop the depth buffer. Direct3D 8 also needs the depth
// surface to be at least as large as the target.
void SetRenderTexture(const TextureEntry* entry) {
  IDirect3DSurface8* depth = nullptr;
  IDirect3DSurface8* target = nullptr;
  g_Device->GetDepthStencilSurface(&depth);
  // An entry whose texture is missing (a failed re-creation) draws into the back buffer.
  if (entry && entry->texture)
    entry->texture->GetSurfaceLevel(0, &target);
  else
    g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &target);
  g_Device->SetRenderTarget(target, depth);
  // The Get calls above added a reference to each surface. Keeping them would leak, and a later
  // Reset would fail on the surfaces still held.
  target->Release();
  depth->Release();
}

void SetColorTint(float r, float g, float b, float a) { g_ColorTint.Set(r, g, b, a); }

void DrawUserPrimitives(const void* vertices, int primitiveCount, DWORD vertexFormat, D3DPRIMITIVETYPE type) {
  // Builds the vertex size from the format bits, starting at 12 bytes for an XYZ position. A
  // sprite vertex is 12 + 8 + 4 = 24, a WarpVertex 12 + 12 + 8 + 4 = 36. Other position types and
  // further texture coordinate sets are not counted, so such formats need their own case here.
  UINT stride = 12;
  if (vertexFormat & D3DFVF_NORMAL) stride += 12;
  if (vertexFormat & D3DFVF_TEX1) stride += 8;
  if (vertexFormat & D3DFVF_PSIZE) stride += 4;
  if (vertexFormat & D3DFVF_DIFFUSE) stride += 4;
  if (vertexFormat & D3DFVF_SPECULAR) stride += 4;
  g_Device->SetStreamSource(0, nullptr, stride);
  g_Device->SetVertexShader(vertexFormat);
  // Direct3D has taken the vertices by the time this returns, so the caller may reuse its array.
  // It also leaves stream 0 unset, so drawing from a vertex buffer afterwards must bind it again.
  g_Device->DrawPrimitiveUP(type, (UINT)primitiveCount, vertices, stride);
  g_PrimitiveCount += (uint32_t)primitiveCount;
}

// With y up, rect.top must be the larger y; swapping top and bottom reverses the winding and the
// default culling drops the sprite.
void DrawSprite(const CRectF& rect, const CRectF& uv, CColor32 color, float z) {
  DrawCornerStrip(CVec3(rect.left, rect.top, z), CVec3(rect.right, rect.top, z), CVec3(rect.right, rect.bottom, z),
                  CVec3(rect.left, rect.bottom, z), CVec2(uv.left, uv.top), CVec2(uv.right, uv.top),
                  CVec2(uv.right, uv.bottom), CVec2(uv.left, uv.bottom), color.argb);
}

void DrawRotatedSprite(const CVec2& center, const CVec2& pivot, float angle, float width, float height,
                       const CRectF& uv, CColor32 color, float z) {
  float s = SinDeg(angle), c = CosDeg(angle);
  float halfWidth = width / 2, halfHeight = height / 2;
  CVec2 corners[4] = {CVec2(center.x - halfWidth, center.y + halfHeight),
                      CVec2(center.x + halfWidth, center.y + halfHeight),
                      CVec2(center.x + halfWidth, center.y - halfHeight),
                      CVec2(center.x - halfWidth, center.y - halfHeight)};
  CVec3 turned[4];
  for (int i = 0; i < 4; i++) {
    // Each corner's offset from the pivot is rotated and added back: at 90 degrees the offset (10,
    // 0) becomes (0, 10). A pivot away from the centre makes the sprite swing around it.
    CVec2 d = corners[i] - pivot;
    turned[i] = CVec3(pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c, z);
  }
  DrawCornerStrip(turned[0], turned[1], turned[2], turned[3], CVec2(uv.left, uv.top), CVec2(uv.right, uv.top),
                  CVec2(uv.right, uv.bottom), CVec2(uv.left, uv.bottom), color.argb);
}

void DrawQuad(const CVec3& p0, const CVec3& p1, const CVec3& p2, const CVec3& p3, const CVec2& uv0, const CVec2& uv1,
              const CVec2& uv2, const CVec2& uv3, CColor32 color) {
  DrawCornerStrip(p0, p1, p2, p3, uv0, uv1, uv2, uv3, color.argb);
}

void DrawGradientQuad(const CVec3& p0, const CVec3& p1, const CVec3& p2, const CVec3& p3, CColor32 c0, CColor32 c1,
                      CColor32 c2, CColor32 c3) {
  const CVec3 corners[4] = {p0, p1, p2, p3};
  const uint32_t colors[4] = {c0.argb, c1.argb, c2.argb, c3.argb};
  // Under the default mirrored addressing, -1 reads the same texel as 1, so this samples like the
  // layout in DrawColoredQuad.
  const CVec2 uv[4] = {CVec2(0, 0), CVec2(0, -1), CVec2(-1, -1), CVec2(-1, 0)};
  DrawQuadTriangles(corners, colors, uv);
}

void DrawColoredQuad(const CVec3& p0, const CVec3& p1, const CVec3& p2, const CVec3& p3, CColor32 color) {
  const CVec3 corners[4] = {p0, p1, p2, p3};
  const uint32_t colors[4] = {color.argb, color.argb, color.argb, color.argb};
  // v runs from p0 to p1 and u from p0 to p3, which for DrawBeam puts v across the band and u
  // along it from b to a.
  const CVec2 uv[4] = {CVec2(0, 0), CVec2(0, 1), CVec2(1, 1), CVec2(1, 0)};
  DrawQuadTriangles(corners, colors, uv);
}

void DrawBeam(const CVec3& a, const CVec3& b, float halfWidth, CColor32 color) {
  CVec3 direction = a - b;
  CVec3 look = g_ViewMatrix.GetColumn2();
  // The cross product is at right angles to both the beam and the view axis, so the width faces
  // the camera. Direction (1, 0, 0) with look (0, 0, 1) gives side (0, 1, 0). The ends must not
  // line up along the view axis, where the product is zero.
  CVec3 side = direction.Cross(look * -1.0f);
  side.Normalize();
  side *= halfWidth;
  DrawColoredQuad(b - side, b + side, a + side, a - side, color);
}

void EnableState(RenderFeature feature) { SwitchFeature(feature, true); }
void DisableState(RenderFeature feature) { SwitchFeature(feature, false); }

// Sets only the factors; they take effect while AlphaBlend is enabled. An unknown mode leaves the
// previous factors in place.
void SetBlendMode(BlendMode mode) {
  DWORD source, dest;
  switch (mode) {
    case Alpha: source = D3DBLEND_SRCALPHA; dest = D3DBLEND_INVSRCALPHA; break;
    // The source is weighted by its own colour, so a 0.5 grey adds only 0.25, and its alpha plays
    // no part.
    case Additive: source = D3DBLEND_SRCCOLOR; dest = D3DBLEND_ONE; break;
    case Opaque: source = D3DBLEND_ONE; dest = D3DBLEND_ZERO; break;
    default: return;
  }
  g_Device->SetRenderState(D3DRS_SRCBLEND, source);
  g_Device->SetRenderState(D3DRS_DESTBLEND, dest);
}

// Nothing here restores the earlier states, so 3D drawing afterwards must set depth testing, the
// alpha reference and its matrices again.
void Begin2D() {
  g_Device->SetRenderState(D3DRS_ZENABLE, FALSE);
  g_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  g_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  g_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  g_Device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  // Drops only fully transparent pixels, keeping the soft edges that the default reference of 128
  // would cut off.
  g_Device->SetRenderState(D3DRS_ALPHAREF, 1);
  EnableState(LinearFilter);
  SetWorldMatrix(nullptr);
  SetViewMatrix(nullptr);
  // With identity world and view, a sprite's z must lie between 1 and 100 to be visible; the
  // Ortho2D feature reaches to 500.
  SetOrthoProjection(800, 600, 1, 100);
}
