/*
 * Loads what the comics need and measures the pixels they draw. SetUp opens the device before
 * anything is loaded; DrawFrame then draws and copies the back buffer into m_pixels, which At,
 * Count and Bounds search in scene coordinates, origin at the screen's centre and y upwards. A
 * frame must be read back before these three are called, and they keep seeing it until the next
 * read-back. SaveShot takes the device's back buffer instead.
 */
#include "tests/comics/comics_device_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "game/comics/comics_drawing.h"
#include "platform/d3d8/d3d8_test.h"
#include "platform/win32/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"

void ComicsDeviceTest::SetUp() {
  ComicsTest::SetUp();
  // Taken before the data folder is entered, so that TearDown can return the process to it.
  m_previousFolder = std::filesystem::current_path().string();
  ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  ASSERT_NO_FATAL_FAILURE(EnterDemoDataFolder());
  std::string language = std::string(g_DataDir) + "txt/2/";
  // Strictly less, as the copy below takes the terminating zero along.
  ASSERT_LT(language.size(), sizeof g_LanguageDir);
  memcpy(g_LanguageDir, language.c_str(), language.size() + 1);
  LoadEnglishTexts();
  ASSERT_TRUE(LoadFont("font", 0.9f, 1.2f));
  LoadMenuTextures();
  LoadComics();
  ASSERT_GT(g_PersonCount, 0);
  uint32_t white[64 * 64];
  std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);
  m_white = g_TextureHost.CreateBlankTexture("comics_white", 64, 64, D3DFMT_A8R8G8B8, false);
  D3DLOCKED_RECT locked;
  m_white->texture->LockRect(0, &locked, nullptr, 0);
  // Copied row by row, since the locked pitch may exceed a row's 256 bytes (64 pixels of 4 bytes).
  for (int y = 0; y < 64; y++) memcpy((unsigned char*)locked.pBits + (size_t)y * locked.Pitch, white + y * 64, 256);
  m_white->texture->UnlockRect(0);
  SetCurrentDirectoryA("backs");
  m_background = g_TextureHost.LoadTexturePow2("garden.jpg", 800, 600);
  ReturnToDataDir();
}

void ComicsDeviceTest::TearDown() {
  ComicsTest::TearDown();
  FreeTexts();
  CloseTestDevice();
  std::filesystem::current_path(m_previousFolder);
}

void ComicsDeviceTest::DrawFrame(bool withBackground, bool readBack) {
  BeginRender();
  BeginTestScene(0xFF000000);
  if (withBackground && m_background) {
    // The level's scene behind, dimmed as game play dims it while the comics run.
    BindTexture(m_background);
    // The picture fills only part of its power-of-two texture, so the coordinates end at 800/1024
    // = 0.78125 and 600/1024, about 0.586.
    DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 800.0f / 1024, 600.0f / 1024), CColor32(170, 170, 170, 255),
               90);
  }
  DrawComics();
  EndRender();
  if (!readBack) return;
  m_pixels.assign(800 * 600, 0);
  IDirect3DSurface8* backBuffer = nullptr;
  g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  D3DLOCKED_RECT locked;
  backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  for (int y = 0; y < 600; y++)
    memcpy(&m_pixels[(size_t)y * 800], (const unsigned char*)locked.pBits + (size_t)y * locked.Pitch, 800 * 4);
  backBuffer->UnlockRect();
  backBuffer->Release();
}

void ComicsDeviceTest::SaveShot(const char* name) const {
  const char* folder = getenv("GLIMMER_SHOT_DIR");
  if (!folder) return;
  std::string path = std::string(folder) + "/" + name + ".png";
  EXPECT_TRUE(SaveBackBufferPng(g_Device, path.c_str())) << path;
}

uint32_t ComicsDeviceTest::At(float sceneX, float sceneY) const {
  // Scene (-201, -50) is column 199, row 350; x = 400 would give column 800 and is clamped to 799.
  int x = std::clamp((int)(sceneX + 400), 0, 799), y = std::clamp((int)(300 - sceneY), 0, 599);
  return m_pixels[(size_t)y * 800 + x];
}

// Each pixel is judged by its centre: the top left one lies at (-399.5, 299.5).
int ComicsDeviceTest::Count(const CRectF& area, bool (*test)(uint32_t)) const {
  int count = 0;
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++)
      count +=
          area.Contains(CVec2((float)x - 400 + 0.5f, 300 - (float)y - 0.5f)) && test(m_pixels[(size_t)y * 800 + x]);
  return count;
}

// The edges are the centres of the outermost matching pixels, so a run of 10 pixels measures 9
// wide and a lone pixel 0.
CRectF ComicsDeviceTest::Bounds(const CRectF& area, bool (*test)(uint32_t)) const {
  bool any = false;
  CRectF bounds;
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++) {
      CVec2 p((float)x - 400 + 0.5f, 300 - (float)y - 0.5f);
      if (!area.Contains(p) || !test(m_pixels[(size_t)y * 800 + x])) continue;
      // The first match seeds all four edges, so the default rectangle's values never take part in
      // the minimum and maximum.
      if (!any) bounds = CRectF(p.x, p.y, p.x, p.y);
      any = true;
      bounds.left = std::min(bounds.left, p.x);
      bounds.right = std::max(bounds.right, p.x);
      bounds.top = std::max(bounds.top, p.y);
      bounds.bottom = std::min(bounds.bottom, p.y);
    }
  return bounds;
}

namespace {

int Red(uint32_t c) { return (int)(c >> 16 & 0xFF); }
int Green(uint32_t c) { return (int)(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return (int)(c & 0xFF); }

}  // namespace

bool IsBright(uint32_t c) { return std::max({Red(c), Green(c), Blue(c)}) > 60; }
// Green, white and yellow exclude one another: red parts green from the other two, and blue parts
// white from yellow.
bool IsGreenText(uint32_t c) { return Green(c) > 180 && Red(c) < 120 && Blue(c) < 120; }
bool IsWhiteText(uint32_t c) { return Red(c) > 200 && Green(c) > 200 && Blue(c) > 200; }
bool IsYellowText(uint32_t c) { return Red(c) > 180 && Green(c) > 180 && Blue(c) < 100; }
