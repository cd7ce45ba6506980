/*
 * Replaces the functions the play loop calls with versions that mostly just append a line to one
 * shared log, so a test can compare which calls were made and in what order. A few answer from
 * state the test controls instead: the placed objects, the live list and the solitaire flag. The
 * fixture resets the play globals before each test, puts hand-made objects into the level, and
 * hands out the log, emptying it each time. Since everything lives in globals, a global that a
 * test changes has to be reset here, or it carries over into the next test.
 */
#include "tests/playloop/play_fixture.h"

#include <cstdio>
#include <cstring>

#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/effects/transitions.h"
#include "engine/math/random.h"
#include "engine/text/text_table.h"
#include "engine/ui/balloon.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/comics/comics_run.h"
#include "game/level/level.h"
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

std::vector<std::string> g_PlayCalls;
std::vector<int> g_LiveListObjects;
bool g_SolitaireMoveLeft = true;
// Null by default, so a rendered frame draws no scene until a test sets this.
void (*g_TestSceneDrawing)();

namespace {

// Tests compare these strings exactly, arguments included, so changing a wording here breaks their
// expectations.
void Log(const std::string& call) { g_PlayCalls.push_back(call); }

}  // namespace

// The calls of the play loop into the units beside it, logged.
void StartLevelWithComics() { Log("StartLevelWithComics"); }
void StartLevelResumeComics() { Log("StartLevelResumeComics"); }
void StartLevelWithTargetDialog() { Log("StartLevelWithTargetDialog"); }
// The group argument is ignored: the first six letters of the name decide, so "target1" belongs
// and "rock" does not. An index outside the level gives false.
bool IsInTargetGroup(int32_t i, const char*) {
  return i >= 0 && i < g_Level.objectCount && strncmp(g_Level.objects[i]->name, "target", 6) == 0;
}
bool IsDifferenceTarget(int32_t i) { return i >= 0 && g_Level.objects[i]->isTarget; }
bool IsLiveListTarget(int32_t i) {
  for (int object : g_LiveListObjects)
    if (object == i) return true;
  return false;
}
// An empty list leaves first 0 and last -1, an empty window; three objects give 0 to 2. Slots past
// the new count keep their old contents.
void SetLiveList(const std::vector<int>& objects) {
  g_LiveListObjects = objects;
  g_TargetCount = (int32_t)objects.size();
  g_TargetFirst = 0;
  g_TargetLast = g_TargetCount - 1;
  for (int32_t slot = 0; slot < g_TargetCount; slot++) {
    g_TargetList[slot].objectIndex = objects[(size_t)slot];
    g_TargetList[slot].active = true;
  }
}
// Counts one direction only: an object with homeRight set at x -100 counts, one at x 0 does not,
// nor does one without homeRight at x 50.
int32_t CountMisplacedObjects() {
  int32_t count = 0;
  for (int32_t i = 0; i < g_Level.objectCount; i++)
    count += g_Level.objects[i]->homeRight && g_Level.objects[i]->position.x < 0;
  return count;
}
void OnGameplayMouseDown() { Log("OnGameplayMouseDown"); }
void OnGameplayMouseUp() { Log("OnGameplayMouseUp"); }
void OnGameplayRightDown() { Log("OnGameplayRightDown"); }
void OnGameplayRightUp() { Log("OnGameplayRightUp"); }
void OnGameplayKey(int32_t key) { Log("OnGameplayKey " + std::to_string(key)); }
void PlayTipUseSound() { Log("PlayTipUseSound"); }
void PlayTimeLoseSound() { Log("PlayTimeLoseSound"); }
void PlayMenuClickSound() { Log("PlayMenuClickSound"); }
void PlayLevelCompleteSound() { Log("PlayLevelCompleteSound"); }
void PlayDefeatSound() { Log("PlayDefeatSound"); }
void PlayTipFullSound() { Log("PlayTipFullSound"); }
// Three fixed decimals keep the logged float predictable enough to compare as text.
void PlayClockTick(float x) {
  char text[32];
  snprintf(text, sizeof text, "PlayClockTick %.3f", x);
  Log(text);
}
bool AnySolitaireMoveLeft() { return g_SolitaireMoveLeft; }
// Each UTF-16 unit is cut to one char, so only ASCII page names come out readable in the log.
void OpenMenuPage(const char16_t* name) {
  std::string ascii;
  for (const char16_t* c = name; *c; c++) ascii += (char)*c;
  Log("OpenMenuPage " + ascii);
}
// Not logged, so a frame without a dialog leaves the log empty.
void RenderGameplayFrame() {
  if (g_TestSceneDrawing) g_TestSceneDrawing();
}
void UpdateMenu() { Log("UpdateMenu"); }
void DrawMenu() { Log("DrawMenu"); }
void OnMenuKey(int32_t key) { Log("OnMenuKey " + std::to_string(key)); }
void OnMenuClick() { Log("OnMenuClick"); }
void OnMenuButtonUp() { Log("OnMenuButtonUp"); }
void OnMenuMouseMove() { Log("OnMenuMouseMove"); }
void OpenCreditsScreen() { Log("OpenCreditsScreen"); }
void ReturnToStageMap() { Log("ReturnToStageMap"); }
void SubmitRecord(int32_t ms) { Log("SubmitRecord " + std::to_string(ms)); }
void StartComics() { Log("StartComics"); }
void SkipComics() { Log("SkipComics"); }
void StopComics() { Log("StopComics"); }
void HintRotateTiles() { Log("HintRotateTiles"); }
void HintPairs() { Log("HintPairs"); }
void HintSwapPieces() { Log("HintSwapPieces"); }
void HintPhrase() { Log("HintPhrase"); }

