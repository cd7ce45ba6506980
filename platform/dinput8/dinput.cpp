/*
 * Offers keyboard, mouse and joystick input through DirectInput's interfaces on top of SDL.
 * Keyboard and mouse events are gathered by an SDL event watch into one shared record, which those
 * devices copy out when their state is read; joysticks are asked directly through their SDL
 * handle. CDirectInput must start before it makes devices, as starting clears the record and
 * installs the watch. A device gives its state only after Acquire, and joystick values are
 * refreshed by Poll.
 */
#include "platform/dinput8/dinput.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "platform/dinput8/scan_codes.h"

// Identifiers of our own; only their being different matters.
const GUID GUID_SysKeyboard = {1, 0x4B42, 0, {}};
const GUID GUID_SysMouse = {2, 0x4D53, 0, {}};
const GUID IID_IDirectInput8A = {0x800, 0x4449, 0, {}};
const GUID DIPROP_RANGE = {4, 0x5052, 0, {}};

// The size is the whole format: SetDataFormat compares it with the device's own state size, and
// the keyboard's state is one byte for each of 256 codes.
const DIDATAFORMAT c_dfDIKeyboard = {256};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIMOUSESTATE)};
const DIDATAFORMAT c_dfDIJoystick2 = {sizeof(DIJOYSTATE2)};

namespace {

// Controller instance GUIDs carry this tag and the SDL device index.
constexpr uint16_t kJoystickGuidTag = 0x4A53;
constexpr int kMaxAxes = 8;  // six axes and two sliders in DIJOYSTATE2
constexpr int kMaxButtons = 128;
constexpr int kMaxPovs = 4;

// What the SDL events have told since the devices last read it.
struct GatheredInput {
  BYTE keys[256];
  LONG moveX, moveY, wheel;
  BYTE buttons[4];
};
// Shared by all keyboard and mouse devices, whether acquired or not, so events arriving before
// Acquire are counted too.
GatheredInput g_Gathered;

// An event watch sees events as they are queued and takes none away, so the program's own event
// loop still receives them.
int GatherInput(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Code 0 means the key has no counterpart, and the event is dropped.
      if (int code = ScanCodeOfSdl(event->key.keysym.scancode))
        g_Gathered.keys[code] = event->type == SDL_KEYDOWN ? 0x80 : 0;
      break;
    case SDL_MOUSEMOTION:
      // Movement adds up between reads: events of +3 and -1 are read as 2.
      g_Gathered.moveX += event->motion.xrel;
      g_Gathered.moveY += event->motion.yrel;
      break;
    case SDL_MOUSEWHEEL:
      g_Gathered.wheel += event->wheel.y * 120;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = -1;
      switch (event->button.button) {
        case SDL_BUTTON_LEFT: button = 0; break;
        case SDL_BUTTON_RIGHT: button = 1; break;
        case SDL_BUTTON_MIDDLE: button = 2; break;
        case SDL_BUTTON_X1: button = 3; break;
      }
      // Buttons other than these four leave -1 and are ignored, which keeps the index inside the
      // array.
      if (button >= 0) g_Gathered.buttons[button] = event->type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
      break;
    }
  }
  // SDL ignores what a watch returns; the value is there for the callback's signature.
  return 1;
}

bool SameGuid(const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) == 0; }

// The part common to all devices: it tracks whether the device is acquired and checks the caller's
// buffer, then leaves the contents to FillState. Cooperative levels are accepted without effect,
// and properties are refused unless a subclass handles them.
class CInputDevice : public IDirectInputDevice8A {
 public:
  explicit CInputDevice(DWORD stateSize) : m_stateSize(stateSize) {}

  HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
    return format && format->dwDataSize == m_stateSize ? DI_OK : DIERR_INVALIDPARAM;
  }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DI_OK; }
  HRESULT Acquire() override {
    m_acquired = true;
    return DI_OK;
  }
  HRESULT Unacquire() override {
    m_acquired = false;
    return DI_OK;
  }
  HRESULT Poll() override { return m_acquired ? DI_OK : DIERR_NOTACQUIRED; }
  HRESULT GetDeviceState(DWORD size, void* state) override {
    if (!m_acquired) return DIERR_NOTACQUIRED;
    // The size must match exactly, because FillState writes a full state without looking at the
    // size again.
    if (size != m_stateSize || !state) return DIERR_INVALIDPARAM;
    FillState(state);
    return DI_OK;
  }
  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, void*, DWORD) override { return DI_OK; }
  HRESULT SetProperty(REFGUID, const DIPROPHEADER*) override { return DIERR_INVALIDPARAM; }
  // There is no reference count; the first Release destroys the device.
  ULONG Release() override {
    delete this;
    return 0;
  }

 protected:
  // Called with an acquired device and a buffer of exactly the state size.
  virtual void FillState(void* state) = 0;

 private:
  DWORD m_stateSize;
  bool m_acquired = false;
};

class CKeyboardDevice : public CInputDevice {
 public:
  CKeyboardDevice() : CInputDevice(256) {}

