#include "app/global_resources.h"

#include <cstdio>
#include <initializer_list>

#include "engine/app/folders.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/menu_skin.h"
#include "frontend/menu/menu.h"
#include "frontend/player/player_data.h"
#include "frontend/screens/menu_screen.h"
#include "game/catalog/game_objects.h"
#include "game/comics/comics_script.h"
#include "game/play/hud.h"
#include "game/play/scene.h"
#include "platform/win32/files.h"
#include "platform/win32/kernel.h"

namespace {

const char* const kLanguageTables[] = {"strings.txt", "tips.txt", "menutext.txt", "classicnames.txt", "mgstrings.txt"};

void MountPacks() {
  ReturnToDataDir();
  for (const char* pack : {"targa.dat", "jpeg.dat", "texts.dat"}) MountPack(pack);
  ReturnToDataDir();
  // The folder name is relative, hence the return just before; if it cannot be entered, this pack
  // is skipped and loading goes on.
  if (SetCurrentDirectoryA("objects")) MountPack("objects.dat");
  ReturnToDataDir();
}

// The shared pictures of play, required, each with two mip levels, then the
// scene's targets; in this order, so a missing picture is reported before a
// target the device cannot make.
void LoadSharedTextures() {
  g_GamebarTexture = g_TextureHost.LoadTexturePow2("gamebar.tga", 800, 32);
  g_GradientTexture = g_TextureHost.GetTexture("gradient.tga", true, 2);
  LoadScenePictures();
  g_FlareTexture = g_TextureHost.GetTexture("flare.jpg", true, 2);
  g_MtipTexture = g_TextureHost.GetTexture("mtip.tga", true, 2);
  g_MtimeTexture = g_TextureHost.GetTexture("mtime.tga", true, 2);
  CreateSceneTargets();
}

// "lang=eng" in "settings.txt" picks the English folder; anything else the Russian one.
void SelectLanguage() {
  const char16_t* language = GetText(u"lang");
  bool english = language && WideCompare(language, u"eng") == 0;
  // With "data/" and "lang=eng" this gives "data/txt/2/". snprintf returns the length it needed,
  // even when it cut the text, which the check below relies on.
  int length = snprintf(g_LanguageDir, sizeof g_LanguageDir, "%s%s", g_DataDir, english ? "txt/2/" : "txt/1/");
  // A data folder too long for the language folder leaves it unset: no texts load.
  if (length < 0 || (size_t)length >= sizeof g_LanguageDir) g_LanguageDir[0] = 0;
}

void LoadLanguageTexts() {
  if (SetCurrentDirectoryA(g_LanguageDir))
    for (const char* table : kLanguageTables) LoadTextFile(table);
  ReturnToDataDir();
}

void LoadPlayerData() {
  // A failed entry is taken as a missing folder, which is created and then entered.
  if (!SetCurrentDirectoryA(g_UserDir)) {
    CreateDirectoryA(g_UserDir, nullptr);
    SetCurrentDirectoryA(g_UserDir);
  }
  LoadProfiles();
  LoadRecords();
  ReturnToDataDir();
}

}  // namespace

int LoadGlobalResources() {
  SeedRandom(timeGetTime());
  MountPacks();
  LoadSharedTextures();
  ReturnToDataDir();
  LoadObjectTree();
  LoadGameObjects();
  ListBackgrounds();
  ReturnToDataDir();
  // Must precede SelectLanguage, which looks up "lang" in the loaded texts.
  LoadTextFile("settings.txt");
  SelectLanguage();
  LoadLanguageTexts();
  if (!LoadFont("font", 0.9f, 1.2f)) StopForMissingFile("font.dat");
  SetCurrentFont(0);
  LoadPlayerData();
  LoadEffects();
  InitMenu();
  LoadMenuTextures();
  LoadComics();
  IMenu::LoadScreenData();
  return 1;
}
