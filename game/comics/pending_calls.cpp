/*
 * An EndStage that does nothing and a mouse position, for strong definitions to replace.
 */
#include "game/comics/pending_calls.h"
#include "game/play/front_end_services.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"

__attribute__((weak)) void EndStage() {}

__attribute__((weak)) CVec2 g_MouseScenePos;
