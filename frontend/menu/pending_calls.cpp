#include "frontend/menu/pending_calls.h"

#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "frontend/menu/menu.h"
#include "game/play/play_position.h"

// Opening "target" is what the menu sees of a level start.
__attribute__((weak)) void StartLevelWithTargetDialog() {
  g_GameDialogOpen = 1;
  OpenMenuPage(u"target");
}
__attribute__((weak)) float g_ElapsedMs;

__attribute__((weak)) void StartNextLevel() {}
__attribute__((weak)) float g_ListSlideTimer = -1;

__attribute__((weak)) TextureEntry* g_LevelBackground;

__attribute__((weak)) ComicsStep g_ComicsSteps[kMaxComicsSteps];
__attribute__((weak)) int32_t g_ComicsStepCount;
__attribute__((weak)) int32_t g_ComicsStep = -1;
__attribute__((weak)) bool g_GameSessionActive;
__attribute__((weak)) TextureEntry* FindPortrait(const char16_t*) { return nullptr; }

__attribute__((weak)) void SetMenuMode(int32_t mode) { g_MenuMode = mode; }

__attribute__((weak)) StageMapState g_StageMap;
__attribute__((weak)) MapPoint g_MapPoints[kMapPointCount];
__attribute__((weak)) CColor32 g_MapTint;
__attribute__((weak)) float g_StageUnlockTimer = -1;
__attribute__((weak)) bool g_CharacterPageOpen;
__attribute__((weak)) void SetMapTargetStage(int32_t stage) { g_StageIndex = stage; }
__attribute__((weak)) void AddStageMarkerWidgets() {}

__attribute__((weak)) void AddCharacterWidgets() {}
__attribute__((weak)) int32_t g_CreditIndex;
__attribute__((weak)) float g_CreditTimer;
