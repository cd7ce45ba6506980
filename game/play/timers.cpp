/*
 * Advances the clocks of game play and acts when they pass their marks. An event timer below 0 is
 * off; starting one means setting it to 0, after which its update adds the frame time. Timers hand
 * over to each other: completion and defeat start a screen transition and later the key prompt,
 * and the end of the retry timer starts the level again. Hints are chosen here too, by counting
 * the objects or pairs that fit, drawing a number below that count and finding the one it names.
 * The last functions lead on to the next level or out of the stage.
 */
#include "game/play/timers.h"

#include <cstring>

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "engine/text/text_table.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame_settings.h"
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

float g_ClockTickMs;
float g_TimeLoseSoundMs;

namespace {

const CVec2 kNoEndPoint(-1000000, -1000000);
constexpr int32_t kTargetListCapacity = 128;

void EffectAt(const char* name, CVec2 point) { StartEffect(name, point, kNoEndPoint, 1.0f, -1); }

// Whether a timer moved from below `mark` to at least `mark` in this frame's step.
bool Crossed(float before, float after, float mark) { return before < mark && after >= mark; }

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

CLevelObject* ObjectAt(int32_t i) { return g_Level.objects[i]; }

// Modes without single targets give false, so their objects never count as hint targets.
bool IsTargetOfMode(int32_t i) {
  switch (g_Level.gamemode) {
    case FindGroup: return IsInTargetGroup(i, g_Level.targetgroup);
    case Differences: return IsDifferenceTarget(i);
    case PictureList:
    case NameList: return IsLiveListTarget(i);
    default: return false;
  }
}

bool IsPairCandidate(const CLevelObject* object) { return object->state == Idle || object->state == Selected; }

// Two objects show the same picture when their main textures bear one name.
bool SamePicture(const CLevelObject* a, const CLevelObject* b) {
  // Two objects without a texture count as the same picture; one with and one without do not.
  if (!a->texture || !b->texture) return a->texture == b->texture;
  return strcmp(a->texture->name, b->texture->name) == 0;
}

// The n-th pair in the order CountPairs counts them.
bool FindNthPair(int32_t n, int32_t* first, int32_t* second) {
  // An object belongs to one pair at most, so old marks must go first. For pictures A B A A A the
  // pairs are 0-2 and 3-4, and n = 1 gives 3 and 4.
  for (int32_t i = 0; i < g_Level.objectCount; i++) ObjectAt(i)->pairMark = 0;
  int32_t pairs = 0;
  for (int32_t i = 0; i < g_Level.objectCount; i++) {
    CLevelObject* a = ObjectAt(i);
    if (a->pairMark || !IsPairCandidate(a)) continue;
    for (int32_t j = i + 1; j < g_Level.objectCount; j++) {
      CLevelObject* b = ObjectAt(j);
      // The mark of b needs no test: a pairs with the nearest later match, so an unmarked object
      // has no marked match behind it.
      if (!IsPairCandidate(b) || !SamePicture(a, b)) continue;
      a->pairMark = b->pairMark = 1;
      if (pairs++ == n) {
        *first = i;
        *second = j;
        return true;
      }
      break;
    }
  }
  return false;
}

// A random object of those that `fits` accepts; false when none does. The
// draw is over the fitting objects, so it always ends.
template <typename Fits>
bool DrawFittingObject(Fits fits, int32_t* out) {
  static int32_t candidates[kMaxLevelObjects];
  int32_t count = 0;
  for (int32_t i = 0; i < g_Level.objectCount; i++)
    if (fits(ObjectAt(i))) candidates[count++] = i;
  if (count == 0) return false;
  *out = candidates[RandomInt(count)];
  return true;
}

void ShowHintTarget(int32_t index) {
  if (index < 0 || index >= g_Level.objectCount) return;
  const CLevelObject* object = ObjectAt(index);
  PlayTipUseSound();
  // In this mode an object stands in both halves of the picture, so both places get the effects.
  if (g_Level.gamemode == Differences) {
    EffectAt("gametip", object->leftHalfPosition);
    EffectAt("gametip", object->rightHalfPosition);
    EffectAt("gametip2", object->leftHalfPosition);
    EffectAt("gametip2", object->rightHalfPosition);
  } else {
    EffectAt("gametip", object->position);
    EffectAt("gametip2", object->position);
  }
}

void ShowHintPair(int32_t first, int32_t second) {
  if (first < 0 || first >= g_Level.objectCount || second < 0 || second >= g_Level.objectCount) return;
  PlayTipUseSound();
  EffectAt("gametip2", ObjectAt(first)->position);
  EffectAt("gametip2", ObjectAt(second)->position);
}

void StartDefeat() {
  // Setting both timers to 0 starts the slow darkening in UpdateSceneDim and the wait for the key
  // prompt in UpdateDefeatAndRetry.
  g_DefeatTimer = 0;
  g_DimTimer = 0;
  StartTransition(1);
}

const char16_t* const kFirstTipKeys[2] = {u"tiptip", u"targettip"};

// The index of the first first-run tip not yet acknowledged; 2 when both
// were, or when the text table lacks that tip's text: a tip that cannot be
// shown cannot be acknowledged, and play must not wait for it.
int FirstTipToShow() {
  for (int i = 0; i < 2; i++)
    if (g_CurrentProfile->tipShown[i] == 0) return GetText(kFirstTipKeys[i]) ? i : 2;
  return 2;
}

}  // namespace

