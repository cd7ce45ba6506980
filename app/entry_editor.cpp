// The level editor: the game's start-up in editor mode, windowed, with the
// editor's hooks in place.
#include "editor/editor_start.h"
#include "engine/app/shell.h"

int main() {
  g_StartInEditorMode = true;
  InstallEditor();
  // The intro screen asks for the deferred load once it exists; until then
  // the editor asks for it from the first frame.
  g_FullLoadRequested = 1;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
