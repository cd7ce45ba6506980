// The Direct3D object: the adapter's modes and formats, and device creation
// on an OpenGL 3.3 core context of the window.
#include <cstring>
#include <vector>

#include "platform/d3d8/d3d8_test.h"
#include "platform/d3d8/gl_state.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window_table.h"

namespace {

// While g_UseTestModes is set, this list stands in for SDL's modes whole: no 800 x 600 entry is
// added, and an empty list gives an adapter without modes.
std::vector<D3DDISPLAYMODE> g_TestModes;
bool g_UseTestModes;
// Set once CreateDevice has its GL resources, cleared through ForgetLiveDevice when the device is
// destroyed. While it is set, CreateDevice refuses a second device.
GlDevice* g_LiveDevice;  // the device whose context is current

// SDL counts 24 bits for a format whose fourth byte is unused, so the test is for 16, and every
// other depth is reported as X8R8G8B8.
D3DFORMAT FormatOfSdlMode(const SDL_DisplayMode& mode) {
  return SDL_BITSPERPIXEL(mode.format) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
}

// The adapter's modes; 800 x 600 in 32 bits is always among them.
std::vector<D3DDISPLAYMODE> AdapterModes() {
  if (g_UseTestModes) return g_TestModes;
  std::vector<D3DDISPLAYMODE> modes;
  int count = SDL_GetNumDisplayModes(0);
  bool has800 = false;
  for (int i = 0; i < count; i++) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    D3DDISPLAYMODE found = {(UINT)mode.w, (UINT)mode.h, (UINT)mode.refresh_rate, FormatOfSdlMode(mode)};
    has800 = has800 || (found.Width == 800 && found.Height == 600 && found.Format == D3DFMT_X8R8G8B8);
    modes.push_back(found);
  }
  // An 800 x 600 mode in 16 bits does not count, so the 32-bit one is still added, last, where it
  // shifts no other mode's index.
  if (!has800) modes.push_back(D3DDISPLAYMODE{800, 600, 60, D3DFMT_X8R8G8B8});
  return modes;
}

bool IsDisplayFormat(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5; }
bool IsDepthFormat(D3DFORMAT format) {
  return format == D3DFMT_D24S8 || format == D3DFMT_D24X8 || format == D3DFMT_D16;
}

// Frees only the GL side: the GlDevice stays, still in g_LiveDevice, until its last Release.
// DestroyDevice then calls DestroyGlResources again, so that function must bear a second call.
void OnWindowDestroyed(HWND window) {
  if (g_LiveDevice && g_LiveDevice->window == window) DestroyGlResources(g_LiveDevice);
}

}  // namespace

void SetAdapterModesForTest(const D3DDISPLAYMODE* modes, int count) {
  g_UseTestModes = modes != nullptr;
  // The modes are copied, so the caller's array may go afterwards. With null both ends of the
  // range are null and the list is emptied, whatever the count.
  g_TestModes.assign(modes, modes ? modes + count : modes);
}

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  if (!StartVideo()) return nullptr;
  SetWindowDestroyHook(OnWindowDestroyed);
  return new IDirect3D8{1};
}

ULONG IDirect3D8::AddRef() { return ++references; }

// Each device holds a reference of its own, so the program may release this object before the
// device.
ULONG IDirect3D8::Release() {
  ULONG left = --references;
  if (left == 0) delete this;
  return left;
}

// The list is built anew here and in EnumAdapterModes, so an index fits the count only while the
// modes stay the same.
UINT IDirect3D8::GetAdapterModeCount(UINT adapter) { return adapter == 0 ? (UINT)AdapterModes().size() : 0; }

HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* result) {
  std::vector<D3DDISPLAYMODE> modes = AdapterModes();
  if (adapter != 0 || mode >= modes.size()) return D3DERR_INVALIDCALL;
  *result = modes[mode];
  return D3D_OK;
}

// Answers the desktop's mode, which neither the test list nor a full-screen window changes.
HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  SDL_DisplayMode desktop;
  if (adapter != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return D3DERR_INVALIDCALL;
  *mode = D3DDISPLAYMODE{(UINT)desktop.w, (UINT)desktop.h, (UINT)desktop.refresh_rate, FormatOfSdlMode(desktop)};
  return D3D_OK;
}