void AdvanceElapsedTime() { g_ElapsedMs += g_FrameTimeMs; }

void UpdateLevelClock() {
  // The clock runs on below 0. CheckDefeat reads that as time up, and the ticking stops there.
  g_Level.timeLeftMs -= g_FrameTimeMs;
  float clock = g_Level.timeLeftMs;
  // The shown flag is set in the same step, so the one-minute warning does not repeat.
  if (clock < 60000 && g_TimeEndShown < 0 && g_TimeEndArmed) {
    ShowFloatingText(GetText(u"timeend"), 0, 230, 15, 3000);
    g_TimeEndShown = 1;
  }
  if (clock >= 0 && clock < 15000) {
    // The ticks come faster as the clock runs out: 550 ms apart at 15 s, 350 at 0.
    g_ClockTickMs += g_FrameTimeMs;
    if (g_ClockTickMs > clock * 200 / 15000 + 350) {
      // Pitch follows the time used up: 0 at 15 s left, 0.5 at 7.5 s, where the ticks are 450 ms
      // apart.
      PlayClockTick(1 - clock / 15000);
      g_ClockTickMs = 0;
    }
  }
}

void UpdateTipMeter() {
  // The exact comparison works because the meter is set to precisely the full value below. It also
  // makes the sound and effects play once for each filling.
  if (g_TipMeterMs == kTipMeterFull) return;
  g_TipMeterMs += g_FrameTimeMs;
  if (g_TipMeterMs > kTipMeterFull) {
    PlayTipFullSound();
    CVec2 button = g_HudTipRect.Center();
    EffectAt("gametip", button);
    EffectAt("gametip2", button);
    g_TipMeterMs = kTipMeterFull;
  }
}

// Does not look at g_CompleteTimer, so it should be called only while that timer is off; otherwise
// the sound, the letters and the record would come again.
void CheckLevelComplete() {
  if (g_Level.gamemode == MiniGame) return;
  // Here an object that is selected or still moving holds the completion back, even with no
  // targets left.
  if (g_Level.gamemode == SwapSides)
    for (int32_t i = 0; i < g_Level.objectCount; i++)
      if (ObjectAt(i)->state != Idle) return;
  if (g_TargetsLeft > 0) return;
  PlayLevelCompleteSound();
  ShowFlyingLetters(GetText(u"lcomplete"), 0, 0, 25);
  // Clearing this lets UpdateFirstTipsAndCompletion offer a first-run tip that is still due.
  g_TipAcknowledged = 0;
  g_CompleteTimer = 0;
  if (g_StartTargets > 0) SubmitRecord((int32_t)g_ElapsedMs);
  if (g_Level.gamemode != FindGroup) return;
  for (int32_t i = 0; i < g_Level.objectCount; i++) {
    CLevelObject* object = ObjectAt(i);
    // Found objects return to the scene: they start fully transparent with fresh corners and
    // phases, and state FadingBack brings them in.
    if (object->state != Done) continue;
    object->color = CColor32(255, 255, 255, 0);
    object->state = FadingBack;
    object->ResetCorners();
    object->RandomizeWobblePhases();
    object->trailMs = 0;
    object->fadeMs = 0;
  }
}

