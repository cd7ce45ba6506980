// SDL events through the window stand-in's queue into the window procedure
// and the current screen.
#include <SDL2/SDL.h>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "platform/win32/keys.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"
#include "tests/app/app_fixture.h"

namespace {

// Asked for at each push, because the id belongs to the window that exists at that moment.
Uint32 WindowId() { return SDL_GetWindowID(GetSdlWindow(g_Window)); }

// The event's own click count stays 0, so a double click in these tests can only come from
// comparing a press with the one before it. The event waits in SDL's queue until PumpMessages.
void PushButton(Uint8 button, bool down, int x, int y) {
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = WindowId();
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushClick(Uint8 button, int x, int y) {
  PushButton(button, true, x, y);
  PushButton(button, false, x, y);
}

// `y` counts notches. A flipped wheel reports the opposite sign, which the receiver has to turn
// back.
void PushWheel(int y, bool flipped) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = WindowId();
  event.wheel.y = y;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

// Symbol and scancode are given separately so that a test can leave the symbol unknown. Alt is
// told by `mod` alone; no press of the Alt key itself is pushed.
void PushKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod, bool down = true) {
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = WindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// Leaves the event's two data fields at 0, which suits the events pushed through it: close, focus
// lost and focus gained.
void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = WindowId();
  event.window.event = (Uint8)id;
  SDL_PushEvent(&event);
}

using Calls = std::vector<std::string>;
using MessagesTest = AppTest;

TEST_F(MessagesTest, MainWindowIsTitledAndHasAn800By600ClientBelowItsCaption) {
  EXPECT_STREQ(SDL_GetWindowTitle(GetSdlWindow(g_Window)), "Glimmerbrook 2");
  RECT client, window;
  GetClientRect(g_Window, &client);
  GetWindowRect(g_Window, &window);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  EXPECT_EQ(window.bottom - window.top - 600, GetSystemMetrics(SM_CYCAPTION) + 4);  // caption and lower frame
}

TEST_F(MessagesTest, EmptyClientAfterASizeChangeKeepsTheCursorCallsSafe) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = WindowId();
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;  // 0 x 0, as when minimised
  // With an empty client, any scaling by its size would divide by zero. The position set below
  // must still be read back unchanged.
  SDL_PushEvent(&event);
  PumpMessages();
  RECT client;
  GetClientRect(g_Window, &client);
  EXPECT_EQ(client.right, 0);
  EXPECT_TRUE(SetCursorPos(10, 10));
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 10);
}

TEST_F(MessagesTest, SecondQuickPressBecomesADoubleClickAndTheThirdIsPlain) {
  PushClick(SDL_BUTTON_MIDDLE, 5, 5);  // no earlier left press counts
  PushClick(SDL_BUTTON_LEFT, 100, 100);
  // One pixel off in each direction still counts as the same place.
  PushClick(SDL_BUTTON_LEFT, 101, 99);
  PushClick(SDL_BUTTON_LEFT, 101, 99);
  PumpMessages();
  // The double click uses up the pair, so the third press starts afresh as LDown. The middle
  // button's release is not passed on, hence MDown without a partner.
  EXPECT_EQ(screen.calls, (Calls{"MDown", "LDown", "LUp", "LDblClk", "LUp", "LDown", "LUp"}));
}

TEST_F(MessagesTest, PressesApartOrOfOtherButtonsStayPlain) {
  PushClick(SDL_BUTTON_MIDDLE, 5, 5);
  PushClick(SDL_BUTTON_LEFT, 100, 100);
  PushClick(SDL_BUTTON_LEFT, 110, 100);  // outside the double-click rectangle
  PushClick(SDL_BUTTON_RIGHT, 110, 100);
  PushClick(SDL_BUTTON_RIGHT, 110, 100);  // a right double click reaches no screen
  PumpMessages();
  // The last two entries are both RUp: the second right press became a double-click message, and
  // only its release arrived.
  EXPECT_EQ(screen.calls, (Calls{"MDown", "LDown", "LUp", "LDown", "LUp", "RDown", "RUp", "RUp"}));
}

TEST_F(MessagesTest, WheelGivesSignedDeltasOf120ANotch) {
  PushWheel(1, false);
  PushWheel(-2, false);
  PushWheel(1, true);
  PumpMessages();
  // Two notches in one event arrive as one call with -240, not as two calls.
  EXPECT_EQ(screen.calls, (Calls{"Wheel 120", "Wheel -240", "Wheel -120"}));
}

