// Managed textures live in the driver only: every lock and every copy out of
// one reads the level back, so what a lock shows is what was written last,
// level by level, and what is drawn agrees with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "tests/render/render_fixture.h"

namespace {

using TextureReadbackTest = RenderTest;

// The level's texels, row by row, through a read-only lock.
std::vector<uint32_t> LevelTexels(IDirect3DTexture8* texture, UINT level, int width, int height) {
  D3DLOCKED_RECT locked;
  std::vector<uint32_t> texels;
  if (texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return texels;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      texels.push_back(((const uint32_t*)((const unsigned char*)locked.pBits + (size_t)y * locked.Pitch))[x]);
  texture->UnlockRect(level);
  return texels;
}

void FillLevel(IDirect3DTexture8* texture, UINT level, int width, int height, uint32_t base) {
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      ((uint32_t*)((unsigned char*)locked.pBits + (size_t)y * locked.Pitch))[x] = base + (uint32_t)(y * width + x);
  texture->UnlockRect(level);
}

TEST_F(TextureReadbackTest, LocksSeeWhatEachLevelWasLastGiven) {
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(g_Device->CreateTexture(8, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  // A new level is all zero.
  EXPECT_EQ(LevelTexels(texture, 1, 4, 2), std::vector<uint32_t>(8, 0));
  FillLevel(texture, 0, 8, 4, 0xFF000000);
  FillLevel(texture, 1, 4, 2, 0x80100000);
  std::vector<uint32_t> small = LevelTexels(texture, 1, 4, 2);
  ASSERT_EQ(small.size(), 8u);
  EXPECT_EQ(small[0], 0x80100000u);
  EXPECT_EQ(small[7], 0x80100007u);

  // A write lock changes one texel; the others keep what the driver held.
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_NE(texture->LockRect(0, &locked, nullptr, 0), D3D_OK) << "a locked level locks only once";
  ((uint32_t*)((unsigned char*)locked.pBits + locked.Pitch))[3] = 0xFFABCDEF;  // row 1, column 3
  texture->UnlockRect(0);
  std::vector<uint32_t> large = LevelTexels(texture, 0, 8, 4);
  ASSERT_EQ(large.size(), 32u);
  EXPECT_EQ(large[11], 0xFFABCDEFu);
  EXPECT_EQ(large[10], 0xFF00000Au);
  EXPECT_EQ(large[31], 0xFF00001Fu);
  // A read-only lock's changes go nowhere.
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  ((uint32_t*)locked.pBits)[0] = 0;
  texture->UnlockRect(0);
  EXPECT_EQ(LevelTexels(texture, 0, 8, 4)[0], 0xFF000000u);
  texture->Release();
}

TEST_F(TextureReadbackTest, CopyBetweenManagedTexturesLandsInTheDriverAndTheNextLock) {
  std::vector<uint32_t> red(16, 0xFFFF0000), blue(64, 0xFF0000FF);
  red[1 * 4 + 1] = 0xFF00FF00;  // (1, 1) green
  TextureEntry* source = MakeTexture("source", 4, 4, red.data());
  TextureEntry* target = MakeTexture("target", 8, 8, blue.data());
  IDirect3DSurface8 *from = nullptr, *to = nullptr;
  source->texture->GetSurfaceLevel(0, &from);
  target->texture->GetSurfaceLevel(0, &to);
  RECT rect = {1, 1, 3, 3};
  POINT at = {5, 6};
  ASSERT_EQ(g_Device->CopyRects(from, &rect, 1, to, &at), D3D_OK);
  from->Release();
  to->Release();

  std::vector<uint32_t> texels = LevelTexels(target->texture, 0, 8, 8);
  ASSERT_EQ(texels.size(), 64u);
  EXPECT_EQ(texels[6 * 8 + 5], 0xFF00FF00u);
  EXPECT_EQ(texels[7 * 8 + 6], 0xFFFF0000u);
  EXPECT_EQ(texels[6 * 8 + 4], 0xFF0000FFu);
  EXPECT_EQ(texels[0], 0xFF0000FFu);
  // Drawn over the screen, texel (5, 6) covers pixels 500..599 x 450..524.
  BeginRender();
  Begin2DPointSampled();
  BindTexture(target);
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(550, 480), 0xFF00FF00u);
  EXPECT_EQ(BackBufferPixel(450, 480), 0xFF0000FFu);
  EndRender();
}

TEST_F(TextureReadbackTest, NewTextureIsZeroWhereverItIsDrawnOrWrittenInPart) {
  TextureEntry* drawn = g_TextureHost.CreateBlankTexture("drawn", 8, 8, D3DFMT_A8R8G8B8, false);
  TextureEntry* copiedInto = g_TextureHost.CreateBlankTexture("copied into", 8, 8, D3DFMT_A8R8G8B8, false);
  std::vector<uint32_t> red(4, 0xFFFF0000);
  TextureEntry* source = MakeTexture("red", 2, 2, red.data());
  IDirect3DSurface8 *from = nullptr, *to = nullptr;
  source->texture->GetSurfaceLevel(0, &from);
  copiedInto->texture->GetSurfaceLevel(0, &to);
  POINT at = {3, 3};
  ASSERT_EQ(g_Device->CopyRects(from, nullptr, 0, to, &at), D3D_OK);
  from->Release();
  to->Release();
  std::vector<uint32_t> texels = LevelTexels(copiedInto->texture, 0, 8, 8);
  ASSERT_EQ(texels.size(), 64u);
  EXPECT_EQ(texels[3 * 8 + 3], 0xFFFF0000u);
  EXPECT_EQ(texels[4 * 8 + 4], 0xFFFF0000u);
  EXPECT_EQ(std::count(texels.begin(), texels.end(), 0u), 60);

  BeginRender();
  ClearTarget(0xFFFFFFFF);
  Begin2DPointSampled();
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  BindTexture(drawn);
  DrawSprite(CRectF(-400, 300, 0, -300), CRectF(0, 0, 1, 1), CColor32(), 10);  // the left half
  BindTexture(copiedInto);
  DrawSprite(CRectF(0, 300, 400, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(200, 300) & 0xFFFFFF, 0u);
  EXPECT_EQ(BackBufferPixel(600, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(BackBufferPixel(590, 260), 0xFFFF0000u);  // texel (3, 3) of the right half
  EndRender();
}

// The device keeps the storage of a released texture for the next one of
// its size: the new one still starts at zero, not with the old picture.
TEST_F(TextureReadbackTest, TextureMadeWhereOneWasReleasedStartsAtZero) {
  std::vector<uint32_t> red(64, 0xFFFF0000);
  g_TextureHost.ReleaseTexture(MakeTexture("old", 8, 8, red.data()));
  TextureEntry* fresh = g_TextureHost.CreateBlankTexture("new", 8, 8, D3DFMT_A8R8G8B8, false);
  EXPECT_EQ(LevelTexels(fresh->texture, 0, 8, 8), std::vector<uint32_t>(64, 0));
  BeginRender();
  ClearTarget(0xFFFFFFFF);
  Begin2DPointSampled();
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  BindTexture(fresh);
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(400, 300) & 0xFFFFFF, 0u);
  EndRender();
}

}  // namespace
