// The game.
#include "app/game_hooks.h"
#include "engine/app/shell.h"

int main() {
  // WinMain returns only when the program ends, so this comes first.
  InstallGameHooks();
  return WinMain(nullptr, nullptr, nullptr, 0);
}