TEST_F(MessagesTest, AltF4ReachesTheScreenFirstAndThenQuits) {
  PushKey(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
  PumpMessages();
  // 115 is VK_F4. The screen is called while the quit flag is still clear; the flag is set
  // afterwards.
  EXPECT_EQ(screen.calls, (Calls{"SysKeyDown 115 before quit"}));
  EXPECT_EQ(g_QuitRequested, 1);
  EXPECT_TRUE(IsWindow(g_Window));  // destroyed only by the shut-down
}

TEST_F(MessagesTest, KeysArriveAsVirtualKeyCodes) {
  PushKey('a', SDL_SCANCODE_A, KMOD_NONE);
  // With no usable symbol the code comes from the key's position, so the Q key still gives 81.
  PushKey(SDLK_UNKNOWN, SDL_SCANCODE_Q, KMOD_NONE);  // a layout without Latin letters
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE);
  PushKey('a', SDL_SCANCODE_A, KMOD_NONE, false);
  PushKey('x', SDL_SCANCODE_X, KMOD_RALT);  // Alt with a letter is a system key
  PumpMessages();
  // Letters arrive as their capitals' codes, 'a' as 65 and 'x' as 88, for presses and releases
  // alike. Alt with X is a system key too, but unlike Alt+F4 it must not quit.
  EXPECT_EQ(screen.calls, (Calls{"KeyDown 65", "KeyDown 81", "KeyDown 27", "KeyUp 65", "SysKeyDown 88 before quit"}));
  EXPECT_EQ(g_QuitRequested, 0);
}

TEST_F(MessagesTest, CloseButtonQuits) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PumpMessages();
  EXPECT_EQ(g_QuitRequested, 1);
}

TEST_F(MessagesTest, MouseMovesKeepSignedClientCoordinates) {
  // Both 16-bit halves are 0xFFFF, which has to be read as -1. Read as unsigned they would give
  // 65535, and a cursor just left of or above the client would jump far to the other side.
  PostMessageA(g_Window, WM_MOUSEMOVE, 0, (LPARAM)0xFFFFFFFF);
  PumpMessages();
  EXPECT_EQ(g_MouseX, -1);
  EXPECT_EQ(g_MouseY, -1);
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = WindowId();
  event.motion.x = 123;
  event.motion.y = 45;
  SDL_PushEvent(&event);
  PumpMessages();
  EXPECT_EQ(g_MouseX, 123);
  EXPECT_EQ(g_MouseY, 45);
  EXPECT_EQ(screen.calls, (Calls{"Move", "Move"}));
}

TEST_F(MessagesTest, UnhandledMessagesReachNoScreen) {
  // Posted straight to the window, past the SDL translation, so it is the window procedure that
  // has to drop them.
  PostMessageA(g_Window, WM_CHAR, 'a', 0);
  PostMessageA(g_Window, WM_SYSKEYUP, VK_F4, 0);
  PostMessageA(g_Window, WM_MBUTTONUP, 0, 0);
  PumpMessages();
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(MessagesTest, FocusChangesActivateAndDeactivate) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpMessages();
  EXPECT_EQ(g_AppActive, 0);
  // Any value but 0 would do: it shows that regaining the focus clears the frame time.
  g_FrameTimeMs = 55;
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpMessages();
  EXPECT_EQ(g_AppActive, 1);
  EXPECT_EQ(g_FrameTimeMs, 0.0f);
}

TEST_F(MessagesTest, DeactivationPausesOnlyARunningGameWithoutDialog) {
  // The cases name these timers by index, 0 to 5.
  float* timers[] = {&g_CompleteTimer, &g_DefeatTimer, &g_RetryTimer, &g_ComicsTimer, &g_ReadyGoTimer, &g_PauseTimer};
  struct Case {
    IBaseInterface* screen;
    int runningTimer;  // -1: none
    bool dialog;
    // How often the game must be paused: once for the game-play screen with no timer running and
    // no dialog, otherwise not at all. Each of the six timers has a case of its own, so leaving
    // one out of the condition fails exactly that case.
    int pauses;
  } cases[] = {
      {&g_GameplayScreen, -1, false, 1}, {&g_MenuScreen, -1, false, 0}, {&g_GameplayScreen, -1, true, 0},
      {&g_GameplayScreen, 0, false, 0},  {&g_GameplayScreen, 1, false, 0}, {&g_GameplayScreen, 2, false, 0},
      {&g_GameplayScreen, 3, false, 0},  {&g_GameplayScreen, 4, false, 0}, {&g_GameplayScreen, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.runningTimer << " dialog " << c.dialog);
    for (float* timer : timers) *timer = -1;
    // 0 is the least value that counts as running. A check for greater than 0 would miss a timer
    // that has just started.
    if (c.runningTimer >= 0) *timers[c.runningTimer] = 0;
    g_GameDialogOpen = c.dialog;
    g_CurrentScreen = c.screen;
    g_PauseGameCalls = 0;
    PostMessageA(g_Window, WM_ACTIVATE, WA_INACTIVE, 0);
    PumpMessages();
    EXPECT_EQ(g_PauseGameCalls, c.pauses);
    EXPECT_EQ(g_AppActive, 0);
    // Activates the window again, so that the next case starts from an active one and its
    // deactivation is a real change.
    PostMessageA(g_Window, WM_ACTIVATE, WA_ACTIVE, 0);
    PumpMessages();
  }
  // Timers and dialog flag are globals; a value left behind would keep later tests from pausing.
  for (float* timer : timers) *timer = -1;
  g_GameDialogOpen = 0;
}

}  // namespace