// Every back buffer is 32-bit; any display format can show it.
HRESULT IDirect3D8::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL) {
  bool ok = adapter == 0 && type == D3DDEVTYPE_HAL && IsDisplayFormat(displayFormat) &&
            (backBufferFormat == D3DFMT_A8R8G8B8 || backBufferFormat == D3DFMT_X8R8G8B8);
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE, D3DFORMAT checkFormat) {
  if (adapter != 0 || type != D3DDEVTYPE_HAL || !IsDisplayFormat(adapterFormat)) return D3DERR_NOTAVAILABLE;
  // R5G6B5 passes as an adapter format above but not as the format asked about here: colour is
  // 32-bit only.
  bool ok = (usage & D3DUSAGE_DEPTHSTENCIL) ? IsDepthFormat(checkFormat)
                                            : checkFormat == D3DFMT_A8R8G8B8 || checkFormat == D3DFMT_X8R8G8B8;
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT,
                                           D3DFORMAT depthFormat) {
  bool ok = adapter == 0 && type == D3DDEVTYPE_HAL && IsDisplayFormat(adapterFormat) && IsDepthFormat(depthFormat);
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) {
  *device = nullptr;
  // The device window goes before the focus window; null params get as far as the check below,
  // which refuses them.
  HWND window = params && params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
  SDL_Window* sdl = GetSdlWindow(window);
  if (adapter != 0 || type != D3DDEVTYPE_HAL || !params || !sdl || g_LiveDevice) return D3DERR_INVALIDCALL;
  if (params->EnableAutoDepthStencil && !IsDepthFormat(params->AutoDepthStencilFormat)) return D3DERR_INVALIDCALL;
  // SDL reads these attributes when it creates the context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) return D3DERR_NOTAVAILABLE;
  SDL_GL_MakeCurrent(sdl, context);

  GlDevice* gl = new GlDevice();
  gl->references = 1;
  gl->direct3d = this;
  gl->window = window;
  gl->context = context;
  gl->glAlive = true;
  gl->params = *params;
  gl->params.hDeviceWindow = window;
  // Both surfaces live inside the GlDevice and start with one reference; their device pointer can
  // only be filled in once the device object exists.
  gl->backBuffer = IDirect3DSurface8{1, nullptr, 0, false, nullptr, nullptr, false};
  gl->depthSurface = IDirect3DSurface8{1, nullptr, 0, true, nullptr, nullptr, false};
  IDirect3DDevice8* created = new IDirect3DDevice8();
  created->gl = gl;
  gl->backBuffer.device = created;
  gl->depthSurface.device = created;
  // DestroyDevice gives this reference back. It must be taken before CreateGlResources, because
  // the failure path below already goes through DestroyDevice.
  AddRef();
  if (!CreateGlResources(gl)) {
    created->Release();
    return D3DERR_NOTAVAILABLE;
  }
  g_LiveDevice = gl;
  SetWindowFullscreen(window, !params->Windowed);
  // A swap waits for the display only in full screen with interval ONE; a windowed device gets
  // interval 0.
  SDL_GL_SetSwapInterval(!params->Windowed && params->FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_ONE);
  ResetDeviceStates(gl);
  // Gives the device its first target, from which the viewport size and the depth buffer's size
  // are taken.
  created->SetRenderTarget(&gl->backBuffer, &gl->depthSurface);
  *params = gl->params;
  *device = created;
  return D3D_OK;
}

// For code that changes GL state behind the device's back: without it the next draw would skip
// states the shadow wrongly believes are still set.
void ForgetLiveDeviceGlState() {
  if (g_LiveDevice) ForgetGlState(g_LiveDevice);
}

// Called when the device goes.
void ForgetLiveDevice(GlDevice* gl) {
  // A device that failed in CreateDevice also comes through here without ever having been the live
  // one, hence the comparison.
  if (g_LiveDevice == gl) g_LiveDevice = nullptr;
}
