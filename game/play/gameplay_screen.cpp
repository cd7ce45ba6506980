#include "game/play/gameplay_screen.h"

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/transitions.h"
#include "engine/input/mouse_mapping.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/ui/cursor.h"
#include "engine/ui/menu_skin.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/hud.h"
#include "game/comics/comics_run.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_hints.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "game/play/play_position.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"

IGameplay g_Gameplay;
IBaseInterface& g_GameplayScreen = g_Gameplay;
CVec2 g_MouseScenePos;

namespace {

// The menu skin's balloon and pages are drawn over the scene with their own
// depth test, alpha blending and an alpha reference of 128.
void DrawMenuClockLayer() {
  EnableState(DepthTest);
  EnableState(DepthWrite);
  EnableState(AlphaBlend);
  SetBlendMode(Alpha);
  SetDeviceRenderState(D3DRS_ALPHAREF, 128);
  EnableState(AlphaTest);
  // The menu layer is tested against depth, so depths left by the scene would otherwise be able to
  // hide parts of it.
  ClearDepth(1.0f);
  AdvanceMenuClock();
  DisableState(DepthTest);
  DisableState(DepthWrite);
}

}  // namespace

void IGameplay::OnEnter() {
  SetActiveWindow(g_Window);
  g_LevelBackground = nullptr;
  if (g_EditorEnabled) {
    // A test run from the editor skips the comics and plays at once.
    StartComics();
    SkipComics();
    StopComics();
    StartLevelWithTargetDialog();
    return;
  }
  if (g_CurrentProfile->savedStage == g_StageIndex) {
    // A saved level past the stage's levels (a stale or damaged profile)
    // resumes at the stage's last level, not at a level without a file.
    int32_t levels = CountStageLevels();
    if (levels > 0 && g_CurrentProfile->savedLevel >= levels) g_CurrentProfile->savedLevel = levels - 1;
    g_LevelIndex = g_CurrentProfile->savedLevel;
  } else {
    g_CurrentProfile->savedLevel = 0;
    g_CurrentProfile->savedStage = g_StageIndex;
    g_LevelIndex = 0;
  }
  StartLevelWithComics();
}

void IGameplay::OnLeave() {
  // Forgotten here as well as released, so that nothing releases it twice
  // before the next level sets a new one.
  g_TextureHost.ReleaseTexture(g_LevelBackground);
  g_LevelBackground = nullptr;
}

// Play does not advance here; UpdateGameplay runs from Render.
void IGameplay::Update() { IBaseInterface::Update(); }

void IGameplay::Render() {
  UpdateGameplay();
  RenderGameplayFrame();
  if (g_GameDialogOpen || g_TipBalloon.active) DrawMenuClockLayer();
  if (g_GameDialogOpen) {
    UpdateMenu();
    DrawMenu();
  }
  if (g_CustomCursor) DrawCustomCursor();
}

void IGameplay::OnKeyDown(int32_t key) {
  if (g_GameDialogOpen)
    OnMenuKey(key);
  else
    OnGameplayKey(key);
  lastKey = key;
}

void IGameplay::OnLButtonDown() {
  if (g_GameDialogOpen)
    OnMenuClick();
  else
    OnGameplayMouseDown();
}

void IGameplay::OnLButtonUp() {
  if (g_GameDialogOpen)
    OnMenuButtonUp();
  else
    OnGameplayMouseUp();
}

void IGameplay::OnRButtonDown() { OnGameplayRightDown(); }
void IGameplay::OnRButtonUp() { OnGameplayRightUp(); }

void IGameplay::OnMouseMove() {
  if (g_GameDialogOpen) OnMenuMouseMove();
}

void UpdateLevelObjects() {
  for (int32_t i = 0; i < g_Level.objectCount; i++) g_Level.objects[i]->Update();
}

void UpdateGameplay() {
  // Cleared before any other step, so a pick of the last frame cannot outlive it.
  g_PickedObject = -1;
  GetMouseScenePos(&g_MouseScenePos.x, &g_MouseScenePos.y);
  if (PlayRuns()) {
    g_MissSeriesMs += g_FrameTimeMs;
    UpdateLevelObjects();
    // While the first tip waits, the objects still move, but the clocks and the hint meter stand
    // still.
    if (!g_FirstTipWaiting) {
      AdvanceElapsedTime();
      UpdateLevelClock();
      UpdateTipMeter();
    }
    CheckLevelComplete();
    CheckDefeat();
  }
  // Asked again instead of remembered, since the two checks above may have ended play in this very
  // frame.
  if (PlayRuns() && g_Level.gamemode == MiniGame) UpdateMiniGame();
  UpdateSound();
  UpdateSceneDim();
  UpdateTimeLose();
  // The balloon must be settled before UpdateTipBalloon runs below.
  if (PlayRuns() && !g_EditorEnabled)
    UpdateHudHoverTips();
  else
    g_TipBalloon.active = false;
  UpdateTipBalloon(false);
  UpdateReadyGo();
  UpdateDefeatAndRetry();
  UpdateFirstTipsAndCompletion();
  UpdateComics();
  UpdateListSlide();
  UpdateTransition();
  UpdateKeyPrompt();
}