  // One object per key that has a code; its offset is the code.
  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD) override {
    for (int code = 1; code < 256; code++) {
      SDL_Scancode scancode = SdlOfScanCode(code);
      if (scancode == SDL_SCANCODE_UNKNOWN) continue;
      DIDEVICEOBJECTINSTANCEA object = {};
      object.dwSize = sizeof object;
      object.dwOfs = (DWORD)code;
      // The object's identifier has the type in the low byte and the code above it, so code 30
      // contributes 30 << 8 = 7680.
      object.dwType = DIDFT_BUTTON | ((DWORD)code << 8);
      SDL_strlcpy(object.tszName, SDL_GetScancodeName(scancode), sizeof object.tszName);
      if (callback(&object, context) == DIENUM_STOP) break;
    }
    return DI_OK;
  }

 protected:
  // Keys are not cleared by reading: one stays at 0x80 until its release event arrives.
  void FillState(void* state) override { memcpy(state, g_Gathered.keys, 256); }
};

class CMouseDevice : public CInputDevice {
 public:
  CMouseDevice() : CInputDevice(sizeof(DIMOUSESTATE)) {}

 protected:
  void FillState(void* state) override {
    DIMOUSESTATE* mouse = (DIMOUSESTATE*)state;
    mouse->lX = g_Gathered.moveX;
    mouse->lY = g_Gathered.moveY;
    mouse->lZ = g_Gathered.wheel;
    memcpy(mouse->rgbButtons, g_Gathered.buttons, 4);
    // Movement is relative, so it restarts from zero after each read, while buttons keep their
    // state. Two mouse devices would share the movement between them, each read taking what has
    // gathered so far.
    g_Gathered.moveX = g_Gathered.moveY = g_Gathered.wheel = 0;
  }
};

// Owns the SDL handle it is given and closes it when destroyed. Each axis has its own range, 0 to
// 65535 until SetProperty changes it.
class CJoystickDevice : public CInputDevice {
 public:
  explicit CJoystickDevice(SDL_Joystick* joystick) : CInputDevice(sizeof(DIJOYSTATE2)), m_joystick(joystick) {
    for (int i = 0; i < kMaxAxes; i++) {
      m_min[i] = 0;
      m_max[i] = 65535;
    }
  }
  ~CJoystickDevice() override { SDL_JoystickClose(m_joystick); }

  HRESULT Poll() override {
    HRESULT result = CInputDevice::Poll();
    // FillState reads the values SDL last stored, and this call is what refreshes them.
    if (SUCCEEDED(result)) SDL_JoystickUpdate();
    return result;
  }

  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags) override {
    if (flags != DIDFT_ALL && !(flags & DIDFT_AXIS)) return DI_OK;
    for (int axis = 0; axis < AxisCount(); axis++) {
      DIDEVICEOBJECTINSTANCEA object = {};
      object.dwSize = sizeof object;
      object.dwOfs = (DWORD)(axis * sizeof(LONG));
      // SetProperty takes this identifier apart again: the low byte must be the axis type and the
      // rest is the axis number, so axis 2 contributes 0x200.
      object.dwType = DIDFT_AXIS | ((DWORD)axis << 8);
      SDL_snprintf(object.tszName, sizeof object.tszName, "Axis %d", axis);
      if (callback(&object, context) == DIENUM_STOP) break;
    }
    return DI_OK;
  }

  HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override {
    if (!SameGuid(property, DIPROP_RANGE) || !header || header->dwSize != sizeof(DIPROPRANGE) ||
        header->dwHow != DIPH_BYID || (header->dwObj & 0xFF) != DIDFT_AXIS)
      return DIERR_INVALIDPARAM;
    const DIPROPRANGE* range = (const DIPROPRANGE*)header;
    int axis = (int)(header->dwObj >> 8);
    // The axis number comes from the caller and is checked before it indexes the arrays. Equal or
    // reversed limits are refused.
    if (axis >= AxisCount() || range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
    m_min[axis] = range->lMin;
    m_max[axis] = range->lMax;
    return DI_OK;
  }

 protected:
  void FillState(void* state) override {
    DIJOYSTATE2* js = (DIJOYSTATE2*)state;
    memset(js, 0, sizeof *js);
    LONG* axes[kMaxAxes] = {&js->lX, &js->lY, &js->lZ, &js->lRx, &js->lRy, &js->lRz, &js->rglSlider[0], &js->rglSlider[1]};
    for (int axis = 0; axis < kMaxAxes; axis++) {
      // Maps SDL's -32768 to 32767 onto the axis range, in 64 bits because the product can exceed
      // 32. With a range of -1000 to 1000, raw 0 gives -1000 + 32768 * 2000 / 65535 = 0. An axis
      // the joystick lacks counts as raw 0 and so rests near the middle.
      int64_t raw = axis < AxisCount() ? SDL_JoystickGetAxis(m_joystick, axis) : 0;
      *axes[axis] = (LONG)(m_min[axis] + (raw + 32768) * ((int64_t)m_max[axis] - m_min[axis]) / 65535);
    }
    // Buttons beyond the state's array are left out; those the joystick lacks stay 0 from the
    // memset.
    int buttons = SDL_min(SDL_JoystickNumButtons(m_joystick), kMaxButtons);
    for (int b = 0; b < buttons; b++) js->rgbButtons[b] = SDL_JoystickGetButton(m_joystick, b) ? 0x80 : 0;
    for (int p = 0; p < kMaxPovs; p++) js->rgdwPOV[p] = p < SDL_JoystickNumHats(m_joystick) ? HatAngle(p) : 0xFFFFFFFF;
  }

 private:
  // SDL reports a failure as a negative count, which becomes 0 here.
  int AxisCount() const { return SDL_clamp(SDL_JoystickNumAxes(m_joystick), 0, kMaxAxes); }

  // Hundredths of a degree clockwise from up; 0xFFFFFFFF when centred.
  DWORD HatAngle(int hat) const {
    switch (SDL_JoystickGetHat(m_joystick, hat)) {
      case SDL_HAT_UP: return 0;
      case SDL_HAT_RIGHTUP: return 4500;
      case SDL_HAT_RIGHT: return 9000;
      case SDL_HAT_RIGHTDOWN: return 13500;
      case SDL_HAT_DOWN: return 18000;
      case SDL_HAT_LEFTDOWN: return 22500;
      case SDL_HAT_LEFT: return 27000;
      case SDL_HAT_LEFTUP: return 31500;
    }
    return 0xFFFFFFFF;
  }

  SDL_Joystick* m_joystick;
  LONG m_min[kMaxAxes], m_max[kMaxAxes];
};

