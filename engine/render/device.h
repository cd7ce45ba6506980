// The Direct3D object and the one device everything is drawn through: the
// display modes, device creation and reset, presenting, the gamma ramp and
// the scene's perspective projection.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "platform/d3d8/d3d8.h"

struct DisplayMode {
  int32_t width;
  int32_t height;
  int32_t bitsPerPixel;   // 32 or 16
  int32_t displayFormat;  // D3DFMT_X8R8G8B8 or D3DFMT_R5G6B5
  int32_t depthFormat;    // chosen for the mode; 0 when none passed
  int32_t textureFormat;  // of render-target textures; 0 when none passed
};

struct Resolution {
  int32_t width;
  int32_t height;
};

constexpr int kMaxDisplayModes = 256;

extern IDirect3D8* g_Direct3D;
extern IDirect3DDevice8* g_Device;
extern DisplayMode g_DisplayModes[kMaxDisplayModes];
extern int32_t g_DisplayModeCount;
extern Resolution g_Resolutions[kMaxDisplayModes];
extern int32_t g_ResolutionCount;
extern int32_t g_CurrentResolution;
extern DisplayMode g_CurrentMode;
extern int32_t g_CurrentModeIndex;
extern D3DPRESENT_PARAMETERS g_PresentParams;
extern uint8_t g_DeviceResetRequested;
extern float g_Gamma;
extern uint8_t g_GammaDirty;
extern CMatrix4 g_ProjectionMatrix;

// Creates the object and the device on the window; false on failure (a
// device that cannot be created shows "Can't init Direct3D" first).
bool InitDirect3D(HWND window);
void EnumerateDisplayModes();
void ChooseModeFormats(DisplayMode* mode);
void SelectDisplayMode();
// After a change of full screen or size: the reset happens at the next present.
void RequestDeviceReset();
void ResetDevice();
void PresentFrame();
void SetGamma(float value);
void ApplyGammaRamp();
void SetDefaultRenderStates();
void ReleaseDirect3D();
// Rebuilds g_ProjectionMatrix from the client area of the main window.
void SetupProjection();
