// The texture manager and the device's textures, surfaces and reset.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/files/resource_pack.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "tests/render/jpeg_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
// 2D coordinates start at the screen's centre with y upwards, so pixel (px, py) of the 800 x 600
// back buffer lies at (px - 400, 300 - py) and this rectangle covers it whole.
const CRectF kFullScreen(-400, 300, 400, -300);
const CRectF kWholeTexture(0, 0, 1, 1);

// One flat colour comes through JPEG coding almost unchanged, so it can be compared within a small
// tolerance.
std::vector<uint32_t> Grey(int width, int height) { return std::vector<uint32_t>((size_t)width * height, 0xFF808080); }

// A JPEG followed by an alpha plane of `planeSize` bytes counting up from 0.
Bytes AlphaJpeg(int width, int height, size_t planeSize) {
  Bytes file = EncodeJpeg(width, height, Grey(width, height));
  // The bytes rise in steps of 7 and wrap at 256 (byte 37 is 259 - 256 = 3), so a value read from
  // the wrong place differs from the expected one.
  for (size_t i = 0; i < planeSize; i++) file.push_back((unsigned char)(i * 7));
  return file;
}

// The alpha bytes of level 0, row by row.
std::vector<int> AlphaOf(TextureEntry* entry) {
  D3DLOCKED_RECT locked;
  entry->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  std::vector<int> alpha;
  // An A8R8G8B8 texel is stored as blue, green, red, alpha, hence the + 3. Rows are found by
  // Pitch, as they may be padded.
  for (int y = 0; y < entry->height; y++)
    for (int x = 0; x < entry->width; x++)
      alpha.push_back(((const unsigned char*)locked.pBits)[(size_t)y * locked.Pitch + x * 4 + 3]);
  entry->texture->UnlockRect(0);
  return alpha;
}

using TextureTest = RenderTest;

TEST(NextPowerOfTwo, RoundsUpWithinTwoTo4096) {
  // Both ends of the range: 0 and 1 are raised to 2, an exact power stays as it is, and 4097 gives
  // 0 because the next power would pass 4096.
  struct {
    int n, expected;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {600, 1024}, {4096, 4096}, {4097, 0}};
  for (auto c : cases) EXPECT_EQ(NextPowerOfTwo(c.n), c.expected) << c.n;
}

TEST_F(TextureTest, RenderTargetIsCopiedWithItsTopRowFirst) {
  TextureEntry* target = g_TextureHost.CreateBlankTexture("target", 256, 256, D3DFMT_A8R8G8B8, true);
  TextureEntry* copy = g_TextureHost.CreateBlankTexture("copy", 256, 256, D3DFMT_A8R8G8B8, false);
  ASSERT_TRUE(target && copy && target->renderTarget);
  BeginRender();
  SetRenderTexture(target);
  ClearTarget(kBlack);
  Begin2DPointSampled();
  BindTexture(nullptr);
  // With no texture bound the sprite is plain white. Filling one half makes the picture lopsided,
  // so a copy that came out upside down would swap the two rows sampled below.
  DrawSprite(CRectF(-400, 300, 400, 0), kWholeTexture, CColor32(), 10);  // the upper half, white
  // Drawing returns to the back buffer, so the target is no longer being drawn into when it is
  // copied.
  SetRenderTexture(nullptr);

  IDirect3DSurface8 *from, *to;
  target->texture->GetSurfaceLevel(0, &from);
  copy->texture->GetSurfaceLevel(0, &to);
  EXPECT_EQ(g_Device->CopyRects(from, nullptr, 0, to, nullptr), D3D_OK);
  from->Release();
  to->Release();
  D3DLOCKED_RECT locked;
  copy->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  const uint32_t* rows = (const uint32_t*)locked.pBits;
  EXPECT_EQ(locked.Pitch, 256 * 4);
  // Row 10 lies near the top edge and row 245 near the bottom, both well away from the border
  // between the halves at row 128.
  EXPECT_EQ(rows[10 * 256 + 128], kWhite);
  EXPECT_EQ(rows[245 * 256 + 128], kBlack);
  copy->texture->UnlockRect(0);

  // Drawn back, the copy keeps its top at the top.
  ClearTarget(kBlack);
  BindTexture(copy);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(), 10);
  EXPECT_EQ(BackBufferPixel(400, 100), kWhite);
  EXPECT_EQ(BackBufferPixel(400, 500), kBlack);
  EndRender();
}