void CheckDefeat() {
  float clock = g_Level.timeLeftMs;
  if (g_Level.gamemode == Solitaire) {
    bool moveLeft = AnySolitaireMoveLeft();
    // This mode can be lost with time on the clock, when no move is left. A level already
    // completing cannot be lost.
    if ((clock > 0 && moveLeft) || g_CompleteTimer >= 0) return;
    // Waits until flying pieces have landed before judging, as their arrival may change the number
    // of targets left.
    for (int32_t i = 0; i < g_Level.objectCount; i++)
      if (ObjectAt(i)->state == Found) return;
    if (g_TargetsLeft <= 0) return;
    PlayDefeatSound();
    if (clock <= 0) {
      ShowFlyingLetters(GetText(u"endsolitertime_1"), 0, 30, 30);
      ShowFlyingLetters(GetText(u"endsolitertime_2"), 0, -30, 30);
    }
    if (!moveLeft) {
      ShowFlyingLetters(GetText(u"endsoliter_1"), 0, 30, 30);
      ShowFlyingLetters(GetText(u"endsoliter_2"), 0, -30, 30);
    }
    StartDefeat();
    return;
  }
  if (clock > 0 || g_CompleteTimer >= 0) return;
  // Objects still flying to the display may yet complete the level.
  int32_t flying = 0;
  for (int32_t i = 0; i < g_Level.objectCount; i++) flying += ObjectAt(i)->state == Found;
  // With 3 targets left, 3 flying objects delay the defeat, while 2 cannot finish the level and it
  // comes at once. Mini-games do not wait.
  if (g_Level.gamemode != MiniGame && flying >= g_TargetsLeft) return;
  PlayDefeatSound();
  ShowFlyingLetters(GetText(u"timeup1"), 0, 30, 30);
  ShowFlyingLetters(GetText(u"timeup2"), 0, -30, 30);
  StartDefeat();
}

void UpdateSceneDim() {
  if (g_DimTimer < 0) return;
  float frame = g_FrameTimeMs;
  float c;
  // The first matching case sets speed and depth: comics darken to 50 in 300 ms, defeat or retry
  // to 100 in 3 s, and a halt in play to 80 in 300 ms. The cap on the timer lets the light return
  // without delay.
  if (g_ComicsTimer >= 0) {
    g_DimTimer += g_ComicsLight ? -frame : frame;
    if (g_DimTimer > 300) g_DimTimer = 300;
    // Halfway, at 150 ms, this gives 0.5 * 205 + 50 = 152.5, and the integer level is 152.
    c = (1 - Clamp01(g_DimTimer / 300)) * 205 + 50;
  } else if (g_DefeatTimer >= 0 || g_RetryTimer >= 0) {
    g_DimTimer += frame;
    if (g_DimTimer > 3000) g_DimTimer = 3000;
    c = (1 - Clamp01(g_DimTimer / 3000)) * 155 + 100;
  } else {
    g_DimTimer += PlayRuns() ? -frame : frame;
    if (g_DimTimer > 300) g_DimTimer = 300;
    c = (1 - Clamp01(g_DimTimer / 300)) * 175 + 80;
  }
  // A timer that shrank below 0 leaves these colours (fully lit) and stops.
  int level = (int)c;
  g_SceneColor = CColor32(level, level, level, 255);
  g_SceneTint = CColorF(c / 255, c / 255, c / 255, 1);
}

void UpdateTimeLose() {
  if (g_TimeLoseTimer < 0) return;
  g_TimeLoseTimer += g_FrameTimeMs;
  g_TimeLoseSoundMs += g_FrameTimeMs;
  if (g_TimeLoseSoundMs > 35) {
    PlayTimeLoseSound();
    // Restarting at -35 spaces the sounds by more than 70 ms, since the counter has to climb past
    // 35 again.
    g_TimeLoseSoundMs = -35;
  }
  if (g_TimeLoseTimer > 1500) g_TimeLoseTimer = -1;
}

