#include "tools/datacheck/report.h"

#include <cstdarg>
#include <cstdio>

int g_FailureCount;

void ReportFailure(const char* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  printf("FAIL %s: ", file);
  vprintf(format, args);
  printf("\n");
  va_end(args);
  g_FailureCount++;
}
