// The interpreter of the comic scenes: it walks the steps of "comics.txt"
// (comics_script.h) for the part of the current level, with the portrait
// clock, the fades of the speech bubble and the answer panel, titles,
// effect waits, answers chosen by mouse or key, labels and jumps, and ends
// the part at its task step, which starts the level. The drawing reads this
// state (comics_drawing.h).
//
// The game-play screen calls: StartComics when a level starts with its
// comics, ResumeComics for the next level of the stage, UpdateComics every
// frame, DrawComics while drawing, ComicsClick for a click or key while the
// comics run, SkipComics from the skip button, ReloadComics from the
// developer keys; the shut-down calls ReleaseComics.
#pragma once

#include <cstdint>

#include "engine/math/rect.h"

struct TextureEntry;

constexpr int kMaxComicsAnswers = 4;
constexpr float kComicsFadeMs = 250.0f;
constexpr float kComicsTitleMs = 1500.0f;
constexpr float kComicsEffectWaitMs = 2500.0f;
// A click advances only once the portrait clock has run this long.
constexpr float kComicsClickReadyMs = 600.0f;

// -1 while no comics run; otherwise the portrait clock (up while the portrait
// enters or shows, down while it leaves), which the title uses too.
extern float g_ComicsTimer;
// A stage is being played: set when its comics start, cleared by the front
// end when it leaves for the main menu or the stage map.
extern bool g_GameSessionActive;
extern int32_t g_ComicsStep;   // current step, -1 at the end
extern int32_t g_ComicsMark;   // the step last moved to; the first answer step while answers show
extern int32_t g_ComicsScene;  // the scene played: the stage index
extern int32_t g_ComicsPart;   // the part looked for: the level index
extern bool g_ComicsTitleOn;
extern const char16_t* g_ComicsTitleText;
extern TextureEntry* g_PortraitTexture;      // on screen; null for none
extern TextureEntry* g_NextPortraitTexture;  // replaces it when the leave ends
extern bool g_PortraitLeft;
extern int32_t g_PortraitAnim;   // 0 to 5: fade, fade, slide, rise, ripple, wave
extern bool g_PortraitEntering;  // entering or shown; false while leaving
extern const char16_t* g_SpeechText;
extern bool g_SpeechVisible, g_SpeechFadingIn;
extern float g_SpeechTimer;  // 0 to 250 and on while fading in, down to 0 while fading out
extern const char16_t* g_AnswerTexts[kMaxComicsAnswers];
extern int32_t g_AnswerCount;  // answers to choose from; 0 when the panel shows one text alone
extern bool g_AnswersVisible, g_AnswersFadingIn;
extern float g_AnswerTimer;
extern int32_t g_AnswerHover;                    // answer under the mouse or chosen by key, -1 none
extern CRectF g_AnswerRects[kMaxComicsAnswers];  // where each answer was drawn, scene units
extern float g_ComicsEffectTimer;                // wait after an effect step, -1 off
extern bool g_ComicsLight;                       // the scene behind the comics is lit

// Starts the part of the current level (g_StageIndex, g_LevelIndex); a part
// that does not exist leaves the comics stopped.
void StartComics();
// Continues after the task step that ended the last part.
void ResumeComics();
// Runs to the next task step, which starts the level; past the scene's end
// the stage ends.
void SkipComics();
void StopComics();
// Advances to the next step when the script allows it now.
void ComicsClick();
// Timers, portrait phases, fades and answer hover; once a frame, by g_FrameTimeMs.
void UpdateComics();

// The step the scene's part of g_ComicsPart starts at, or -1.
int32_t FindComicsPartStart();
// Moves to the next step of the scene (following a goto to its label), or
// to -1 past the scene's end.
void AdvanceComicsStep();
// Carries out the current step; steps that take no time go straight on.
void RunComicsStep();
void NextComicsStep();

// Forgets every shown text (title, speech, answers): the steps they point
// into are about to be freed.
void ForgetComicsTexts();