TEST_F(TextureTest, LockedManagedTexelsAreWhatIsDrawn) {
  TextureEntry* entry = g_TextureHost.CreateBlankTexture("locked", 4, 4, D3DFMT_A8R8G8B8, false);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(entry->texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  ASSERT_EQ(locked.Pitch, 16);
  uint32_t* texels = (uint32_t*)locked.pBits;
  for (int i = 0; i < 16; i++) texels[i] = 0xFF0000FF;
  texels[0 * 4 + 1] = 0xFFFF0000;  // row 0, column 1
  entry->texture->UnlockRect(0);
  BeginRender();
  Begin2DPointSampled();
  BindTexture(entry);
  DrawSprite(kFullScreen, kWholeTexture, CColor32(), 10);
  // Stretched over the screen, a texel covers 200 x 150 pixels: (300, 75) falls in column 1 of row
  // 0, (100, 75) in column 0, and (300, 225) in row 1. The last two would turn red if rows or
  // columns were mixed up.
  EXPECT_EQ(BackBufferPixel(300, 75), 0xFFFF0000u);
  EXPECT_EQ(BackBufferPixel(100, 75), 0xFF0000FFu);
  EXPECT_EQ(BackBufferPixel(300, 225), 0xFF0000FFu);
  EndRender();
  entry->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  EXPECT_EQ(((uint32_t*)locked.pBits)[1], 0xFFFF0000u);
  entry->texture->UnlockRect(0);
}

TEST_F(TextureTest, ResetRecreatesRenderTargetsAndRestoresDefaultStates) {
  TextureEntry* target = g_TextureHost.CreateBlankTexture("scene", 512, 512, D3DFMT_A8R8G8B8, true);
  TextureEntry* managed = g_TextureHost.CreateBlankTexture("kept", 8, 8, D3DFMT_A8R8G8B8, false);
  // Kept to show that a managed texture goes through the reset as the same object. The render
  // target is reached through its entry instead, since the reset makes its texture anew.
  IDirect3DTexture8* managedBefore = managed->texture;
  // A value unlike the default of 128, so that the check after the reset can tell the state was
  // really restored.
  SetDeviceRenderState(D3DRS_ALPHAREF, 5);
  // The device now reports that it needs a reset; the present that follows performs it.
  ForceDeviceNotResetForTest(g_Device);
  PresentFrame();
  EXPECT_EQ(g_Device->TestCooperativeLevel(), D3D_OK);
  ASSERT_NE(target->texture, nullptr);
  EXPECT_EQ(managed->texture, managedBefore);
  DWORD alphaRef = 0;
  g_Device->GetRenderState(D3DRS_ALPHAREF, &alphaRef);
  EXPECT_EQ(alphaRef, 128u);
  D3DSURFACE_DESC desc;
  target->texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 512u);
  EXPECT_EQ(desc.Height, 512u);
  EXPECT_EQ(desc.Usage, (DWORD)D3DUSAGE_RENDERTARGET);

  // The new target is drawable.
  BeginRender();
  SetRenderTexture(target);
  // A colour the new target could not hold by chance, read back below through a lock.
  ClearTarget(0xFF00FF00);
  SetRenderTexture(nullptr);
  D3DLOCKED_RECT locked;
  target->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  EXPECT_EQ(((uint32_t*)locked.pBits)[0], 0xFF00FF00u);
  target->texture->UnlockRect(0);
  EndRender();

  // A requested reset happens at the next present too.
  RequestDeviceReset();
  // The request just raises the flag. The reset waits for PresentFrame, which also clears the
  // flag.
  EXPECT_EQ(g_DeviceResetRequested, 1);
  PresentFrame();
  EXPECT_EQ(g_DeviceResetRequested, 0);
  EXPECT_NE(target->texture, nullptr);
}

TEST_F(TextureTest, ResetInAModeBelow512LinesMakesRenderTargets256High) {
  TextureEntry* target = g_TextureHost.CreateBlankTexture("pick", 512, 512, D3DFMT_A8R8G8B8, true);
  // Lists the adapter's modes anew (null: the real ones), resets, and gives
  // the render target's height.
  auto heightAfterResetWith = [&](const D3DDISPLAYMODE* modes, int count) {
    // The order matters: the new modes must be listed before the reset, which moves to a mode from
    // that list and sizes the target by it.
    SetAdapterModesForTest(modes, count);
    EnumerateDisplayModes();
    RequestDeviceReset();
    PresentFrame();
    D3DSURFACE_DESC desc;
    target->texture->GetLevelDesc(0, &desc);
    return desc.Height;
  };
  const D3DDISPLAYMODE only480[] = {{640, 480, 60, D3DFMT_X8R8G8B8}};
  // 480 lines are fewer than the 512 the target asks for, so it is made 256 high. Back at 600
  // lines it gets its 512 again, which works because the entry still remembers the requested size.
  EXPECT_EQ(heightAfterResetWith(only480, 1), 256u);
  EXPECT_EQ(g_CurrentMode.height, 480);
  EXPECT_EQ(target->height, 512);  // the entry keeps the size it was made with
  EXPECT_EQ(heightAfterResetWith(nullptr, 0), 512u);
  EXPECT_EQ(g_CurrentMode.height, 600);
}

