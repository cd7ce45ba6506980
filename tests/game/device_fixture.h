// The real device on a hidden window, for the level tests that load
// pictures or draw; the textures and the window go with the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "tests/support/temp_folder.h"

class DeviceTest : public ::testing::Test {
 protected:
  CTempFolder m_folder;

  void SetUp() override {
    BuildSqrtTable();
    setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
    g_Fullscreen = 0;
    ASSERT_TRUE(CreateMainWindow());
    ASSERT_TRUE(InitDirect3D(g_Window));
  }

  void TearDown() override {
    g_Level.Clear();
    g_GameObjectCount = 0;
    g_ObjectGroupCount = 0;
    ResetFileRegistry();
    g_TextureHost.ReleaseAll();
    ShutdownApp();
    g_Window = nullptr;
  }

  // 0xAARRGGBB of a back-buffer pixel, rows from the top.
  static uint32_t BackBufferPixel(int x, int y) {
    IDirect3DSurface8* backBuffer = nullptr;
    g_Device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    D3DLOCKED_RECT locked;
    backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    uint32_t pixel = *(const uint32_t*)((const unsigned char*)locked.pBits + (size_t)y * locked.Pitch + x * 4);
    backBuffer->UnlockRect();
    backBuffer->Release();
    return pixel;
  }
};
