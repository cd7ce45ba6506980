// The level editor: the game's start-up in editor mode, windowed.
#include "app/composition.h"
#include "engine/app/shell.h"

int main() {
  ComposeProgram();
  g_StartInEditorMode = true;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
