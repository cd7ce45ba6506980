// The level editor: the game's start-up in editor mode, windowed.
#include "engine/app/shell.h"

int main() {
  g_StartInEditorMode = true;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
