#include "tests/minigames/minigame_fixture.h"

#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/particles.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "engine/text/text_table.h"
#include "game/level/level.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/play_position.h"

namespace {

// The cues that the tests count. SoundRequests can only count a name that is registered here.
const char* const kSounds[] = {"find.ogg", "menu2.ogg", "levelcomplete.ogg"};
const char* const kEffects[] = {"gametip", "mg03", "effect02", "click"};

}  // namespace

void MiniGameTest::SetUp() {
  BuildSqrtTable();
  // The set-up returns to the data folder: here the test's own folder.
  snprintf(g_DataDir, sizeof g_DataDir, "%s", m_folder.Path().c_str());
  g_FrameTimeMs = 16;
  g_DeveloperKeys = 0;
  g_GameDialogOpen = 0;
  g_StageIndex = g_LevelIndex = 0;
  // Far off the board, so no cell lies under the cursor until a test points at one.
  g_MouseScenePos = CVec2(1000, 1000);
  g_TipMeterMs = 80000;
  g_FirstTipWaiting = false;
  g_SoundSampleCount = 0;
  for (const char* name : kSounds) {
    SoundSample& sample = g_SoundSamples[g_SoundSampleCount++];
    snprintf(sample.name, sizeof sample.name, "%s", name);
    // Not a real sample, only a distinct value that is not null. The count has already gone up, so
    // the handles run 1, 2, 3.
    sample.handle = (HSAMPLE)g_SoundSampleCount;
  }
  ResetSounds();
  g_ParticleDefCount = 0;
  for (const char* name : kEffects) {
    ParticleDef& def = g_ParticleDefs[g_ParticleDefCount++];
    // Resets the record first, as the table may still hold an earlier definition.
    def = ParticleDef();
    snprintf(def.name, sizeof def.name, "%s", name);
    def.effecttime = 1000;  // an emitter, which keeps its start point
    def.parfrequency = 1;
  }
  ResetEffects();
}

void MiniGameTest::TearDown() {
  g_Level.Clear();
  g_TextureHost.ReleaseAll();
  FreeTexts();
  ResetFileRegistry();
  g_SoundSampleCount = 0;
  g_ParticleDefCount = 0;
  ResetEffectState();
  g_MiniGame = MiniGameSettings();
  g_StageIndex = g_LevelIndex = 0;
  g_GameDialogOpen = 0;
  g_DataDir[0] = 0;
}

// The file is level_01.lev whatever the level number; `level` only sets g_LevelIndex. It may be
// called several times in one test, each call replacing the board.
void MiniGameTest::StartLevel(const std::string& keys, uint32_t seed, int level) {
  std::string text = "levelname=board\r\nlevelbackname=attic.jpg\r\ngamemode=4\r\ntime=100\r\nnumlevelobjs=0\r\n" + keys;
  m_folder.Write("level_01.lev", text + "\r\n");
  g_LevelIndex = level;
  ASSERT_TRUE(g_Level.Load("level_01.lev"));
  // The pictures are found by name: records without textures.
  const char* fixed[] = {"field0.tga", "field1.tga", "mgtile.jpg"};
  // Looking each name up first avoids a second record when a test starts several levels.
  for (const char* name : fixed)
    if (!g_TextureHost.FindTexture(name)) g_TextureHost.AddEntry(name);
  // Reads the names and their count as loaded, after the loader's bounds, because the game will
  // look up the cut names. Empty names get no record.
  for (int i = 0; i < g_MiniGame.mg_numfigures; i++)
    if (g_MiniGame.mg_figure[i][0] && !g_TextureHost.FindTexture(g_MiniGame.mg_figure[i]))
      g_TextureHost.AddEntry(g_MiniGame.mg_figure[i]);
  if (g_MiniGame.mg_tex[0] && !g_TextureHost.FindTexture(g_MiniGame.mg_tex)) g_TextureHost.AddEntry(g_MiniGame.mg_tex);
  // Seeded after loading and right before the set-up, so the deal follows from the seed whatever
  // was drawn earlier.
  SeedRandom(seed);
  InitMiniGame();
}

// Rounds up to whole frames: 5000 ms at 16 ms runs 313 updates, or 5008 ms. Tests that check exact
// timers therefore pass multiples of the frame time. g_FrameTimeMs keeps the new value afterwards.
void MiniGameTest::RunFrames(float ms, float frameMs) {
  g_FrameTimeMs = frameMs;
  for (float t = 0; t < ms; t += frameMs) {
    // The cues' cooldowns run down between frames.
    for (int i = 0; i < g_SoundSampleCount; i++) g_SoundSamples[i].cooldown = 0;
    UpdateMiniGame();
  }
}

// Changes a board point to scene units, the reverse of what the cell lookup does: with the drop of
// 14, board y -224 becomes -238.
void MiniGameTest::PointAt(const CVec2& board) { g_MouseScenePos = CVec2(board.x, board.y - kBoardDrop); }

// No frame passes here, so a test sees the click's immediate effect. The cursor stays on the cell
// for later frames.
void MiniGameTest::ClickCell(int column, int row) {
  PointAt(CellCentre(column, row));
  MiniGameClick();
}

void MiniGameTest::RightClickCell(int column, int row) {
  PointAt(CellCentre(column, row));
  MiniGameRightClick();
}

// Counts voices still waiting in the queue, so a request adds up until ResetSounds clears it. A
// name that is not registered gives 0.
int MiniGameTest::SoundRequests(const char* name) {
  int count = 0;
  for (int i = 0; i < g_SoundSampleCount; i++) {
    if (strcmp(g_SoundSamples[i].name, name) != 0) continue;
    for (const SoundVoice& voice : g_SoundVoices)
      count += voice.state == kVoiceQueued && voice.sample == g_SoundSamples[i].handle;
  }
  return count;
}

void MiniGameTest::ResetSounds() {
  for (SoundVoice& voice : g_SoundVoices) voice = SoundVoice();
  g_SoundVoiceIndex = 0;
  for (int i = 0; i < g_SoundSampleCount; i++) g_SoundSamples[i].cooldown = 0;
}

// Points come in the order the emitters were started, and the depth is dropped. Emitters from
// earlier steps are included unless ResetEffects ran first.
std::vector<CVec2> MiniGameTest::EffectPoints(const char* name) {
  std::vector<CVec2> points;
  int index = FindEffect(name);
  for (int i = 0; i < g_EmitterIndex; i++)
    if (g_Emitters[i].def == index) points.push_back(CVec2(g_Emitters[i].position));
  return points;
}

void MiniGameTest::ResetEffects() { ResetEffectState(); }

// Covers only the columns and rows in use, so unused cells of the array do not add to the count of
// state 0.
int MiniGameTest::CountCells(int state) {
  int count = 0;
  for (int c = 0; c < BoardColumns(); c++)
    for (int r = 0; r < BoardRows(); r++) count += g_BoardCells[c][r].state == state;
  return count;
}
