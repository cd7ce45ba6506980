/*
 * Reads one pixel by locking the back buffer read-only and releasing the surface again.
 */
#include "tests/support/back_buffer.h"

#include <cstddef>

#include "engine/render/device.h"

uint32_t BackBufferPixel(int x, int y) {
  IDirect3DSurface8* backBuffer = nullptr;
  g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  D3DLOCKED_RECT locked;
  backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  // Rows are Pitch bytes apart, which may exceed width times 4.
  uint32_t pixel = *(const uint32_t*)((const unsigned char*)locked.pBits + (size_t)y * locked.Pitch + x * 4);
  backBuffer->UnlockRect();
  backBuffer->Release();
  return pixel;
}
