#include "tests/support/made_texture.h"

#include <cstring>

TextureEntry* MakeTexture(const char* name, int width, int height, const uint32_t* argb) {
  TextureEntry* entry = g_TextureHost.CreateBlankTexture(name, width, height, D3DFMT_A8R8G8B8, false);
  D3DLOCKED_RECT locked;
  entry->texture->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < height; y++)
    memcpy((unsigned char*)locked.pBits + (size_t)y * locked.Pitch, argb + y * width, (size_t)width * 4);
  entry->texture->UnlockRect(0);
  return entry;
}
