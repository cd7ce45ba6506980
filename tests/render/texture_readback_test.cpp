// Managed textures live in the driver; a written level waits on the
// processor until the texture is next drawn or copied, or another texture is
// written. Whichever way, what a lock shows is what was written last, level
// by level, and what is drawn or copied agrees with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "platform/d3d8/frame_stats.h"
#include "tests/render/render_fixture.h"

namespace {

using TextureReadbackTest = RenderTest;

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
  EXPECT_EQ(LevelTexels(texture, 1), std::vector<uint32_t>(8, 0));
  FillLevel(texture, 0, 8, 4, 0xFF000000);
  FillLevel(texture, 1, 4, 2, 0x80100000);
  std::vector<uint32_t> small = LevelTexels(texture, 1);
  ASSERT_EQ(small.size(), 8u);
  EXPECT_EQ(small[0], 0x80100000u);
  EXPECT_EQ(small[7], 0x80100007u);

  // A write lock changes one texel; the others keep what the driver held.
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_NE(texture->LockRect(0, &locked, nullptr, 0), D3D_OK) << "a locked level locks only once";
  ((uint32_t*)((unsigned char*)locked.pBits + locked.Pitch))[3] = 0xFFABCDEF;  // row 1, column 3
  const void* waiting = locked.pBits;
  texture->UnlockRect(0);
  // A read-only lock of the waiting level reads it where it waits: no copy,
  // and nothing goes to the driver or comes back from it.
  StartFrameStats(false);
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(locked.pBits, waiting);
  texture->UnlockRect(0);
  std::vector<uint32_t> large = LevelTexels(texture, 0);
  EXPECT_EQ(GetFrameCounts().uploads + GetFrameCounts().readBacks, 0u);
  StopFrameStats();
  ASSERT_EQ(large.size(), 32u);
  EXPECT_EQ(large[11], 0xFFABCDEFu);
  EXPECT_EQ(large[10], 0xFF00000Au);
  EXPECT_EQ(large[31], 0xFF00001Fu);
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

