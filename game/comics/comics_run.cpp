#include "game/comics/comics_run.h"

#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/transitions.h"
#include "engine/text/wide_string.h"
#include "game/comics/comics_script.h"
#include "game/play/gameplay_screen.h"
#include "game/play/timers.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/comics/portrait_warp.h"
#include "game/play/play_position.h"

float g_ComicsTimer = -1;
bool g_GameSessionActive;
int32_t g_ComicsStep = -1;
int32_t g_ComicsMark = -1;
int32_t g_ComicsScene;
int32_t g_ComicsPart;
bool g_ComicsTitleOn;
const char16_t* g_ComicsTitleText;
TextureEntry* g_PortraitTexture;
TextureEntry* g_NextPortraitTexture;
bool g_PortraitLeft;
int32_t g_PortraitAnim;
bool g_PortraitEntering;
const char16_t* g_SpeechText;
bool g_SpeechVisible, g_SpeechFadingIn;
float g_SpeechTimer;
const char16_t* g_AnswerTexts[kMaxComicsAnswers];
int32_t g_AnswerCount;
bool g_AnswersVisible, g_AnswersFadingIn;
float g_AnswerTimer;
int32_t g_AnswerHover = -1;
CRectF g_AnswerRects[kMaxComicsAnswers];
float g_ComicsEffectTimer = -1;
bool g_ComicsLight = true;

