// The device: state, transforms, targets, clears, drawing from user memory
// and presenting.
#include <cstdlib>
#include <cstring>

#include "platform/d3d8/d3d8_test.h"
#include "platform/d3d8/frame_stats.h"
#include "platform/d3d8/gl_state.h"
#include "platform/win32/sdl_window.h"

namespace {

// Row-vector order: the product applies a first and then b. out must be neither a nor b, because
// its cells are written while both inputs are still being read.
void Multiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX* out) {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) {
      float sum = 0;
      for (int k = 0; k < 4; k++) sum += a.m[r][k] * b.m[k][c];
      out->m[r][c] = sum;
    }
}

// D3DBLEND_ONE has no case of its own; it and every value not listed come out as GL_ONE.
GLenum BlendFactor(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

// D3DCMP_ALWAYS and every unlisted value, zero included, let everything pass.
GLenum CompareFunction(DWORD func) {
  switch (func) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLint Addressing(DWORD mode) {
  switch (mode) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

// OpenGL keeps both Direct3D filters in one setting. Linear minification with point mip filtering
// gives GL_LINEAR_MIPMAP_NEAREST; with no mip filter the result names no mipmaps, so only the base
// level is sampled.
GLint MinFilter(DWORD minFilter, DWORD mipFilter) {
  bool linear = minFilter == D3DTEXF_LINEAR;
  switch (mipFilter) {
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

// Whether a draw must send a state: it is unknown, or differs from what the
// last draw sent, which `slot` then records.
template <typename T>
bool Changed(const GlShadow& shadow, T& slot, T value) {
  if (shadow.known && slot == value) return false;
  slot = value;
  return true;
}

void SetEnabled(const GlShadow& shadow, bool& slot, bool on, GLenum capability) {
  if (!Changed(shadow, slot, on)) return;
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

void BindTarget(GlDevice* gl) {
  GlShadow& shadow = gl->shadow;
  if (Changed(shadow, shadow.framebuffer, SurfaceFramebuffer(gl->renderTarget)))
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
  bool width = Changed(shadow, shadow.viewportWidth, (GLsizei)gl->viewportWidth);
  bool height = Changed(shadow, shadow.viewportHeight, (GLsizei)gl->viewportHeight);
  if (width || height) glViewport(0, 0, shadow.viewportWidth, shadow.viewportHeight);
}

void ApplyRenderStates(GlDevice* gl) {
  const DWORD* rs = gl->renderStates;
  GlShadow& shadow = gl->shadow;
  BindTarget(gl);
  SetEnabled(shadow, shadow.depthTest, rs[D3DRS_ZENABLE] != 0, GL_DEPTH_TEST);
  if (rs[D3DRS_ZENABLE] && Changed(shadow, shadow.depthFunc, CompareFunction(rs[D3DRS_ZFUNC])))
    glDepthFunc(shadow.depthFunc);
  if (Changed(shadow, shadow.depthMask, (GLboolean)(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE)))
    glDepthMask(shadow.depthMask);
  DWORD mask = rs[D3DRS_COLORWRITEENABLE] & 15;
  if (Changed(shadow, shadow.colorMask, mask))
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
  SetEnabled(shadow, shadow.blend, rs[D3DRS_ALPHABLENDENABLE] != 0, GL_BLEND);
  if (rs[D3DRS_ALPHABLENDENABLE]) {
    bool source = Changed(shadow, shadow.blendSource, BlendFactor(rs[D3DRS_SRCBLEND]));
    bool dest = Changed(shadow, shadow.blendDest, BlendFactor(rs[D3DRS_DESTBLEND]));
    if (source || dest) glBlendFunc(shadow.blendSource, shadow.blendDest);
  }
  // Texture targets are drawn upside down (top row first), which turns the
  // winding over: what Direct3D sees as counter-clockwise is clockwise to
  // OpenGL there, and counter-clockwise in the upright window.
  if (Changed(shadow, shadow.frontFace, (GLenum)(IsWindowSurface(gl->renderTarget) ? GL_CW : GL_CCW)))
    glFrontFace(shadow.frontFace);
  SetEnabled(shadow, shadow.cull, rs[D3DRS_CULLMODE] != D3DCULL_NONE, GL_CULL_FACE);
  if (rs[D3DRS_CULLMODE] != D3DCULL_NONE &&
      Changed(shadow, shadow.cullFace, (GLenum)(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK)))
    glCullFace(shadow.cullFace);
  DWORD planes = rs[D3DRS_CLIPPLANEENABLE] & ((1u << kClipPlaneCount) - 1);
  DWORD before = shadow.clipMask;
  if (Changed(shadow, shadow.clipMask, planes))
    for (int i = 0; i < kClipPlaneCount; i++) {
      DWORD bit = 1u << i;
      if (shadow.known && (before & bit) == (planes & bit)) continue;
      if (planes & bit)
        glEnable(GL_CLIP_DISTANCE0 + i);
      else
        glDisable(GL_CLIP_DISTANCE0 + i);
    }
  SetEnabled(shadow, shadow.scissor, false, GL_SCISSOR_TEST);
}

// The texture stage operation as the shader computes it: every operation it
// does not name is a product, like MODULATE.
uint32_t ShaderOperation(DWORD op) { return op == 1 || op == 2 || op == 3 || op == 5 || op == 7 ? op : 4; }
// The low four bits name the source and the rest are dropped. Diffuse and current both give 0,
// since in the first stage the current colour is the diffuse one.
uint32_t TexelArgument(DWORD argument) { return (argument & 15) == D3DTA_TEXTURE ? 1 : 0; }

// The state the fixed-function shader is compiled for, packed as
// MakeProgram unpacks it: texture and opaque texture (bits 0, 1), colour
// operation (2-4) and its arguments (5, 6), alpha operation (7-9) and its
// arguments (10, 11), the alpha test (12) and its function (13-16).
uint32_t ShaderKey(const GlDevice* gl, bool hasTexture, bool opaqueTexture) {
  const DWORD* ts = gl->stageStates;
  bool alphaTest = gl->renderStates[D3DRS_ALPHATESTENABLE] != 0;
  // The operations are at most 7, so three bits hold each. For an A8R8G8B8 texture that modulates
  // texture with diffuse in both colour and alpha, without alpha test, the key is 1 + (4 << 2) +
  // (1 << 5) + (4 << 7) + (1 << 10) = 1585. The alpha function counts as 0 while the test is off,
  // so a leftover function does not ask for another program.
  return (hasTexture ? 1u : 0u) | (opaqueTexture ? 2u : 0u) | ShaderOperation(ts[D3DTSS_COLOROP]) << 2 |
         TexelArgument(ts[D3DTSS_COLORARG1]) << 5 | TexelArgument(ts[D3DTSS_COLORARG2]) << 6 |
         ShaderOperation(ts[D3DTSS_ALPHAOP]) << 7 | TexelArgument(ts[D3DTSS_ALPHAARG1]) << 10 |
         TexelArgument(ts[D3DTSS_ALPHAARG2]) << 11 | (alphaTest ? 1u : 0u) << 12 |
         (alphaTest ? (uint32_t)(gl->renderStates[D3DRS_ALPHAFUNC] & 15) : 0u) << 13;
}

// Whether a uniform must be sent: never sent to this program, or `value`
// differs from what it holds, which `slot` then records.
bool UniformChanged(const GlProgram* program, void* slot, const void* value, size_t size) {
  if (program->uniformsSent && memcmp(slot, value, size) == 0) return false;
  memcpy(slot, value, size);
  return true;
}

void SendUniforms(GlDevice* gl, GlProgram* program) {
  D3DMATRIX worldView, worldViewProj;
  Multiply(gl->world, gl->view, &worldView);
  Multiply(worldView, gl->projection, &worldViewProj);
  // Direct3D's row-major rows read as OpenGL's columns: the same transform.
  if (UniformChanged(program, program->worldViewProj, &worldViewProj.m[0][0], sizeof program->worldViewProj))
    glUniformMatrix4fv(program->uWorldViewProj, 1, GL_FALSE, program->worldViewProj);
  if (UniformChanged(program, program->world, &gl->world.m[0][0], sizeof program->world))
    glUniformMatrix4fv(program->uWorld, 1, GL_FALSE, program->world);
  if (UniformChanged(program, program->clipPlanes, gl->clipPlanes, sizeof program->clipPlanes))
    glUniform4fv(program->uClipPlanes, kClipPlaneCount, &program->clipPlanes[0][0]);
  GLint clipMask = (GLint)gl->renderStates[D3DRS_CLIPPLANEENABLE];
  if (UniformChanged(program, &program->clipMask, &clipMask, sizeof clipMask))
    glUniform1i(program->uClipMask, clipMask);
  // Direct3D's pixel centres lie on whole coordinates, OpenGL's half a pixel
  // further on: the picture moves right and down by just under half a pixel
  // (in clip units, 2 a pixel), so that an edge on a whole coordinate never
  // meets a pixel centre, whose side OpenGL would judge by its own rule and
  // the other way round in the upside-down texture targets, and a texture
  // drawn texel for texel is sampled just inside each texel, not on its edge.
  const float nearlyHalf = 1.0f - 1.0f / 128;
  float pixelOffset[2] = {nearlyHalf / (float)gl->viewportWidth, -nearlyHalf / (float)gl->viewportHeight};
  if (UniformChanged(program, program->pixelOffset, pixelOffset, sizeof pixelOffset))
    glUniform2f(program->uPixelOffset, pixelOffset[0], pixelOffset[1]);
  float flipY = IsWindowSurface(gl->renderTarget) ? 1.0f : -1.0f;
  if (UniformChanged(program, &program->flipY, &flipY, sizeof flipY)) glUniform1f(program->uFlipY, flipY);
  GLint alphaRef = (GLint)(gl->renderStates[D3DRS_ALPHAREF] & 0xFF);
  if (UniformChanged(program, &program->alphaRef, &alphaRef, sizeof alphaRef)) glUniform1i(program->uAlphaRef, alphaRef);
  program->uniformsSent = true;
}

void SetSamplerParameter(const GlShadow& shadow, GLuint sampler, GLint& slot, GLenum name, GLint value) {
  if (Changed(shadow, slot, value)) glSamplerParameteri(sampler, name, value);
}

// False when the driver has no program for the state; nothing is drawn then.
bool ApplyShaderState(GlDevice* gl) {
  IDirect3DTexture8* texture = gl->texture;
  bool hasTexture = texture && texture->gl->name;
  GlProgram* program =
      UseProgram(gl, ShaderKey(gl, hasTexture, hasTexture && texture->gl->format == D3DFMT_X8R8G8B8));
  if (!program) return false;
  SendUniforms(gl, program);
  const DWORD* ts = gl->stageStates;
  GlShadow& shadow = gl->shadow;
  // Binds the texture itself when it has texels still to give the driver.
  if (hasTexture) GiveTexelsToDriver(texture->gl);
  GLuint name = hasTexture ? texture->gl->name : 0;
  if (Changed(shadow, shadow.texture, name)) glBindTexture(GL_TEXTURE_2D, name);
  SetSamplerParameter(shadow, gl->sampler, shadow.wrapS, GL_TEXTURE_WRAP_S, Addressing(ts[D3DTSS_ADDRESSU]));
  SetSamplerParameter(shadow, gl->sampler, shadow.wrapT, GL_TEXTURE_WRAP_T, Addressing(ts[D3DTSS_ADDRESSV]));
  SetSamplerParameter(shadow, gl->sampler, shadow.magFilter, GL_TEXTURE_MAG_FILTER,
                      ts[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
  SetSamplerParameter(shadow, gl->sampler, shadow.minFilter, GL_TEXTURE_MIN_FILTER,
                      MinFilter(ts[D3DTSS_MINFILTER], ts[D3DTSS_MIPFILTER]));
  return true;
}

// Attribute layout of a flexible vertex format: position, normal, point
// size, diffuse, specular, one texture coordinate pair, in that order.
void SetVertexLayout(GlShadow& shadow, DWORD format, UINT stride) {
  bool formatChanged = Changed(shadow, shadow.vertexFormat, format);
  bool strideChanged = Changed(shadow, shadow.vertexStride, stride);
  if (!formatChanged && !strideChanged) return;
  size_t offset = 12;
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, (GLsizei)stride, (const void*)0);
  glEnableVertexAttribArray(0);
  if (format & D3DFVF_NORMAL) offset += 12;
  if (format & D3DFVF_PSIZE) offset += 4;
  if (format & D3DFVF_DIFFUSE) {
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, (GLsizei)stride, (const void*)offset);
    glEnableVertexAttribArray(1);
    offset += 4;
  } else {
    glDisableVertexAttribArray(1);
    glVertexAttrib4f(1, 1, 1, 1, 1);
  }
  if (format & D3DFVF_SPECULAR) offset += 4;
  if (format & D3DFVF_TEX1) {
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, (GLsizei)stride, (const void*)offset);
    glEnableVertexAttribArray(2);
  } else {
    glDisableVertexAttribArray(2);
    glVertexAttrib2f(2, 0, 0);
  }
}

// Turns a primitive count into a vertex count: 10 triangles need 30 vertices as a list but 12 as a
// strip or fan. For an unknown type it returns false and leaves both outputs unset.
bool PrimitiveShape(D3DPRIMITIVETYPE type, UINT count, GLenum* mode, GLsizei* vertices) {
  switch (type) {
    case D3DPT_POINTLIST: *mode = GL_POINTS; *vertices = (GLsizei)count; return true;
    case D3DPT_LINELIST: *mode = GL_LINES; *vertices = (GLsizei)(count * 2); return true;
    case D3DPT_LINESTRIP: *mode = GL_LINE_STRIP; *vertices = (GLsizei)(count + 1); return true;
    case D3DPT_TRIANGLELIST: *mode = GL_TRIANGLES; *vertices = (GLsizei)(count * 3); return true;
    case D3DPT_TRIANGLESTRIP: *mode = GL_TRIANGLE_STRIP; *vertices = (GLsizei)(count + 2); return true;
    case D3DPT_TRIANGLEFAN: *mode = GL_TRIANGLE_FAN; *vertices = (GLsizei)(count + 2); return true;
    default: return false;
  }
}

// Null for a transform that is not kept; SetTransform and GetTransform turn that into
// D3DERR_INVALIDCALL.
D3DMATRIX* TransformSlot(GlDevice* gl, D3DTRANSFORMSTATETYPE state) {
  switch (state) {
    case D3DTS_WORLD: return &gl->world;
    case D3DTS_VIEW: return &gl->view;
    case D3DTS_PROJECTION: return &gl->projection;
    case D3DTS_TEXTURE0: return &gl->texture0;
    default: return nullptr;
  }
}

// The back buffer's texture into the window, letterboxed and turned upright;
// only the bars beside the picture are cleared.
void ScaleBackBufferIntoWindow(GlDevice* gl) {
  int areaWidth, areaHeight, x, y, width, height;
  SDL_GL_GetDrawableSize(GetSdlWindow(gl->window), &areaWidth, &areaHeight);
  GetClientPlacement(gl->window, areaWidth, areaHeight, &x, &y, &width, &height);
  ForgetGlState(gl);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glEnable(GL_SCISSOR_TEST);
  // The picture's rectangle in the window's rows, counted from the bottom,
  // and the four bars around it, as x, y, width, height.
  int left = x, bottom = areaHeight - y - height, right = x + width, top = areaHeight - y;
  const int bars[4][4] = {{0, 0, left, areaHeight},
                          {right, 0, areaWidth - right, areaHeight},
                          {left, 0, width, bottom},
                          {left, top, width, areaHeight - top}};
  for (const int* bar : bars)
    if (bar[2] > 0 && bar[3] > 0) {
      glScissor(bar[0], bar[1], bar[2], bar[3]);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->backBufferFramebuffer);
  // The back buffer holds its top row first; the window wants it last.
  bool sameSize = (UINT)width == gl->backBufferWidth && (UINT)height == gl->backBufferHeight;
  NoteBlit(width, height);
  glBlitFramebuffer(0, 0, (GLint)gl->backBufferWidth, (GLint)gl->backBufferHeight, x, areaHeight - y, x + width,
                    areaHeight - y - height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
}

void DestroyDevice(IDirect3DDevice8* device) {
  GlDevice* gl = device->gl;
  // The back buffer's surface is part of gl and goes with it; only a texture level used as target
  // holds a reference that must be given back. This has to happen while gl still exists.
  if (gl->renderTarget && gl->renderTarget->texture) gl->renderTarget->Release();
  gl->renderTarget = nullptr;
  DestroyGlResources(gl);
  ForgetLiveDevice(gl);
  gl->direct3d->Release();
  delete gl;
  delete device;
}

// A device queues a few frames at most. A software driver whose swap does
// not wait (the offscreen one) would otherwise keep the commands of every
// frame it has not drawn yet, in memory that grows with the backlog.
void LimitQueuedFrames(GlDevice* gl) {
  // The fences form a ring, and nextFence is the slot filled kQueuedFrames presents ago. It is
  // empty during the first round, when nothing has to be waited for.
  GLsync& oldest = gl->frameFences[gl->nextFence];
  if (oldest) {
    // The flush makes sure the fence has been sent to the driver; without it, a wait with no time
    // limit might never end.
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(oldest);
  }
  // oldest is a reference into the ring, so the new fence lands in the slot just freed.
  oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  gl->nextFence = (gl->nextFence + 1) % kQueuedFrames;
}

// Clears the current target's buffers now. Only the target's own area of
// the shared depth buffer is cleared; the window has a depth buffer of its
// own, and a whole clear is the quick one.
void ClearNow(GlDevice* gl, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  ForgetGlState(gl);
  glBindFramebuffer(GL_FRAMEBUFFER, SurfaceFramebuffer(gl->renderTarget));
  if (!IsWindowSurface(gl->renderTarget)) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, (GLsizei)gl->viewportWidth, (GLsizei)gl->viewportHeight);
  }
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor((float)((color >> 16) & 0xFF) / 255.0f, (float)((color >> 8) & 0xFF) / 255.0f,
                 (float)(color & 0xFF) / 255.0f, (float)(color >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    glStencilMask(0xFF);
    glClearStencil((GLint)stencil);
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  NoteClear(mask);
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
}

// Does the depth clear held back (PendingDepthClear), before anything that
// could see the depth buffer.
void FinishDepthClear(GlDevice* gl) {
  PendingDepthClear& held = gl->depthClear;
  if (!held.pending) return;
  held.pending = false;
  ClearNow(gl, held.flags, 0, held.z, held.stencil);
}

}  // namespace

ULONG IDirect3DDevice8::AddRef() { return ++gl->references; }

ULONG IDirect3DDevice8::Release() {
  // The count is kept in a local because DestroyDevice deletes both gl and this object before the
  // return.
  ULONG left = --gl->references;
  if (left == 0) DestroyDevice(this);
  return left;
}

HRESULT IDirect3DDevice8::TestCooperativeLevel() {
  if (gl->forceNotReset) return D3DERR_DEVICENOTRESET;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params || !gl->glAlive) return D3DERR_INVALIDCALL;
  gl->forceNotReset = false;
  gl->params = *params;
  SetWindowFullscreen(gl->window, !params->Windowed);
  SDL_GL_SetSwapInterval(!params->Windowed && params->FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_ONE);
  if (!CreateBackBuffer(gl)) return D3DERR_INVALIDCALL;
  *params = gl->params;
  // The new buffers hold nothing yet; a clear held for the old ones is moot.
  gl->depthClear.pending = false;
  ForgetGlState(gl);
  ResetDeviceStates(gl);
  SetRenderTarget(&gl->backBuffer, &gl->depthSurface);
  SetTexture(0, nullptr);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT*, const RECT*, HWND, const void*) {
  if (!gl->glAlive) return D3DERR_DEVICELOST;
  char path[256];
  // The picture must be saved before the swap, after which the contents of the window's back
  // buffer are undefined.
  if (TakeScreenshotRequest(path, sizeof path)) SaveBackBufferPng(this, path);
  if (!gl->backBufferInWindow) ScaleBackBufferIntoWindow(gl);
  CheckGlErrors(gl, "Present");
  SDL_GL_SwapWindow(GetSdlWindow(gl->window));
  // Placed after the swap, so the new fence stands behind all commands of this frame.
  LimitQueuedFrames(gl);
  gl->presents++;
  // The window may have changed its size since: the next frame goes where it fits.
  ChooseBackBufferPlace(gl);
  return D3D_OK;
}

void PresentThroughTextureForTest(IDirect3DDevice8* device, bool on) {
  // The flag alone moves nothing; ChooseBackBufferPlace has to run for it to take effect before
  // the next Present.
  device->gl->presentThroughTexture = on;
  ChooseBackBufferPlace(device->gl);
}

bool IsBackBufferInWindowForTest(IDirect3DDevice8* device) { return device->gl->backBufferInWindow; }

// There is one back buffer, so index and type are ignored. The caller gets a counted reference to
// a surface that lives inside the device's state, and must release it.
HRESULT IDirect3DDevice8::GetBackBuffer(UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) {
  *surface = &gl->backBuffer;
  gl->backBuffer.AddRef();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDepthStencilSurface(IDirect3DSurface8** surface) {
  *surface = &gl->depthSurface;
  gl->depthSurface.AddRef();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderTarget(IDirect3DSurface8** surface) {
  *surface = gl->renderTarget;
  gl->renderTarget->AddRef();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) {
  if (!target || target->isDepth || (depth && !depth->isDepth)) return D3DERR_INVALIDCALL;
  if (target->texture && !target->texture->gl->IsRenderTarget()) return D3DERR_INVALIDCALL;
  // A held depth clear belongs to the target it was asked on; the targets
  // share one depth buffer.
  if (target != gl->renderTarget && gl->glAlive) FinishDepthClear(gl);
  target->AddRef();
  if (gl->renderTarget) gl->renderTarget->Release();
  gl->renderTarget = target;
  SurfaceSize(target, &gl->viewportWidth, &gl->viewportHeight);
  EnsureDepthSize(gl, gl->viewportWidth, gl->viewportHeight);
  return D3D_OK;
}

// Draws go to OpenGL as they are called, so the scene calls have nothing to open or close.
HRESULT IDirect3DDevice8::BeginScene() { return D3D_OK; }
HRESULT IDirect3DDevice8::EndScene() { return D3D_OK; }

// The colour is cleared at once; depth and stencil when a draw first tests
// depth (FinishDepthClear), as many frames never do.
HRESULT IDirect3DDevice8::Clear(DWORD, const void*, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  if (!gl->glAlive) return D3DERR_DEVICELOST;
  if (flags & D3DCLEAR_TARGET) ClearNow(gl, D3DCLEAR_TARGET, color, 0, 0);
  DWORD depthFlags = flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
  if (!depthFlags) return D3D_OK;
  PendingDepthClear& held = gl->depthClear;
  // A clear of one buffer keeps the one held for the other.
  if (held.pending && held.flags != depthFlags) FinishDepthClear(gl);
  held = PendingDepthClear{true, depthFlags, z, stencil};
  return D3D_OK;
}

// The matrix is copied and takes effect at the next draw, where ApplyShaderState multiplies the
// stored ones; the order of the calls for world, view and projection does not matter.
HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  D3DMATRIX* slot = TransformSlot(gl, state);
  if (!slot || !matrix) return D3DERR_INVALIDCALL;
  *slot = *matrix;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  D3DMATRIX* slot = TransformSlot(gl, state);
  if (!slot || !matrix) return D3DERR_INVALIDCALL;
  *matrix = *slot;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  // As unsigned, a negative value becomes a huge one, so this one comparison guards both ends of
  // the array.
  if ((unsigned)state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  gl->renderStates[state] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if ((unsigned)state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  *value = gl->renderStates[state];
  return D3D_OK;
}

// Only stage 0 exists: the program never textures with a second stage.
HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage != 0 || (unsigned)type >= kStageStateCount) return D3DERR_INVALIDCALL;
  gl->stageStates[type] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (stage != 0 || (unsigned)type >= kStageStateCount) return D3DERR_INVALIDCALL;
  *value = gl->stageStates[type];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
  if (stage != 0) return D3DERR_INVALIDCALL;
  // Not counted: a texture going away unbinds itself.
  gl->texture = texture;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetClipPlane(DWORD index, const float* plane) {
  if (index >= (DWORD)kClipPlaneCount || !plane) return D3DERR_INVALIDCALL;
  // Copies the four numbers a, b, c, d. The plane cuts nothing until its bit is set in
  // D3DRS_CLIPPLANEENABLE.
  memcpy(gl->clipPlanes[index], plane, sizeof gl->clipPlanes[index]);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetClipPlane(DWORD index, float* plane) {
  if (index >= (DWORD)kClipPlaneCount || !plane) return D3DERR_INVALIDCALL;
  memcpy(plane, gl->clipPlanes[index], sizeof gl->clipPlanes[index]);
  return D3D_OK;
}

// Accepted without effect, because DrawPrimitiveUP takes its vertices straight from the caller's
// memory.
HRESULT IDirect3DDevice8::SetStreamSource(UINT, void*, UINT) { return D3D_OK; }

// The value is kept as a flexible vertex format, which the next DrawPrimitiveUP uses to find the
// fields of a vertex.
HRESULT IDirect3DDevice8::SetVertexShader(DWORD fvf) {
  gl->vertexFormat = fvf;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                          UINT stride) {
  GLenum mode;
  GLsizei count;
  if (!vertices || stride < 12 || !(gl->vertexFormat & D3DFVF_XYZ) || !PrimitiveShape(type, primitiveCount, &mode, &count))
    return D3DERR_INVALIDCALL;
  if (!gl->glAlive) return D3DERR_DEVICELOST;
  if (count == 0) return D3D_OK;
  if (gl->renderStates[D3DRS_ZENABLE]) FinishDepthClear(gl);
  GlShadow& shadow = gl->shadow;
  if (!shadow.known) {
    glBindVertexArray(gl->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    glBindSampler(0, gl->sampler);
    glActiveTexture(GL_TEXTURE0);
  }
  ApplyRenderStates(gl);
  if (!ApplyShaderState(gl)) return D3D_OK;
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)count * stride, vertices, GL_STREAM_DRAW);
  SetVertexLayout(shadow, gl->vertexFormat, stride);
  shadow.known = true;
  NoteDraw(gl, mode, 0, count);
  glDrawArrays(mode, 0, count);
  return D3D_OK;
}

void IDirect3DDevice8::SetGammaRamp(DWORD, const D3DGAMMARAMP* ramp) {
  if (!ramp) return;
  // The ramp is stored in windowed mode too, although it is applied below only in full screen.
  gl->gamma = *ramp;
  // A gamma ramp acts only on a full-screen device.
  if (IsWindowFullscreen(gl->window)) SDL_SetWindowGammaRamp(GetSdlWindow(gl->window), ramp->red, ramp->green, ramp->blue);
}

// Managed textures always stay resident; there is nothing to evict.
HRESULT IDirect3DDevice8::ResourceManagerDiscardBytes(DWORD) { return D3D_OK; }

// Stays in force until Reset clears it, so a test can follow the program through its whole device
// recovery.
void ForceDeviceNotResetForTest(IDirect3DDevice8* device) { device->gl->forceNotReset = true; }
