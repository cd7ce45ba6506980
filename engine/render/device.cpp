/*
 * Lists the adapter's display modes, picks the one matching the configured size and colour depth,
 * and creates and resets the device from one shared set of presentation parameters. InitDirect3D
 * enumerates, selects and creates in that order, since each step reads globals the previous one
 * filled. A later settings change goes through RequestDeviceReset, which refreshes the parameters
 * and raises a flag; PresentFrame acts on that flag, or on a device that reports it can be reset.
 * Gamma is deferred in the same way, through a dirty flag checked before each present.
 */
#include "engine/render/device.h"

#include <cmath>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/render/texture_host.h"
#include "platform/win32/messagebox.h"
#include "platform/win32/window.h"

IDirect3D8* g_Direct3D;
IDirect3DDevice8* g_Device;
DisplayMode g_DisplayModes[kMaxDisplayModes];
int32_t g_DisplayModeCount;
// Sizes regardless of colour depth: 800 x 600 in both 16 and 32 bits takes two entries in
// g_DisplayModes but one here.
Resolution g_Resolutions[kMaxDisplayModes];
int32_t g_ResolutionCount;
int32_t g_CurrentResolution;
DisplayMode g_CurrentMode;
int32_t g_CurrentModeIndex;
D3DPRESENT_PARAMETERS g_PresentParams;
uint8_t g_DeviceResetRequested;
// 0.5 is neutral: ApplyGammaRamp adds 0.5 to it, which makes the scale factor 1.
float g_Gamma = 0.5f;
uint8_t g_GammaDirty;
CMatrix4 g_ProjectionMatrix;

namespace {

// Treating everything but X8R8G8B8 as 16 bits holds because EnumerateDisplayModes admits only that
// format and R5G6B5.
int BitsOf(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 ? 32 : 16; }

// The adapter reports a size once per refresh rate; the rate is not stored, so this check folds
// those repeats into one entry.
bool HasMode(int bits, int width, int height) {
  for (int i = 0; i < g_DisplayModeCount; i++)
    if (g_DisplayModes[i].bitsPerPixel == bits && g_DisplayModes[i].width == width &&
        g_DisplayModes[i].height == height)
      return true;
  return false;
}

bool HasResolution(int width, int height) {
  for (int i = 0; i < g_ResolutionCount; i++)
    if (g_Resolutions[i].width == width && g_Resolutions[i].height == height) return true;
  return false;
}

// Direct3D 8 accepts only the default interval for a windowed device, so the vsync setting counts
// in full screen alone.
UINT PresentationInterval() {
  if (!g_Fullscreen) return D3DPRESENT_INTERVAL_DEFAULT;
  return g_VSync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
}

// Windowed, the back buffer takes the desktop's format.
void SetBackBufferFormat(bool copyIntoMode) {
  g_PresentParams.BackBufferWidth = (UINT)g_CurrentMode.width;
  g_PresentParams.BackBufferHeight = (UINT)g_CurrentMode.height;
  g_PresentParams.Windowed = !g_Fullscreen;
  if (g_Fullscreen) {
    g_PresentParams.BackBufferFormat = (D3DFORMAT)g_CurrentMode.displayFormat;
    return;
  }
  D3DDISPLAYMODE desktop;
  g_Direct3D->GetAdapterDisplayMode(0, &desktop);
  g_PresentParams.BackBufferFormat = desktop.Format;
  // This lasts until the next SelectDisplayMode, which copies the mode afresh from the table.
  if (copyIntoMode) g_CurrentMode.displayFormat = desktop.Format;
}

void SetRenderStateFloat(D3DRENDERSTATETYPE state, float value) {
  DWORD bits;
  // Render states are passed as DWORDs, so the float's bit pattern is copied unchanged: 1.0f must
  // arrive as 0x3F800000, not as the integer 1.
  memcpy(&bits, &value, sizeof bits);
  g_Device->SetRenderState(state, bits);
}

}  // namespace

void EnumerateDisplayModes() {
  memset(g_DisplayModes, 0, sizeof g_DisplayModes);
  g_DisplayModeCount = 0;
  UINT count = g_Direct3D->GetAdapterModeCount(0);
  for (UINT i = 0; i < count; i++) {
    D3DDISPLAYMODE mode;
    if (FAILED(g_Direct3D->EnumAdapterModes(0, i, &mode))) continue;
    int width = (int)mode.Width, height = (int)mode.Height;
    if (width < 640 || height < 480) continue;
    // Keeps 4:3 modes: 1024 x 768 gives 1.333 and passes, 1280 x 1024 gives 1.25 and is dropped.
    if (fabs((double)width / height - 1.33) > 0.01) continue;
    if (mode.Format != D3DFMT_X8R8G8B8 && mode.Format != D3DFMT_R5G6B5) continue;
    int bits = BitsOf(mode.Format);
    if (HasMode(bits, width, height)) continue;
    if (g_DisplayModeCount == kMaxDisplayModes) break;
    DisplayMode& added = g_DisplayModes[g_DisplayModeCount++];
    added = DisplayMode{width, height, bits, mode.Format, 0, 0};
    // Must follow the assignment above, because the format checks read the entry's displayFormat.
    ChooseModeFormats(&added);
    // The size table keeps its entries from an earlier listing, so it is
    // bounded on its own.
    if (!HasResolution(width, height) && g_ResolutionCount < kMaxDisplayModes)
      g_Resolutions[g_ResolutionCount++] = Resolution{width, height};
  }
}

