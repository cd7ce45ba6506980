/*
 * Keeps one level background texture at a time, releasing the old one before it loads the next
 * from "backs"; the clip rectangle is ignored here.
 */
#include "frontend/screens/pending_calls.h"

#include "engine/app/folders.h"
#include "platform/win32/files.h"

__attribute__((weak)) TextureEntry* g_LevelBackground;
__attribute__((weak)) void SetLevelBackground(const char* name) {
  if (g_LevelBackground) g_TextureHost.ReleaseTexture(g_LevelBackground);
  g_LevelBackground = nullptr;
  // A null or empty name just releases the old background.
  if (!name || !*name) return;
  ReturnToDataDir();
  SetCurrentDirectoryA("backs");
  g_LevelBackground = g_TextureHost.LoadTexturePow2(name, 800, 600);
  ReturnToDataDir();
}
__attribute__((weak)) void SetClipRect(const CRectF*) {}
