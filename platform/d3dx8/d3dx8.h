// The Direct3D extension library's in-memory image loaders: JPEG (libjpeg)
// and TGA, BMP and PNG (stb_image) decoded into 32-bit textures and surfaces.
#pragma once

#include "platform/d3d8/d3d8.h"

#define D3DX_DEFAULT ((UINT)-1)
#define D3DX_FILTER_NONE 0x00000001
#define D3DXERR_INVALIDDATA ((HRESULT)0x88760B59)

enum D3DXIMAGE_FILEFORMAT { D3DXIFF_BMP = 0, D3DXIFF_JPG = 1, D3DXIFF_TGA = 2, D3DXIFF_PNG = 3 };

struct D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY;

// Width and height 0 or D3DX_DEFAULT take the file's size (no rounding to
// powers of two); other sizes must equal it. D3DFMT_UNKNOWN takes
// D3DFMT_A8R8G8B8 for images with alpha and D3DFMT_X8R8G8B8 otherwise;
// D3DFMT_A8R8G8B8 for an image without alpha makes it opaque. Levels 0 or
// D3DX_DEFAULT build the whole chain; lower levels are box-filtered. Colour
// keys are not supported (0 only). Undecodable data: D3DXERR_INVALIDDATA.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                                            PALETTEENTRY* palette, IDirect3DTexture8** texture);

// Copies the image (or its source rectangle) into the destination rectangle
// of a 32-bit surface without scaling (D3DX_FILTER_NONE only): the image is
// cut to the rectangle and the rest of the rectangle becomes transparent black.
HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8* surface, const PALETTEENTRY* palette,
                                        const RECT* destRect, const void* data, UINT size, const RECT* sourceRect,
                                        DWORD filter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info);
