// Failure reporting of the data checker: one line per failing file, in
// UTF-8 (names from the data are converted from Windows-1251).
#pragma once

extern int g_FailureCount;

void ReportFailure(const char* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
