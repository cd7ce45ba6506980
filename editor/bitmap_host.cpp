/*
 * Keeps copies of textures as 32-bit pictures in CPU memory, listed by name in one packed table.
 * The create calls first look the name up and hand back an existing item whatever its size, so
 * only a new name costs a texture read or an allocation. Pixels are obtained before the item is
 * appended, and a failure leaves no half-made entry behind. The host owns both the items and their
 * pixels, so a returned pointer is good only until that item is removed or the table cleared.
 */
#include "editor/bitmap_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/texture_host.h"

CBitmapHost g_BitmapHost;

namespace {

constexpr int kThumbnailSize = 30;
constexpr int kMaxBitmapSide = 8192;

void FreeItem(BitmapItem* item) {
  free(item->pixels);
  free(item);
}

// The side limit bounds one picture at 8192 x 8192 = 67,108,864 pixels, so width * height also
// fits an int in the loops here. The pixels start as zero, which is transparent black.
uint32_t* AllocatePixels(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  return (uint32_t*)calloc((size_t)width * height, sizeof(uint32_t));
}

// Level 0 of a 32-bit texture, `width` x `height` of it from the top-left,
// read row by row at the locked pitch; null for other formats.
uint32_t* ReadTexturePixels(TextureEntry* texture, int width, int height) {
  if (!texture || !texture->texture) return nullptr;
  D3DSURFACE_DESC desc;
  if (FAILED(texture->texture->GetLevelDesc(0, &desc))) return nullptr;
  if (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) return nullptr;
  // The row copy below would run past the locked level if more were asked for than it holds.
  if (width > (int)desc.Width || height > (int)desc.Height) return nullptr;
  uint32_t* pixels = AllocatePixels(width, height);
  if (!pixels) return nullptr;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
    free(pixels);
    return nullptr;
  }
  // Pitch counts bytes and may exceed width * 4, so rows are copied singly into the tightly packed
  // buffer.
  for (int y = 0; y < height; y++)
    memcpy(pixels + (size_t)y * width, (const uint8_t*)locked.pBits + (size_t)y * locked.Pitch,
           (size_t)width * sizeof(uint32_t));
  texture->texture->UnlockRect(0);
  // The top byte of X8R8G8B8 carries no alpha; setting it to 255 makes the picture opaque.
  if (desc.Format == D3DFMT_X8R8G8B8)
    for (int i = 0; i < width * height; i++) pixels[i] |= 0xFF000000u;
  return pixels;
}

// A new item holding the pixels; frees them when no item can be made.
BitmapItem* AddWithPixels(CBitmapHost* host, const char* name, uint32_t* pixels, int width, int height) {
  // Takes over the pixels in every case; null pixels skip Add, so no empty item enters the table.
  BitmapItem* item = pixels ? host->Add(name) : nullptr;
  if (!item) {
    free(pixels);
    return nullptr;
  }
  item->pixels = pixels;
  item->width = width;
  item->height = height;
  return item;
}

}  // namespace

void CBitmapHost::Clear() {
  for (int i = 0; i < count; i++) FreeItem(items[i]);
  memset(items, 0, sizeof items);
  count = 0;
}

BitmapItem* CBitmapHost::Find(const char* name) {
  for (int i = 0; i < count; i++)
    if (strcmp(items[i]->name, name) == 0) return items[i];
  return nullptr;
}

BitmapItem* CBitmapHost::Add(const char* name) {
  if (count >= kMaxBitmapItems) return nullptr;
  BitmapItem* item = (BitmapItem*)calloc(1, sizeof(BitmapItem));
  if (!item) return nullptr;
  snprintf(item->name, sizeof item->name, "%s", name);  // cut to the field
  items[count++] = item;
  return item;
}

void CBitmapHost::Remove(BitmapItem* item) {
  // Matches by pointer, so an item not in the table is neither freed nor touched. With count 5 and
  // the item at 1, three pointers move down and slot 4 becomes null.
  for (int i = 0; i < count; i++) {
    if (items[i] != item) continue;
    FreeItem(item);
    memmove(&items[i], &items[i + 1], (size_t)(count - i - 1) * sizeof items[0]);
    items[--count] = nullptr;
    return;
  }
}

