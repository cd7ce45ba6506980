/*
 * Turns mouse clicks and key presses into moves in the current level. A left click runs down a
 * chain in which an earlier stage can end it: a waiting first tip, a pause, the display's buttons,
 * the display's area, then the pick. The pick leaves its result in g_PickedObject, and the handler
 * of the current mode reads it from there together with g_MouseScenePos, so a handler only makes
 * sense after the pick. Handlers record their outcome in the objects' states and then have the
 * scene redrawn. Keys take a similar path, with defeat and completion ahead of the ordinary keys.
 */
#include "game/play/clicks.h"

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/input/mouse_mapping.h"
#include "engine/math/frustum.h"
#include "engine/render/draw.h"
#include "engine/text/text_table.h"
#include "engine/ui/balloon.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/play/level_start.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/comics/portrait_warp.h"
#include "game/minigames/minigame.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/pick.h"
#include "game/play/scene.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include <initializer_list>

#include "platform/win32/keys.h"

namespace {

constexpr float kHudStripY = 273;
constexpr float kMissSeriesMs = 8000;
// Both the time taken and the threshold: with this much or less left on the clock no penalty
// falls, so a penalty alone never brings the clock to zero.
constexpr float kPenaltyMs = 20000;
constexpr float kPickZoom = 8;

// Turns an index out of range, such as the -1 of a failed pick or search, into null, so the
// handlers need only one test.
CLevelObject* Object(int32_t index) {
  return index >= 0 && index < g_Level.objectCount ? g_Level.objects[index] : nullptr;
}

void EffectAt(const char* name, const CVec2& at) { StartEffect(name, at, CVec2(kSameAsStart, kSameAsStart), 1, -1); }

void OpenDialog(const char16_t* page, bool dim) {
  g_GameDialogOpen = true;
  if (dim) g_DimTimer = 0;
  OpenMenuPage(page);
}

void OpenDefeatPage() {
  g_GameDialogOpen = true;
  g_KeyPromptTimer = -1;
  OpenMenuPage(u"defeat");
}

void MarkFound(CLevelObject* object) {
  object->state = Found;
  object->animMs = 0;
  object->trailMs = 0;
}

void Miss(const CVec2& at) {
  RegisterMiss();
  EffectAt("miss", at);
}

// The first object in state Selected, -1 for none.
int32_t FindSelection() {
  for (int i = 0; i < g_Level.objectCount; i++) {
    if (g_Level.objects[i]->state == Selected) return i;
  }
  return -1;
}

// The index is not checked and must be in range. Modes that only find things accept Idle objects
// alone, so a found object does not block a candidate beneath it. The modes with a selection also
// accept the Selected object, because a second click on it has to drop it.
bool IsPickCandidate(int32_t index) {
  const CLevelObject* o = g_Level.objects[index];
  switch (g_Level.gamemode) {
    case FindGroup:
      return o->state == Idle && IsInTargetGroup(index, g_Level.targetgroup);
    case Differences:
      return o->state == Idle && IsDifferenceTarget(index);
    case PictureList:
    case NameList:
      return o->state == Idle && IsLiveListTarget(index);
    case Pairs:
    case SwapSides:
    case Solitaire:
      return o->state == Idle || o->state == Selected;
    default:
      return false;
  }
}

float ClampPickZoom(float zoom) { return zoom < 1 ? 1 : (zoom > kPickZoom ? kPickZoom : zoom); }

// Steps 1 and 2 of the pick: the camera centred on the point. The test of
// each candidate runs on the processor over its mask, so no target is bound.
void BeginPick(float zoom, const CVec2& point) {
  zoom = ClampPickZoom(zoom);
  g_SceneViewMatrix.SetIdentity();
  g_SceneViewMatrix.Translate(-point.x, -point.y, 150);
  SetViewMatrix(&g_SceneViewMatrix);
  SetOrthoProjection(zoom, zoom, 1, 300);
  CMatrix4 identity;
  SetWorldMatrix(&identity);
  EnableState(AlphaTest);
  SetDeviceRenderState(D3DRS_ALPHAREF, 1);
  DisableState(AlphaBlend);
}

// Puts back only blending and the alpha reference. The view, the projection, the world matrix and
// the alpha test stay as BeginPick set them.
void EndPick() {
  EnableState(AlphaBlend);
  SetDeviceRenderState(D3DRS_ALPHAREF, 0);
}

template <typename Candidate>
int32_t PickTopmost(float zoom, const CVec2& point, const CVec2& cursor, Candidate candidate) {
  BeginPick(zoom, point);
  int32_t hit = -1;
  // Walks from the last object to the first and stops at the first hit, so where objects overlap
  // the later one in the list wins.
  for (int32_t i = g_Level.objectCount - 1; i >= 0 && hit < 0; i--) {
    // BeginPick clamps only its own copy of zoom, so the clamp is repeated here to give the mask
    // test the same value as the projection. HitTest gets the real cursor, while the mask test
    // gets the point, which PickObject may have shifted.
    if (candidate(i) && g_Level.objects[i]->HitTest(cursor) && ObjectHitsPick(i, point, ClampPickZoom(zoom))) hit = i;
  }
  EndPick();
  return hit;
}

// The developer keys of stage and level; false for any other key.
bool LevelJumpKey(int32_t key) {
  switch (key) {
    case VK_DOWN:
      // At the first stage the key counts as handled, but the level is not restarted.
      if (g_StageIndex <= 0) return true;
      ReloadComics();
      g_StageIndex--;
      g_LevelIndex = 0;
      break;
    case VK_UP:
      ReloadComics();
      g_StageIndex++;
      g_LevelIndex = 0;
      break;
    case VK_LEFT:
      if (g_LevelIndex <= 0) return true;
      ReloadComics();
      g_LevelIndex--;
      break;
    case VK_RIGHT:
      ReloadComics();
      g_LevelIndex++;
      break;
    default:
      return false;
  }
  StartLevelWithComics();
  return true;
}

// The developer keys; false when the key handling ends here.
bool DeveloperKey(int32_t key) {
  if (LevelJumpKey(key)) return true;
  if (key == 'R') {
    if (g_ComicsTimer >= 0) {
      StartComics();
      return false;
    }
    return true;
  }
  // Keys 5 to 9 give transitions 1 to 5, for example '7' gives 3; key 0 then follows as the sixth.
  if (key >= '5' && key <= '9') StartTransition(key - '5' + 1);
  if (key == '0') StartTransition(6);
  if (key == 'T') g_TipMeterMs = kTipMeterFull;
  if (key == 'V') g_Level.timeLeftMs = 5000;
  // Two seconds above the last 30, in which the clock label pulses.
  if (key == 'I') g_Level.timeLeftMs = 32000;
  if (key == 'Z') SolveLevel();
  if (key == 'L') SetClockToTwoSeconds();
  if (key == 'M' || key == 'B') ShowTipBalloon(350, 250, u"tipname1", 200, key == 'B');
  return true;
}

// A digit key chooses one of the comic's offered answers.
void ComicsKey(int32_t key) {
  if (g_AnswerCount > 0) {
    g_AnswerHover = -1;
    int32_t k = key - '1';
    // An answer that is not offered is not chosen.
    if (k >= 0 && k <= 4 && k < g_AnswerCount) {
      g_AnswerHover = k;
      // Each answer takes two steps after the mark: key '3' gives k = 2 and continues at
      // g_ComicsMark + 4.
      g_ComicsStep = g_ComicsMark + 2 * k;
    }
  }
  ComicsClick();
}

}  // namespace

