// Loading the effect sheet and drawing the queued particle sprites.
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/render/draw.h"

namespace {

// Type 0 adds the colour multiplied by itself, so 0.5 adds 0.25 and black adds nothing; type 1 is
// ordinary alpha blending. Other values leave the current blend in place.
void SetSpriteBlend(int32_t blendtype) {
  if (blendtype == 0) {
    SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    SetDeviceRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  } else if (blendtype == 1) {
    SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetDeviceRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
}

}  // namespace

void LoadEffects() {
  ClearEffects();
  g_EffectSheetTexture = g_TextureHost.GetTexture("exploanim.tga", true, 2);
  // The cell rectangles depend on the sheet's size. If the texture is missing, the size is left as
  // it was.
  if (g_EffectSheetTexture) SetEffectSheetSize(g_EffectSheetTexture->width, g_EffectSheetTexture->height);
  LoadEffectDefinitions();
}

void UpdateAndDrawEffects() {
  UpdateEmitters(g_FrameTimeMs);
  UpdateParticles(g_FrameTimeMs);
  SetWorldMatrix(nullptr);
  EnableState(LinearFilter);
  DisableState(Lighting);
  EnableState(AlphaBlend);
  DisableState(AlphaTest);
  DisableState(DepthWrite);
  DisableState(DepthTest);
  BindTexture(g_EffectSheetTexture);
  for (int i = 0; i < g_ParticleSpriteCount; i++) {
    const ParticleSprite& sprite = g_ParticleSprites[i];
    // The blend is set only when it differs from the previous sprite's; the first sprite sets it
    // because the earlier state is unknown.
    if (i == 0 || sprite.blendtype != g_ParticleSprites[i - 1].blendtype) SetSpriteBlend(sprite.blendtype);
    DrawSheetCell(sprite.position, sprite.rotation, sprite.size, sprite.colour, sprite.cell);
  }
  // Empties the queue so that no sprite is drawn again in the next frame.
  g_ParticleSpriteCount = 0;
  EnableState(AlphaTest);
}

void DrawSheetCell(CVec3 position, float rotation, float size, CColor32 colour, int32_t cell) {
  // These are half extents, with `right` running equally along x and z. Size 10 at rotation 0 puts
  // the first corner at +5, +5, +5, where the cell's left top lies.
  CVec3 up(0, size / 2, 0), right(size / 2, 0, size / 2);
  float s = SinDeg(rotation), c = CosDeg(rotation);
  CVec3 U = right * s + up * c;
  CVec3 R = right * c - up * s;
  float left, top, width, height;
  GetSheetCellRect(cell, &left, &top, &width, &height);
  DrawQuad(position + R + U, position + R - U, position - R - U, position - R + U, CVec2(left, top),
           CVec2(left + width, top), CVec2(left + width, top + height), CVec2(left, top + height), colour);
}

void DrawSheetCellAdditive(CVec2 position, float rotation, float size, CColor32 colour, int32_t cell) {
  DisableState(AlphaTest);
  EnableState(AlphaBlend);
  SetSpriteBlend(0);
  BindTexture(g_EffectSheetTexture);
  DrawSheetCell(position.ToVec3(), rotation, size, colour, cell);
  // Goes back to ordinary alpha blending for whatever is drawn next.
  SetSpriteBlend(1);
}
