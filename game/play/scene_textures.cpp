// The scene's textures, the level background and the user clip rectangle.
#include <cstring>

#include "engine/app/folders.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "game/play/scene.h"
#include "game/play/scene_parts.h"
#include "platform/win32/files.h"

TextureEntry* g_LevelBackground;
TextureEntry* g_SceneCacheTexture;
TextureEntry* g_PickTargetTexture;
TextureEntry* g_PickReadbackTexture;
TextureEntry* g_LigTexture;
TextureEntry* g_MenuTex02Texture;
TextureEntry* g_MenuTex03Texture;
CMatrix4 g_SceneViewMatrix;

void LoadScenePictures() {
  g_MenuTex02Texture = g_TextureHost.GetTexture("menutex02.tga", true, 2);
  g_MenuTex03Texture = g_TextureHost.GetTexture("menutex03.tga", true, 2);
  g_LigTexture = g_TextureHost.GetTexture("lig.tga", true, 2);
}

// CopyRects does not convert formats, so the pick target and its read-back must share one;
// ReadPickHit derives its bytes per pixel from it.
void CreateSceneTargets() {
  int format = g_CurrentMode.textureFormat;
  g_PickTargetTexture = g_TextureHost.CreateBlankTexture("masktex1", 8, 8, format, true);
  g_PickReadbackTexture = g_TextureHost.CreateBlankTexture("masktex2", 8, 8, format, false);
  g_SceneCacheTexture = g_TextureHost.CreateBlankTexture("render_tex", 512, 512, format, true);
  g_ScreenCopyTexture = g_TextureHost.CreateBlankTexture("gametexcur", 1024, 1024, format, false);
}

void LoadSceneTextures() {
  LoadScenePictures();
  CreateSceneTargets();
}

void SetLevelBackground(const char* name) {
  if (g_LevelBackground) g_TextureHost.ReleaseTexture(g_LevelBackground);
  // Cleared before the early return, so a null or empty name leaves no pointer to the released
  // picture.
  g_LevelBackground = nullptr;
  EvictManagedResources();
  if (!name || !name[0]) return;
  // The working directory is process-wide and "backs" is relative, so it is entered from g_DataDir
  // and left again after the load.
  SetCurrentDirectoryA(g_DataDir);
  SetCurrentDirectoryA("backs");
  g_LevelBackground = g_TextureHost.LoadTexturePow2(name, 800, 600);
  SetCurrentDirectoryA(g_DataDir);
}

void SetClipRect(const CRectF* rect) {
  if (!rect) {
    SetDeviceRenderState(D3DRS_CLIPPLANEENABLE, 0);
    return;
  }
  // Direct3D keeps points where ax + by + cz + d >= 0: with left = -400 the first plane gives x +
  // 400, so -400 stays and -401 is cut.
  const float planes[4][4] = {
      {1, 0, 0, -rect->left}, {0, -1, 0, rect->top}, {-1, 0, 0, rect->right}, {0, 1, 0, -rect->bottom}};
  for (int i = 0; i < 4; i++) g_Device->SetClipPlane((DWORD)i, planes[i]);
  // Bits 0 to 3 enable the four planes.
  SetDeviceRenderState(D3DRS_CLIPPLANEENABLE, 15);
}

void DrawLevelBackground() {
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  BindTexture(g_LevelBackground);
  // The picture fills only part of its texture, so u ends at 0.78125 and v at 0.5859375.
  DrawSprite(kScreenRect, CRectF(0, 0, 800.0f / 1024, 600.0f / 1024), CColor32(255, 255, 255, 255), 0);
  // Both states end up on, whatever they were before the call.
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
}