TEST_F(TextureTest, TgaRequestTakesItsAlphaPlaneJpeg) {
  RegisterTestFile("_a_button.jpg", AlphaJpeg(4, 2, 8));
  TextureEntry* entry = g_TextureHost.GetTexture("button.tga", true, 2);
  ASSERT_NE(entry, nullptr);
  // The entry is filed under the name of the file that was loaded, not the one asked for, so
  // looking up "button.tga" afterwards finds nothing.
  EXPECT_STREQ(entry->name, "_a_button.jpg");
  EXPECT_TRUE(entry->hasAlpha);
  EXPECT_EQ(entry->width, 4);
  EXPECT_EQ(entry->height, 2);
  EXPECT_EQ(entry->format, D3DFMT_A8R8G8B8);
  // The 4 x 2 texels take the 8 plane bytes in row order, the last being 7 * 7 = 49.
  EXPECT_EQ(AlphaOf(entry), (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 49}));
  EXPECT_EQ(g_TextureHost.FindTexture("button.tga"), nullptr);
  EXPECT_EQ(g_TextureHost.FindTexture("_A_BUTTON.jpg"), nullptr);  // names are exact
}

TEST_F(TextureTest, AlphaPlaneIsBoundedByTheTextureAndByTheFile) {
  // The 2 x 2 texture has room for 4 of the 64 bytes; the rest must not be written past its end.
  RegisterTestFile("long.jpg", AlphaJpeg(2, 2, 64));  // a plane longer than the texture
  TextureEntry* longPlane = g_TextureHost.LoadAlphaJpegTexture("long.jpg", false);
  ASSERT_NE(longPlane, nullptr);
  EXPECT_EQ(AlphaOf(longPlane), (std::vector<int>{0, 7, 14, 21}));

  Bytes noMarker = EncodeJpeg(2, 2, Grey(2, 2));
  // The alpha plane begins after the JPEG end marker. Without one there is no plane, and the
  // texels stay opaque at 255.
  noMarker.resize(noMarker.size() - 2);  // no FF D9: all of it is JPEG, no alpha
  RegisterTestFile("nomarker.jpg", noMarker);
  TextureEntry* whole = g_TextureHost.LoadAlphaJpegTexture("nomarker.jpg", false);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(AlphaOf(whole), (std::vector<int>{255, 255, 255, 255}));

  // Start and end markers are present but nothing between them can be decoded, so the load gives
  // null rather than an empty texture.
  RegisterTestFile("broken.jpg", Bytes{0xFF, 0xD8, 0x00, 0x11, 0xFF, 0xD9, 1, 2});
  EXPECT_EQ(g_TextureHost.LoadAlphaJpegTexture("broken.jpg", false), nullptr);
}

TEST_F(TextureTest, PowerOfTwoPlacementPutsTheImageTopLeft) {
  RegisterTestFile("_a_back1.jpg", AlphaJpeg(3, 2, 5));  // one byte short of the image
  TextureEntry* entry = g_TextureHost.LoadAlphaJpegTexturePow2("_a_back1.jpg", 3, 2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->width, 4);
  EXPECT_EQ(entry->height, 2);
  // Alpha of the image where the plane reaches, texels outside the image clear.
  EXPECT_EQ(AlphaOf(entry), (std::vector<int>{0, 7, 14, 0, 21, 28, 255, 0}));
  D3DLOCKED_RECT locked;
  entry->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  // Texel 3 is the padding column of row 0: its colour is zero as well as its alpha.
  EXPECT_EQ(((uint32_t*)locked.pBits)[3], 0u);
  EXPECT_TRUE(NearColor(((uint32_t*)locked.pBits)[0], 0x808080, 3));
  entry->texture->UnlockRect(0);
}

