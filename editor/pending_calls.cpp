// Weak stand-ins for the calls of editor/pending_calls.h.
#include "editor/pending_calls.h"
#include "game/play/scene.h"

#include <cstdio>

#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "game/level/level.h"
#include "platform/win32/files.h"

// With this GCC and Clang attribute a strong definition of the same name wins at link time instead
// of clashing as a duplicate.
#define WEAK __attribute__((weak))

WEAK CVec2 g_MouseScenePos;
WEAK TextureEntry* g_GamebarTexture = nullptr;
