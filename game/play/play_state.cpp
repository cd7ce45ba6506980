/*
 * Defines the shared play variables with their values before any level start, and derives from the
 * timers and the dialog flag whether play may run.
 */
#include "game/play/play_state.h"

int32_t g_TargetsLeft;
uint8_t g_GameDialogOpen;
bool g_LeftButtonHeld;
bool g_RightButtonHeld;
int32_t g_MissCount;
float g_MissSeriesMs;
float g_ElapsedMs;
float g_TipMeterMs = kTipMeterFull;
float g_TimeLoseTimer = -1;
float g_DefeatTimer = -1, g_RetryTimer = -1, g_CompleteTimer = -1, g_KeyPromptTimer = -1, g_DimTimer = -1,
      g_ReadyGoTimer = -1, g_ListSlideTimer = -1, g_PauseTimer = -1;
CColor32 g_SceneColor;
bool g_FirstTipWaiting;
bool g_TipBalloonWaiting;
int32_t g_StartTargets;
int32_t g_TipAcknowledged;
float g_HudHoverMs;
int32_t g_TimeEndShown = -1;
bool g_TimeEndArmed;
bool g_ClicksEnabled = true;
int32_t g_PickedObject = -1;
int32_t g_PairFileLoaded;
bool g_ComicsBeforeLevel;
int32_t g_PairArrivals;

// A timer at exactly 0 still holds play, as only negative means stopped; g_DimTimer,
// g_KeyPromptTimer and g_ListSlideTimer do not hold it.
bool PlayRuns() {
  return g_CompleteTimer < 0 && g_DefeatTimer < 0 && g_RetryTimer < 0 && g_ComicsTimer < 0 && g_ReadyGoTimer < 0 &&
         g_PauseTimer < 0 && !g_GameDialogOpen;
}
