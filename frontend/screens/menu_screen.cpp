/*
 * Draws one of three backgrounds by g_MenuMode and runs the menu pages over it. Key presses are
 * only stored when they arrive and reach the menu in the next Update, while mouse events are
 * passed on at once. On the stage map a click is first tested against the arrow that starts the
 * selected stage. LoadScreenData has to run before the screen is shown, as it loads the map, the
 * gallery and the background objects.
 */
#include "frontend/screens/menu_screen.h"

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/particles.h"
#include "engine/math/frustum.h"
#include "engine/render/draw.h"
#include "engine/ui/cursor.h"
#include "engine/ui/menu_skin.h"
#include "frontend/background/menu_background.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/player/player_data.h"
#include "game/play/scene.h"
#include "game/comics/comics_script.h"
#include "frontend/screens/people.h"
#include "frontend/screens/stage_map.h"
#include "game/play/play_position.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win32/files.h"
#include "platform/win32/keys.h"

IMenu g_Menu;
// The same object seen through its base class, for code that only switches screens.
IBaseInterface& g_MenuScreen = g_Menu;
int32_t g_MenuMode;

TextureEntry* g_MapTexture;
TextureEntry* g_LockTexture;
TextureEntry* g_ArrowTexture;
TextureEntry* g_QuestionTexture;

namespace {

// The arrow takes clicks in this square around it.
constexpr float kArrowClickSize = 50;

// Reached stage 5 makes stages 0 to 5 reachable; g_UnlockAllStages lifts the limit.
bool SelectedStageReachable() { return g_UnlockAllStages || GetReachedStage() >= g_StageIndex; }

}  // namespace

void IMenu::LoadScreenData() {
  g_MapTint = CColor32(255, 255, 255, 255);
  g_MapColorFactor.Set(1, 1, 1, 1);
  g_CharacterDim = 0;
  LoadCharacterDescriptions();
  LoadCredits();
  MakeCharacterThumbnails();
  MakeStageThumbnails();
  LoadMapPoints();
  // The texture names below are relative, so the data folder is made current after the loaders
  // above.
  ReturnToDataDir();
  g_MapTexture = g_TextureHost.LoadTexturePow2("map.jpg", 800, 600);
  g_LockTexture = g_TextureHost.GetTexture("zagl.jpg", true, 2);
  g_ArrowTexture = g_TextureHost.GetTexture("arrow.tga", true, 2);
  g_QuestionTexture = g_TextureHost.GetTexture("question.jpg", true, 2);
  LoadMenuBackgroundObjects();
  LoadMenuBackground(0);
}

void IMenu::SetMode(int32_t mode) { g_MenuMode = mode; }

void IMenu::DrawMainBackground() {
  // The background gets a fresh depth buffer, so nothing drawn before it can hide its objects.
  ClearDepth(1.0f);
  RenderMenuBackground();
}

void IMenu::DrawFullScreenImage(const TextureEntry* texture, CColor32 colour) {
  DisableState(LinearFilter);
  DisableState(AlphaTest);
  DisableState(AlphaBlend);
  BindTexture(texture);
  // Only the filled corner of the texture is sampled, up to 0.78125 across and 0.5859375 down.
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 800.0f / 1024, 600.0f / 1024), colour, 0);
  // The three states are switched on whatever they were before, so a caller that needs one off
  // must set it again.
  EnableState(LinearFilter);
  EnableState(AlphaTest);
  EnableState(AlphaBlend);
}

void IMenu::Update() {
  // Called each frame, with 0 when no key came. Only the last key pressed since the previous
  // Update is seen, and clearing it below keeps it from acting twice.
  OnMenuKey(lastKey);
  IBaseInterface::Update();
  lastKey = 0;
}

void IMenu::Render() {
  EnableState(AlphaTest);
  EnableState(AlphaBlend);
  SetBlendMode(Alpha);
  DisableState(DepthTest);
  SetDeviceRenderState(D3DRS_ALPHAREF, 1);
  DisableState(Lighting);
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  SetOrthoProjection(800, 600, 1, 500);
  CMatrix4 view;
  view.Translate(0, 0, 120);
  SetViewMatrix(&view);
  SetWorldMatrix(nullptr);
  // Calculated only after the projection, view and world matrices of this frame are set.
  g_Frustum.Calculate();
  switch (g_MenuMode) {
    case MainMenuMode: DrawMainBackground(); break;
    case StageMapMode: DrawStageMap(); break;
    case CreditsMode: DrawCreditsRoll(); break;
    // An unknown mode draws no background, but the menu still runs.
    default: break;
  }
  UpdateSound();
  // With the depth test off, drawing order decides what lies on top: background, menu, effects and
  // finally the cursor.
  UpdateMenu();
  DrawMenu();
  UpdateAndDrawEffects();
  DisableState(AlphaTest);
  SetBlendMode(Alpha);
  AdvanceMenuClock();
  if (g_CustomCursor) DrawCustomCursor();
}

void IMenu::OnKeyDown(int32_t key) {
  // Stored before the developer test, so the menu also receives W and Q.
  lastKey = key;
  if (!g_DeveloperKeys) return;
  // SetReachedStage bounds the value, so W at the last stage changes nothing.
  if (key == 'W') SetReachedStage(GetReachedStage() + 1);
  if (key == 'Q' && GetReachedStage() > 0) SetReachedStage(GetReachedStage() - 1);
}

void IMenu::OnLButtonDown() {
  if (g_MenuMode == StageMapMode && SelectedStageReachable() && !StageChoiceLocked()) {
    CRectF arrow;
    // The square reaches 25 units from the arrow's centre on each side.
    arrow.SetCenterSize(g_StageMap.arrowPos, kArrowClickSize, kArrowClickSize);
    if (arrow.Contains(g_MapMousePos)) StartSelectedStage();
  }
  // The menu gets the click even when it has just started a stage.
  OnMenuClick();
}

void IMenu::OnLButtonDblClk() { OnMenuDoubleClick(); }
void IMenu::OnLButtonUp() { OnMenuButtonUp(); }
void IMenu::OnMouseMove() { OnMenuMouseMove(); }
