// The immediate state of the keyboard, the mouse and the first game
// controller through DirectInput, read once a frame by the level editor, and
// the 16-bit input word built from it each frame with its recording (saved to
// and loaded from ".rec" files of raw little-endian words).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dinput8/dinput.h"

constexpr int kKeyNameSize = 260;
constexpr int kKeyBindingCount = 13;
constexpr int kJoystickBindingCount = 3;
constexpr int kJoystickButtonCount = 128;
constexpr int kRecordingWords = 109090;
// Bounds the re-acquiring of a device that says it was lost.
constexpr int kMaxReacquireTries = 8;

// The slots of g_KeyBindings, in order.
enum KeyBinding {
  kBindCtrl,   // 0x20 pressed
  kBindShift,  // 0x40 pressed
  kBindSpace,  // 0x1 pressed, 0x800 held
  kBindLeft,   // 0x2 held
  kBindRight,  // 0x4 held
  kBindUp,     // 0x8 held
  kBindDown,   // 0x10 held
  kBindQ,      // 0x100 pressed
  kBindW,      // 0x200 pressed
  kBindE,      // 0x400 pressed
  kBindD,      // 0x80 pressed
  kBindPageUp,
  kBindPageDown,
};

// Input word bits.
enum InputBits : uint16_t {
  kInputSpace = 0x1,
  kInputLeft = 0x2,
  kInputRight = 0x4,
  kInputUp = 0x8,
  kInputDown = 0x10,
  kInputCtrl = 0x20,
  kInputShift = 0x40,
  kInputD = 0x80,
  kInputQ = 0x100,
  kInputW = 0x200,
  kInputE = 0x400,
  kInputSpaceHeld = 0x800,
};

typedef int32_t KeyBindings[kKeyBindingCount];  // key codes, by KeyBinding slot
typedef int32_t JoystickBindings[kJoystickBindingCount];  // controller buttons for Ctrl, Shift, Space
typedef uint16_t InputWord;

struct InputRecording {
  InputWord words[kRecordingWords];
  int32_t position;
  int32_t length;  // recorded words
  bool recording;
  bool playback;
};

extern uint8_t g_KeyState[256];  // by DirectInput key code; non-zero while down
extern uint8_t g_PrevKeyState[256];
extern uint8_t g_MouseButtons[3];  // middle, left, right: 1 while held
extern int32_t g_MouseMoveX, g_MouseMoveY, g_MouseWheel;  // this frame's movement
extern char g_KeyNames[256][kKeyNameSize];

extern KeyBindings g_KeyBindings;
extern JoystickBindings g_JoystickBindings;
extern uint8_t g_JoystickEnabled;
extern float g_JoystickSensitivity;

extern InputWord g_InputWord;
extern InputWord g_InjectedInputWord;
extern InputRecording g_InputRecording;

extern IDirectInput8A* g_DirectInput;
extern IDirectInputDevice8A* g_KeyboardDevice;
extern IDirectInputDevice8A* g_MouseDevice;
extern IDirectInputDevice8A* g_JoystickDevice;  // null when none is attached

// Opens the keyboard, the mouse and the first controller.
void InitDirectInput();
// The per-frame read: key and button states, movement, the input word.
void PollInput();
void ReleaseDirectInput();

void ResetInput();
void StopRecording();
void StartPlayback();
// Bits that start the next input word.
void InjectInputBits(InputWord bits);
void SetDefaultKeyBindings();
void SetDefaultJoystickBindings();

// The key's name upper-cased, or "????" for a code outside 1..255.
void GetKeyName(int32_t code, char* buffer, size_t capacity);
// The lowest key code that is down now; -1 when none.
int32_t FirstPressedKey();
// The lowest controller button that is down now; -1 when none or no controller.
int32_t FirstPressedJoystickButton();

// "<name>.rec" in the levels folder: the recorded words up to the position.
void SaveRecording(const char* name);
// Reads "<name>.rec" from the levels folder, cut to the recording's size.
void LoadRecording(const char* name);
