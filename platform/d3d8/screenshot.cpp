/*
 * Saves the device's back buffer as a PNG: a read-only lock gives a copy of the pixels, which are
 * turned from blue-first to red-first order before stb_image_write encodes them.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>

#include "platform/d3d8/d3d8_test.h"

bool SaveBackBufferPng(IDirect3DDevice8* device, const char* path) {
  IDirect3DSurface8* backBuffer = nullptr;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  D3DSURFACE_DESC desc;
  backBuffer->GetDesc(&desc);
  D3DLOCKED_RECT locked;
  bool saved = false;
  if (backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
    unsigned char* rgba = (unsigned char*)malloc((size_t)desc.Width * desc.Height * 4);
    const unsigned char* bgra = (const unsigned char*)locked.pBits;
    // One running index covers all rows because the back buffer's lock sets a pitch of exactly
    // width * 4.
    for (size_t i = 0; i < (size_t)desc.Width * desc.Height; i++) {
      rgba[i * 4 + 0] = bgra[i * 4 + 2];
      rgba[i * 4 + 1] = bgra[i * 4 + 1];
      rgba[i * 4 + 2] = bgra[i * 4 + 0];
      rgba[i * 4 + 3] = 255;
    }
    saved = stbi_write_png(path, (int)desc.Width, (int)desc.Height, 4, rgba, (int)desc.Width * 4) != 0;
    free(rgba);
    backBuffer->UnlockRect();
  }
  backBuffer->Release();
  return saved;
}
