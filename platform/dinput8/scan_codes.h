// DirectInput key codes (the PC keyboard's set-1 scan codes, 0x80 added for
// the extended keys) against SDL scancodes.
#pragma once

#include <SDL.h>

// The DirectInput code of an SDL scancode; 0 for keys without one.
int ScanCodeOfSdl(SDL_Scancode scancode);
// The SDL scancode of a DirectInput code; SDL_SCANCODE_UNKNOWN when none.
SDL_Scancode SdlOfScanCode(int code);
