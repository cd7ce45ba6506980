/*
 * Samples the keyboard, the mouse and one game controller through DirectInput 8 and folds the
 * result into one word of input bits per poll. InitDirectInput opens the devices; one that cannot
 * be opened stays null and is passed over. PollInput keeps the previous key state to tell a fresh
 * press from a held key, and it lets the controller's stick mark arrow keys as down before the key
 * bits are gathered. The finished word can be recorded, or replaced by a recorded one during
 * playback.
 */
#include "engine/input/direct_input.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/app/shell.h"
#include "engine/files/file_registry.h"

// Indexed by DirectInput key code; a non-zero byte means the key is down.
uint8_t g_KeyState[256];
uint8_t g_PrevKeyState[256];
uint8_t g_MouseButtons[3];
int32_t g_MouseMoveX, g_MouseMoveY, g_MouseWheel;
char g_KeyNames[256][kKeyNameSize];

KeyBindings g_KeyBindings;
JoystickBindings g_JoystickBindings;
uint8_t g_JoystickEnabled = 1;
float g_JoystickSensitivity = 0.5f;

InputWord g_InputWord;
// Bits waiting to be merged into the next poll's word, then cleared.
InputWord g_InjectedInputWord;
InputRecording g_InputRecording = {{}, 0, 0, true, false};

IDirectInput8A* g_DirectInput;
IDirectInputDevice8A* g_KeyboardDevice;
IDirectInputDevice8A* g_MouseDevice;
IDirectInputDevice8A* g_JoystickDevice;

namespace {

uint8_t g_JoystickButtons[kJoystickButtonCount];
uint8_t g_PrevJoystickButtons[kJoystickButtonCount];

// Acquires a device again while it says it was lost, a bounded number of times.
void Reacquire(IDirectInputDevice8A* device) {
  // Stops on success and on any error other than a lost device; the bound keeps a device that
  // stays lost from hanging the poll.
  for (int i = 0; i < kMaxReacquireTries && device->Acquire() == DIERR_INPUTLOST; i++) {
  }
}

BOOL CopyKeyName(const DIDEVICEOBJECTINSTANCEA* object, void*) {
  // With the keyboard data format dwOfs is the key code, so the names can be looked up by the
  // codes the bindings hold. Larger offsets have no slot and are skipped.
  if (object->dwOfs < 256) snprintf(g_KeyNames[object->dwOfs], kKeyNameSize, "%s", object->tszName);
  return DIENUM_CONTINUE;
}

// A controller that cannot be created is passed over and the enumeration goes on to the next.
BOOL TakeFirstController(const DIDEVICEINSTANCEA* device, void*) {
  return g_DirectInput->CreateDevice(device->guidInstance, &g_JoystickDevice, nullptr) == DI_OK ? DIENUM_STOP
                                                                                               : DIENUM_CONTINUE;
}

// Gives each axis the range -1000 to 1000, on which the threshold in ApplyController is based.
BOOL SetAxisRange(const DIDEVICEOBJECTINSTANCEA* object, void*) {
  DIPROPRANGE range = {};
  range.diph.dwSize = sizeof range;
  range.diph.dwHeaderSize = sizeof range.diph;
  range.diph.dwObj = object->dwType;
  range.diph.dwHow = DIPH_BYID;
  range.lMin = -1000;
  range.lMax = 1000;
  return FAILED(g_JoystickDevice->SetProperty(DIPROP_RANGE, &range.diph)) ? DIENUM_STOP : DIENUM_CONTINUE;
}

void OpenController() {
  if (FAILED(g_DirectInput->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeFirstController, nullptr, DIEDFL_ATTACHEDONLY)) ||
      !g_JoystickDevice)
    return;
  g_JoystickDevice->SetDataFormat(&c_dfDIJoystick2);
  g_JoystickDevice->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  // The ranges are set before Acquire, because DirectInput refuses this property on an acquired
  // device.
  g_JoystickDevice->EnumObjects(SetAxisRange, nullptr, DIDFT_AXIS);
  g_JoystickDevice->Acquire();
}

// A code outside 0 to 255 reads as not down, so a binding can hold such a value to mean no key.
bool KeyIsDown(const uint8_t* state, int32_t code) { return code >= 0 && code < 256 && state[code] != 0; }

bool KeyHeld(int binding) { return KeyIsDown(g_KeyState, g_KeyBindings[binding]); }

// True only in the first poll that sees the key down, found by comparing with the previous state.
bool KeyPressed(int binding) {
  return KeyHeld(binding) && !KeyIsDown(g_PrevKeyState, g_KeyBindings[binding]);
}

void MarkKeyDown(int binding) {
  int32_t code = g_KeyBindings[binding];
  // Uses the same high bit that DirectInput sets for a pressed key.
  if (code >= 0 && code < 256) g_KeyState[code] = 0x80;
}