void OnGameplayMouseDown() {
  CVec2 point;
  GetMouseScenePos(&point.x, &point.y);
  // Set before any early return, so the button counts as held whichever stage takes the click.
  g_LeftButtonHeld = true;
  int32_t* tipShown = g_CurrentProfile->tipShown;
  // Only a first-run tip that waits has a button to take the click, and only
  // once its balloon was drawn: a balloon placed anew holds no button
  // rectangle until then (an editor's test run shows none), and a click
  // there is a click on the scene.
  if (g_TipBalloonWaiting && g_BalloonRequest.buttonRect.Contains(point) && g_TipAcknowledged == 0 &&
      !(tipShown[0] && tipShown[1])) {
    // Marks the first tip not yet acknowledged: flags 0,0 become 1,0, and 1,0 become 1,1. The
    // condition above rules out 1,1.
    tipShown[tipShown[0] ? 1 : 0] = 1;
    g_TipAcknowledged = 1;
    g_ClicksEnabled = true;
    // The level clock and the hint meter stand still while this is set, so clearing it lets them
    // run.
    g_FirstTipWaiting = false;
    g_TipBalloonWaiting = false;
    g_TipBalloon.active = false;
    return;
  }
  if (g_PauseTimer >= 0) return;
  if (HandleHudClick()) return;
  if (IsClickOnHud()) return;
  g_PickedObject = PickObject(kPickZoom);
  // Tested only after the display had its turn, so the menu button still works while clicks on the
  // scene are disabled.
  if (!g_ClicksEnabled) return;
  switch (g_Level.gamemode) {
    case FindGroup:
      OnFindGroupClick();
      break;
    case Differences:
      OnDifferencesClick();
      break;
    case PictureList:
      OnPictureListClick();
      break;
    case NameList:
      OnNameListClick();
      break;
    case MiniGame:
      MiniGameClick();
      break;
    case Pairs:
      OnPairsClick();
      break;
    case SwapSides:
      OnSwapSidesClick();
      break;
    case Solitaire:
      OnSolitaireClick();
      break;
    default:
      break;
  }
}

