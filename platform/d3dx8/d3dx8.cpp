#include "platform/d3dx8/d3dx8.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3dx8/image_decode.h"

namespace {

// Texel (x, y) of a locked level.
uint32_t* TexelAt(const D3DLOCKED_RECT& locked, LONG x, LONG y) {
  return (uint32_t*)((unsigned char*)locked.pBits + (size_t)y * locked.Pitch) + x;
}

// The rounded mean of four texels, channel by channel: blue and red are
// summed in the two halves of one word, green and alpha in another.
uint32_t MeanOfFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  constexpr uint32_t kEven = 0x00FF00FFu, kHalf = 0x00020002u;
  uint32_t even = (a & kEven) + (b & kEven) + (c & kEven) + (d & kEven) + kHalf;
  uint32_t odd = (a >> 8 & kEven) + (b >> 8 & kEven) + (c >> 8 & kEven) + (d >> 8 & kEven) + kHalf;
  return (even >> 2 & kEven) | (odd >> 2 & kEven) << 8;
}

// Each texel of the smaller level is the mean of the 2 x 2 (or 2 x 1) texels
// of the larger one.
void BoxFilter(const D3DLOCKED_RECT& large, UINT largeWidth, UINT largeHeight, const D3DLOCKED_RECT& small,
               UINT smallWidth, UINT smallHeight) {
  for (UINT y = 0; y < smallHeight; y++) {
    UINT y0 = y * 2 < largeHeight ? y * 2 : largeHeight - 1, y1 = y0 + 1 < largeHeight ? y0 + 1 : y0;
    const uint32_t* upper = TexelAt(large, 0, (LONG)y0);
    const uint32_t* lower = TexelAt(large, 0, (LONG)y1);
    uint32_t* out = TexelAt(small, 0, (LONG)y);
    for (UINT x = 0; x < smallWidth; x++) {
      UINT x0 = x * 2 < largeWidth ? x * 2 : largeWidth - 1, x1 = x0 + 1 < largeWidth ? x0 + 1 : x0;
      out[x] = MeanOfFour(upper[x0], upper[x1], lower[x0], lower[x1]);
    }
  }
}

void FillInfo(const ImageInfo& image, D3DXIMAGE_INFO* info) {
  if (!info) return;
  *info = D3DXIMAGE_INFO{(UINT)image.width, (UINT)image.height, 1, 1,
                         image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DRTYPE_TEXTURE,
                         (D3DXIMAGE_FILEFORMAT)image.fileFormat};
}

bool IsFileSize(UINT asked, int actual) { return asked == 0 || asked == D3DX_DEFAULT || asked == (UINT)actual; }

// A texture made for a picture once its size is known, with its first level
// locked for the decoder to write into.
struct PictureTexture {
  IDirect3DDevice8* device;
  UINT width, height, mipLevels;
  DWORD usage;
  D3DFORMAT format;
  D3DPOOL pool;
  IDirect3DTexture8* texture = nullptr;
  D3DLOCKED_RECT first = {};
  HRESULT result = D3D_OK;
};

uint32_t* MakePictureTexture(void* context, const ImageInfo& image, size_t* pitch) {
  PictureTexture& made = *(PictureTexture*)context;
  if (!IsFileSize(made.width, image.width) || !IsFileSize(made.height, image.height)) {
    made.result = D3DERR_INVALIDCALL;
    return nullptr;
  }
  D3DFORMAT format = made.format != D3DFMT_UNKNOWN ? made.format
                     : image.hasAlpha             ? D3DFMT_A8R8G8B8
                                                  : D3DFMT_X8R8G8B8;
  made.result = made.device->CreateTexture((UINT)image.width, (UINT)image.height, made.mipLevels, made.usage, format,
                                           made.pool, &made.texture);
  if (SUCCEEDED(made.result)) made.result = made.texture->LockRect(0, &made.first, nullptr, 0);
  if (FAILED(made.result)) return nullptr;
  *pitch = (size_t)made.first.Pitch;
  return (uint32_t*)made.first.pBits;
}

// The levels below the first, each filtered from the one above it, which
// stays locked until then; the first comes locked from the decoder.
HRESULT FinishLevels(IDirect3DTexture8* texture, D3DLOCKED_RECT above) {
  HRESULT result = D3D_OK;
  UINT level = 1;
  for (; level < texture->GetLevelCount(); level++) {
    D3DLOCKED_RECT below;
    result = texture->LockRect(level, &below, nullptr, 0);
    if (FAILED(result)) break;
    D3DSURFACE_DESC large, small;
    texture->GetLevelDesc(level - 1, &large);
    texture->GetLevelDesc(level, &small);
    BoxFilter(above, large.Width, large.Height, below, small.Width, small.Height);
    texture->UnlockRect(level - 1);
    above = below;
  }
  texture->UnlockRect(level - 1);
  return result;
}