void UpdateReadyGo() {
  if (g_ReadyGoTimer < 0) return;
  float before = g_ReadyGoTimer;
  g_ReadyGoTimer += g_FrameTimeMs;
  // Uses <= where Crossed uses <, so that a timer starting at exactly 0 still shows the first
  // word.
  if (before <= 0 && g_ReadyGoTimer > 0) ShowFloatingText(GetText(u"ready"), 0, 0, 40, 1500);
  if (before <= 1000 && g_ReadyGoTimer > 1000) ShowFloatingText(GetText(u"go"), 0, 0, 40, 1500);
  if (g_ReadyGoTimer > 1700) g_ReadyGoTimer = -1;
}

void UpdateDefeatAndRetry() {
  if (g_DefeatTimer >= 0) {
    float before = g_DefeatTimer;
    g_DefeatTimer += g_FrameTimeMs;
    if (Crossed(before, g_DefeatTimer, 2000)) g_KeyPromptTimer = 0;
  }
  if (g_RetryTimer >= 0) {
    g_RetryTimer += g_FrameTimeMs;
    if (g_RetryTimer > 3000) {
      // Switched off before the level starts, so the restart happens once.
      g_RetryTimer = -1;
      StartLevelWithTargetDialog();
    }
  }
}

void UpdateFirstTipsAndCompletion() {
  if (!g_EditorEnabled) {
    int tip = FirstTipToShow();
    // Repeats while the tip is unacknowledged; ShowTipBalloon ignores the call as long as a
    // balloon is active. Meanwhile the two waiting flags are set and scene clicks are off.
    if (g_TipAcknowledged == 0 && tip < 2) {
      const CRectF& button = tip == 0 ? g_HudTipRect : g_HudTargetRect;
      CVec2 centre = button.Center();
      ShowTipBalloon(centre.x, centre.y, kFirstTipKeys[tip], 120, true);
      g_FirstTipWaiting = true;
      g_TipBalloonWaiting = true;
      g_ClicksEnabled = false;
    } else if (tip == 2 && g_TipBalloonWaiting) {
      // No tip is left to wait for (the profile changed while one waited):
      // the clock and the scene clicks must not stay held. A solved
      // mini-game's hold is not a tip's and stays.
      g_FirstTipWaiting = false;
      g_TipBalloonWaiting = false;
      g_ClicksEnabled = true;
    }
  }
  if (g_CompleteTimer >= 0) {
    float before = g_CompleteTimer;
    g_CompleteTimer += g_FrameTimeMs;
    // The transition comes 0.8 s after completion and the key prompt at 4 s.
    if (Crossed(before, g_CompleteTimer, 800)) StartTransition(3);
    if (Crossed(before, g_CompleteTimer, 4000)) g_KeyPromptTimer = 0;
  }
}

void UpdateKeyPrompt() {
  if (g_KeyPromptTimer >= 0) g_KeyPromptTimer += g_FrameTimeMs;
}

void UpdateListSlide() {
  if (g_ListSlideTimer < 0) return;
  // At the end of a level the slide runs backwards until it drops below 0, where the first test
  // stops it. Otherwise it rises and stays at 1000.
  if (g_CompleteTimer >= 0 || g_DefeatTimer >= 0) {
    g_ListSlideTimer -= g_FrameTimeMs;
  } else {
    g_ListSlideTimer += g_FrameTimeMs;
    if (g_ListSlideTimer > 1000) g_ListSlideTimer = 1000;
  }
}

int32_t CountHintTargets() {
  // Relies on the order of the mode values: the target modes must stay together between FindGroup
  // and NameList.
  if (g_Level.gamemode < FindGroup || g_Level.gamemode > NameList) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < g_Level.objectCount; i++) count += ObjectAt(i)->state == Idle && IsTargetOfMode(i);
  return count;
}