namespace {

constexpr float kPortraitFadeMs = 500.0f;
constexpr float kPortraitWarpMs = 3000.0f;
// The clock after a leave that brought no new portrait: clicks are taken at once.
constexpr float kNoPortraitClock = 6000.0f;

const ComicsStep* StepAt(int32_t index) {
  return index >= 0 && index < g_ComicsStepCount ? &g_ComicsSteps[index] : nullptr;
}

bool IsPortraitStep(const ComicsStep* step) {
  return step && (step->type == ComicsStepType::PortraitLeft || step->type == ComicsStepType::PortraitRight);
}

// How long a portrait of this animation takes to enter, and to leave for "void".
float PortraitLengthMs(int32_t anim) { return anim == 4 || anim == 5 ? kPortraitWarpMs : kPortraitFadeMs; }
int32_t EnteringWarpMode(int32_t anim) { return anim == 4 ? 1 : anim == 5 ? 2 : 0; }
int32_t LeavingWarpMode(int32_t anim) { return anim == 4 ? 3 : anim == 5 ? 4 : 0; }

void HideBubbleAndPanel() {
  g_SpeechVisible = false;
  g_AnswersVisible = false;
}

// What every start of a part shares: the portrait shown, no title, the clock
// at 0, no effect wait, no answers, the scene lit, bubble and panel hidden.
void ResetComicsLayers() {
  g_PortraitEntering = true;
  g_ComicsTitleOn = false;
  g_ComicsTimer = 0;
  g_ComicsEffectTimer = -1;
  g_AnswerCount = 0;
  g_ComicsLight = true;
  HideBubbleAndPanel();
}

void RunPortraitStep(const ComicsStep& step) {
  g_PortraitAnim = step.param;
  if (g_ComicsTimer == 0) {
    // At the start of a part and right after a title the portrait changes at once.
    g_PortraitTexture = FindPortrait(step.text);
    g_PortraitLeft = step.type == ComicsStepType::PortraitLeft;
    SetWarpMode(EnteringWarpMode(step.param));
    g_PortraitEntering = true;
    return;
  }
  g_NextPortraitTexture = FindPortrait(step.text);
  if (IsVoidPortrait(step.text)) {
    SetWarpMode(LeavingWarpMode(step.param));
    g_ComicsTimer = PortraitLengthMs(step.param);
  } else {
    g_PortraitAnim = 0;
    g_ComicsTimer = kPortraitFadeMs;
  }
  g_PortraitEntering = false;
  HideBubbleAndPanel();
}

// Answer 0 is the step's text; with number 1 the answers numbered 2, 3 and 4
// that follow two steps apart (each answer with its goto) join it.
void ShowAnswers(int32_t first) {
  const ComicsStep& step = g_ComicsSteps[first];
  g_AnswersVisible = true;
  g_SpeechFadingIn = false;
  g_AnswersFadingIn = true;
  g_SpeechTimer = kComicsFadeMs;
  g_AnswerTimer = 0;
  g_AnswerTexts[0] = step.text;
  g_AnswerCount = 0;
  if (step.param != 1) return;
  g_AnswerCount = 1;
  for (int32_t i = first + 2; g_AnswerCount < kMaxComicsAnswers; i += 2) {
    const ComicsStep* next = StepAt(i);
    if (!next || next->scene != step.scene || next->type != ComicsStepType::Answer || next->param != g_AnswerCount + 1)
      break;
    g_AnswerTexts[g_AnswerCount++] = next->text;
  }
}

void ShowSpeech(const ComicsStep& step) {
  g_SpeechVisible = true;
  g_SpeechFadingIn = true;
  g_AnswersFadingIn = false;
  g_SpeechTimer = 0;
  g_AnswerTimer = kComicsFadeMs;
  g_SpeechText = step.text;
}

void PlayComicsSound(const ComicsStep& step) {
  char name[kMaxSoundName + 1];
  int n = 0;
  for (; step.text && step.text[n] && n < kMaxSoundName; n++) name[n] = (char)(step.text[n] & 0xFF);
  name[n] = 0;
  PlaySoundEffect(name, CVec3(0, 0, 0), false, 44100, 50, 1.0f);
}

// Carries out the current step; true when the step takes no time and the
// script goes straight on.
bool RunOneStep() {
  const ComicsStep* step = StepAt(g_ComicsStep);
  if (!step) {
    // The scene has run out after its last part. The comics stop first, so
    // that no frame before the screen switch runs them without a step. An
    // editor's test run of a level past the scene's last task plays that
    // level: the stage ends only in the game.
    g_ComicsTimer = -1;
    if (!g_EditorEnabled) EndStage();
    return false;
  }
  switch (step->type) {
    case ComicsStepType::Label: return true;
    case ComicsStepType::Title:
      g_ComicsTitleOn = true;
      g_ComicsTitleText = step->text;
      return false;
    case ComicsStepType::Task:
      g_ComicsTimer = -1;
      StartLevelWithTargetDialog();
      return false;
    case ComicsStepType::PortraitLeft:
    case ComicsStepType::PortraitRight: RunPortraitStep(*step); return false;
    case ComicsStepType::Effect:
      StartTransition(step->param);
      g_ComicsEffectTimer = 0;
      return false;
    case ComicsStepType::Answer: ShowAnswers(g_ComicsStep); return false;
    case ComicsStepType::Speech: ShowSpeech(*step); return false;
    case ComicsStepType::Sound: PlayComicsSound(*step); return true;
    case ComicsStepType::Light:
      g_ComicsLight = step->param == 1;
      if (!g_ComicsLight) g_DimTimer = 0;
      return true;
    default: return false;
  }
}

// Answer hover: the first answer drawn under the mouse becomes the current step.
void FollowAnswerHover() {
  const ComicsStep* mark = StepAt(g_ComicsMark);
  if (!mark || mark->type != ComicsStepType::Answer) return;
  g_AnswerHover = -1;
  for (int32_t i = 0; i < g_AnswerCount && i < kMaxComicsAnswers; i++) {
    if (!g_AnswerRects[i].Contains(g_MouseScenePos)) continue;
    g_AnswerHover = i;
    g_ComicsStep = g_ComicsMark + 2 * i;
    return;
  }
}

void UpdateLeavingPortrait(const ComicsStep* step) {
  g_ComicsTimer -= g_FrameTimeMs;
  if (g_ComicsTimer >= 0) return;
  int32_t anim = step ? step->param : 0;
  g_PortraitLeft = step && step->type == ComicsStepType::PortraitLeft;
  SetWarpMode(EnteringWarpMode(anim));
  g_PortraitTexture = g_NextPortraitTexture;
  g_PortraitEntering = true;
  g_ComicsTimer = 0;
  g_PortraitAnim = anim;
  if (!g_PortraitTexture) {
    g_ComicsTimer = kNoPortraitClock;
    NextComicsStep();
  }
}

void UpdateEnteringPortrait(const ComicsStep* step) {
  float before = g_ComicsTimer;
  g_ComicsTimer += g_FrameTimeMs;
  if (!IsPortraitStep(step)) return;
  float length = PortraitLengthMs(step->param);
  if (before < length && g_ComicsTimer >= length) {
    SetWarpMode(0);
    NextComicsStep();
  }
}

void UpdateFades() {
  if (g_SpeechFadingIn) {
    g_SpeechTimer += g_FrameTimeMs;
  } else {
    g_SpeechTimer -= g_FrameTimeMs;
    if (g_SpeechTimer < 0) {
      g_SpeechTimer = 0;
      g_SpeechVisible = false;
    }
  }
  if (g_AnswersFadingIn) {
    g_AnswerTimer += g_FrameTimeMs;
  } else {
    g_AnswerTimer -= g_FrameTimeMs;
    if (g_AnswerTimer < 0) {
      g_AnswerTimer = 0;
      g_AnswersVisible = false;
      g_AnswerCount = 0;
    }
  }
}

bool FadeSettled(float timer) { return timer >= kComicsFadeMs || timer <= 0; }

}  // namespace

