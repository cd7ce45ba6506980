// Weak stand-ins for the calls of editor/pending_calls.h.
#include "editor/pending_calls.h"

#include <cstdio>

#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "game/level/level.h"
#include "platform/win32/files.h"

#define WEAK __attribute__((weak))

WEAK CVec2 g_MouseScenePos;
WEAK TextureEntry* g_GamebarTexture = nullptr;
WEAK TextureEntry* g_MenuTex02Texture = nullptr;

namespace {

TextureEntry* g_StandInBackground;

}  // namespace

// The picture is taken only when it is there, so a level naming a missing
// background is drawn without one.
WEAK void SetLevelBackground(const char* name) {
  if (g_StandInBackground) g_TextureHost.ReleaseTexture(g_StandInBackground);
  g_StandInBackground = nullptr;
  if (!name || !name[0] || !SetCurrentDirectoryA(g_DataDir) || !SetCurrentDirectoryA("backs")) {
    SetCurrentDirectoryA(g_DataDir);
    return;
  }
  FILE* file = OpenFileA(name, "rb");
  if (file) {
    fclose(file);
    g_StandInBackground = g_TextureHost.LoadTexturePow2(name, 800, 600);
  }
  SetCurrentDirectoryA(g_DataDir);
}

WEAK void DrawLevelBackground() {
  if (!g_StandInBackground) return;
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  BindTexture(g_StandInBackground);
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 800.0f / 1024, 600.0f / 1024), CColor32(255, 255, 255, 255),
             0);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
}
