#include "engine/app/gameplay_state.h"

__attribute__((weak)) void PauseGame() {}