int32_t FindComicsPartStart() {
  int32_t start = -1;
  for (int32_t i = 0; i < g_ComicsStepCount && start < 0; i++)
    if (g_ComicsSteps[i].scene == g_ComicsScene) start = i;
  if (start < 0 || g_ComicsPart < 0) return -1;
  if (g_ComicsPart == 0) return start;
  int32_t tasks = 0;
  for (int32_t i = start; i < g_ComicsStepCount; i++) {
    if (g_ComicsSteps[i].scene != g_ComicsScene || g_ComicsSteps[i].type != ComicsStepType::Task) continue;
    if (++tasks < g_ComicsPart) continue;
    const ComicsStep* next = StepAt(i + 1);
    return next && next->scene == g_ComicsScene ? i + 1 : -1;
  }
  return -1;
}

void AdvanceComicsStep() {
  const ComicsStep* current = StepAt(g_ComicsStep);
  const ComicsStep* next = StepAt(g_ComicsStep + 1);
  if (!current || !next || next->scene != current->scene) {
    g_ComicsStep = -1;
    g_ComicsMark = -1;
    return;
  }
  g_ComicsStep++;
  if (next->type == ComicsStepType::Goto && next->text) {
    // A goto whose label is missing stays current and does nothing.
    for (int32_t i = 0; i < g_ComicsStepCount; i++) {
      const ComicsStep& label = g_ComicsSteps[i];
      if (label.scene != g_ComicsScene || label.type != ComicsStepType::Label || !label.text) continue;
      if (WideCompare(label.text, next->text) != 0) continue;
      const ComicsStep* after = StepAt(i + 1);
      g_ComicsStep = after && after->scene == label.scene ? i + 1 : -1;
      break;
    }
  }
  g_ComicsMark = g_ComicsStep;
}

void RunComicsStep() {
  // Steps that take no time chain on; a script looping through them stops
  // at a step after one pass over the whole list.
  for (int hops = 0; hops <= kMaxComicsSteps && RunOneStep(); hops++) AdvanceComicsStep();
}

void NextComicsStep() {
  AdvanceComicsStep();
  RunComicsStep();
}