// A picture loaded into a rectangle of a surface. One that fills the
// rectangle exactly is decoded straight into the locked surface; any other
// into pixels of its own, then cut to the rectangle.
struct SurfaceLoad {
  IDirect3DSurface8* surface;
  const RECT* destRect;
  const RECT* sourceRect;
  RECT dest = {}, source = {};
  D3DLOCKED_RECT locked = {};
  bool direct = false;
  std::vector<uint32_t> own = {};
  HRESULT result = D3D_OK;
};

bool InBounds(const RECT& r, LONG width, LONG height) {
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left <= r.right &&
         r.top <= r.bottom;
}

uint32_t* LockLoadedRect(void* context, const ImageInfo& image, size_t* pitch) {
  SurfaceLoad& load = *(SurfaceLoad*)context;
  D3DSURFACE_DESC desc;
  load.surface->GetDesc(&desc);
  load.dest = load.destRect ? *load.destRect : RECT{0, 0, (LONG)desc.Width, (LONG)desc.Height};
  load.source = load.sourceRect ? *load.sourceRect : RECT{0, 0, image.width, image.height};
  if (!InBounds(load.dest, (LONG)desc.Width, (LONG)desc.Height) || !InBounds(load.source, image.width, image.height) ||
      FAILED(load.surface->LockRect(&load.locked, nullptr, 0))) {
    load.result = D3DERR_INVALIDCALL;
    return nullptr;
  }
  const RECT& s = load.source;
  load.direct = s.left == 0 && s.top == 0 && s.right == image.width && s.bottom == image.height &&
                load.dest.right - load.dest.left == image.width && load.dest.bottom - load.dest.top == image.height;
  if (load.direct) {
    *pitch = (size_t)load.locked.Pitch;
    return TexelAt(load.locked, load.dest.left, load.dest.top);
  }
  load.own.resize((size_t)image.width * image.height);
  *pitch = (size_t)image.width * 4;
  return load.own.data();
}

// Each row of the rectangle: the source's texels, then zeros where the source
// ends first; a picture that gave none leaves the rectangle all zero.
void FillLoadedRect(const SurfaceLoad& load, int imageWidth, bool decoded) {
  const RECT &dest = load.dest, &source = load.source;
  LONG columns = decoded ? std::min(dest.right - dest.left, source.right - source.left) : 0;
  for (LONG y = dest.top; y < dest.bottom; y++) {
    uint32_t* row = TexelAt(load.locked, dest.left, y);
    LONG sy = source.top + (y - dest.top);
    LONG copied = sy < source.bottom ? columns : 0;
    if (copied > 0) memcpy(row, &load.own[(size_t)sy * imageWidth + source.left], (size_t)copied * 4);
    std::fill(row + copied, row + (dest.right - dest.left), 0u);
  }
}

}  // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD, DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO* info, PALETTEENTRY*,
                                            IDirect3DTexture8** texture) {
  *texture = nullptr;
  if (!device || colorKey != 0 || (usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
  PictureTexture made{device, width, height, mipLevels == D3DX_DEFAULT ? 0 : mipLevels, usage, format, pool};
  ImageInfo image;
  bool decoded = DecodeImageInto(data, size, MakePictureTexture, &made, &image);
  if (!decoded && made.first.pBits) made.texture->UnlockRect(0);
  HRESULT result = decoded                ? FinishLevels(made.texture, made.first)
                   : FAILED(made.result) ? made.result
                                         : D3DXERR_INVALIDDATA;
  if (FAILED(result)) {
    if (made.texture) made.texture->Release();
    return result;
  }
  FillInfo(image, info);
  *texture = made.texture;
  return D3D_OK;
}

HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8* surface, const PALETTEENTRY*, const RECT* destRect,
                                        const void* data, UINT size, const RECT* sourceRect, DWORD filter,
                                        D3DCOLOR colorKey, D3DXIMAGE_INFO* info) {
  if (!surface || filter != D3DX_FILTER_NONE || colorKey != 0) return D3DERR_INVALIDCALL;
  SurfaceLoad load{surface, destRect, sourceRect};
  ImageInfo image;
  bool decoded = DecodeImageInto(data, size, LockLoadedRect, &load, &image);
  if (!load.locked.pBits) return FAILED(load.result) ? load.result : D3DXERR_INVALIDDATA;
  if (!decoded || !load.direct) FillLoadedRect(load, image.width, decoded);
  surface->UnlockRect();
  if (!decoded) return D3DXERR_INVALIDDATA;
  FillInfo(image, info);
  return D3D_OK;
}
