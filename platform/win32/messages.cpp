// The message queue: posted messages, SDL's events turned into the messages
// Windows would send, and scripted input read from GLIMMER_INPUT_SCRIPT.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/heap_usage.h"
#include "platform/win32/kernel.h"
#include "platform/win32/keys.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window_table.h"

namespace {

constexpr int kQueueCapacity = 1024;  // a power of two
constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;  // half the double-click rectangle

MSG g_Queue[kQueueCapacity];
unsigned g_QueueHead, g_QueueTail;

// The last press, for double-click synthesis on CS_DBLCLKS classes.
struct LastPress {
  bool armed;
  UINT button;
  DWORD time;
  int x, y;
} g_LastPress;

// A line sends a message, or asks for a picture of the next frame or for the
// heap's figure.
enum class ScriptAction { Message, Screenshot, Heap };

struct ScriptLine {
  DWORD time;
  ScriptAction action;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  char path[256];  // for "screenshot" and "heap"
};

constexpr int kMaxScriptLines = 4096;
ScriptLine* g_Script;
int g_ScriptCount, g_ScriptNext;
bool g_ScriptLoaded;
// The script's clock: the time that passes while the program keeps looking at
// its queue, each step of it cut to the script's "maxstep" (250 ms unless the
// script says otherwise, 0 for no limit), so that a long load or a stalled
// machine holds the script instead of letting its lines crowd into the frames
// after.
DWORD g_ScriptMaxStep = 250, g_ScriptClock, g_ScriptLastReading;
char g_ScreenshotPath[256];

bool Enqueue(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (g_QueueTail - g_QueueHead == kQueueCapacity) return false;
  MSG& slot = g_Queue[g_QueueTail++ & (kQueueCapacity - 1)];
  slot = MSG{window, message, wparam, lparam, timeGetTime(), POINT{0, 0}};
  GetCursorPos(&slot.pt);
  return true;
}

WPARAM KeyModifiers() {
  SDL_Keymod mod = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetModState() : KMOD_NONE;
  Uint32 buttons = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetMouseState(nullptr, nullptr) : 0;
  WPARAM flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
  if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
  if (mod & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// Letters and digits by the layout's key code, falling back to the key's
// position for layouts without Latin letters, as Windows gives them.
int VirtualKeyFromSdl(const SDL_Keysym& key) {
  SDL_Keycode code = key.sym;
  if (code >= 'a' && code <= 'z') return (int)(code - 'a' + 'A');
  if (code >= '0' && code <= '9') return (int)code;
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return 'A' + (key.scancode - SDL_SCANCODE_A);
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) return '1' + (key.scancode - SDL_SCANCODE_1);
  if (key.scancode == SDL_SCANCODE_0) return '0';
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) return VK_F1 + (key.scancode - SDL_SCANCODE_F1);
  if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9)
    return VK_NUMPAD0 + 1 + (key.scancode - SDL_SCANCODE_KP_1);
  switch (key.scancode) {
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default: return 0;
  }
}

void PostKey(HWND window, const SDL_KeyboardEvent& key) {
  int vk = VirtualKeyFromSdl(key.keysym);
  if (!vk) return;
  bool down = key.type == SDL_KEYDOWN;
  bool system = (key.keysym.mod & KMOD_ALT) || vk == VK_F10 || vk == VK_MENU;
  LPARAM bits = 1;
  if (key.keysym.mod & KMOD_ALT) bits |= 1 << 29;
  if (key.repeat || !down) bits |= 1 << 30;
  if (!down) bits |= (LPARAM)1 << 31;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  Enqueue(window, message, (WPARAM)vk, (LPARAM)(DWORD)bits);
}

// The second press of a button within the double-click time and rectangle
// becomes a double click on a CS_DBLCLKS class; the press after it is plain.
void PostButton(HWND window, const SDL_MouseButtonEvent& button) {
  int x, y;
  WindowUnitsToClient(window, button.x, button.y, &x, &y);
  SetTrackedCursor(x, y);
  UINT down, up, dblclk;
  switch (button.button) {
    case SDL_BUTTON_LEFT: down = WM_LBUTTONDOWN; up = WM_LBUTTONUP; dblclk = WM_LBUTTONDBLCLK; break;
    case SDL_BUTTON_RIGHT: down = WM_RBUTTONDOWN; up = WM_RBUTTONUP; dblclk = WM_RBUTTONDBLCLK; break;
    case SDL_BUTTON_MIDDLE: down = WM_MBUTTONDOWN; up = WM_MBUTTONUP; dblclk = WM_MBUTTONDBLCLK; break;
    default: return;
  }
  LPARAM position = MAKELPARAM(x, y);
  if (button.type == SDL_MOUSEBUTTONUP) {
    Enqueue(window, up, KeyModifiers(), position);
    return;
  }
  bool isDouble = (window->classStyle & CS_DBLCLKS) && g_LastPress.armed && g_LastPress.button == button.button &&
                  button.timestamp - g_LastPress.time <= kDoubleClickMs && abs(x - g_LastPress.x) <= kDoubleClickSlop &&
                  abs(y - g_LastPress.y) <= kDoubleClickSlop;
  g_LastPress = LastPress{!isDouble, button.button, button.timestamp, x, y};
  Enqueue(window, isDouble ? dblclk : down, KeyModifiers(), position);
}

