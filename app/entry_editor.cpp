// The level editor: the game's start-up in editor mode, windowed.
#include "app/game_hooks.h"
#include "engine/app/shell.h"

int main() {
  InstallGameHooks();
  g_StartInEditorMode = true;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
