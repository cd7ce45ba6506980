// The drawing layer over g_Device: transforms, clears, scene begin and end,
// texture binding, render targets, primitives from user memory, sprites,
// quads and beams, named render features, blend modes and the 2D set-up of
// the 800 x 600 logical screen (origin at the centre, y up). Every call
// draws at once from a small static vertex array.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/texture_host.h"
#include "platform/d3d8/d3d8.h"

struct SpriteVertex {
  float x = 0, y = 0, z = 0;
  uint32_t color = 0xFFFFFFFFu;  // ARGB
  float u = 0, v = 0;
};
constexpr DWORD kSpriteVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(sizeof(SpriteVertex) == 24, "the device reads 24-byte sprite vertices");

enum RenderFeature : int32_t {
  Lighting = 0,
  DepthTest = 1,
  DepthWrite = 2,
  Ortho2D = 3,
  AlphaBlend = 4,
  AlphaTest = 5,
  PointSprites = 6,
  LinearFilter = 7,
};

enum BlendMode : int32_t { Alpha = 0, Additive = 1, Opaque = 2 };

// Primitives drawn since the debug overlay last showed; it wraps.
extern uint32_t g_PrimitiveCount;
extern CColorF g_ColorTint;
extern CMatrix4 g_ViewMatrix;

void SetDeviceRenderState(D3DRENDERSTATETYPE state, DWORD value);
// A null matrix is the identity.
void SetWorldMatrix(const CMatrix4* matrix);
void SetViewMatrix(const CMatrix4* matrix);
// The projection has no default: the matrix must be given.
void SetProjectionMatrix(const CMatrix4* matrix);
void GetViewMatrix(CMatrix4* matrix);
void GetProjectionMatrix(CMatrix4* matrix);
void SetOrthoProjection(float width, float height, float nearZ, float farZ);
void ClearTarget(uint32_t argb);
void ClearDepth(float z);
void BeginRender();
void EndRender();
void EvictManagedResources();
// A null entry binds no texture (the texture then reads as white).
void BindTexture(const TextureEntry* entry);
// Renders into level 0 of the entry's texture, or into the back buffer for a
// null entry; the depth buffer stays the same.
void SetRenderTexture(const TextureEntry* entry);
void SetColorTint(float r, float g, float b, float a);

void DrawUserPrimitives(const void* vertices, int primitiveCount, DWORD vertexFormat, D3DPRIMITIVETYPE type);
void DrawSprite(const CRectF& rect, const CRectF& uv, CColor32 color, float z);
// Rotated counter-clockwise by `angle` degrees about `pivot`.
void DrawRotatedSprite(const CVec2& center, const CVec2& pivot, float angle, float width, float height,
                       const CRectF& uv, CColor32 color, float z);
// p0 left-top, p1 right-top, p2 right-bottom, p3 left-bottom.
void DrawQuad(const CVec3& p0, const CVec3& p1, const CVec3& p2, const CVec3& p3, const CVec2& uv0, const CVec2& uv1,
              const CVec2& uv2, const CVec2& uv3, CColor32 color);
void DrawGradientQuad(const CVec3& p0, const CVec3& p1, const CVec3& p2, const CVec3& p3, CColor32 c0, CColor32 c1,
                      CColor32 c2, CColor32 c3);
void DrawColoredQuad(const CVec3& p0, const CVec3& p1, const CVec3& p2, const CVec3& p3, CColor32 color);
// A band of the given half width between two points, facing the camera of g_ViewMatrix.
void DrawBeam(const CVec3& a, const CVec3& b, float halfWidth, CColor32 color);

void EnableState(RenderFeature feature);
void DisableState(RenderFeature feature);
void SetBlendMode(BlendMode mode);
void Begin2D();