// Holds the SDL subsystems and the event watch for as long as it lives, and hands out devices that
// the caller releases separately.
class CDirectInput : public IDirectInput8A {
 public:
  // False when SDL's events cannot start; the object is then unusable.
  bool Start() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    m_started = true;
    // Missing joystick support is no failure: keyboard and mouse still work, and the flag turns
    // off joystick listing and creation.
    m_haveJoysticks = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // Cleared before the watch is added, so nothing gathered by it is wiped.
    memset(&g_Gathered, 0, sizeof g_Gathered);
    SDL_AddEventWatch(GatherInput, nullptr);
    return true;
  }

  ~CDirectInput() override {
    // Nothing was set up if Start failed. Otherwise the watch goes first, while the events
    // subsystem is still running.
    if (!m_started) return;
    SDL_DelEventWatch(GatherInput, nullptr);
    if (m_haveJoysticks) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8A** device, void*) override {
    if (!device) return DIERR_INVALIDPARAM;
    *device = nullptr;
    if (SameGuid(instance, GUID_SysKeyboard)) {
      *device = new CKeyboardDevice();
    } else if (SameGuid(instance, GUID_SysMouse)) {
      *device = new CMouseDevice();
    } else if (m_haveJoysticks && instance.data2 == kJoystickGuidTag) {
      // The index is the one EnumDevices stored in data1 beside the tag. If the joystick can't be
      // opened, the device stays null and the call reports it as not registered.
      SDL_Joystick* joystick = SDL_JoystickOpen((int)instance.data1);
      if (joystick) *device = new CJoystickDevice(joystick);
    }
    return *device ? DI_OK : DIERR_DEVICENOTREG;
  }

  HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, void* context, DWORD) override {
    // Only game controllers are listed; keyboard and mouse are reached through their fixed GUIDs.
    // Other classes succeed without a callback.
    if (deviceClass != DI8DEVCLASS_GAMECTRL || !m_haveJoysticks || !callback) return DI_OK;
    for (int index = 0; index < SDL_NumJoysticks(); index++) {
      DIDEVICEINSTANCEA device = {};
      device.dwSize = sizeof device;
      device.guidInstance.data1 = (uint32_t)index;
      device.guidInstance.data2 = kJoystickGuidTag;
      device.dwDevType = DI8DEVCLASS_GAMECTRL;
      const char* name = SDL_JoystickNameForIndex(index);
      // SDL may have no name for a joystick and then returns null, which must not reach the copy.
      SDL_strlcpy(device.tszInstanceName, name ? name : "", sizeof device.tszInstanceName);
      SDL_strlcpy(device.tszProductName, device.tszInstanceName, sizeof device.tszProductName);
      if (callback(&device, context) == DIENUM_STOP) break;
    }
    return DI_OK;
  }

  ULONG Release() override {
    delete this;
    return 0;
  }

 private:
  bool m_started = false;
  bool m_haveJoysticks = false;
};

}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID interfaceId, void** out, void*) {
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (version != DIRECTINPUT_VERSION || !SameGuid(interfaceId, IID_IDirectInput8A)) return DIERR_INVALIDPARAM;
  CDirectInput* input = new CDirectInput();
  if (!input->Start()) {
    // Deleting is fine after a failed Start, as the destructor then leaves SDL alone, and the
    // caller's pointer stays null.
    delete input;
    return DIERR_GENERIC;
  }
  *out = static_cast<IDirectInput8A*>(input);
  return DI_OK;
}