TEST_F(TextureTest, MissingRequiredTextureStopsTheProgram) {
  // The death test runs the call in a child process, so this one lives on to check that the same
  // missing file, when not required, just gives null.
  EXPECT_EXIT(g_TextureHost.GetTexture("missing.tga", true, 2), testing::ExitedWithCode(1),
              "\\[Loading error\\] Couldn't load texture: missing.tga");
  EXPECT_EQ(g_TextureHost.GetTexture("missing.tga", false, 2), nullptr);
}

TEST_F(TextureTest, GeneratedDemoPicturesLoad) {
  // The pack is named relative to the current folder; TearDown goes back to the previous one.
  SetCurrentDirectoryA(GLIMMER_TEST_DATA);
  ASSERT_EQ(MountPack("jpeg.dat"), PackStatus::Whole);
  TextureEntry* sample = g_TextureHost.GetTexture("sample.tga", true, 2);
  EXPECT_STREQ(sample->name, "_a_sample.jpg");
  std::vector<int> alpha = AlphaOf(sample);
  EXPECT_EQ(alpha.front(), 0);  // clear in the corner
  EXPECT_EQ(alpha[(size_t)(sample->height / 2) * sample->width + sample->width / 2], 255);  // opaque in the middle
  // A picture without an alpha plane gets the format without alpha.
  TextureEntry* white = g_TextureHost.GetTexture("white.jpg", true, 2);
  EXPECT_EQ(white->format, D3DFMT_X8R8G8B8);
  EXPECT_FALSE(white->hasAlpha);
}

TEST_F(TextureTest, FullTableRefusesNewTexturesWithoutHarm) {
  while (g_TextureHost.count < kMaxTextures) ASSERT_NE(g_TextureHost.AddEntry("filler"), nullptr);
  // Once the table is full, the different ways of making a texture must give null and leave the
  // table alone.
  EXPECT_EQ(g_TextureHost.AddEntry("one more"), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(g_TextureHost.CreateBlankTexture("blank", 4, 4, D3DFMT_A8R8G8B8, false), nullptr);
  RegisterTestFile("placed.jpg", EncodeJpeg(3, 3, Grey(3, 3)));
  EXPECT_EQ(g_TextureHost.LoadTexturePow2("placed.jpg", 3, 3), nullptr);
  RegisterTestFile("plain.jpg", EncodeJpeg(2, 2, Grey(2, 2)));
  // The texture is required and its file exists, but a full table is reported on stderr and
  // returns null, unlike a missing file, which ends the program.
  EXPECT_EQ(g_TextureHost.GetTexture("plain.jpg", true, 1), nullptr);
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("[Init error] Couldn't create texture: blank"), std::string::npos);
  EXPECT_NE(messages.find("[Init error] Couldn't create texture: plain.jpg"), std::string::npos);
}

TEST_F(TextureTest, DisplayModesKeepDistinctFourByThreeSizes) {
  const D3DDISPLAYMODE modes[] = {
      {640, 480, 60, D3DFMT_X8R8G8B8},    {800, 600, 60, D3DFMT_R5G6B5},    {800, 600, 60, D3DFMT_X8R8G8B8},
      {800, 600, 75, D3DFMT_X8R8G8B8},    {800, 600, 85, D3DFMT_R5G6B5},    {1280, 1024, 60, D3DFMT_X8R8G8B8},
      {1280, 720, 60, D3DFMT_X8R8G8B8},   {1152, 864, 60, D3DFMT_X8R8G8B8}, {600, 450, 60, D3DFMT_X8R8G8B8},
      {1600, 1200, 60, D3DFMT_R5G6B5},
  };
  SetAdapterModesForTest(modes, (int)(sizeof modes / sizeof modes[0]));
  // Enumerating starts the mode list afresh but adds to the sizes already known, so these are
  // emptied first to get an exact count.
  g_ResolutionCount = 0;
  EnumerateDisplayModes();
  // 1280 x 1024 and 1280 x 720 are not 4:3, and 600 x 450 is dropped although it is. The 75 and 85
  // Hz entries repeat a size and depth already listed, which leaves 5 of the 10.
  ASSERT_EQ(g_DisplayModeCount, 5);  // 800 x 600 once in 16 and once in 32 bits
  EXPECT_EQ(g_ResolutionCount, 4);  // 640x480, 800x600, 1152x864, 1600x1200
  EXPECT_EQ(g_DisplayModes[1].bitsPerPixel, 16);
  EXPECT_EQ(g_DisplayModes[2].bitsPerPixel, 32);
  EXPECT_EQ(g_DisplayModes[2].textureFormat, D3DFMT_A8R8G8B8);
  EXPECT_EQ(g_DisplayModes[2].depthFormat, D3DFMT_D16);
  SelectDisplayMode();
  // Index 2 is the 32-bit 800 x 600 mode, preferred over the 16-bit one listed before it.
  EXPECT_EQ(g_CurrentModeIndex, 2);

  // Without a 32-bit 800 x 600 mode the first listed one is taken.
  const D3DDISPLAYMODE only16[] = {{1024, 768, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_R5G6B5}};
  SetAdapterModesForTest(only16, 2);
  EnumerateDisplayModes();
  SelectDisplayMode();
  EXPECT_EQ(g_CurrentModeIndex, 0);
  EXPECT_EQ(g_CurrentMode.width, 1024);
  // The real modes are put back so that later tests don't run on this list.
  SetAdapterModesForTest(nullptr, 0);
}