void StartComics() {
  ResetComicsLayers();
  g_GameSessionActive = true;
  g_ComicsScene = g_StageIndex;
  g_ComicsMark = -1;
  g_PortraitTexture = nullptr;
  g_NextPortraitTexture = nullptr;
  if (g_LevelIndex > 0) {
    // A later level shows the portrait that the first part ends with.
    int32_t i = 0;
    while (i < g_ComicsStepCount && g_ComicsSteps[i].scene != g_ComicsScene) i++;
    for (; i < g_ComicsStepCount && g_ComicsSteps[i].scene == g_ComicsScene; i++) {
      const ComicsStep& step = g_ComicsSteps[i];
      if (step.type == ComicsStepType::Task) break;
      if (IsPortraitStep(&step)) {
        g_PortraitTexture = FindPortrait(step.text);
        g_PortraitLeft = step.type == ComicsStepType::PortraitLeft;
      }
    }
  }
  SetWarpMode(0);
  g_ComicsPart = g_LevelIndex;
  g_ComicsStep = FindComicsPartStart();
  if (g_ComicsStep < 0) {
    StopComics();
    return;
  }
  // The part's first step is the one moved to: an answer there is followed
  // by the hover and the digit keys like any other.
  g_ComicsMark = g_ComicsStep;
  RunComicsStep();
}

void ResumeComics() {
  SetWarpMode(0);
  ResetComicsLayers();
  NextComicsStep();
}

void SkipComics() {
  if (!StepAt(g_ComicsStep)) return;
  for (int32_t i = g_ComicsStep; i < g_ComicsStepCount && g_ComicsSteps[i].scene == g_ComicsScene; i++) {
    const ComicsStep& step = g_ComicsSteps[i];
    if (IsPortraitStep(&step)) {
      g_PortraitTexture = FindPortrait(step.text);
      g_PortraitLeft = step.type == ComicsStepType::PortraitLeft;
      SetWarpMode(0);
    } else if (step.type == ComicsStepType::Task) {
      g_ComicsStep = g_ComicsMark = i;
      RunComicsStep();
      return;
    }
  }
  g_ComicsStep = -1;
  g_ComicsMark = -1;
  RunComicsStep();
}

void StopComics() { g_ComicsTimer = -1; }

void ComicsClick() {
  if (g_ComicsTimer < 0) return;
  bool choiceReady = g_AnswerCount == 0 || g_AnswerHover >= 0;
  bool settled = FadeSettled(g_SpeechTimer) && FadeSettled(g_AnswerTimer);
  if (!choiceReady || g_ComicsTimer < kComicsClickReadyMs || !settled || g_ComicsTitleOn ||
      IsPortraitStep(StepAt(g_ComicsStep)) || g_ComicsEffectTimer >= 0)
    return;
  PlayComicsClickSound();
  NextComicsStep();
}

void UpdateComics() {
  if (g_ComicsTimer < 0) return;
  if (g_ComicsEffectTimer >= 0) {
    g_ComicsEffectTimer += g_FrameTimeMs;
    if (g_ComicsEffectTimer > kComicsEffectWaitMs) {
      NextComicsStep();
      g_ComicsEffectTimer = -1;
    }
    return;
  }
  if (g_ComicsTitleOn) {
    g_ComicsTimer += g_FrameTimeMs;
    if (g_ComicsTimer > kComicsTitleMs) {
      g_ComicsTimer = 0;
      g_ComicsTitleOn = false;
      NextComicsStep();
    }
    return;
  }
  const ComicsStep* step = StepAt(g_ComicsStep);
  if (!g_PortraitEntering)
    UpdateLeavingPortrait(step);
  else
    UpdateEnteringPortrait(step);
  UpdateFades();
  FollowAnswerHover();
}

void ForgetComicsTexts() {
  g_ComicsTitleText = nullptr;
  g_SpeechText = nullptr;
  for (const char16_t*& text : g_AnswerTexts) text = nullptr;
  g_ComicsTitleOn = false;
  HideBubbleAndPanel();
  g_AnswerCount = 0;
}
