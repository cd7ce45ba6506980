// Calls of the front-end screens into units built alongside them; each is
// declared as its owner defines it and stands in weakly until it lands.
#pragma once

#include <cstdint>

#include "engine/math/rect.h"
#include "engine/render/texture_host.h"

// The menu pages and their input (menu page system).
void OpenMenuPage(const char* name);
void UpdateMenu();
void DrawMenu();
void OnMenuKey(int32_t key);
void OnMenuClick();
void OnMenuDoubleClick();
void OnMenuButtonUp();
void OnMenuMouseMove();
void StartSelectedStage();

// The player data.
struct Profile {
  char16_t name[32];
  int32_t savedLevel;
  int32_t savedStage;
  int32_t reachedStage;
  int32_t tipShown[2];
  int32_t reserved;
};
extern Profile* g_CurrentProfile;
extern int32_t g_ProfileCount;
int32_t GetReachedStage();
void SetReachedStage(int32_t stage);

// The comics' portraits.
TextureEntry* FindPortrait(const char16_t* name);

// The game-play scene: the level background and the clip planes.
extern TextureEntry* g_LevelBackground;
void SetLevelBackground(const char* name);
void SetClipRect(const CRectF* rect);
