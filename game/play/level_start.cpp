#include "game/play/level_start.h"

#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/audio/sound.h"
#include "engine/effects/transitions.h"
#include "engine/math/random.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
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
#include "platform/win32/files.h"

namespace {

constexpr int kSwapShuffles = 128;
constexpr float kMinuteMs = 60000;

constexpr int kMaxLevelFileNumber = 99;

bool ValidObject(int32_t index) { return index >= 0 && index < g_Level.objectCount; }

void FormatLevelFileName(char* name, size_t capacity, int number) { snprintf(name, capacity, "level_%.2i.lev", number); }

// Whether level file `number` of the current stage folder can be opened.
bool LevelFileExists(int number) {
  char name[32];
  FormatLevelFileName(name, sizeof name, number);
  FILE* file = OpenFileA(name, "rb");
  if (file) fclose(file);
  return file != nullptr;
}

// Makes the folder of stage g_StageIndex current; false when it cannot be.
bool EnterStageFolder() {
  char stage[24];
  snprintf(stage, sizeof stage, "stage%.2i", g_StageIndex + 1);
  return SetCurrentDirectoryA(g_LevelsDir) && SetCurrentDirectoryA(stage);
}

// Loads level file `number` of the current stage folder, or the one numbered
// one lower when it cannot be opened.
void LoadLevelNumber(int number) {
  char name[32];
  FormatLevelFileName(name, sizeof name, LevelFileExists(number) ? number : number - 1);
  g_Level.Load(name);
}

int32_t CountDifferenceTargets() {
  int32_t count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) count += g_Level.objects[i]->isTarget ? 1 : 0;
  return count;
}

// The targets of the level's mode, after the level was loaded.
void SetupTargets() {
  switch (g_Level.gamemode) {
    case Pairs:
      g_TargetsLeft = CountPairs();
      break;
    case SwapSides:
      g_TargetsLeft = SetupSwapSides();
      break;
    case Solitaire:
      SetupSolitaire();
      // The cover and the count come after SetupSolitaire, since both work on the layout it
      // prepares.
      UpdateSolitaireCover(false);
      g_TargetsLeft = CountSolitaireTargets();
      break;
    default:
      // A positive number in the level file wins over counting the group's objects.
      g_TargetsLeft = g_Level.targetnumber > 0 ? g_Level.targetnumber : CountGroupTargets();
      break;
  }
  if (g_Level.gamemode == Differences) {
    // The chooser can mark fewer objects than asked for when too few
    // qualify; only the marked ones can be found.
    g_Level.ChooseDifferences();
    g_TargetsLeft = CountDifferenceTargets();
  }
}

// The level start's common part up to the load.
void BeginStart(bool withComics) {
  g_ComicsBeforeLevel = withComics;
  StopTransition();
  SetWarpMode(0);
}

}  // namespace

void ResetPlayState() {
  g_GameDialogOpen = false;
  g_LeftButtonHeld = false;
  g_RightButtonHeld = false;
  g_MissCount = 0;
  g_ElapsedMs = 0;
  g_TipMeterMs = kTipMeterFull;
  g_TimeLoseTimer = -1;
  // A timer at -1 is stopped; a start sets one to 0 to let it run.
  g_DefeatTimer = g_RetryTimer = g_CompleteTimer = g_KeyPromptTimer = g_DimTimer = g_ReadyGoTimer = g_ListSlideTimer =
      g_PauseTimer = -1;
  g_TotalTimeMs = 0;
  g_SceneColor = CColor32(255, 255, 255, 255);
  g_SceneTint = CColorF(1, 1, 1, 1);
  g_PickedObject = -1;
  // A tip left waiting in an earlier level must not keep the scene deaf when
  // no tip shows in this one.
  g_ClicksEnabled = true;
}

int32_t CountStageLevels() {
  int32_t count = 0;
  if (EnterStageFolder())
    while (count < kMaxLevelFileNumber && LevelFileExists(count + 1)) count++;
  ReturnToDataDir();
  return count;
}

