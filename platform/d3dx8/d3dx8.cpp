/*
 * Turns image files in memory into textures or into part of an existing surface. Both loaders
 * first check the arguments that need no picture, then have DecodeImage produce 0xAARRGGBB pixels,
 * and write them through LockRect and UnlockRect, the unlock being what passes them on to the
 * driver. The texture loader makes each lower level from the one above it; the surface loader
 * copies without scaling and fills the remainder with zeros. The image information is filled in
 * only on success.
 */
#include "platform/d3dx8/d3dx8.h"

#include <algorithm>
#include <cstring>

#include "platform/d3dx8/image_decode.h"

namespace {

// Each texel of the smaller level is the mean of the 2 x 2 (or 2 x 1) texels
// of the larger one.
void BoxFilter(const uint32_t* large, UINT largeWidth, UINT largeHeight, uint32_t* small, UINT smallWidth,
               UINT smallHeight) {
  for (UINT y = 0; y < smallHeight; y++)
    for (UINT x = 0; x < smallWidth; x++) {
      // At the edge of a side that is 1 texel long the same texel is taken twice. A 1 x 4 level
      // thus gives x0 = x1 = 0, and the four samples hold two texels counted twice, whose mean is
      // the 2 x 1 mean.
      UINT x0 = x * 2 < largeWidth ? x * 2 : largeWidth - 1, y0 = y * 2 < largeHeight ? y * 2 : largeHeight - 1;
      UINT x1 = x0 + 1 < largeWidth ? x0 + 1 : x0, y1 = y0 + 1 < largeHeight ? y0 + 1 : y0;
      uint32_t samples[4] = {large[y0 * largeWidth + x0], large[y0 * largeWidth + x1], large[y1 * largeWidth + x0],
                             large[y1 * largeWidth + x1]};
      uint32_t mean = 0;
      // Each byte is averaged by itself so that no channel carries into the next. Adding 2 rounds
      // to nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) / 4 gives 2 where 7 / 4 would give 1.
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (uint32_t sample : samples) sum += (sample >> shift) & 0xFF;
        mean |= ((sum + 2) / 4) << shift;
      }
      small[y * smallWidth + x] = mean;
    }
}

// Describes the file and not the texture made from it, so the level count is 1 even when a chain
// was built. A null info is allowed.
void FillInfo(const DecodedImage& image, D3DXIMAGE_INFO* info) {
  if (!info) return;
  *info = D3DXIMAGE_INFO{(UINT)image.width, (UINT)image.height, 1, 1,
                         image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DRTYPE_TEXTURE,
                         (D3DXIMAGE_FILEFORMAT)image.fileFormat};
}

// One row of texels; `opaque` sets every alpha byte to 255.
void CopyTexels(void* to, const uint32_t* from, UINT count, bool opaque) {
  if (!opaque) {
    memcpy(to, from, (size_t)count * 4);
    return;
  }
  uint32_t* row = (uint32_t*)to;
  for (UINT x = 0; x < count; x++) row[x] = from[x] | 0xFF000000u;
}