  std::vector<uint32_t> texels = LevelTexels(target->texture, 0);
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

// A copy out of a level that waits on the processor into one never written
// is made there, cut to both surfaces: nothing is blitted or read back, and
// the copied texels reach the driver when the texture is drawn.
TEST_F(TextureReadbackTest, ACopyFromAWaitingLevelIntoANewOneIsMadeOnTheProcessor) {
  std::vector<uint32_t> red(16, 0xFFFF0000);
  red[1 * 4 + 0] = 0xFF00FF00;  // (0, 1) green
  TextureEntry* target = g_TextureHost.CreateBlankTexture("target", 8, 8, D3DFMT_A8R8G8B8, false);
  TextureEntry* source = MakeTexture("source", 4, 4, red.data());
  IDirect3DSurface8 *from = nullptr, *to = nullptr;
  source->texture->GetSurfaceLevel(0, &from);
  target->texture->GetSurfaceLevel(0, &to);
  RECT rect = {-1, 1, 3, 3};  // cut to column 0 of the source, rows 1 and 2, landing at (7, 6)
  POINT at = {6, 6};
  StartFrameStats(false);
  ASSERT_EQ(g_Device->CopyRects(from, &rect, 1, to, &at), D3D_OK);
  EXPECT_EQ(GetFrameCounts().uploads, 1u) << "the source gives way to the target as the one texture that waits";
  std::vector<uint32_t> texels = LevelTexels(target->texture, 0);
  EXPECT_EQ(GetFrameCounts().blits + GetFrameCounts().readBacks, 0u);
  StopFrameStats();
  from->Release();
  to->Release();
  ASSERT_EQ(texels.size(), 64u);
  EXPECT_EQ(texels[6 * 8 + 7], 0xFF00FF00u);
  EXPECT_EQ(texels[7 * 8 + 7], 0xFFFF0000u);
  EXPECT_EQ(std::count(texels.begin(), texels.end(), 0u), 62);
  // Drawn over the screen, texel (7, 6) covers pixels 700..799 x 450..524.
  BeginRender();
  Begin2DPointSampled();
  DisableState(AlphaBlend);
  BindTexture(target);
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(750, 480), 0xFF00FF00u);
  EXPECT_EQ(BackBufferPixel(750, 550), 0xFFFF0000u);
  EnableState(AlphaBlend);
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
  std::vector<uint32_t> texels = LevelTexels(copiedInto->texture, 0);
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
  EXPECT_EQ(LevelTexels(fresh->texture, 0), std::vector<uint32_t>(64, 0));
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

// A level written again while it waits, a texture drawn while its levels
// wait, and one whose levels went to the driver when another was written all
// show their last texels.
TEST_F(TextureReadbackTest, WaitingLevelsAreDrawnAndLockedAsLastWritten) {
  std::vector<uint32_t> red(4, 0xFFFF0000), blue(4, 0xFF0000FF);
  TextureEntry* first = MakeTexture("first", 2, 2, red.data());
  D3DLOCKED_RECT locked;
  ASSERT_EQ(first->texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(((const uint32_t*)locked.pBits)[3], 0xFFFF0000u) << "the waiting texels";
  ((uint32_t*)locked.pBits)[0] = 0xFF00FF00;  // (0, 0) green
  first->texture->UnlockRect(0);
  BeginRender();
  ClearTarget(0xFF000000);
  Begin2DPointSampled();
  DisableState(AlphaBlend);
  BindTexture(first);
  DrawSprite(CRectF(-400, 300, 0, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(100, 100), 0xFF00FF00u);
  EXPECT_EQ(BackBufferPixel(300, 500), 0xFFFF0000u);
  // Written again after it was drawn, then another texture written.
  ASSERT_EQ(first->texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  ((uint32_t*)locked.pBits)[3] = 0xFFFFFFFF;  // (1, 1) white
  first->texture->UnlockRect(0);
  TextureEntry* second = MakeTexture("second", 2, 2, blue.data());
  BindTexture(second);
  DrawSprite(CRectF(0, 300, 400, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  BindTexture(first);
  DrawSprite(CRectF(-400, 300, 0, -300), CRectF(0, 0, 1, 1), CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(100, 100), 0xFF00FF00u);
  EXPECT_EQ(BackBufferPixel(300, 500), 0xFFFFFFFFu);
  EXPECT_EQ(BackBufferPixel(600, 300), 0xFF0000FFu);
  EnableState(AlphaBlend);
  EndRender();
  std::vector<uint32_t> texels = LevelTexels(first->texture, 0);
  EXPECT_EQ(texels, (std::vector<uint32_t>{0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFFFFFFFF}));
}

// Copies reach any level of a managed texture, from any level; a surface is
// not copied onto itself.
TEST_F(TextureReadbackTest, CopiesGoBetweenLevelsAndNotOntoTheirOwnSurface) {
  IDirect3DTexture8 *chain = nullptr, *flat = nullptr;
  ASSERT_EQ(g_Device->CreateTexture(8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &chain), D3D_OK);
  ASSERT_EQ(g_Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &flat), D3D_OK);
  FillLevel(flat, 0, 4, 4, 0xFF000000);
  IDirect3DSurface8 *small = nullptr, *large = nullptr, *source = nullptr;
  chain->GetSurfaceLevel(1, &small);
  chain->GetSurfaceLevel(0, &large);
  flat->GetSurfaceLevel(0, &source);
  RECT part = {1, 2, 3, 4};
  POINT at = {0, 1};
  ASSERT_EQ(g_Device->CopyRects(source, &part, 1, small, &at), D3D_OK);
  std::vector<uint32_t> texels = LevelTexels(chain, 1);
  ASSERT_EQ(texels.size(), 16u);
  EXPECT_EQ(texels[1 * 4 + 0], 0xFF000009u);  // source (1, 2)
  EXPECT_EQ(texels[2 * 4 + 1], 0xFF00000Eu);  // source (2, 3)
  EXPECT_EQ(texels[0], 0u);
  // From level 1 into level 0 of the same texture, and onto itself.
  RECT from = {0, 1, 2, 3};
  POINT to = {6, 6};
  ASSERT_EQ(g_Device->CopyRects(small, &from, 1, large, &to), D3D_OK);
  EXPECT_EQ(LevelTexels(chain, 0)[7 * 8 + 7], 0xFF00000Eu);
  EXPECT_EQ(g_Device->CopyRects(small, &from, 1, small, &at), D3DERR_INVALIDCALL);
  small->Release();
  large->Release();
  source->Release();
  chain->Release();
  flat->Release();
}

}  // namespace