void LoadLevelForPlay() {
  ResetPlayState();
  EvictManagedResources();
  ClearFloatingTexts();
  ClearFlyingLetters();

  if (EnterStageFolder()) {
    LoadLevelNumber(g_LevelIndex + 1);
    if (g_PairFileLoaded == 0 && (g_Level.gamemode == SwapSides || g_Level.gamemode == Solitaire)) {
      g_PairFileLoaded = 1;
      LoadLevelNumber(g_LevelIndex + 2);
    }
  } else {
    g_Level.Load("");
  }
  SetLevelBackground(g_Level.levelbackname);
  ReturnToDataDir();

  SetupTargets();
  g_StartTargets = g_TargetsLeft;
  SetupTargetList();
  RebuildSceneCache();

  g_FirstTipWaiting = false;
  g_TipBalloonWaiting = false;
  g_TipAcknowledged = 0;
  g_HudHoverMs = 0;
  g_TimeEndShown = -1;
  g_TimeEndArmed = g_Level.timeLeftMs >= kMinuteMs;
}

void StartLevelWithComics() {
  BeginStart(true);
  // Cleared before the load, which reads it to decide about the second file.
  g_PairFileLoaded = 0;
  LoadLevelForPlay();
  StartComics();
  SelectLevelMusic(true);
}

void StartLevelResumeComics() {
  g_GameDialogOpen = false;
  BeginStart(true);
  g_PairFileLoaded = 0;
  LoadLevelForPlay();
  ResumeComics();
  SelectLevelMusic(true);
}

void StartLevelWithTargetDialog() {
  BeginStart(false);
  LoadLevelForPlay();
  if (g_Level.gamemode == MiniGame) InitMiniGame();
  // Dimming and the open dialog are set only now, because ResetPlayState inside the load clears
  // both.
  g_DimTimer = 0;
  g_GameDialogOpen = true;
  OpenMenuPage(u"target");
  SelectLevelMusic(false);
}

void SelectLevelMusic(bool withComics) {
  // Comics use tracks 5 to 7 in turn: stage 1, level 4 gives 5 % 3 + 5 = 7. The other case reads
  // the level's own track, so the level must be loaded first.
  SelectMusic(withComics ? (g_StageIndex + g_LevelIndex) % 3 + 5 : g_Level.music);
}

void FinishLevel() {
  g_GameDialogOpen = true;
  g_KeyPromptTimer = -1;
  // Moved on before the page opens, so from here the index names the next level, not the one just
  // finished.
  g_LevelIndex++;
  OpenMenuPage(u"levelcomplete");
}

int32_t GetObjectGroup(int32_t index) {
  if (!ValidObject(index)) return -1;
  int32_t entry = g_Level.objects[index]->catalogueIndex;
  return entry >= 0 && entry < g_GameObjectCount ? g_GameObjects[entry].group : -1;
}

bool IsInTargetGroup(int32_t index, const char* group) {
  int32_t g = GetObjectGroup(index);
  // The walk is bounded by the table's size, so a loop in the parents ends.
  for (int steps = 0; g >= 0 && g < g_ObjectGroupCount && steps < kMaxObjectGroups; steps++) {
    if (strcmp(g_ObjectGroups[g].name, group) == 0) return true;
    // Parents are stored counting from 1, so a parent of 3 leads to entry 2, and 0 becomes -1 and
    // ends the walk.
    g = g_ObjectGroups[g].parent - 1;
  }
  return false;
}

int32_t CountGroupTargets() {
  int32_t count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) count += IsInTargetGroup(i, g_Level.targetgroup) ? 1 : 0;
  return count;
}

int32_t CountTargetsForEditor() {
  switch (g_Level.gamemode) {
    case FindGroup:
      return CountGroupTargets();
    case Differences:
    case PictureList:
      return -1;
    default:
      return 0;
  }
}

