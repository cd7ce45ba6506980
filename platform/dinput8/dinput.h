// The DirectInput 8 calls the program makes, on SDL2: the system keyboard
// by DirectInput scan code, the system mouse's movement and buttons, and the
// first game controller with its axes scaled to the range set on them.
// Keyboard and mouse state is gathered from the SDL events as they are
// pumped, whoever pumps them. Cooperative levels are accepted and change
// nothing; devices never report themselves lost.
#pragma once

#include "platform/win32/types.h"

struct GUID {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
};
typedef const GUID& REFGUID;
typedef const GUID& REFIID;

#define DI_OK ((HRESULT)0)
#define DIERR_GENERIC ((HRESULT)0x80004005)
#define DIERR_INVALIDPARAM ((HRESULT)0x80070057)
#define DIERR_INPUTLOST ((HRESULT)0x8007001E)
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000C)
#define DIERR_DEVICENOTREG ((HRESULT)0x80040154)

#define DIRECTINPUT_VERSION 0x0800

#define DIENUM_STOP 0
#define DIENUM_CONTINUE 1

#define DI8DEVCLASS_GAMECTRL 4
#define DIEDFL_ATTACHEDONLY 0x1

#define DISCL_EXCLUSIVE 0x1
#define DISCL_NONEXCLUSIVE 0x2
#define DISCL_FOREGROUND 0x4
#define DISCL_BACKGROUND 0x8
#define DISCL_NOWINKEY 0x10

#define DIDFT_ALL 0x0
#define DIDFT_AXIS 0x3
#define DIDFT_BUTTON 0xC

#define DIPH_DEVICE 0
#define DIPH_BYOFFSET 1
#define DIPH_BYID 2

extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
extern const GUID IID_IDirectInput8A;
extern const GUID DIPROP_RANGE;

// Which device state a device hands out.
struct DIDATAFORMAT {
  DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIKeyboard;   // 256 bytes, 0x80 for a key that is down
extern const DIDATAFORMAT c_dfDIMouse;      // DIMOUSESTATE
extern const DIDATAFORMAT c_dfDIJoystick2;  // DIJOYSTATE2

struct DIMOUSESTATE {
  LONG lX, lY, lZ;  // movement since the last read
  BYTE rgbButtons[4];  // 0 left, 1 right, 2 middle; 0x80 while held
};

struct DIJOYSTATE2 {
  LONG lX, lY, lZ, lRx, lRy, lRz;
  LONG rglSlider[2];
  DWORD rgdwPOV[4];
  BYTE rgbButtons[128];
  LONG lVX, lVY, lVZ, lVRx, lVRy, lVRz;
  LONG rglVSlider[2];
  LONG lAX, lAY, lAZ, lARx, lARy, lARz;
  LONG rglASlider[2];
  LONG lFX, lFY, lFZ, lFRx, lFRy, lFRz;
  LONG rglFSlider[2];
};
static_assert(sizeof(DIMOUSESTATE) == 16 && sizeof(DIJOYSTATE2) == 272);

struct DIDEVICEINSTANCEA {
  DWORD dwSize;
  GUID guidInstance;
  GUID guidProduct;
  DWORD dwDevType;
  char tszInstanceName[MAX_PATH];
  char tszProductName[MAX_PATH];
};

struct DIDEVICEOBJECTINSTANCEA {
  DWORD dwSize;
  GUID guidType;
  DWORD dwOfs;   // the object's place in the device state (a key's scan code)
  DWORD dwType;  // the identifier that DIPH_BYID names
  DWORD dwFlags;
  char tszName[MAX_PATH];
};

struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
};

struct DIPROPRANGE {
  DIPROPHEADER diph;
  LONG lMin, lMax;
};

typedef BOOL (*LPDIENUMDEVICESCALLBACKA)(const DIDEVICEINSTANCEA* device, void* context);
typedef BOOL (*LPDIENUMDEVICEOBJECTSCALLBACKA)(const DIDEVICEOBJECTINSTANCEA* object, void* context);

class IDirectInputDevice8A {
 public:
  virtual ~IDirectInputDevice8A() = default;
  virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  virtual HRESULT Acquire() = 0;
  virtual HRESULT Unacquire() = 0;
  virtual HRESULT Poll() = 0;
  virtual HRESULT GetDeviceState(DWORD size, void* state) = 0;
  virtual HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags) = 0;
  virtual HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) = 0;
  virtual ULONG Release() = 0;
};

class IDirectInput8A {
 public:
  virtual ~IDirectInput8A() = default;
  virtual HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8A** device, void* outer) = 0;
  virtual HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, void* context, DWORD flags) = 0;
  virtual ULONG Release() = 0;
};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID interfaceId, void** out, void* outer);
