// PauseGame alone in its file: the shell calls it when the window is
// deactivated, and a test program of the shell may stand in its own.
#include "engine/app/gameplay_state.h"
#include "game/comics/comics_run.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_hints.h"
#include "game/play/clicks.h"
#include "game/play/front_end_services.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/scene.h"
#include "game/play/solitaire.h"
#include "game/play/target_list.h"
#include "game/play/timers.h"

void PauseGame() {
  g_PauseTimer = 0;
  g_DimTimer = 0;
  g_GameDialogOpen = true;
  OpenMenuPage(u"gamepause");
}
