// The MiniGame levels: their keys within the ranges the game plays, the
// phrase within the letter, word and line limits and on the board in both
// languages, and every picture they name loading from "minigames".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/files/key_values.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/minigames/unscramble_phrase.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

// The closing slashes are needed because table names are appended directly. CheckMiniGameLevel
// compares against the first element by pointer, so callers should pass these very strings on.
const char* const kLanguageFolders[2] = {"txt/1/", "txt/2/"};

// The old tables are freed first, so a text missing from one language cannot be supplied by the
// other. The paths, such as "txt/2/strings.txt", are relative, so the data folder must be current.
void LoadLanguageTexts(const char* folder) {
  FreeTexts();
  for (const char* table : {"strings.txt", "tips.txt", "menutext.txt", "classicnames.txt", "mgstrings.txt"})
    LoadTextFile((std::string(folder) + table).c_str());
}

namespace {

// A picture of "minigames" through the texture manager, not required.
bool PictureLoads(const char* name, int mipLevels) {
  // Starting from g_DataDir makes "minigames" resolve wherever the caller was. If the subfolder
  // cannot be entered, the texture is not asked for and the result is false.
  SetCurrentDirectoryA(g_DataDir);
  bool loads = SetCurrentDirectoryA("minigames") && g_TextureHost.GetTexture(name, false, mipLevels);
  ReturnToDataDir();
  return loads;
}

// The level checks bound the type, sizes and figure count; these are the
// remaining keys.
void CheckRawKeys(const char* path, const char* text) {
  // A missing key and a bad number are both judged by what GetKeyFloat returns; the negated test
  // also catches a NaN.
  float scale = GetKeyFloat(text, "mg_scale_number=");
  if (!(scale >= 0 && scale <= 2)) ReportFailure(path, "mg_scale_number=%g outside 0..2", scale);
  float position = GetKeyFloat(text, "mg_string_position=");
  if (!(position >= -256 && position <= 256)) ReportFailure(path, "mg_string_position=%g off the board", position);
  int figures = GetKeyInt(text, "mg_numfigures=");
  for (int i = 0; i < figures && i < kMaxFigures; i++) {
    char key[32];
    snprintf(key, sizeof key, "mg_figure%i=", i);
    const char* found = strstr(text, key);
    // A figure key that is absent passes here; CheckPictures reports the empty name once the level
    // is loaded.
    if (found && strcspn(found + strlen(key), "\r\n") > 31) ReportFailure(path, "%s longer than 31 characters", key);
  }
}

void CheckPictures(const char* path) {
  const MiniGameSettings& mg = g_MiniGame;
  // Only these two kinds must have a board picture. For the others mg_tex may be empty, but a name
  // that is given still has to load.
  bool cut = mg.mg_type == RotateTiles || mg.mg_type == SwapPieces;
  if (!mg.mg_tex[0] && cut) ReportFailure(path, "the board picture mg_tex is missing");
  if (mg.mg_tex[0] && !PictureLoads(mg.mg_tex, 1)) ReportFailure(path, "picture %s does not load", mg.mg_tex);
  if (mg.mg_type != MatchPairs) return;
  if (mg.mg_numfigures == 0) ReportFailure(path, "no figures: every card matches every other");
  for (int i = 0; i < mg.mg_numfigures; i++) {
    if (!mg.mg_figure[i][0]) {
      ReportFailure(path, "mg_figure%d has no picture", i);
    } else if (!PictureLoads(mg.mg_figure[i], 2)) {
      ReportFailure(path, "figure %s does not load", mg.mg_figure[i]);
    }
  }
}

// The phrase as the game lays it out: cut or respaced phrases, and letters
// that leave the board.
void CheckPhrase(const char* path, const char* language) {
  std::string where = std::string(path) + " (" + language + ")";
  if (!g_MiniGame.mg_str[0]) {
    ReportFailure(where.c_str(), "the phrase is empty");
    return;
  }
  // Lays the phrase out from g_MiniGame into g_PhraseTarget and g_PhraseLetters. Whatever it drops
  // or respaces makes the target differ from mg_str, which is how a broken limit is noticed.
  SetUpPhrase();
  if (WideCompare(g_PhraseTarget, g_MiniGame.mg_str) != 0) {
    char phrase[257];
    // 256 characters and the terminator fill the 257-byte buffer.
    WideToAnsi(phrase, g_MiniGame.mg_str, 256);
    ReportFailure(where.c_str(), "phrase \"%s\" breaks the limits (%d letters, %d words, %d lines, single spaces)",
                  phrase, kMaxPhraseLength, kMaxPhraseWords, kMaxPhraseLines);
    return;
  }
  for (int i = 0; i < g_PhraseLength; i++) {
    const PhraseLetter& letter = g_PhraseLetters[i];
    float half = g_LetterSize * 0.5f;
    if (letter.letter == u' ') continue;  // a line's closing space is never drawn
    // Places are measured from the middle of the board, which reaches 256 each way. With a letter
    // size of 32, half is 16: a letter at x = 240 just fits (256), one at 241 does not (257).
    if (fabsf(letter.place.x) + half > 256 || fabsf(letter.place.y) + half > 256) {
      ReportFailure(where.c_str(), "the phrase's letters run off the board");
      return;
    }
  }
}

void CheckMiniGameLevel(const char* stage, const char* file, int stageNumber, int levelNumber) {
  char path[512];
  snprintf(path, sizeof path, "levels/%s/%s", stage, file);
  SetCurrentDirectoryA(g_LevelsDir);
  SetCurrentDirectoryA(stage);
  int32_t size = 0;
  char* text = LoadFile(file, &size, false);
  // An unreadable file counts as no mini-game and is passed over here without a report.
  bool miniGame = text && GetKeyInt(text, "gamemode=") == MiniGame;
  if (miniGame) CheckRawKeys(path, text);
  if (text) ReleaseFile(text);
  if (!miniGame) {
    ReturnToDataDir();
    return;
  }
  // File names count from 1 and the play position from 0, so level_07.lev in stage2 gives 1 and 6.
  g_StageIndex = stageNumber - 1;
  g_LevelIndex = levelNumber - 1;
  for (const char* language : kLanguageFolders) {
    LoadLanguageTexts(language);
    // The folder is entered anew for each language, because the text tables load from the data
    // folder and the level from its stage folder.
    SetCurrentDirectoryA(g_LevelsDir);
    SetCurrentDirectoryA(stage);
    bool loaded = g_Level.Load(file);
    ReturnToDataDir();
    if (!loaded) return;  // the level checks report it
    // Must come before the phrase and picture checks, which read the bounded settings.
    BoundMiniGameSettings();
    if (g_MiniGame.mg_type == UnscramblePhrase) CheckPhrase(path, language);
    // The pictures do not depend on the language, so they are checked on the first pass only.
    if (language == kLanguageFolders[0]) CheckPictures(path);
  }
}

// CheckCatalogueAndLevels shuts its own device down when it ends, so the mini-game checks open
// another.
bool OpenHiddenDevice() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("GLIMMER_MESSAGEBOX", "stderr", 0);
  g_Fullscreen = 0;
  return CreateMainWindow() && InitDirect3D(g_Window);
}

}  // namespace

