/*
 * Ends the process, flushing stdout and stderr first because _Exit might not.
 */
#include "platform/win32/process.h"

#include <cstdio>
#include <cstdlib>

void ExitProcess(UINT exitCode) {
  fflush(stdout);
  fflush(stderr);
  std::_Exit((int)exitCode);
}
