// The level editor: the game's start-up in editor mode, windowed, with the
// editor's hooks in place.
#include "app/composition.h"
#include "editor/editor_start.h"
#include "engine/app/shell.h"

int main() {
  ComposeProgram();
  g_StartInEditorMode = true;
  InstallEditor();
  return WinMain(nullptr, nullptr, nullptr, 0);
}
