// The texture manager: the one owner of every Direct3D texture. Textures are
// asked for by exact file name and loaded on first use through the file
// registry; JPEG files followed by an alpha plane, pictures placed into
// power-of-two textures, blank textures and render targets are made here too.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"

struct TextureEntry {
  char name[128];  // the lookup name, exact and case-sensitive
  int32_t width;   // of level 0
  int32_t height;
  IDirect3DTexture8* texture;  // owned
  bool hasAlpha;      // names holding ".tga" or ".TGA", and alpha-plane JPEGs
  bool renderTarget;  // default pool: released and re-created around resets
  int32_t format;     // of level 0 (for blank textures: the format asked for)
};

constexpr int kMaxTextures = 8191;

class CTextureHost {
 public:
  int32_t count = 0;
  TextureEntry* entries[kMaxTextures] = {};

  virtual ~CTextureHost() { ReleaseAll(); }

  // The entry of that name, else the texture loaded from the file; a required
  // texture that cannot be loaded ends the program. A ".tga" name first tries
  // its alpha-plane JPEG "_a_<name up to its first '.'>.jpg".
  TextureEntry* GetTexture(const char* name, bool required, int mipLevels);
  // An alpha-plane JPEG into a one-level A8R8G8B8 texture of the JPEG's size.
  TextureEntry* LoadAlphaJpegTexture(const char* name, bool required);
  // An alpha-plane JPEG of the given image size into the top-left corner of an
  // empty power-of-two texture; null when the file is missing.
  TextureEntry* LoadAlphaJpegTexturePow2(const char* name, int width, int height);
  // The same for any image file without an alpha plane; the file is required,
  // and one missing or that does not decode ends the program with its box.
  TextureEntry* LoadTexturePow2(const char* name, int width, int height);
  TextureEntry* CreateBlankTexture(const char* name, int width, int height, int format, bool renderTarget);
  TextureEntry* FindTexture(const char* name);
  // A new zeroed entry, appended; null when the table is full or the name
  // does not fit.
  TextureEntry* AddEntry(const char* name);
  void ReleaseTexture(TextureEntry* entry);
  void OnDeviceLost();
  void OnDeviceReset();
  void ReleaseAll();

 private:
  TextureEntry* PlaceInPowerOfTwo(const char* name, int width, int height, bool withAlphaPlane);
};

extern CTextureHost g_TextureHost;

// An alpha-plane JPEG file: the JPEG stream up to and including the first
// FF D9 pair, then one opacity byte per pixel, rows from the top. Without the
// pair the whole file is JPEG and the plane is empty.
struct AlphaJpegParts {
  const unsigned char* jpeg;
  int32_t jpegSize;
  const unsigned char* plane;
  int32_t planeSize;
};

AlphaJpegParts SplitAlphaJpeg(const char* data, int32_t size);

// The smallest of 2, 4, 8 ... 4096 that is at least n; 0 above 4096.
int NextPowerOfTwo(int n);
