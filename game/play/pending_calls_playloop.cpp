// Weak stand-ins for the calls of pending_calls_playloop.h: each does nothing
// or the least that keeps the play loop honest, and gives way to its owner's
// definition at link time.
#include "game/play/pending_calls_playloop.h"

// The linker prefers an ordinary definition of the same name and keeps the weak one only when
// there is none, so neither case gives a duplicate symbol error.
#define WEAK __attribute__((weak))

// Without an initialiser these start as null.
WEAK TextureEntry* g_GamebarTexture;
WEAK TextureEntry* g_MtipTexture;
WEAK TextureEntry* g_MtimeTexture;

WEAK int32_t g_TargetsLeft;
WEAK int32_t g_MissCount;
WEAK float g_MissSeriesMs;
WEAK float g_ElapsedMs;
WEAK float g_TipMeterMs = 80000;
// Timers start at -1 because 0 already counts as running in tests such as the one in
// IsPlayRunning.
WEAK float g_TimeLoseTimer = -1;
WEAK float g_KeyPromptTimer = -1;
WEAK float g_ListSlideTimer = -1;
WEAK CColor32 g_SceneColor;
WEAK bool g_FirstTipWaiting;
WEAK int32_t g_TipAcknowledged;
WEAK float g_HudHoverMs;
WEAK int32_t g_TimeEndShown = -1;
WEAK bool g_TimeEndArmed;
WEAK bool g_ClicksEnabled = true;
// -1 stands for no object, as 0 is a valid index.
WEAK int32_t g_PickedObject = -1;

// One timer at 0 or above is enough to hold play: a ready-go timer at exactly 0 still gives false.
WEAK bool IsPlayRunning() {
  return g_CompleteTimer < 0 && g_DefeatTimer < 0 && g_RetryTimer < 0 && g_ComicsTimer < 0 && g_ReadyGoTimer < 0 &&
         g_PauseTimer < 0 && !g_GameDialogOpen;
}
WEAK void StartLevelWithComics() {}
WEAK void StartLevelResumeComics() {}
WEAK void StartLevelWithTargetDialog() {}
WEAK int32_t CountPairs() { return 0; }
WEAK int32_t CountMisplacedObjects() { return 0; }
WEAK bool IsInTargetGroup(int32_t, const char*) { return false; }

WEAK bool IsDifferenceTarget(int32_t) { return false; }
WEAK bool IsLiveListTarget(int32_t) { return false; }
WEAK void OnGameplayMouseDown() {}
WEAK void OnGameplayMouseUp() {}
WEAK void OnGameplayRightDown() {}
WEAK void OnGameplayRightUp() {}
WEAK void OnGameplayKey(int32_t) {}

WEAK void UpdateLevelObject(CLevelObject*) {}

// The answer for a slot past the live window, so the list looks empty.
WEAK int32_t GetLiveListObject(int32_t) { return -1; }

WEAK void PlayTipUseSound() {}
WEAK void PlayTimeLoseSound() {}
WEAK void PlayMenuClickSound() {}
WEAK void PlayLevelCompleteSound() {}
WEAK void PlayDefeatSound() {}
WEAK void PlayTipFullSound() {}
WEAK void PlayClockTick(float) {}

// True means play is not at a dead end; false would report a Solitaire level with no moves.
WEAK bool AnySolitaireMoveLeft() { return true; }
// Neither output is written, so a caller must test the result before reading them.
WEAK bool ChooseSolitaireHintPair(int32_t*, int32_t*) { return false; }

WEAK TextureEntry* g_LevelBackground;
WEAK void RenderGameplayFrame() {}

WEAK void OpenMenuPage(const char*) {}
WEAK void UpdateMenu() {}
WEAK void DrawMenu() {}
WEAK void OnMenuKey(int32_t) {}
WEAK void OnMenuClick() {}
WEAK void OnMenuButtonUp() {}
WEAK void OnMenuMouseMove() {}
WEAK void OpenCreditsScreen() {}
WEAK void ReturnToStageMap() {}

namespace {
// Static storage makes this all zero: an empty name and level and stage 0. g_CurrentProfile points
// here at start, so it can be read before a real profile is set.
Profile g_StandInProfile;
}
WEAK Profile* g_CurrentProfile = &g_StandInProfile;
WEAK void SubmitRecord(int32_t) {}

WEAK float g_StageUnlockTimer = -1;
WEAK bool g_NewStageUnlocked;

WEAK bool g_ComicsLight;
WEAK int32_t g_ComicsStep = -1;
WEAK void StartComics() {}
WEAK void SkipComics() {}
WEAK void StopComics() {}
WEAK void UpdateComics() {}

WEAK void UpdateMiniGame() {}
WEAK void HintRotateTiles() {}
WEAK void HintPairs() {}
WEAK void HintSwapPieces() {}
WEAK void HintPhrase() {}
