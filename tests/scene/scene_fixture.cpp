/*
 * Builds levels from flat-coloured pictures on the test device and reads the rendered pixels back.
 * Pictures go into the catalogue first and objects are then placed by name, because placing looks
 * the name up there. The pixel readers lock the cache texture or the back buffer and share one
 * mapping: scene (0, 0) is pixel (400, 300), with scene y pointing up. A pick is drawn between its
 * begin and end calls. Level, catalogue, textures and camera are globals shared with the game
 * code, so set-up resets the level and the catalogue for each test.
 */
#include "tests/scene/scene_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/ui/menu_skin.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/play/scene.h"
#include "platform/win32/files.h"
#include "tests/support/back_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"

namespace {

bool IsClear(PictureShape shape, int x, int y, int width, int height) {
  // Integer thirds, the lower bound inside and the upper one outside: a width of 60 is clear from
  // x 20 to 39.
  if (shape == MiddleHole) return x >= width / 3 && x < width * 2 / 3 && y >= height / 3 && y < height * 2 / 3;
  if (shape == LeftOnly) return x >= width / 2;
  return false;
}

TextureEntry* MakeFlatTexture(const char* name, int width, int height, uint32_t argb, PictureShape shape, bool white) {
  TextureEntry* entry = g_TextureHost.CreateBlankTexture(name, width, height, D3DFMT_A8R8G8B8, false);
  D3DLOCKED_RECT locked;
  entry->texture->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      // The white mask keeps the alpha of the picture, so 0xFFE01010 becomes 0xFFFFFFFF. Clear
      // pixels are 0 in both, alpha included.
      uint32_t pixel = IsClear(shape, x, y, width, height) ? 0 : white ? (argb | 0x00FFFFFFu) : argb;
      *(uint32_t*)((unsigned char*)locked.pBits + (size_t)y * locked.Pitch + x * 4) = pixel;
    }
  entry->texture->UnlockRect(0);
  return entry;
}

}  // namespace

void SceneTest::SetUp() {
  // Saved before anything can fail: TearDown runs even after a fatal failure here and goes back to
  // this folder.
  m_previousFolder = std::filesystem::current_path().string();
  // A fatal failure inside a helper returns only from that helper; the wrapper ends the set-up
  // too.
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  LoadEffects();
  LoadMenuTextures();
  LoadSceneTextures();
  ASSERT_NE(g_ScreenCopyTexture, nullptr);
  ASSERT_NE(g_PickReadbackTexture, nullptr);
  g_Level.Clear();
  g_Level.gamemode = FindGroup;
  g_Level.dark = false;
  g_Level.screenx = 0;
  g_Level.scrollMin = 0;
  g_Level.scrollMax = 400;
  g_GameObjectCount = 0;
  g_EditorViewActive = 0;
}

void SceneTest::TearDown() {
  g_Level.Clear();
  g_GameObjectCount = 0;
  CloseTestDevice();
  std::filesystem::current_path(m_previousFolder);
}

void SceneTest::AddPicture(const char* name, int width, int height, uint32_t argb, PictureShape shape) {
  GameObjectInfo& entry = g_GameObjects[g_GameObjectCount++];
  // The slot may still hold an entry from an earlier test, since only the count is reset.
  memset(&entry, 0, sizeof entry);
  snprintf(entry.name, sizeof entry.name, "%s", name);
  snprintf(entry.fileName, sizeof entry.fileName, "%s.tga", name);
  entry.image = MakeFlatTexture(entry.fileName, width, height, argb, shape, false);
  std::string mask = std::string(entry.fileName) + "_wt";
  entry.whiteMask = MakeFlatTexture(mask.c_str(), width, height, argb, shape, true);
}

CLevelObject* SceneTest::Place(const char* name, CVec2 position, bool mirrored) {
  // A temporary object, made only to take its corners for the descriptor.
  CLevelObject* shape = CreateLevelObject(FindGameObject(name));
  ObjectDescriptor d;
  d.position = position;
  d.invertobj = mirrored;
  for (int i = 0; i < 4; i++) d.corners[i] = shape->corners[i];
  delete shape;
  return g_Level.AddObject(name, d);
}

void SceneTest::UseFlatBackground(uint32_t argb) {
  g_LevelBackground = MakeFlatTexture("background", 1024, 1024, argb, Solid, false);
}

void ReadCache(uint32_t* pixels) {
  D3DLOCKED_RECT locked;
  g_ScreenCopyTexture->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  // Row by row, because the pitch can be larger than the 4096 bytes of 1024 pixels.
  for (int y = 0; y < 1024; y++)
    memcpy(pixels + y * 1024, (unsigned char*)locked.pBits + (size_t)y * locked.Pitch, 4096);
  g_ScreenCopyTexture->texture->UnlockRect(0);
}

uint32_t CachePixel(float sceneX, float sceneY) {
  D3DLOCKED_RECT locked;
  g_ScreenCopyTexture->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  // Scene (100, 50) is pixel (500, 250). Nothing is clamped, so the point must lie within the
  // texture.
  int x = (int)(sceneX + 400), y = (int)(300 - sceneY);
  uint32_t pixel = *(const uint32_t*)((const unsigned char*)locked.pBits + (size_t)y * locked.Pitch + x * 4);
  g_ScreenCopyTexture->texture->UnlockRect(0);
  return pixel;
}

void ReadBackBuffer(uint32_t* pixels) {
  IDirect3DSurface8* backBuffer = nullptr;
  g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  D3DLOCKED_RECT locked;
  backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  for (int y = 0; y < 600; y++) memcpy(pixels + y * 800, (unsigned char*)locked.pBits + (size_t)y * locked.Pitch, 3200);
  backBuffer->UnlockRect();
  backBuffer->Release();
}

uint32_t FramePixel(float sceneX, float sceneY) { return BackBufferPixel((int)(sceneX + 400), (int)(300 - sceneY)); }

bool NearColor(uint32_t actual, uint32_t expected, int tolerance) {
  // Compares blue, green and red separately and ignores alpha; a difference equal to the tolerance
  // still passes.
  for (int shift = 0; shift < 24; shift += 8) {
    int a = (int)((actual >> shift) & 0xFF), e = (int)((expected >> shift) & 0xFF);
    if (abs(a - e) > tolerance) return false;
  }
  return true;
}

void BeginPick(CVec2 point, float zoom) {
  // As every game-play frame leaves them.
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  DisableState(DepthTest);
  DisableState(DepthWrite);
  g_SceneViewMatrix.SetIdentity();
  // Puts the picked point at the centre of the view and scene depth 0 at 150, between the planes
  // at 1 and 300. Starting from identity keeps an earlier pick's offset out.
  g_SceneViewMatrix.Translate(-point.x, -point.y, 150);
  SetViewMatrix(&g_SceneViewMatrix);
  SetOrthoProjection(zoom, zoom, 1, 300);
  SetWorldMatrix(nullptr);
  EnableState(AlphaTest);
  SetDeviceRenderState(D3DRS_ALPHAREF, 1);
  DisableState(AlphaBlend);
  SetRenderTexture(g_PickTargetTexture);
}

// Restores the target, blending and the alpha reference; the alpha test, view and projection stay
// as the pick set them.
void EndPick() {
  SetRenderTexture(nullptr);
  EnableState(AlphaBlend);
  SetDeviceRenderState(D3DRS_ALPHAREF, 0);
}