TEST_F(TextureTest, ModeAndSizeTablesHoldAtMost256Entries) {
  std::vector<D3DDISPLAYMODE> modes;
  // 400 distinct 4:3 sizes, from 640 x 480 to 2236 x 1677, more than either table can hold.
  for (UINT n = 160; n < 560; n++) modes.push_back(D3DDISPLAYMODE{4 * n, 3 * n, 60, D3DFMT_X8R8G8B8});
  SetAdapterModesForTest(modes.data(), 200);
  EnumerateDisplayModes();
  SetAdapterModesForTest(modes.data() + 200, 200);  // listed again: 200 sizes more
  EnumerateDisplayModes();
  EXPECT_EQ(g_DisplayModeCount, 200);
  // The second list brings the sizes to 400, cut at 256, while the mode count starts again and
  // stays at 200.
  EXPECT_EQ(g_ResolutionCount, 256);
  SetAdapterModesForTest(modes.data(), 400);
  EnumerateDisplayModes();
  EXPECT_EQ(g_DisplayModeCount, 256);
  // The first 256 modes are kept and later ones dropped: the last entry comes from n = 415 and is
  // 1660 wide.
  EXPECT_EQ(g_DisplayModes[255].width, 4 * (160 + 255));
  SetAdapterModesForTest(nullptr, 0);
}

TEST(Projection, PerspectiveAndOrthoMatchDirect3DsLeftHandedForms) {
  CMatrix4 perspective;
  perspective.SetPerspective(0.7853982f, 4.0f / 3.0f, 5, 400);
  // The angle is a quarter of pi, so m[5] is the cotangent of its half, 2.41421, and m[0] is that
  // divided by 4/3. Depth uses 400 / (400 - 5) = 1.012658 for m[10] and -5 times that for m[14];
  // m[11] = 1 copies z into w.
  EXPECT_NEAR(perspective.m[0], 1.81066f, 1e-4);
  EXPECT_NEAR(perspective.m[5], 2.41421f, 1e-4);
  EXPECT_NEAR(perspective.m[10], 1.012658f, 1e-5);
  EXPECT_EQ(perspective.m[11], 1.0f);
  EXPECT_NEAR(perspective.m[14], -5.063291f, 1e-4);
  EXPECT_EQ(perspective.m[15], 0.0f);
  CMatrix4 ortho;
  ortho.SetOrtho(800, 600, 1, 500);
  EXPECT_FLOAT_EQ(ortho.m[0], 2.0f / 800);
  EXPECT_FLOAT_EQ(ortho.m[5], 2.0f / 600);
  // Depth runs from 0 at the near plane to 1 at the far one: z = 1 gives 1/499 - 1/499 = 0, and z
  // = 500 gives 499/499 = 1.
  EXPECT_FLOAT_EQ(ortho.m[10], 1.0f / 499);
  EXPECT_FLOAT_EQ(ortho.m[14], 1.0f / -499);
  EXPECT_EQ(ortho.m[15], 1.0f);
}

TEST_F(TextureTest, GammaRampIsSentOnlyWhenItChanges) {
  EXPECT_EQ(g_GammaDirty, 0);
  // 0.5 is the gamma already in force, so setting it again marks nothing to send.
  SetGamma(0.5f);
  EXPECT_EQ(g_GammaDirty, 0);
  SetGamma(1.0f);
  EXPECT_EQ(g_GammaDirty, 1);
  ApplyGammaRamp();
  EXPECT_EQ(g_GammaDirty, 0);
  // Going back to 0.5 is a change again; applying it clears the mark and leaves the gamma as the
  // test found it.
  SetGamma(0.5f);
  ApplyGammaRamp();
  EXPECT_EQ(g_GammaDirty, 0);
}

}  // namespace
