/*
 * Copies texels between packed arrays and locked texture levels, row by row, because locked rows
 * start Pitch bytes apart and may be padded.
 */
#include "tests/support/made_texture.h"

#include <cstring>

TextureEntry* MakeTexture(const char* name, int width, int height, const uint32_t* argb) {
  TextureEntry* entry = g_TextureHost.CreateBlankTexture(name, width, height, D3DFMT_A8R8G8B8, false);
  D3DLOCKED_RECT locked;
  entry->texture->LockRect(0, &locked, nullptr, 0);
  // With width 3 and a Pitch of 16, row 1 is read from argb[3] but written at byte 16.
  for (int y = 0; y < height; y++)
    memcpy((unsigned char*)locked.pBits + (size_t)y * locked.Pitch, argb + y * width, (size_t)width * 4);
  entry->texture->UnlockRect(0);
  return entry;
}

// Texels are read as 32-bit words, so the level's format must have four bytes per texel.
std::vector<uint32_t> LevelTexels(IDirect3DTexture8* texture, UINT level) {
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  std::vector<uint32_t> texels;
  if (texture->GetLevelDesc(level, &desc) != D3D_OK) return texels;
  if (texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return texels;
  for (UINT y = 0; y < desc.Height; y++) {
    const uint32_t* row = (const uint32_t*)((const unsigned char*)locked.pBits + (size_t)y * locked.Pitch);
    texels.insert(texels.end(), row, row + desc.Width);
  }
  texture->UnlockRect(level);
  return texels;
}
