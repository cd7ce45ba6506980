#include "frontend/screens/pending_calls.h"

#include "engine/app/folders.h"
#include "platform/win32/files.h"

namespace {
Profile g_StandInProfile;
}  // namespace

__attribute__((weak)) void OpenMenuPage(const char*) {}
__attribute__((weak)) void UpdateMenu() {}
__attribute__((weak)) void DrawMenu() {}
__attribute__((weak)) void OnMenuKey(int32_t) {}
__attribute__((weak)) void OnMenuClick() {}
__attribute__((weak)) void OnMenuDoubleClick() {}
__attribute__((weak)) void OnMenuButtonUp() {}
__attribute__((weak)) void OnMenuMouseMove() {}
__attribute__((weak)) void StartSelectedStage() {}

__attribute__((weak)) Profile* g_CurrentProfile = &g_StandInProfile;
__attribute__((weak)) int32_t g_ProfileCount;
__attribute__((weak)) int32_t GetReachedStage() { return g_CurrentProfile->reachedStage; }
__attribute__((weak)) void SetReachedStage(int32_t stage) { g_CurrentProfile->reachedStage = stage; }

__attribute__((weak)) TextureEntry* FindPortrait(const char16_t*) { return nullptr; }

__attribute__((weak)) TextureEntry* g_LevelBackground;
__attribute__((weak)) void SetLevelBackground(const char* name) {
  if (g_LevelBackground) g_TextureHost.ReleaseTexture(g_LevelBackground);
  g_LevelBackground = nullptr;
  if (!name || !*name) return;
  ReturnToDataDir();
  SetCurrentDirectoryA("backs");
  g_LevelBackground = g_TextureHost.LoadTexturePow2(name, 800, 600);
  ReturnToDataDir();
}
__attribute__((weak)) void SetClipRect(const CRectF*) {}
