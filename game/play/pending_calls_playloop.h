// Calls the play loop (timers, head-up display, text effects, the game-play
// screen) makes into units that are being written beside it: the level start
// and play state, the click rules, the found animations, the target list and
// sound cues, the scene drawing, the menu pages, the player data, the comics,
// the mini-games and the stage map. Weak stand-ins in pending_calls_playloop.cpp
// keep the program linking; the owners' definitions replace them.
#pragma once

#include <cstdint>

#include "engine/app/gameplay_state.h"
#include "engine/math/color.h"

struct TextureEntry;
class CLevelObject;

// --- the engine's start-up loading of shared resources: the bar pictures ---
extern TextureEntry* g_GamebarTexture;  // "gamebar.tga" in a 1024 x 32 texture
extern TextureEntry* g_MtipTexture;     // "mtip.tga"
extern TextureEntry* g_MtimeTexture;    // "mtime.tga"

// --- game play's level start and play state (play_state) ---
// g_CompleteTimer, g_DefeatTimer, g_RetryTimer, g_ComicsTimer, g_ReadyGoTimer,
// g_PauseTimer, g_DimTimer and g_GameDialogOpen come from gameplay_state.h;
// g_SceneTint from the transitions.
extern int32_t g_TargetsLeft;
extern int32_t g_MissCount;
extern float g_MissSeriesMs;
extern float g_ElapsedMs;
extern float g_TipMeterMs;
extern float g_TimeLoseTimer;
extern float g_KeyPromptTimer;
extern float g_ListSlideTimer;
extern CColor32 g_SceneColor;
extern bool g_FirstTipWaiting;
extern int32_t g_TipAcknowledged;
extern float g_HudHoverMs;
extern int32_t g_TimeEndShown;
extern bool g_TimeEndArmed;
extern bool g_ClicksEnabled;
extern int32_t g_PickedObject;

// game play's level start: true while no sequence holds play (the complete,
// defeat, retry, comics, ready-go and pause timers all below 0 and no dialog).
bool IsPlayRunning();
// game play's level start: the three start variants.
void StartLevelWithComics();
void StartLevelResumeComics();
void StartLevelWithTargetDialog();
// game play's level start: pairs left in a Pairs level (marks them).
int32_t CountPairs();
// game play's level start: objects standing on the wrong half in SwapSides.
int32_t CountMisplacedObjects();
// game play's level start: the object belongs to the named catalogue group.
bool IsInTargetGroup(int32_t objectIndex, const char* groupName);

// --- game play's clicks and keys (clicks) ---
bool IsDifferenceTarget(int32_t objectIndex);
bool IsLiveListTarget(int32_t objectIndex);
void OnGameplayMouseDown();
void OnGameplayMouseUp();
void OnGameplayRightDown();
void OnGameplayRightUp();
void OnGameplayKey(int32_t key);

// --- game play's found animations (object_animation): CLevelObject::Update ---
void UpdateLevelObject(CLevelObject* object);

// --- game play's target list (target_list) ---
// The object index of slot `k` (from 0) of the list's live window; -1 past
// the window's last slot.
int32_t GetLiveListObject(int32_t k);

// --- game play's sound cues (target_list) ---
void PlayTipUseSound();
void PlayTimeLoseSound();
void PlayMenuClickSound();
void PlayLevelCompleteSound();
void PlayDefeatSound();
void PlayTipFullSound();
void PlayClockTick(float x);

// --- game play's Solitaire mode (solitaire) ---
bool AnySolitaireMoveLeft();
// The Solitaire hint pair; false when no hint shows.
bool ChooseSolitaireHintPair(int32_t* first, int32_t* second);

// --- game play's scene drawing (scene) ---
extern TextureEntry* g_LevelBackground;
// The scene with the head-up display, the text effects and the particles.
void RenderGameplayFrame();

// --- front end's menu pages (menu) ---
void OpenMenuPage(const char* name);
void UpdateMenu();
void DrawMenu();
void OnMenuKey(int32_t key);
void OnMenuClick();
void OnMenuButtonUp();
void OnMenuMouseMove();
// front end's page callbacks: the two ways back after a stage's comics end.
void OpenCreditsScreen();
void ReturnToStageMap();

// --- front end's player data (menu) ---
struct Profile {
  char16_t name[32];
  int32_t savedLevel;
  int32_t savedStage;
  int32_t reachedStage;
  int32_t tipShown[2];
  int32_t reserved;
};
extern Profile* g_CurrentProfile;
// Offers a finished level's time to the best-time table.
void SubmitRecord(int32_t timeMs);

// --- front end's stage map ---
extern float g_StageUnlockTimer;
extern bool g_NewStageUnlocked;

// --- the comics (comics) ---
extern bool g_ComicsLight;
extern int32_t g_ComicsStep;
void StartComics();
void SkipComics();
void StopComics();
void UpdateComics();

// --- the mini-games (minigames) ---
void UpdateMiniGame();
void HintRotateTiles();
void HintPairs();
void HintSwapPieces();
void HintPhrase();
