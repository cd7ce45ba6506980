#include "platform/win32/messagebox.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32/codepage.h"

namespace {

int DefaultAnswer(UINT type) {
  switch (type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
  }
}

}  // namespace

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  char utf8Text[4096];
  char utf8Caption[512];
  Cp1251ToUtf8(text ? text : "", utf8Text, sizeof utf8Text);
  Cp1251ToUtf8(caption ? caption : "", utf8Caption, sizeof utf8Caption);
  fprintf(stderr, "[%s] %s\n", utf8Caption, utf8Text);
  const char* answer = getenv("GLIMMER_MESSAGEBOX_ANSWER");
  return answer ? atoi(answer) : DefaultAnswer(type);
}
