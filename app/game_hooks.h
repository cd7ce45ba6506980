// The calls from the engine up into game play, which the engine cannot make
// itself: both programs set them before the start-up runs.
#pragma once

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"

inline void InstallGameHooks() {
  g_HudLayoutHook = InitHudRects;
  g_BannerHook = ShowBanner;
}
