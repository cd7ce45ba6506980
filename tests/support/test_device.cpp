/*
 * Opens and closes the window, device and data that drawing tests share, all held in the engine's
 * globals. OpenTestDevice comes first, because scenes and textures need its device. The demo
 * folder must be entered before the English texts are loaded, as their path is relative to it.
 * CloseTestDevice clears the globals again for the next test.
 */
#include "tests/support/test_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "game/play/scene.h"
#include "platform/win32/files.h"
#include "tests/support/temp_folder.h"

void OpenTestDevice() {
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  g_Fullscreen = 0;
  BuildSqrtTable();
  ASSERT_TRUE(CreateMainWindow());
  ASSERT_TRUE(InitDirect3D(g_Window));
  SetupProjection();
}

void EnterDemoDataFolder() {
  ASSERT_TRUE(SetCurrentDirectoryA(GLIMMER_TEST_DATA));
  char folder[200];
  GetCurrentDirectoryA(sizeof folder, folder);
  // The closing slash lets a file name be appended directly.
  snprintf(g_DataDir, sizeof g_DataDir, "%s/", folder);
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/levels/", folder);
  for (const char* pack : {"targa.dat", "jpeg.dat", "texts.dat"}) ASSERT_EQ(MountPack(pack), PackStatus::Whole) << pack;
}

void LoadEnglishTexts() {
  FreeTexts();
  LoadTextFile("txt/2/strings.txt");
}

void CloseTestDevice() {
  ResetFileRegistry();
  // Textures are released while the device is still open; ShutdownApp comes after them.
  g_TextureHost.ReleaseAll();
  // The scene's textures and the fonts' sheets went with the texture
  // manager; later tests must find none of them.
  for (TextureEntry** texture : {&g_LevelBackground, &g_ScreenCopyTexture, &g_SceneCacheTexture, &g_PickTargetTexture,
                                 &g_PickReadbackTexture, &g_LigTexture, &g_MenuTex02Texture, &g_MenuTex03Texture})
    *texture = nullptr;
  g_CurrentFont = nullptr;
  g_FontCount = 0;
  ShutdownApp();
  g_Device = nullptr;
  g_Direct3D = nullptr;
  g_Window = nullptr;
}

void BeginTestScene(uint32_t argb) {
  ClearTarget(argb);
  ClearDepth(1.0f);
  Begin2D();
  g_ViewMatrix.SetIdentity();
  // Puts the scene at z = 150, between the near plane at 1 and the far plane at 300.
  g_ViewMatrix.Translate(0, 0, 150);
  SetViewMatrix(&g_ViewMatrix);
  SetOrthoProjection(800, 600, 1, 300);
}