// The order of each array is the order of preference: the first format the hardware accepts wins,
// and D3DFMT_UNKNOWN (0) remains when none does.
void ChooseModeFormats(DisplayMode* mode) {
  static const D3DFORMAT kTextureFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
  static const D3DFORMAT kDepthFormats[] = {D3DFMT_D32,   D3DFMT_D16,   D3DFMT_D24S8,       D3DFMT_D24X4S4,
                                            D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D16_LOCKABLE};
  D3DFORMAT display = (D3DFORMAT)mode->displayFormat;
  mode->textureFormat = D3DFMT_UNKNOWN;
  mode->depthFormat = D3DFMT_UNKNOWN;
  for (D3DFORMAT format : kTextureFormats)
    if (SUCCEEDED(g_Direct3D->CheckDeviceType(0, D3DDEVTYPE_HAL, display, format, FALSE))) {
      mode->textureFormat = format;
      break;
    }
  // A depth format has to pass twice: it must exist as a depth surface under this display format,
  // and it must also work together with a render target of that format.
  for (D3DFORMAT format : kDepthFormats)
    if (SUCCEEDED(g_Direct3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                                format)) &&
        SUCCEEDED(g_Direct3D->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, display, display, format))) {
      mode->depthFormat = format;
      break;
    }
}

// A size that is not listed leaves g_CurrentResolution as it was, while the mode falls back to
// entry 0, so g_CurrentMode may differ from the configured size.
void SelectDisplayMode() {
  for (int i = 0; i < g_ResolutionCount; i++)
    if (g_Resolutions[i].width == g_ScreenWidth && g_Resolutions[i].height == g_ScreenHeight) g_CurrentResolution = i;
  int bits = g_Use32BitColor ? 32 : 16;
  g_CurrentModeIndex = 0;
  for (int i = 0; i < g_DisplayModeCount; i++)
    if (g_DisplayModes[i].bitsPerPixel == bits && g_DisplayModes[i].width == g_ScreenWidth &&
        g_DisplayModes[i].height == g_ScreenHeight) {
      g_CurrentModeIndex = i;
      break;
    }
  g_CurrentMode = g_DisplayModes[g_CurrentModeIndex];
}

bool InitDirect3D(HWND window) {
  g_Direct3D = Direct3DCreate8(D3D_SDK_VERSION);
  if (!g_Direct3D) return false;
  EnumerateDisplayModes();
  SelectDisplayMode();
  // Zero leaves the fields not set below at their defaults, such as no multisampling and the
  // default refresh rate.
  memset(&g_PresentParams, 0, sizeof g_PresentParams);
  g_PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
  g_PresentParams.hDeviceWindow = window;
  // The device owns this depth buffer and remakes it during Reset, so ResetDevice has only the
  // render-target textures to look after.
  g_PresentParams.EnableAutoDepthStencil = TRUE;
  g_PresentParams.AutoDepthStencilFormat = (D3DFORMAT)g_CurrentMode.depthFormat;
  g_PresentParams.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  g_PresentParams.FullScreen_PresentationInterval = PresentationInterval();
  SetBackBufferFormat(true);
  if (FAILED(g_Direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &g_PresentParams,
                                      &g_Device))) {
    MessageBoxA(nullptr, "Can't init Direct3D", "Initialization failed", MB_OK);
    return false;
  }
  SetDefaultRenderStates();
  return true;
}

