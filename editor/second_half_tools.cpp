// Stand-ins for the batch tools of the editor's second half; their own file
// replaces them.
#include "editor/editor_start.h"

#define WEAK __attribute__((weak))

WEAK void OptimizeResources() {}
WEAK void ExportMiniGameStrings() {}
WEAK void ExportClassicNames() {}
