// Stand-ins for the tool windows of the editor's second half (Levels,
// Layers, Color, Level Params, MiniGames): none of them exists yet, so every
// refresh does nothing and no window opens. Their own files replace these.
#include "editor/tool_windows.h"

#define WEAK __attribute__((weak))

WEAK void CreateLevelParamsDialog() {}
WEAK void DestroyLevelParamsDialog() {}
WEAK bool IsLevelParamsDialogOpen() { return false; }
WEAK void UpdateLevelParamsDialog() {}