bool ButtonIsDown(const uint8_t* buttons, int32_t button) {
  return button >= 0 && button < kJoystickButtonCount && buttons[button] != 0;
}

bool JoystickPressed(int binding) {
  int32_t button = g_JoystickBindings[binding];
  return ButtonIsDown(g_JoystickButtons, button) && !ButtonIsDown(g_PrevJoystickButtons, button);
}

// Polls the controller; false when it gives no state.
bool ReadController(DIJOYSTATE2* state) {
  // After a failed poll the state is still requested, so a controller regained by Reacquire
  // delivers input in the same frame.
  if (FAILED(g_JoystickDevice->Poll())) Reacquire(g_JoystickDevice);
  return SUCCEEDED(g_JoystickDevice->GetDeviceState(sizeof *state, state));
}

void ReadMouse() {
  DIMOUSESTATE mouse;
  if (FAILED(g_MouseDevice->GetDeviceState(sizeof mouse, &mouse))) {
    Reacquire(g_MouseDevice);
    // A failed read counts as no movement and no buttons; the regained mouse is read in the next
    // poll.
    memset(&mouse, 0, sizeof mouse);
  }
  g_MouseMoveX = mouse.lX;
  g_MouseMoveY = mouse.lY;
  g_MouseWheel = mouse.lZ;
  // Reorders DirectInput's left, right, middle into middle, left, right.
  g_MouseButtons[0] = mouse.rgbButtons[2] ? 1 : 0;
  g_MouseButtons[1] = mouse.rgbButtons[0] ? 1 : 0;
  g_MouseButtons[2] = mouse.rgbButtons[1] ? 1 : 0;
}

// The controller's stick moves the arrow bindings' keys; its buttons feed
// the joystick bindings' bits.
void ApplyController() {
  DIJOYSTATE2 state;
  if (!ReadController(&state)) return;
  // Turns the sensitivity into a dead zone on the 1000-unit axis: 0 gives 510, 0.5 gives 300 and 1
  // gives 90, so a higher value reacts to a smaller tilt.
  int threshold = (int)(((1.0f - 2.0f * g_JoystickSensitivity) * 0.7f + 1.0f) * 300.0f);
  if (state.lX > threshold) MarkKeyDown(kBindRight);
  if (state.lX < -threshold) MarkKeyDown(kBindLeft);
  if (state.lY > threshold) MarkKeyDown(kBindDown);
  if (state.lY < -threshold) MarkKeyDown(kBindUp);
  memcpy(g_JoystickButtons, state.rgbButtons, kJoystickButtonCount);
  if (JoystickPressed(0)) g_InputWord |= kInputCtrl;
  if (JoystickPressed(1)) g_InputWord |= kInputShift;
  if (JoystickPressed(2)) g_InputWord |= kInputSpace;
  if (ButtonIsDown(g_JoystickButtons, g_JoystickBindings[2])) g_InputWord |= kInputSpaceHeld;
  // Saved only after the press tests above, which compare against the buttons of the last
  // successful read.
  memcpy(g_PrevJoystickButtons, g_JoystickButtons, kJoystickButtonCount);
}

// Adds the bits of the bound keys to the word. The space binding is listed twice: one bit for the
// first frame down and one for as long as it is held.
void AddKeyBits() {
  static const struct {
    int binding;
    InputWord bit;
    bool pressed;  // on the first frame down only, else while held
  } kKeyBits[] = {
      {kBindSpace, kInputSpace, true},   {kBindLeft, kInputLeft, false},   {kBindRight, kInputRight, false},
      {kBindUp, kInputUp, false},        {kBindDown, kInputDown, false},   {kBindCtrl, kInputCtrl, true},
      {kBindShift, kInputShift, true},   {kBindD, kInputD, true},          {kBindQ, kInputQ, true},
      {kBindW, kInputW, true},           {kBindE, kInputE, true},          {kBindSpace, kInputSpaceHeld, false},
  };
  for (const auto& key : kKeyBits)
    if (key.pressed ? KeyPressed(key.binding) : KeyHeld(key.binding)) g_InputWord |= key.bit;
}

void RecordWord() {
  InputRecording& r = g_InputRecording;
  r.words[r.position] = g_InputWord;
  // The position stops at the last slot. Further words overwrite that slot and are not counted in
  // length, so at most kRecordingWords - 1 words play back.
  if (r.position < kRecordingWords - 1) {
    r.position++;
    r.length = r.position;
  }
}

void PlayBackWord() {
  InputRecording& r = g_InputRecording;
  // Past the recorded words there is nothing more to play.
  g_InputWord = r.position < r.length ? r.words[r.position] : 0;
  if (r.position < r.length) r.position++;
}

}  // namespace

