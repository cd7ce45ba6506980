#include "app/composition.h"

#include "engine/app/shell.h"
#include "frontend/player/player_data.h"

void ComposeProgram() {
  g_LoadSettingsHook = LoadSettings;
  g_SavePlayerDataHook = SavePlayerData;
}
