/*
 * Loads a catalogue entry's picture through the shared texture host and derives a white silhouette
 * from it by copying the pixels into a blank texture and whitening them in place. In editor mode a
 * hook, when set, also makes a thumbnail from the loaded picture.
 */
#include "game/catalog/catalogue_pictures.h"

#include <cstdio>

#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"

BitmapItem* (*g_CatalogueThumbnailHook)(TextureEntry* picture) = nullptr;

namespace {

// The picture's level 0 copied into a new texture whose colour is white
// wherever the picture has any opacity.
TextureEntry* MakeWhiteMask(TextureEntry* picture, const char* fileName) {
  char name[128];
  // snprintf returns the length the whole name needs, so a name that would be cut is refused.
  if (snprintf(name, sizeof name, "%s_wt", fileName) >= (int)sizeof name) return nullptr;
  TextureEntry* mask = g_TextureHost.CreateBlankTexture(name, picture->width, picture->height, D3DFMT_A8R8G8B8, false);
  if (!mask || !mask->texture) return mask;
  IDirect3DSurface8* source = nullptr;
  IDirect3DSurface8* target = nullptr;
  picture->texture->GetSurfaceLevel(0, &source);
  mask->texture->GetSurfaceLevel(0, &target);
  // The copy must come before the lock below: WhitenPixels changes only the colour and keeps the
  // alpha it finds.
  if (source && target) g_Device->CopyRects(source, nullptr, 0, target, nullptr);
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(mask->texture->LockRect(0, &locked, nullptr, 0))) {
    WhitenPixels((uint8_t*)locked.pBits, mask->width, mask->height, locked.Pitch);
    mask->texture->UnlockRect(0);
  }
  // GetSurfaceLevel adds a reference to the surface it returns, so each is released here.
  if (source) source->Release();
  if (target) target->Release();
  return mask;
}

}  // namespace

void LoadCataloguePicture(GameObjectInfo* entry) {
  entry->image = g_TextureHost.GetTexture(entry->fileName, false, 2);
  if (!entry->image || !entry->image->texture) {
    entry->image = nullptr;
    return;
  }
  entry->whiteMask = MakeWhiteMask(entry->image, entry->fileName);
  if (g_EditorEnabled && g_CatalogueThumbnailHook) entry->thumbnail = g_CatalogueThumbnailHook(entry->image);
}
