// PauseGame alone in its file: the shell calls it when the window is
// deactivated, and a test program of the shell may stand in its own.
#include "engine/app/gameplay_state.h"
#include "game/play/pending_calls_playloop.h"
#include "game/play/timers.h"

void PauseGame() {
  g_PauseTimer = 0;
  g_DimTimer = 0;
  g_GameDialogOpen = true;
  OpenMenuPage("gamepause");
}