bool ShowSamePicture(int32_t a, int32_t b) {
  if (!ValidObject(a) || !ValidObject(b)) return false;
  const TextureEntry* ta = g_Level.objects[a]->texture;
  const TextureEntry* tb = g_Level.objects[b]->texture;
  // Pictures are compared by texture name, so two objects match even with separate texture
  // entries; an object without a texture matches nothing.
  return ta && tb && strcmp(ta->name, tb->name) == 0;
}

int32_t CountPairs() {
  CLevelObject** objects = g_Level.objects;
  int n = g_Level.objectCount;
  auto inPlay = [](const CLevelObject* o) { return o->state == Idle || o->state == Selected; };
  for (int i = 0; i < n; i++) objects[i]->pairMark = 0;
  int32_t pairs = 0;
  for (int i = 0; i < n; i++) {
    if (objects[i]->pairMark || !inPlay(objects[i])) continue;
    for (int j = i + 1; j < n; j++) {
      // The partner found is always unmarked: an earlier object with this picture would have taken
      // the object at i first. Three equal pictures give one pair, four give two.
      if (inPlay(objects[j]) && ShowSamePicture(i, j)) {
        objects[i]->pairMark = objects[j]->pairMark = 1;
        pairs++;
        break;
      }
    }
  }
  // Marks the odd copies too, such as the third of three equal pictures, so every object whose
  // picture belongs to a pair carries the mark. The object's state is not looked at here.
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n && !objects[i]->pairMark; j++) {
      if (objects[j]->pairMark && ShowSamePicture(i, j)) objects[i]->pairMark = 1;
    }
  }
  return pairs;
}

int32_t CountSwapTargets() {
  int32_t awayLeft = 0, awayRight = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    const CLevelObject* object = g_Level.objects[i];
    if (object->position.x < 0 && object->homeRight) awayLeft++;
    if (object->position.x >= 0 && !object->homeRight) awayRight++;
  }
  // With one half locked only the right half's objects count; otherwise every
  // object away from its home half. Either count is 0 just when all are home.
  return g_LockOneHalf ? awayLeft : awayLeft + awayRight;
}

int32_t SetupSwapSides() {
  CLevelObject** objects = g_Level.objects;
  int n = g_Level.objectCount;
  for (int i = 0; i < n; i++) objects[i]->homeRight = objects[i]->position.x >= 0 ? 1 : 0;
  for (int k = 0; k < kSwapShuffles && n > 1; k++) {
    int a = RandomInt(n);
    int b = RandomInt(n);
    CVec2 swap = objects[a]->position;
    objects[a]->position = objects[b]->position;
    objects[b]->position = swap;
  }
  // A shuffle that put every object home would leave a level complete before
  // its first move: the first object of each half then change places.
  if (CountSwapTargets() == 0) {
    CLevelObject* left = nullptr;
    CLevelObject* right = nullptr;
    for (int i = 0; i < n; i++) {
      if (!left && objects[i]->position.x < 0) left = objects[i];
      if (!right && objects[i]->position.x > 0) right = objects[i];
    }
    if (left && right) {
      CVec2 swap = left->position;
      left->position = right->position;
      right->position = swap;
    }
  }
  for (int i = 0; i < n; i++) objects[i]->UpdateCorners();
  // The count a move's end recounts, so the display does not change rule
  // with the first move.
  return CountSwapTargets();
}

int32_t CountMisplacedObjects() {
  int32_t count = 0;
  for (int i = 0; i < g_Level.objectCount; i++) {
    CLevelObject* object = g_Level.objects[i];
    // Every object's corners are refreshed here, not only those of the counted ones, so the call
    // does more than count.
    object->UpdateCorners();
    // Counts right-hand objects lying on the left. As long as positions are only exchanged,
    // equally many left-hand ones lie on the right, so one side is enough.
    count += object->position.x < 0 && object->homeRight ? 1 : 0;
  }
  return count;
}
