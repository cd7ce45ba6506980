// The OpenGL side of the Direct3D stand-in, shared by its files.
#pragma once

#include <epoxy/gl.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/d3d8/d3d8.h"

constexpr int kMaxTextureLevels = 13;
constexpr int kClipPlaneCount = 6;
constexpr int kRenderStateCount = 256;
constexpr int kStageStateCount = 32;
// Frames a present leaves queued in the driver before it waits for the oldest.
constexpr int kQueuedFrames = 2;

struct GlTexture {
  ULONG references;
  IDirect3DDevice8* device;
  UINT width, height, levels;
  DWORD usage;
  D3DFORMAT format;
  D3DPOOL pool;
  GLuint name;
  GLuint framebuffer;                     // render targets: level 0 with the shared depth buffer
  // A level's pixels on the processor only while it is locked, or written
  // and not yet given to the driver (pendingLevels): the driver holds the
  // texture, and a lock of any other level reads it back from there.
  unsigned char* cpu[kMaxTextureLevels];
  unsigned blankLevels;    // bit per level never written since creation (all zero)
  unsigned storedLevels;   // bit per level the driver has storage for, made with its first texels
  unsigned lockedLevels;   // bit per level locked now
  unsigned pendingLevels;  // bit per level whose pixels in `cpu` are newer than the driver's
  DWORD lockFlags;

  bool IsRenderTarget() const { return (usage & D3DUSAGE_RENDERTARGET) != 0; }
  UINT LevelWidth(UINT level) const { return width >> level ? width >> level : 1; }
  UINT LevelHeight(UINT level) const { return height >> level ? height >> level : 1; }
};

constexpr int kMaxPrograms = 64;

// One compiled form of the fixed-function shader, for one ShaderKey: the
// texture stage's operations and the alpha test built in as constants.
struct GlProgram {
  uint32_t key;
  GLuint name;
  GLint uWorldViewProj, uWorld, uClipPlanes, uClipMask, uPixelOffset, uFlipY, uAlphaRef;
  // The values last given to the uniforms above (program state, which
  // nothing but the draws changes), sent again only when they change.
  bool uniformsSent;
  float worldViewProj[16], world[16], clipPlanes[kClipPlaneCount][4], pixelOffset[2], flipY;
  GLint clipMask, alphaRef;
};

// The GL state the draws set, as they last set it, so a draw sends only what
// differs. Anything else that changes GL state (clears, copies, uploads, the
// present, the editor's panels) makes it unknown (ForgetGlState), and the
// next draw sets all of it.
struct GlShadow {
  bool known;
  GLuint framebuffer;
  GLsizei viewportWidth, viewportHeight;
  bool depthTest, blend, cull, scissor;
  GLenum depthFunc, blendSource, blendDest, frontFace, cullFace;
  GLboolean depthMask;
  DWORD colorMask, clipMask;
  GLuint program, texture;
  GLint wrapS, wrapT, magFilter, minFilter;
  DWORD vertexFormat;
  UINT vertexStride;
};

// A depth (and stencil) clear of the current target held back until a draw
// tests depth or the target changes, as a frame that never tests depth need
// not clear it at all.
struct PendingDepthClear {
  bool pending;
  DWORD flags;  // D3DCLEAR_ZBUFFER and D3DCLEAR_STENCIL
  float z;
  DWORD stencil;
};

struct GlDevice {
  ULONG references;
  IDirect3D8* direct3d;
  HWND window;
  SDL_GLContext context;
  bool glAlive;
  bool forceNotReset;
  D3DPRESENT_PARAMETERS params;

  GLuint vertexShader, vertexArray, vertexBuffer, sampler;
  GlProgram programs[kMaxPrograms];  // compiled as states are first drawn with
  int programCount;

