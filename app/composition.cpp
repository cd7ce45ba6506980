#include "app/composition.h"

#include "engine/app/shell.h"
#include "frontend/player/player_data.h"
#include "frontend/screens/intro_screen.h"
#include "game/comics/comics_script.h"

void ComposeProgram() {
  g_LoadSettingsHook = LoadSettings;
  g_SavePlayerDataHook = SavePlayerData;
  g_LoadIntroImagesHook = IIntro::LoadImages;
  g_ComicsReleaseHook = ReleaseComics;
}
