// The editor's bitmap cache: items by name, the averaging stretch, and
// bitmaps read from real textures at their locked pitch.
#include <gtest/gtest.h>

#include <string>

#include "editor/bitmap_host.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "tests/app/app_fixture.h"

namespace {

TEST(BitmapHost, ItemsArePackedAndTheTableHasAnEnd) {
  CBitmapHost host;
  BitmapItem* a = host.CreateBlank("a", 2, 2);
  BitmapItem* b = host.CreateBlank("b", 3, 1);
  BitmapItem* c = host.CreateBlank("c", 1, 1);
  ASSERT_TRUE(a && b && c);
  // A name already in the table wins: the existing item comes back and the requested 9 x 9 size is
  // ignored.
  EXPECT_EQ(host.CreateBlank("b", 9, 9), b);
  EXPECT_EQ(host.Find("B"), nullptr);
  // Removal closes the gap and keeps the order, so b and c move down to slots 0 and 1.
  host.Remove(a);
  ASSERT_EQ(host.count, 2);
  EXPECT_EQ(host.items[0], b);
  EXPECT_EQ(host.items[1], c);
  // A zero side gives null and must not use up a slot, which the unchanged count confirms.
  EXPECT_EQ(host.CreateBlank("none", 0, 4), nullptr);
  EXPECT_EQ(host.count, 2);
  while (host.count < kMaxBitmapItems) ASSERT_NE(host.Add(std::to_string(host.count).c_str()), nullptr);
  EXPECT_EQ(host.Add("one more"), nullptr);
  EXPECT_EQ(host.CreateBlank("one more", 1, 1), nullptr);
}

TEST(BitmapHost, TheStretchAveragesTheSourceRectangle) {
  // A 4 x 2 picture in a 5-word-wide buffer: left half red and blue, right half black and white.
  const uint32_t R = 0xFFFF0000, B = 0xFF0000FF, K = 0xFF000000, W = 0xFFFFFFFF, X = 0x12345678;
  const uint32_t source[] = {R, B, K, W, X, B, R, W, K, X};
  uint32_t halves[2];
  // The second argument is the row length in words, so X at index 4 is padding and row two starts
  // at index 5. The left half averages R, B, B, R: red and blue are each 2 * 255 / 4 = 127.5,
  // rounded up to 0x80.
  StretchPixels(source, 5, 4, 2, halves, 2, 1);
  EXPECT_EQ(halves[0], 0xFF800080u);
  EXPECT_EQ(halves[1], 0xFF808080u);
  uint32_t corner[1];
  StretchPixels(source, 5, 1, 1, corner, 1, 1);
  EXPECT_EQ(corner[0], R);
  uint32_t grown[4];
  // When enlarging, a target pixel covers less than one source pixel and must still get its full
  // colour.
  StretchPixels(source, 5, 1, 1, grown, 2, 2);
  for (uint32_t pixel : grown) EXPECT_EQ(pixel, R);
}

class BitmapFromTexture : public AppTest {
 protected:
  // A 3 x 2 A8R8G8B8 texture with known texels, written at the locked pitch.
  TextureEntry* MakeTexture(const char* name) {
    TextureEntry* entry = g_TextureHost.CreateBlankTexture(name, 3, 2, D3DFMT_A8R8G8B8, false);
    D3DLOCKED_RECT locked;
    if (!entry || FAILED(entry->texture->LockRect(0, &locked, nullptr, 0))) return nullptr;
    // Rows are stepped by the locked pitch in bytes, which may be larger than the 3 * 4 bytes of
    // texels.
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++) ((uint32_t*)((uint8_t*)locked.pBits + y * locked.Pitch))[x] = Texel(x, y);
    entry->texture->UnlockRect(0);
    return entry;
  }
  // Red tells the column and blue the row, so swapped or skewed texels show up: (2, 1) gives
  // 0x80800080.
  static uint32_t Texel(int x, int y) { return 0x80000000u | (uint32_t)(x * 0x40) << 16 | (uint32_t)(y * 0x80); }
};

TEST_F(BitmapFromTexture, TheBitmapHoldsTheTexelsAndASecondRequestTheSameItem) {
  StartDevice();
  CBitmapHost host;
  TextureEntry* texture = MakeTexture("three.tga");
  ASSERT_NE(texture, nullptr);
  BitmapItem* item = host.CreateFromTexture(texture);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->name, "three.tga");
  ASSERT_EQ(item->width, 3);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 3; x++) EXPECT_EQ(item->pixels[y * 3 + x], Texel(x, y)) << x << "," << y;
  // The lookup goes by the texture's name, so asking for 30 x 30 still returns the 3 x 2 item.
  EXPECT_EQ(host.CreateScaledFromTexture(texture, 30, 30, -1, -1), item);

  // A second host is needed, because the first would answer with its stored "three.tga".
  CBitmapHost scaled;
  BitmapItem* thumb = scaled.CreateScaledFromTexture(texture, 1, 1, 1, 2);
  ASSERT_NE(thumb, nullptr);
  // Blue is 0 in the upper texel and 0x80 in the lower, so the mean is 0x40.
  EXPECT_EQ(thumb->pixels[0], 0x80000040u);  // the mean of the first column
}

}  // namespace