void CheckMiniGames() {
  char folder[240];
  GetCurrentDirectoryA(sizeof folder, folder);
  snprintf(g_DataDir, sizeof g_DataDir, "%.240s/", folder);
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%.240s/levels/", folder);
  if (!OpenHiddenDevice()) {
    ReportFailure("minigames", "no device to load the pictures on");
    return;
  }
  const struct {
    const char* name;
    int mips;
  } fixed[] = {{"field0.tga", 2}, {"field1.tga", 2}, {"mgtile.jpg", 2}};
  // No level key names these pictures, so they are checked once here, ahead of the levels.
  for (const auto& picture : fixed)
    if (!PictureLoads(picture.name, picture.mips)) ReportFailure("minigames", "%s does not load", picture.name);

  WIN32_FIND_DATAA stage;
  HANDLE stages = FindFirstFileA("levels/stage*", &stage);
  if (stages != INVALID_HANDLE_VALUE) {
    do {
      // Skips the 5 letters of "stage": "stage12" gives 12.
      int stageNumber = atoi(stage.cFileName + 5);
      std::string stageName = stage.cFileName;
      WIN32_FIND_DATAA file;
      HANDLE files = FindFirstFileA(("levels/" + stageName + "/level_*.lev").c_str(), &file);
      if (files == INVALID_HANDLE_VALUE) continue;
      do {
        // Skips the 6 characters of "level_", and atoi stops at the dot: "level_07.lev" gives 7.
        CheckMiniGameLevel(stageName.c_str(), file.cFileName, stageNumber, atoi(file.cFileName + 6));
      } while (FindNextFileA(files, &file));
      FindClose(files);
    } while (FindNextFileA(stages, &stage));
    FindClose(stages);
  }
  // The level is cleared before its textures are released, and the device closes after both. The
  // play position goes back to 0 so that later checks do not start from the last level read.
  g_Level.Clear();
  FreeTexts();
  g_StageIndex = g_LevelIndex = 0;
  g_TextureHost.ReleaseAll();
  ShutdownApp();
  ReturnToDataDir();
}
