#include "frontend/menu/pending_calls.h"

__attribute__((weak)) void StartNextLevel() {}
__attribute__((weak)) TextureEntry* g_LevelBackground;