// Needed after creation and again after every reset, because Reset puts all device states back to
// Direct3D's own defaults.
void SetDefaultRenderStates() {
  g_Device->SetRenderState(D3DRS_ZENABLE, TRUE);
  // With GREATEREQUAL, alpha 128 and above passes once alpha testing is switched on; Begin2D
  // lowers the reference to 1.
  g_Device->SetRenderState(D3DRS_ALPHAREF, 128);
  g_Device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  g_Device->SetRenderState(D3DRS_LASTPIXEL, FALSE);
  g_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  g_Device->SetRenderState(D3DRS_LIGHTING, FALSE);
  g_Device->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
  g_Device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  g_Device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  g_Device->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
  SetRenderStateFloat(D3DRS_POINTSIZE, 1.0f);
  SetRenderStateFloat(D3DRS_POINTSIZE_MIN, 0.01f);
  // Direct3D multiplies point size by the viewport height and by sqrt(1 / (A + B x d + C x d x
  // d)). At distance 1 that root is sqrt(1 / 10), about 0.32, and it shrinks with distance.
  SetRenderStateFloat(D3DRS_POINTSCALE_A, 0.0f);
  SetRenderStateFloat(D3DRS_POINTSCALE_B, 5.0f);
  SetRenderStateFloat(D3DRS_POINTSCALE_C, 5.0f);
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_MIRROR);
  g_Device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  g_Device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_NONE);
  g_Device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_NONE);
  g_Device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
  g_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

// The device itself is left alone here, so a frame being drawn can finish before PresentFrame
// carries out the reset.
void RequestDeviceReset() {
  SelectDisplayMode();
  g_PresentParams.FullScreen_PresentationInterval = PresentationInterval();
  g_PresentParams.AutoDepthStencilFormat = (D3DFORMAT)g_CurrentMode.depthFormat;
  SetBackBufferFormat(false);
  g_DeviceResetRequested = 1;
}

void ResetDevice() {
  // Selected again because a lost device leads here without RequestDeviceReset; OnDeviceReset
  // below also reads g_CurrentMode.
  SelectDisplayMode();
  SetBackBufferFormat(false);
  // Reset fails while any default-pool resource is alive, so the render targets are released
  // before it and created again after it.
  g_TextureHost.OnDeviceLost();
  g_Device->Reset(&g_PresentParams);
  SetDefaultRenderStates();
  g_TextureHost.OnDeviceReset();
}

void PresentFrame() {
  ApplyGammaRamp();
  g_Device->Present(nullptr, nullptr, nullptr, nullptr);
  // D3DERR_DEVICENOTRESET means a lost device has become ready for reset. While it is still lost
  // and no reset was requested, the function returns and the next frame asks again.
  if (g_Device->TestCooperativeLevel() != D3DERR_DEVICENOTRESET && !g_DeviceResetRequested) return;
  ResetDevice();
  g_DeviceResetRequested = 0;
  // A windowed frame gets the caption's height on top: 600 lines with a 20-pixel caption make 620.
  int height = g_ScreenHeight + (g_Fullscreen ? 0 : GetSystemMetrics(SM_CYCAPTION));
  SetWindowPos(g_Window, HWND_NOTOPMOST, GetSystemMetrics(SM_CXSCREEN) / 2 - g_ScreenWidth / 2,
               GetSystemMetrics(SM_CYSCREEN) / 2 - g_ScreenHeight / 2, g_ScreenWidth, height,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED);
}

void SetGamma(float value) {
  if (value == g_Gamma) return;
  g_Gamma = value;
  g_GammaDirty = 1;
}

void ApplyGammaRamp() {
  if (!g_GammaDirty) return;
  D3DGAMMARAMP ramp;
  for (int i = 0; i < 256; i++) {
    // Entry i is i x 256 scaled by gamma + 0.5. At 0.5, entry 128 is 32768; at 1.0 it is 49152,
    // and entry 171 reaches 65664 and is held at 65535. The range check comes before the cast
    // because converting an out-of-range float to WORD is undefined.
    float value = (float)(i * 256) * (g_Gamma + 0.5f);
    WORD entry = (value >= 65536.0f || value < 0.0f) ? 65535 : (WORD)value;
    ramp.red[i] = ramp.green[i] = ramp.blue[i] = entry;
  }
  g_Device->SetGammaRamp(D3DSGR_NO_CALIBRATION, &ramp);
  g_GammaDirty = 0;
}

void ReleaseDirect3D() {
  if (g_Device) {
    // The neutral ramp has to be set while the device still exists; if gamma is already 0.5 and
    // nothing is pending, both calls do nothing.
    SetGamma(0.5f);
    ApplyGammaRamp();
    g_Device->Release();
  }
  if (g_Direct3D) g_Direct3D->Release();
}

void SetupProjection() {
  RECT client;
  GetClientRect(g_Window, &client);
  // A minimised window has no height; the projection stays as it was.
  if (client.bottom <= 0) return;
  float aspect = (float)client.right / (float)client.bottom;
  // 0.7853982 is pi / 4, or 45 degrees. The matrix is only stored here; it reaches the device
  // through SetProjectionMatrix, for instance when Ortho2D is disabled.
  g_ProjectionMatrix.SetPerspective(0.7853982f, aspect, 5.0f, 400.0f);
}
