/*
 * Does nothing, so calls still link without a strong definition.
 */
#include "frontend/menu/pending_calls.h"
#include "game/play/scene.h"

__attribute__((weak)) void StartNextLevel() {}