BitmapItem* CBitmapHost::CreateBlank(const char* name, int width, int height) {
  if (BitmapItem* existing = Find(name)) return existing;
  return AddWithPixels(this, name, AllocatePixels(width, height), width, height);
}

BitmapItem* CBitmapHost::CreateFromTexture(TextureEntry* texture) {
  if (!texture) return nullptr;
  if (BitmapItem* existing = Find(texture->name)) return existing;
  return AddWithPixels(this, texture->name, ReadTexturePixels(texture, texture->width, texture->height),
                       texture->width, texture->height);
}

BitmapItem* CBitmapHost::CreateScaledFromTexture(TextureEntry* texture, int width, int height, int sourceWidth,
                                                 int sourceHeight) {
  if (!texture || !texture->texture) return nullptr;
  if (BitmapItem* existing = Find(texture->name)) return existing;
  D3DSURFACE_DESC desc;
  if (FAILED(texture->texture->GetLevelDesc(0, &desc))) return nullptr;
  int fullWidth = (int)desc.Width, fullHeight = (int)desc.Height;
  // All of level 0 is read, so its full width serves as the pitch whatever part is stretched.
  uint32_t* full = ReadTexturePixels(texture, fullWidth, fullHeight);
  if (!full) return nullptr;
  BitmapItem* item = CreateBlank(texture->name, width, height);
  if (item) {
    // The copy is clipped to the picture, as a stretch from outside a bitmap copies nothing there.
    int w = sourceWidth == -1 ? texture->width : sourceWidth;
    int h = sourceHeight == -1 ? texture->height : sourceHeight;
    w = w < fullWidth ? w : fullWidth;
    h = h < fullHeight ? h : fullHeight;
    if (w > 0 && h > 0) StretchPixels(full, fullWidth, w, h, item->pixels, item->width, item->height);
  }
  free(full);
  return item;
}

void StretchPixels(const uint32_t* source, int pitch, int sourceWidth, int sourceHeight, uint32_t* target, int width,
                   int height) {
  // Each target row covers source rows y0 up to but not including y1. Shrinking 100 rows to 30
  // gives rows 0-2, 3-5, then 6-9, with no gap or overlap.
  for (int y = 0; y < height; y++) {
    int y0 = (int)((int64_t)y * sourceHeight / height), y1 = (int)((int64_t)(y + 1) * sourceHeight / height);
    // When enlarging, the range can be empty; taking one row repeats it instead and keeps n above
    // zero. From 10 rows to 30, target rows 0, 1 and 2 all use source row 0.
    if (y1 <= y0) y1 = y0 + 1;
    for (int x = 0; x < width; x++) {
      int x0 = (int)((int64_t)x * sourceWidth / width), x1 = (int)((int64_t)(x + 1) * sourceWidth / width);
      if (x1 <= x0) x1 = x0 + 1;
      uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; sy++)
        for (int sx = x0; sx < x1; sx++) {
          uint32_t p = source[(size_t)sy * pitch + sx];
          for (int c = 0; c < 4; c++) sum[c] += p >> (8 * c) & 0xFF;
        }
      uint64_t n = (uint64_t)(y1 - y0) * (x1 - x0);
      uint32_t mean = 0;
      // Adding n / 2 rounds to nearest: a sum of 1000 over 9 pixels gives 1004 / 9 = 111. Each
      // channel is averaged separately, without weighting colour by alpha.
      for (int c = 0; c < 4; c++) mean |= (uint32_t)((sum[c] + n / 2) / n) << (8 * c);
      target[(size_t)y * width + x] = mean;
    }
  }
}

BitmapItem* MakeCatalogueThumbnail(TextureEntry* picture) {
  // Proportions are not kept: a 60 x 30 picture is squeezed to half its width.
  return g_BitmapHost.CreateScaledFromTexture(picture, kThumbnailSize, kThumbnailSize, -1, -1);
}
