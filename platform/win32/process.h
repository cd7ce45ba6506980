// Ending the process the way ExitProcess does: at once, without running the
// destructors of static objects.
#pragma once

#include "platform/win32/types.h"

[[noreturn]] void ExitProcess(UINT exitCode);
