#include "tools/datacheck/report.h"

#include <cstdarg>
#include <cstdio>

#include "platform/win32/codepage.h"

int g_FailureCount;

// File names and texts from the data are Windows-1251; the terminal is UTF-8.
void ReportFailure(const char* file, const char* format, ...) {
  char line[2048];
  int written = snprintf(line, sizeof line, "FAIL %s: ", file);
  va_list args;
  va_start(args, format);
  if (written >= 0 && (size_t)written < sizeof line) vsnprintf(line + written, sizeof line - written, format, args);
  va_end(args);
  char utf8[sizeof line * 2];
  Cp1251ToUtf8(line, utf8, sizeof utf8);
  printf("%s\n", utf8);
  g_FailureCount++;
}