// Typed text as WM_CHAR messages of UTF-16 units, a character beyond the
// basic plane as its surrogate pair; a broken sequence becomes '?'.
void PostText(HWND window, const char* utf8) {
  const unsigned char* p = (const unsigned char*)utf8;
  while (*p) {
    uint32_t c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) more = -1;
    c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    for (; more > 0 && (*p & 0xC0) == 0x80; more--) c = (c << 6) | (*p++ & 0x3F);
    if (more != 0 || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = '?';
    if (c >= 0x10000) {
      Enqueue(window, WM_CHAR, (WPARAM)(0xD800 + ((c - 0x10000) >> 10)), 1);
      c = 0xDC00 + ((c - 0x10000) & 0x3FF);
    }
    Enqueue(window, WM_CHAR, (WPARAM)c, 1);
  }
}

void PostWindowEvent(HWND window, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Enqueue(window, WM_ACTIVATE, WA_ACTIVE, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Enqueue(window, WM_ACTIVATE, WA_INACTIVE, 0); break;
    case SDL_WINDOWEVENT_CLOSE: Enqueue(window, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED: window->maximized = true; break;
    case SDL_WINDOWEVENT_RESTORED: window->maximized = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (window->fullscreen) break;
      window->clientWidth = event.data1;
      window->clientHeight = event.data2;
      Enqueue(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(event.data1, event.data2));
      break;
    default: break;
  }
}

void PostSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    if (HWND first = FirstWindow()) Enqueue(first, WM_CLOSE, 0, 0);
    return;
  }
  HWND window = nullptr;
  switch (event.type) {
    case SDL_WINDOWEVENT: window = FindWindowBySdlId(event.window.windowID); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: window = FindWindowBySdlId(event.key.windowID); break;
    case SDL_TEXTINPUT: window = FindWindowBySdlId(event.text.windowID); break;
    case SDL_MOUSEMOTION: window = FindWindowBySdlId(event.motion.windowID); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: window = FindWindowBySdlId(event.button.windowID); break;
    case SDL_MOUSEWHEEL: window = FindWindowBySdlId(event.wheel.windowID); break;
    default: return;
  }
  if (!window) return;
  switch (event.type) {
    case SDL_WINDOWEVENT: PostWindowEvent(window, event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: PostKey(window, event.key); break;
    case SDL_TEXTINPUT: PostText(window, event.text.text); break;
    case SDL_MOUSEMOTION: {
      int x, y;
      WindowUnitsToClient(window, event.motion.x, event.motion.y, &x, &y);
      SetTrackedCursor(x, y);
      Enqueue(window, WM_MOUSEMOVE, KeyModifiers(), MAKELPARAM(x, y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: PostButton(window, event.button); break;
    case SDL_MOUSEWHEEL: {
      int delta = event.wheel.y * WHEEL_DELTA;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      if (delta == 0) break;
      POINT cursor;
      GetCursorPos(&cursor);
      Enqueue(window, WM_MOUSEWHEEL, MAKEWPARAM(KeyModifiers(), (WORD)(int16_t)delta), MAKELPARAM(cursor.x, cursor.y));
      break;
    }
    default: break;
  }
}

struct MessageName {
  const char* name;
  UINT message;
};

const MessageName kMessageNames[] = {
    {"WM_SIZE", WM_SIZE},           {"WM_ACTIVATE", WM_ACTIVATE},         {"WM_CLOSE", WM_CLOSE},
    {"WM_QUIT", WM_QUIT},           {"WM_KEYDOWN", WM_KEYDOWN},           {"WM_KEYUP", WM_KEYUP},
    {"WM_CHAR", WM_CHAR},           {"WM_SYSKEYDOWN", WM_SYSKEYDOWN},     {"WM_SYSKEYUP", WM_SYSKEYUP},
    {"WM_MOUSEMOVE", WM_MOUSEMOVE}, {"WM_LBUTTONDOWN", WM_LBUTTONDOWN},   {"WM_LBUTTONUP", WM_LBUTTONUP},
    {"WM_LBUTTONDBLCLK", WM_LBUTTONDBLCLK}, {"WM_RBUTTONDOWN", WM_RBUTTONDOWN}, {"WM_RBUTTONUP", WM_RBUTTONUP},
    {"WM_MBUTTONDOWN", WM_MBUTTONDOWN}, {"WM_MOUSEWHEEL", WM_MOUSEWHEEL},
};

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

// Lines "<ms> <message> [wparam] [lparam]" or "<ms> screenshot <path>", the
// times counted from the first look at the queue; a line "<ms> heap <path>"
// adds the heap's bytes in use as a line to that file; a line
// "<ms> maxstep <ms>" limits how far the script's clock moves in one frame;
// '#' starts a comment.
void LoadScript() {
  g_ScriptLoaded = true;
  g_ScriptLastReading = timeGetTime();
  const char* path = getenv("GLIMMER_INPUT_SCRIPT");
  if (!path || !*path) return;
  FILE* file = fopen(path, "r");
  if (!file) {
    fprintf(stderr, "input script %s cannot be opened\n", path);
    return;
  }
  g_Script = (ScriptLine*)calloc(kMaxScriptLines, sizeof(ScriptLine));
  char line[512];
  while (g_Script && g_ScriptCount < kMaxScriptLines && fgets(line, sizeof line, file)) {
    char name[64] = "", first[256] = "", second[64] = "";
    unsigned long time;
    if (line[0] == '#' || sscanf(line, "%lu %63s %255s %63s", &time, name, first, second) < 2) continue;
    ScriptLine& entry = g_Script[g_ScriptCount];
    entry = ScriptLine{(DWORD)time, ScriptAction::Message, 0, 0, 0, ""};
    if (strcmp(name, "maxstep") == 0) {
      g_ScriptMaxStep = (DWORD)strtoul(first, nullptr, 10);
      continue;
    }
    bool screenshot = strcmp(name, "screenshot") == 0;
    if (screenshot || strcmp(name, "heap") == 0) {
      entry.action = screenshot ? ScriptAction::Screenshot : ScriptAction::Heap;
      snprintf(entry.path, sizeof entry.path, "%s", first);
      g_ScriptCount++;
      continue;
    }
    for (const MessageName& known : kMessageNames)
      if (strcmp(known.name, name) == 0) entry.message = known.message;
    if (!entry.message) {
      fprintf(stderr, "input script: unknown message %s\n", name);
      continue;
    }
    entry.wparam = (WPARAM)strtoul(first, nullptr, 0);
    entry.lparam = (LPARAM)(DWORD)strtoul(second, nullptr, 0);
    g_ScriptCount++;
  }
  fclose(file);
}

void AppendHeapFigure(const char* path) {
  FILE* file = fopen(path, "a");
  if (!file) return;
  fprintf(file, "%zu\n", HeapBytesInUse());
  fclose(file);
}

// Set when the queue ran empty, which is when the loop runs a frame.
bool g_FrameSinceScriptMessage = true;

// The script's clock, advanced by the time since the last look at the queue.
DWORD ScriptClock() {
  DWORD reading = timeGetTime();
  DWORD step = reading - g_ScriptLastReading;
  g_ScriptLastReading = reading;
  g_ScriptClock += g_ScriptMaxStep && step > g_ScriptMaxStep ? g_ScriptMaxStep : step;
  return g_ScriptClock;
}

// A line is due at its time at the earliest, and at most one message goes in
// a frame, as a person's input would: on a slow machine the script stretches
// but every press still sees a frame before its release.
void FeedScript() {
  if (!g_ScriptLoaded) LoadScript();
  DWORD now = ScriptClock();
  while (g_ScriptNext < g_ScriptCount && g_Script[g_ScriptNext].time <= now && g_FrameSinceScriptMessage) {
    const ScriptLine& entry = g_Script[g_ScriptNext++];
    if (entry.action == ScriptAction::Heap) {
      AppendHeapFigure(entry.path);
      continue;
    }
    if (entry.action == ScriptAction::Screenshot) {
      // The picture is taken at the next present, before any later line
      // (a close among them) can reach the program.
      snprintf(g_ScreenshotPath, sizeof g_ScreenshotPath, "%s", entry.path);
      g_FrameSinceScriptMessage = false;
      continue;
    }
    if (IsMouseMessage(entry.message)) SetTrackedCursor((int16_t)LOWORD(entry.lparam), (int16_t)HIWORD(entry.lparam));
    Enqueue(FirstWindow(), entry.message, entry.wparam, entry.lparam);
    g_FrameSinceScriptMessage = false;
  }
}

}  // namespace

bool TakeScreenshotRequest(char* path, size_t capacity) {
  if (!g_ScreenshotPath[0]) return false;
  snprintf(path, capacity, "%s", g_ScreenshotPath);
  g_ScreenshotPath[0] = 0;
  return true;
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT remove) {
  FeedScript();
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) PostSdlEvent(event);
  }
  if (g_QueueHead == g_QueueTail) {
    g_FrameSinceScriptMessage = true;
    return FALSE;
  }
  *message = g_Queue[g_QueueHead & (kQueueCapacity - 1)];
  if (remove & PM_REMOVE) g_QueueHead++;
  return TRUE;
}

// Characters come from SDL's text input as WM_CHAR already.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* message) {
  HWND window = message->hwnd;
  if (!IsWindow(window) || !window->procedure) return 0;
  return window->procedure(window, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Enqueue(window, message, wparam, lparam);
}

void PostQuitMessage(int exitCode) { Enqueue(nullptr, WM_QUIT, (WPARAM)exitCode, 0); }