void OnGameplayMouseUp() { g_LeftButtonHeld = false; }

void OnGameplayRightDown() {
  g_RightButtonHeld = true;
  if (g_Level.gamemode == MiniGame) MiniGameRightClick();
}

void OnGameplayRightUp() { g_RightButtonHeld = false; }

bool HandleHudClick() {
  const CVec2& cursor = g_MouseScenePos;
  // Comes first so that the menu can be opened during comics and after a defeat or completion,
  // states in which the branches below take a click anywhere.
  if (!g_EditorEnabled && g_HudMenuRect.Contains(cursor)) {
    bool comics = g_ComicsTimer >= 0;
    OpenDialog(comics ? u"gameplay2" : u"gameplay", !comics);
    return true;
  }
  if (g_ComicsTimer >= 0) {
    if (g_HudSkipRect.Contains(cursor))
      SkipComics();
    else
      ComicsClick();
    return true;
  }
  if (g_DefeatTimer >= 0) {
    OpenDefeatPage();
    return true;
  }
  if (g_CompleteTimer >= 0) {
    FinishLevel();
    return true;
  }
  if (g_HudTipRect.Contains(cursor)) {
    if (g_Level.gamemode != MiniGame) {
      // An exact comparison, so the meter's refill has to stop at precisely kTipMeterFull. A click
      // on a partly filled meter is still taken and does not reach the scene as a miss.
      if (g_TipMeterMs == kTipMeterFull) {
        g_TipMeterMs = 0;
        EffectAt("gametipclick", g_HudTipRect.Center());
        ShowHint();
      }
    } else {
      ShowMiniGameHint();
    }
    return true;
  }
  if (g_EditorEnabled) return false;
  UpdateTipBalloon(true);  // an inactive balloon ignores the request
  if (g_HudTargetRect.Contains(cursor)) {
    OpenDialog(u"target2", true);
    return true;
  }
  return false;
}

bool IsClickOnHud() {
  if (g_MouseScenePos.y > kHudStripY) return true;
  CRectF panel;
  // Covers x from -402 to -298 and y from -165 to 265.
  panel.SetCenterSize(CVec2(-350, 50), 104, 430);
  return g_Level.gamemode == PictureList && panel.Contains(g_MouseScenePos);
}