void InitDirectInput() {
  ResetInput();
  // On failure the device pointers stay null, and PollInput then works without devices.
  if (FAILED(DirectInput8Create(g_Instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, (void**)&g_DirectInput, nullptr)))
    return;
  if (SUCCEEDED(g_DirectInput->CreateDevice(GUID_SysKeyboard, &g_KeyboardDevice, nullptr))) {
    g_KeyboardDevice->SetDataFormat(&c_dfDIKeyboard);
    g_KeyboardDevice->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND | DISCL_NOWINKEY);
    g_KeyboardDevice->Acquire();
    g_KeyboardDevice->EnumObjects(CopyKeyName, nullptr, DIDFT_ALL);
  }
  if (SUCCEEDED(g_DirectInput->CreateDevice(GUID_SysMouse, &g_MouseDevice, nullptr))) {
    g_MouseDevice->SetDataFormat(&c_dfDIMouse);
    g_MouseDevice->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE);
    g_MouseDevice->Acquire();
  }
  OpenController();
}

void PollInput() {
  // Must come before the read below, which overwrites the current state; otherwise no key would
  // ever appear newly pressed.
  memcpy(g_PrevKeyState, g_KeyState, sizeof g_KeyState);
  if (g_KeyboardDevice) g_KeyboardDevice->GetDeviceState(sizeof g_KeyState, g_KeyState);
  if (g_MouseDevice) ReadMouse();
  // Starts the word from the injected bits and clears them, so an injection lasts one poll.
  g_InputWord = g_InjectedInputWord;
  g_InjectedInputWord = 0;
  // Must precede AddKeyBits, which picks up the arrow keys marked by the stick.
  if (g_JoystickDevice && g_JoystickEnabled) ApplyController();
  if (g_InputRecording.playback) {
    // Replaces the whole word, including injected and controller bits, and returns before anything
    // is recorded. The key and mouse states above remain live.
    PlayBackWord();
    return;
  }
  AddKeyBits();
  if (g_InputRecording.recording) RecordWord();
}

void ReleaseDirectInput() {
  // Devices are released before the interface that created them, and each pointer is cleared so
  // that a later poll skips it.
  for (IDirectInputDevice8A** device : {&g_JoystickDevice, &g_MouseDevice, &g_KeyboardDevice}) {
    if (!*device) continue;
    (*device)->Unacquire();
    (*device)->Release();
    *device = nullptr;
  }
  if (g_DirectInput) g_DirectInput->Release();
  g_DirectInput = nullptr;
}

void ResetInput() {
  g_InjectedInputWord = 0;
  g_InputWord = 0;
  // Drops the recorded words and ends any playback; the next line starts a new recording from
  // position 0.
  memset(&g_InputRecording, 0, sizeof g_InputRecording);
  g_InputRecording.recording = true;
  memset(g_KeyState, 0, sizeof g_KeyState);
  memset(g_PrevKeyState, 0, sizeof g_PrevKeyState);
  memset(g_JoystickButtons, 0, sizeof g_JoystickButtons);
  memset(g_PrevJoystickButtons, 0, sizeof g_PrevJoystickButtons);
}

void StopRecording() { g_InputRecording.recording = false; }

void StartPlayback() {
  g_InputRecording.playback = true;
  g_InputRecording.position = 0;
}

// Replaces bits still waiting rather than adding to them, so of two calls before a poll only the
// second counts.
void InjectInputBits(InputWord bits) { g_InjectedInputWord = bits; }

void SetDefaultKeyBindings() {
  static const int32_t kDefaults[kKeyBindingCount] = {29, 42, 57, 203, 205, 200, 208, 16, 17, 18, 32, 201, 209};
  memcpy(g_KeyBindings, kDefaults, sizeof kDefaults);
}

void SetDefaultJoystickBindings() {
  for (int i = 0; i < kJoystickBindingCount; i++) g_JoystickBindings[i] = i;
}

void GetKeyName(int32_t code, char* buffer, size_t capacity) {
  if (capacity == 0) return;
  // Code 0 and codes outside the table show as question marks.
  snprintf(buffer, capacity, "%s", code > 0 && code < 256 ? g_KeyNames[code] : "????");
  UpperCaseName(buffer);
}

int32_t FirstPressedKey() {
  uint8_t keys[256];
  // Reads into a local array, so g_KeyState and the press detection are not disturbed. If several
  // keys are down the lowest code is returned.
  if (!g_KeyboardDevice || FAILED(g_KeyboardDevice->GetDeviceState(sizeof keys, keys))) return -1;
  for (int32_t code = 0; code < 256; code++)
    if (keys[code]) return code;
  return -1;
}

int32_t FirstPressedJoystickButton() {
  DIJOYSTATE2 state;
  // Works even when g_JoystickEnabled is off and leaves the stored button states alone.
  if (!g_JoystickDevice || !ReadController(&state)) return -1;
  for (int32_t button = 0; button < kJoystickButtonCount; button++)
    if (state.rgbButtons[button]) return button;
  return -1;
}