void PlayLoopTest::SetUp() {
  BuildSqrtTable();
  // A fixed seed makes the random draws repeat from run to run.
  SeedRandom(1);
  g_Level.Clear();
  g_Level.gamemode = 0;
  g_Level.timeLimitMs = g_Level.timeLeftMs = 120000;
  // For these timers -1 means not running and 0 means just started, which is how tests start a
  // sequence.
  g_CompleteTimer = g_DefeatTimer = g_RetryTimer = g_ComicsTimer = g_ReadyGoTimer = g_PauseTimer = -1;
  g_DimTimer = g_TimeLoseTimer = g_KeyPromptTimer = g_ListSlideTimer = -1;
  g_GameDialogOpen = 0;
  g_TargetsLeft = 3;
  g_StartTargets = 3;
  g_MissCount = 0;
  g_ElapsedMs = 0;
  g_TipMeterMs = kTipMeterFull;
  g_FirstTipWaiting = false;
  g_TipBalloonWaiting = false;
  g_TipAcknowledged = 1;
  g_ClicksEnabled = true;
  g_HudHoverMs = 0;
  g_HudHovering = 0;
  g_TimeEndShown = -1;
  g_TimeEndArmed = true;
  g_ClockTickMs = 0;
  g_TimeLoseSoundMs = 0;
  g_ComicsStep = 0;
  g_ComicsLight = false;
  g_EditorEnabled = 0;
  g_StageIndex = 0;
  g_LevelIndex = 0;
  *g_CurrentProfile = Profile();
  // Has to follow the profile reset, which would overwrite it. Together with g_TipAcknowledged it
  // keeps the first-run tip from holding the clock; a test that wants the tip sets both to 0.
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  g_MiniGame = MiniGameSettings();
  g_MouseScenePos = CVec2(0, 0);
  g_TipBalloon = TipBalloon();
  g_BalloonRequest = BalloonRequest();
  g_BannerTimer = -1;
  g_StageUnlockTimer = -1;
  g_SolitaireMoveLeft = true;
  SetLiveList({});
  StopTransition();
  ClearFlyingLetters();
  ClearFloatingTexts();
  g_FloatingTextIndex = 0;
  InitHudRects();
  FreeTexts();
  const char16_t* texts[][2] = {
      {u"ready", u"Ready"},        {u"go", u"Go"},           {u"timeend", u"One minute"},
      {u"lcomplete", u"Done"},     {u"timeup1", u"T1"},      {u"timeup2", u"T2"},
      {u"endsolitertime_1", u"A"}, {u"endsolitertime_2", u"B"}, {u"endsoliter_1", u"C"},
      {u"endsoliter_2", u"D"},     {u"tiptip", u"Hint tip"}, {u"targettip", u"Target tip"},
      {u"numbertip", u"Number tip"}, {u"timetip", u"Time tip"}, {u"time", u"Time"},
  };
  for (auto& entry : texts) AddTextEntry(entry[0], entry[1], std::char_traits<char16_t>::length(entry[1]));
  // Comes last, so nothing logged during the setup shows up in a test's first TakeCalls.
  g_PlayCalls.clear();
}

void PlayLoopTest::TearDown() {
  // The level lets go of its objects before the textures they point to are deleted.
  g_Level.Clear();
  for (TextureEntry* picture : m_pictures) delete picture;
  FreeTexts();
  StopTransition();
  g_SceneTint = CColorF(1, 1, 1, 1);
}

// The object's index is the number placed before it, so tests refer to objects by the order of
// their Place calls.
CLevelObject* PlayLoopTest::Place(const char* name, CVec2 position, int state, const char* picture) {
  CLevelObject* object = new CLevelObject();
  snprintf(object->name, sizeof object->name, "%s", name);
  object->position = position;
  object->state = state;
  if (picture) {
    // A new entry is made even for a repeated name, so two "apple.tga" objects share the name but
    // not the pointer. The fixture owns the entry until TearDown.
    TextureEntry* entry = new TextureEntry();
    snprintf(entry->name, sizeof entry->name, "%s", picture);
    m_pictures.push_back(entry);
    object->texture = entry;
  }
  g_Level.objects[g_Level.objectCount++] = object;
  return object;
}

std::vector<std::string> PlayLoopTest::TakeCalls() {
  std::vector<std::string> calls;
  // Swapping with an empty vector hands over the log and clears it in one step.
  calls.swap(g_PlayCalls);
  return calls;
}

std::u16string PlayLoopTest::LiveLetters() {
  std::u16string letters;
  for (const FlyingLetter& letter : g_FlyingLetters)
    if (letter.lifeMs > 0) letters += (char16_t)letter.ch;
  return letters;
}