int32_t PickObject(float zoom) {
  if (g_Level.gamemode == MiniGame) return -1;
  CVec2 cursor = g_MouseScenePos;
  CVec2 point = cursor;
  // The right half repeats the left one 400 units further on, so the point is folded back: a
  // cursor at x = 250 is tested at -150.
  if (g_Level.gamemode == Differences && cursor.x > 0) point.x -= 400;
  return PickTopmost(zoom, point, cursor, IsPickCandidate);
}

int32_t PickObjectEditor(float zoom) {
  return PickTopmost(zoom, g_MouseScenePos, g_MouseScenePos, [](int32_t) { return true; });
}

void SetEditorCamera(float x, float y) {
  CMatrix4 view;
  view.Translate(x, y, 50);
  SetViewMatrix(&view);
  g_Frustum.Calculate();
}

bool IsDifferenceTarget(int32_t index) {
  const CLevelObject* o = Object(index);
  return o && o->isTarget;
}

void RegisterMiss() {
  PlayMissSound();
  // The series is timed from its first miss; UpdateGameplay advances the time only while play
  // runs.
  if (g_MissCount == 0) g_MissSeriesMs = 0;
  g_MissCount++;
  if (g_MissCount < 4 || g_Level.timeLeftMs <= kPenaltyMs) return;
  // With 60 s left, misses at 0, 2, 4 and 7 s leave 40 s. If the fourth comes at 9 s nothing is
  // taken, but the count still starts again from zero.
  if (g_MissSeriesMs < kMissSeriesMs) {
    g_Level.timeLeftMs -= kPenaltyMs;
    const char16_t* text = GetText(u"timelose");
    // Without the text only the message is dropped; the time is lost all the same.
    if (text) ShowFloatingText(text, 0, 270, 15, 3000);
    g_TimeLoseTimer = 0;
  }
  g_MissCount = 0;
}

void OnFindGroupClick() {
  const CVec2& cursor = g_MouseScenePos;
  CLevelObject* picked = Object(g_PickedObject);
  if (!picked || !IsInTargetGroup(g_PickedObject, g_Level.targetgroup)) {
    Miss(cursor);
    return;
  }
  EffectAt("click", cursor);
  PlayFindSound();
  MarkFound(picked);
  g_MissCount = 0;
  RedrawSceneTile(cursor.x, cursor.y);
}

void OnDifferencesClick() {
  const CVec2& cursor = g_MouseScenePos;
  CVec2 mirror = cursor + CVec2(cursor.x < 0 ? 400.0f : -400.0f, 0);
  CLevelObject* picked = Object(g_PickedObject);
  if (!picked || !picked->isTarget) {
    // Calls RegisterMiss directly because one click is one miss, though its effect shows in both
    // halves.
    RegisterMiss();
    EffectAt("miss", mirror);
    EffectAt("miss", cursor);
    return;
  }
  EffectAt("click", cursor);
  EffectAt("click", mirror);
  PlayFindSound();
  MarkFound(picked);
  g_MissCount = 0;
  // Moves the redraw to the half that holds the target, whichever half was clicked: with
  // targetLeft set, a click at x = 250 redraws at -150; without it, a click at -150 redraws at
  // 250.
  float x = cursor.x;
  if (picked->targetLeft && cursor.x > 0) x -= 400;
  if (!picked->targetLeft && cursor.x < 0) x += 400;
  RedrawSceneTile(x, cursor.y);
}

void OnPictureListClick() {
  const CVec2& cursor = g_MouseScenePos;
  CLevelObject* picked = Object(g_PickedObject);
  if (!picked || !IsLiveListTarget(g_PickedObject)) {
    Miss(cursor);
    return;
  }
  PlayFindSound();
  EffectAt("click", cursor);
  // Searches only the current window of the list, and ticks off just the first active entry for
  // the object. Its slot is kept in listSlot.
  for (int32_t i = g_TargetFirst; i <= g_TargetLast && i < g_TargetCount; i++) {
    if (i < 0 || g_TargetList[i].objectIndex != g_PickedObject || !g_TargetList[i].active) continue;
    g_TargetList[i].active = false;
    picked->listSlot = i;
    break;
  }
  MarkFound(picked);
  g_MissCount = 0;
  RedrawSceneTile(cursor.x, cursor.y);
}

