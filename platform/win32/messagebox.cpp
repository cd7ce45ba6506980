#include "platform/win32/messagebox.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/codepage.h"
#include "platform/win32/sdl_window.h"

namespace {

int DefaultAnswer(UINT type) {
  switch (type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
  }
}

// What a box closed with the window's close button answers: Cancel where it
// has one, OK where that is its only button; a Yes/No question cannot be
// closed, so it has no answer (0) and is asked again.
int ClosedBoxAnswer(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return 0;
    default: return IDOK;
  }
}

// Under test (GLIMMER_MESSAGEBOX=stderr) or without a display nothing blocks.
bool CanShowBox() {
  const char* mode = getenv("GLIMMER_MESSAGEBOX");
  if (mode && strcmp(mode, "stderr") == 0) return false;
  const char* driver = getenv("SDL_VIDEODRIVER");
  if (driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) return false;
  return getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
}

// Buttons in Windows' order, with the default first.
int ShowSdlBox(HWND owner, const char* text, const char* caption, UINT type, int* answer) {
  SDL_MessageBoxButtonData buttons[3];
  int count = 0;
  auto add = [&](int id, const char* label, bool isDefault, bool isCancel) {
    Uint32 flags = (isDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                   (isCancel ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
    buttons[count++] = SDL_MessageBoxButtonData{flags, id, label};
  };
  switch (type & 0xF) {
    case MB_OKCANCEL: add(IDOK, "OK", true, false); add(IDCANCEL, "Cancel", false, true); break;
    case MB_YESNO: add(IDYES, "Yes", true, false); add(IDNO, "No", false, true); break;
    case MB_YESNOCANCEL:
      add(IDYES, "Yes", true, false);
      add(IDNO, "No", false, false);
      add(IDCANCEL, "Cancel", false, true);
      break;
    default: add(IDOK, "OK", true, true); break;
  }
  Uint32 icon = 0;
  switch (type & 0xF0) {
    case MB_ICONERROR: icon = SDL_MESSAGEBOX_ERROR; break;
    case MB_ICONWARNING: icon = SDL_MESSAGEBOX_WARNING; break;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION: icon = SDL_MESSAGEBOX_INFORMATION; break;
    default: break;
  }
  SDL_MessageBoxData box = {icon | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, GetSdlWindow(owner), caption, text, count,
                            buttons, nullptr};
  return SDL_ShowMessageBox(&box, answer);
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  char utf8Text[4096];
  char utf8Caption[512];
  Cp1251ToUtf8(text ? text : "", utf8Text, sizeof utf8Text);
  Cp1251ToUtf8(caption ? caption : "", utf8Caption, sizeof utf8Caption);
  fprintf(stderr, "[%s] %s\n", utf8Caption, utf8Text);
  if (CanShowBox()) {
    int answer = 0;
    while (ShowSdlBox(owner, utf8Text, utf8Caption, type, &answer) == 0) {
      if (answer > 0) return answer;
      if (ClosedBoxAnswer(type)) return ClosedBoxAnswer(type);
    }
  }
  // A scripted -1 stands for the window's close button.
  const char* scripted = getenv("GLIMMER_MESSAGEBOX_ANSWER");
  int answer = scripted ? atoi(scripted) : DefaultAnswer(type);
  if (answer == -1) answer = ClosedBoxAnswer(type) ? ClosedBoxAnswer(type) : DefaultAnswer(type);
  return answer;
}
