// The level editor: the game's start-up in editor mode, windowed.
#include "engine/app/shell.h"
#include "game/comics/comics_script.h"

int main() {
  g_StartInEditorMode = true;
  g_ComicsReleaseHook = ReleaseComics;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