void OnNameListClick() { OnPictureListClick(); }

void OnPairsClick() {
  const CVec2& cursor = g_MouseScenePos;
  int32_t s = FindSelection();
  CLevelObject* selected = Object(s);
  CLevelObject* picked = Object(g_PickedObject);
  // An object without pairMark has no partner, so it counts as empty scene. Such a click is a miss
  // only if it breaks a selection.
  if (!picked || !picked->pairMark) {
    if (!selected) return;
    selected->state = Idle;
    RebuildSceneCache();
    Miss(cursor);
    return;
  }
  // Must precede the picture comparison: an object shows the same picture as itself and would
  // otherwise be found without a partner.
  if (picked == selected) {
    picked->state = Idle;
    RebuildSceneCache();
    return;
  }
  if (selected && ShowSamePicture(s, g_PickedObject)) {
    MarkFound(selected);
    MarkFound(picked);
    PlayFindSound();
    RebuildSceneCache();
    return;
  }
  if (selected) selected->state = Idle;
  picked->state = Selected;
  RebuildSceneCache();
  // The pointer still tells that there was a selection, although its state is Idle by now. A first
  // choice is therefore free, and a wrong second one is a miss that becomes the new selection.
  if (selected) Miss(cursor);
}

void OnSwapSidesClick() {
  CLevelObject* selected = Object(FindSelection());
  CLevelObject* picked = Object(g_PickedObject);
  if (!picked) {
    if (selected) selected->state = Idle;
  } else if (picked->state == Selected) {
    picked->state = Idle;
  } else if (selected && ((selected->position.x > 0 && picked->position.x < 0) ||
                          (selected->position.x < 0 && picked->position.x > 0))) {
    for (CLevelObject* o : {selected, picked}) MarkFound(o);
    // Only the ends of the two moves are set and position stays untouched, so both objects read
    // original places: from x = -120 and 200, one moves to 200 and the other to -120.
    selected->moveTo = picked->position;
    selected->moveFrom = selected->position;
    picked->moveTo = selected->position;
    picked->moveFrom = picked->position;
  } else {
    // Two objects of the same half cannot be swapped; the selection passes to the new one without
    // a miss.
    if (selected) selected->state = Idle;
    picked->state = Selected;
  }
  RebuildSceneCache();
}

void OnGameplayKey(int32_t key) {
  // Does not end the handling: the same key goes on to the tests below.
  if (g_Level.gamemode == MiniGame) MiniGameKey(key);
  if (g_DefeatTimer >= 0) {
    OpenDefeatPage();
    return;
  }
  if (g_CompleteTimer >= 0) {
    FinishLevel();
    return;
  }
  if (g_EditorEnabled) {
    if (key == 'Z') SolveLevel();
    if (key == VK_F5) {
      PauseAudio();
      g_IdleScreen.SetNextScreen(&g_LevelEditorScreen);
    }
    return;
  }
  // A true result lets the key go on to its ordinary meaning, even if it has just acted as a
  // developer key.
  if (g_DeveloperKeys && !DeveloperKey(key)) return;
  UpdateTipBalloon(true);  // an inactive balloon ignores the request
  if (g_ComicsTimer >= 0) {
    ComicsKey(key);
    return;
  }
  if (key == VK_SPACE) PauseGame();
  if (key == VK_ESCAPE) OpenDialog(u"gameplay", true);
}

void SolveLevel() {
  // Only this mode has its objects marked as done; elsewhere they keep their states and the zeroed
  // count alone stands for the solution.
  if (g_Level.gamemode == FindGroup) {
    for (int i = 0; i < g_Level.objectCount; i++) {
      if (IsInTargetGroup(i, g_Level.targetgroup)) g_Level.objects[i]->SetDone();
    }
  }
  if (g_Level.gamemode == MiniGame) CompleteMiniGame();
  g_TargetsLeft = 0;
}

void SetClockToTwoSeconds() { g_Level.timeLeftMs = 2000; }
