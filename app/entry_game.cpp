// The game.
#include "engine/app/shell.h"
#include "game/comics/comics_script.h"

int main() {
  g_ComicsReleaseHook = ReleaseComics;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