  // The back buffer is the window's own framebuffer while the window's
  // drawable is exactly its size (`backBufferInWindow`): frames are drawn
  // straight into it, upright, and reads flip its rows. Otherwise (a
  // letterboxed full screen, a maximised editor) it is the texture below,
  // stored top row first like every render target, and Present scales it
  // into the window.
  bool backBufferInWindow;
  bool windowHasDepth;           // the window's framebuffer has a depth and stencil buffer
  bool presentThroughTexture;    // a test asks for the texture path always
  bool checkErrors;              // GLIMMER_GL_CHECK: glGetError read at every Present
  bool errorReported;            // the first error seen was reported
  unsigned long presents;        // frames presented, for the report
  GLuint backBufferTexture, backBufferFramebuffer;
  UINT backBufferWidth, backBufferHeight;
  GLuint depthBuffer;
  GLsync frameFences[kQueuedFrames];  // the end of each queued frame, oldest at nextFence
  int nextFence;
  UINT depthWidth, depthHeight;

  IDirect3DSurface8 backBuffer;
  IDirect3DSurface8 depthSurface;
  IDirect3DSurface8* renderTarget;
  UINT viewportWidth, viewportHeight;

  DWORD renderStates[kRenderStateCount];
  DWORD stageStates[kStageStateCount];
  D3DMATRIX world, view, projection, texture0;
  float clipPlanes[kClipPlaneCount][4];
  IDirect3DTexture8* texture;
  DWORD vertexFormat;
  D3DGAMMARAMP gamma;

  GlShadow shadow;
  PendingDepthClear depthClear;

  std::vector<IDirect3DTexture8*> textures;  // every live texture
  // The storage of the managed texture released last, kept for the next one
  // of its size, as a level's picture is released and the next one loaded.
  GLuint spareTexture;
  UINT spareWidth, spareHeight, spareLevels;
  unsigned spareStoredLevels;
  // The one texture whose written levels wait on the processor: a picture
  // is often written, locked again and written once more (its alpha), or
  // read for a thumbnail and released, before it is ever drawn. Writing
  // another texture gives this one's levels to the driver.
  IDirect3DTexture8* pendingTexture;
  GLuint copyFramebuffers[2];  // read and draw sides of a copy between texture levels
};

// The framebuffer and size that hold a surface's pixels, for reading and
// drawing (0 for the back buffer in the window, and for levels below 0 of a
// texture, which have none).
GLuint SurfaceFramebuffer(IDirect3DSurface8* surface);
void SurfaceSize(IDirect3DSurface8* surface, UINT* width, UINT* height);
// Gives the driver the texels of the levels written since it last had them
// and the zeros of the levels never written, before the texture is drawn or
// copied, or a part of a level is written.
void GiveTexelsToDriver(GlTexture* texture);
// Reads a rectangle of a texture target's framebuffer, rows top first.
void ReadFramebufferRect(GLuint framebuffer, int x, int y, int width, int height, unsigned char* out);
// Whether the surface is the back buffer drawn in the window.
bool IsWindowSurface(IDirect3DSurface8* surface);
// Reads a rectangle of a GPU-held surface, rows top first, 4 bytes a texel;
// false for a surface without a framebuffer.
bool ReadTargetRect(IDirect3DSurface8* surface, int x, int y, int width, int height, unsigned char* out);
// Chooses where the next frame of the back buffer is drawn (see GlDevice).
void ChooseBackBufferPlace(GlDevice* gl);
// Makes the shared depth buffer at least this large.
void EnsureDepthSize(GlDevice* gl, UINT width, UINT height);
void ResetDeviceStates(GlDevice* gl);
// Makes current the program of a ShaderKey, compiled on its first use; null
// when the driver refuses it.
GlProgram* UseProgram(GlDevice* gl, uint32_t key);
bool CreateGlResources(GlDevice* gl);
void DestroyGlResources(GlDevice* gl);
bool CreateBackBuffer(GlDevice* gl);
// With the check on, reads every pending GL error and reports the first
// one of the device's life on standard error, naming `where` and the frame.
void CheckGlErrors(GlDevice* gl, const char* where);
// The Direct3D object lets a new device be created once this one is gone.
void ForgetLiveDevice(GlDevice* gl);
// The draws' GL state is no longer what they set (see GlShadow).
void ForgetGlState(GlDevice* gl);
// Binds a texture to unit 0 for a transfer, as the draws' state records.
void BindTexture2D(GlDevice* gl, GLuint name);
// The same for the device whose context is current, for GL drawing outside
// the device (the editor's panels); nothing without one.
void ForgetLiveDeviceGlState();
