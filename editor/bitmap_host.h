// The editor's named bitmaps: 32-bit pictures in CPU memory made from
// textures the texture manager has loaded, so the palette shows the pictures
// the game draws. Items are packed from index 0 without gaps; names are the
// texture file names, compared exactly.
#pragma once

#include <cstdint>

struct TextureEntry;

constexpr int kMaxBitmapItems = 4095;
constexpr int kMaxBitmapName = 63;

struct BitmapItem {
  char name[kMaxBitmapName + 1];
  int32_t width;
  int32_t height;
  uint32_t* pixels;  // width x height ARGB words, rows from the top, straight alpha; null for none
};

class CBitmapHost {
 public:
  int32_t count = 0;
  BitmapItem* items[kMaxBitmapItems] = {};

  virtual ~CBitmapHost() { Clear(); }

  // Frees every item and its bitmap.
  void Clear();
  // The item of exactly that name, or null.
  BitmapItem* Find(const char* name);
  // A new zeroed item with the name, appended; null when the table is full.
  BitmapItem* Add(const char* name);
  // Frees an item that is held and closes the gap behind it.
  void Remove(BitmapItem* item);
  // The item of that name, else a new bitmap of that size with undefined
  // contents; null when it cannot be made.
  BitmapItem* CreateBlank(const char* name, int width, int height);
  // The item named like the texture, else level 0 of the texture copied at
  // the entry's size; null when the texture cannot be read.
  BitmapItem* CreateFromTexture(TextureEntry* texture);
  // The item named like the texture, else the texture's top-left source
  // rectangle (-1: the entry's whole width or height) averaged down or
  // stretched to width x height; null when the texture cannot be read.
  BitmapItem* CreateScaledFromTexture(TextureEntry* texture, int width, int height, int sourceWidth,
                                      int sourceHeight);
};

extern CBitmapHost g_BitmapHost;

// The averaging stretch behind CreateScaledFromTexture: the source rectangle
// (sourceWidth x sourceHeight at the top-left of a picture `pitch` words
// wide) onto the whole target, every target pixel the mean of the source
// pixels it covers.
void StretchPixels(const uint32_t* source, int pitch, int sourceWidth, int sourceHeight, uint32_t* target,
                   int width, int height);

// The catalogue's thumbnail hook: the 30 x 30 palette picture of an object.
BitmapItem* MakeCatalogueThumbnail(TextureEntry* picture);