int32_t GetHintTarget(int32_t n) {
  switch (g_Level.gamemode) {
    case FindGroup:
    case Differences:
      // Counts n down over the idle targets in list order, so n = 2 returns the third. The
      // conditions must match those in CountHintTargets, or n could run past the last one.
      for (int32_t i = 0; i < g_Level.objectCount; i++)
        if (ObjectAt(i)->state == Idle && IsTargetOfMode(i) && n-- == 0) return i;
      return 0;
    case PictureList:
    case NameList:
      // The first live slot whose object still waits to be found.
      for (int32_t slot = g_TargetFirst; slot >= 0 && slot <= g_TargetLast && slot < g_TargetCount; slot++) {
        int32_t object = g_TargetList[slot].objectIndex;
        if (object >= 0 && object < g_Level.objectCount && ObjectAt(object)->state == Idle) return object;
      }
      // This 0 is also a valid object index, so ShowHint asks for a target only when the count is
      // above 0.
      return 0;
    default: return 0;
  }
}

bool ChooseHintPair(int32_t n, int32_t* first, int32_t* second) {
  if (g_Level.gamemode == Pairs) {
    bool found = FindNthPair(n, first, second);
    CountPairs();  // leaves the pair marks as the count leaves them
    return found;
  }
  if (g_Level.gamemode == SwapSides) {
    auto leftOfHome = [](const CLevelObject* o) { return o->homeRight && o->position.x < 0; };
    auto rightOfHome = [](const CLevelObject* o) { return !o->homeRight && o->position.x > 0; };
    // Needs one misplaced object on either side, because a hint shows a swap; if only one side has
    // any, there is no hint. The number n plays no part in this mode.
    return DrawFittingObject(leftOfHome, first) && DrawFittingObject(rightOfHome, second);
  }
  return false;
}

void ShowHint() {
  int32_t first = 0, second = 0;
  switch (g_Level.gamemode) {
    case Pairs: {
      // The count bounds the draw, so CountPairs and FindNthPair must pair objects in the same
      // way.
      int32_t n = CountPairs();
      if (n > 0 && ChooseHintPair(RandomInt(n), &first, &second)) ShowHintPair(first, second);
      return;
    }
    case SwapSides: {
      int32_t n = CountMisplacedObjects();
      if (n > 0 && ChooseHintPair(RandomInt(n), &first, &second)) ShowHintPair(first, second);
      return;
    }
    case Solitaire:
      if (ChooseSolitaireHintPair(&first, &second)) ShowHintPair(first, second);
      return;
    case MiniGame: return;
    default: {
      int32_t n = CountHintTargets();
      if (n > 0) ShowHintTarget(GetHintTarget(RandomInt(n)));
      return;
    }
  }
}

void ShowMiniGameHint() {
  int32_t kind = g_MiniGame.mg_type;
  // Handled before the meter test, so this function neither asks for a full meter nor empties it
  // for this kind.
  if (kind == RotateTiles) {
    HintRotateTiles();
    return;
  }
  if (kind != MatchPairs && kind != SwapPieces && kind != UnscramblePhrase) return;
  // For the other kinds a hint costs the whole meter, which UpdateTipMeter then fills again.
  if (g_TipMeterMs != kTipMeterFull) return;
  g_TipMeterMs = 0;
  EffectAt("gametipclick", g_HudTipRect.Center());
  if (kind == MatchPairs)
    HintPairs();
  else if (kind == SwapPieces)
    HintSwapPieces();
  else
    HintPhrase();
}

void StartNextLevel() {
  ClearFlyingLetters();
  g_CompleteTimer = -1;
  // A level started from the editor returns there before the profile is touched.
  if (g_EditorEnabled) {
    g_IdleScreen.SetNextScreen(&g_LevelEditorScreen);
    return;
  }
  // A comics step below 0 ends the stage, and the saved level goes back to 0. Otherwise it moves
  // up by one and the comics resume.
  if (g_ComicsStep < 0) {
    g_CurrentProfile->savedLevel = 0;
    EndStage();
  } else {
    g_CurrentProfile->savedLevel += 1;
    StartLevelResumeComics();
  }
}

void EndStage() {
  // The last stage leads to the credits and returns here, so the record, the unlock timer and the
  // stage map apply to earlier stages only.
  if (g_StageIndex >= kLastStageIndex) {
    OpenCreditsScreen();
    return;
  }
  RecordFinishedStage();
  g_StageUnlockTimer = 0;
  ReturnToStageMap();
}