bool IsFileSize(UINT asked, int actual) { return asked == 0 || asked == D3DX_DEFAULT || asked == (UINT)actual; }

}  // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD, DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO* info, PALETTEENTRY*,
                                            IDirect3DTexture8** texture) {
  *texture = nullptr;
  if (!device || colorKey != 0 || (usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
  DecodedImage image;
  if (!DecodeImage(data, size, &image)) return D3DXERR_INVALIDDATA;
  // The file's size is known only after decoding, so this check can't join the ones above.
  if (!IsFileSize(width, image.width) || !IsFileSize(height, image.height)) return D3DERR_INVALIDCALL;
  if (format == D3DFMT_UNKNOWN) format = image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  if (mipLevels == D3DX_DEFAULT) mipLevels = 0;
  IDirect3DTexture8* created = nullptr;
  HRESULT result = device->CreateTexture((UINT)image.width, (UINT)image.height, mipLevels, usage, format, pool, &created);
  if (FAILED(result)) return result;
  // The pixels are moved out, not copied; from here on only the image's size, alpha and format
  // fields are used.
  std::vector<uint32_t> level = std::move(image.argb);
  UINT levelWidth = (UINT)image.width, levelHeight = (UINT)image.height;
  // Asks the texture for its count, because CreateTexture replaces 0 and cuts a count that is too
  // large.
  for (UINT i = 0; i < created->GetLevelCount(); i++) {
    if (i > 0) {
      // Sides halve rounding down and stop at 1: 5 x 2 becomes 2 x 1, then 1 x 1, matching the
      // chain length CreateTexture works out.
      UINT smallWidth = levelWidth > 1 ? levelWidth / 2 : 1, smallHeight = levelHeight > 1 ? levelHeight / 2 : 1;
      std::vector<uint32_t> small((size_t)smallWidth * smallHeight);
      BoxFilter(level.data(), levelWidth, levelHeight, small.data(), smallWidth, smallHeight);
      level.swap(small);
      levelWidth = smallWidth;
      levelHeight = smallHeight;
    }
    D3DLOCKED_RECT locked;
    created->LockRect(i, &locked, nullptr, 0);
    for (UINT y = 0; y < levelHeight; y++)
      CopyTexels((unsigned char*)locked.pBits + (size_t)y * locked.Pitch, &level[(size_t)y * levelWidth], levelWidth,
                 !image.hasAlpha);
    created->UnlockRect(i);
  }
  FillInfo(image, info);
  *texture = created;
  return D3D_OK;
}

HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8* surface, const PALETTEENTRY*, const RECT* destRect,
                                        const void* data, UINT size, const RECT* sourceRect, DWORD filter,
                                        D3DCOLOR colorKey, D3DXIMAGE_INFO* info) {
  if (!surface || filter != D3DX_FILTER_NONE || colorKey != 0) return D3DERR_INVALIDCALL;
  DecodedImage image;
  if (!DecodeImage(data, size, &image)) return D3DXERR_INVALIDDATA;
  D3DSURFACE_DESC desc;
  surface->GetDesc(&desc);
  RECT dest = destRect ? *destRect : RECT{0, 0, (LONG)desc.Width, (LONG)desc.Height};
  RECT source = sourceRect ? *sourceRect : RECT{0, 0, image.width, image.height};
  // The copy below does no bounds checks of its own, so both rectangles must lie inside their
  // pictures. Empty ones pass and copy nothing.
  if (dest.left < 0 || dest.top < 0 || dest.right > (LONG)desc.Width || dest.bottom > (LONG)desc.Height ||
      dest.left > dest.right || dest.top > dest.bottom || source.left < 0 || source.top < 0 ||
      source.right > image.width || source.bottom > image.height || source.left > source.right ||
      source.top > source.bottom)
    return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked;
  if (FAILED(surface->LockRect(&locked, nullptr, 0))) return D3DERR_INVALIDCALL;
  bool opaque = !image.hasAlpha && desc.Format == D3DFMT_A8R8G8B8;
  // Each row: the source's texels, then zeros where the source ends first.
  LONG columns = std::min(dest.right - dest.left, source.right - source.left);
  for (LONG y = dest.top; y < dest.bottom; y++) {
    uint32_t* row = (uint32_t*)((unsigned char*)locked.pBits + (size_t)y * locked.Pitch) + dest.left;
    LONG sy = source.top + (y - dest.top);
    // With a destination 10 rows high and a source of 6, rows 6 to 9 get 0 here, so the fill below
    // clears their full width.
    LONG copied = sy < source.bottom ? columns : 0;
    if (copied > 0) CopyTexels(row, &image.argb[(size_t)sy * image.width + source.left], (UINT)copied, opaque);
    std::fill(row + copied, row + (dest.right - dest.left), 0u);
  }
  surface->UnlockRect();
  FillInfo(image, info);
  return D3D_OK;
}
