/*
 * Assigns functions to the hook variables and calls none of them, so it needs no window, device or
 * loaded resource; running it again stores the same values.
 */
#include "app/composition.h"

#include "app/global_resources.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "frontend/player/player_data.h"
#include "frontend/screens/intro_screen.h"
#include "game/comics/comics_script.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"

void ComposeProgram() {
  g_LoadSettingsHook = LoadSettings;
  g_GlobalResourcesHook = LoadGlobalResources;
  g_SavePlayerDataHook = SavePlayerData;
  g_LoadIntroImagesHook = IIntro::LoadImages;
  g_HudLayoutHook = InitHudRects;
  g_BannerHook = ShowBanner;
  g_ComicsReleaseHook = ReleaseComics;
}
