// Textures and surfaces: managed levels and render targets held by the
// driver, locks that read a level back into a copy kept until the unlock
// (and a written one until the texture is next used), and rectangle copies,
// all with rows top first and 4 bytes a texel.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/d3d8/frame_stats.h"
#include "platform/d3d8/gl_state.h"

namespace {

bool IsTextureFormat(D3DFORMAT format) { return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8; }

// Widened before multiplying, so the product is formed in size_t.
size_t LevelBytes(const GlTexture* texture, UINT level) {
  return (size_t)texture->LevelWidth(level) * texture->LevelHeight(level) * 4;
}

// A whole level to the driver; its storage is made with its first texels,
// so that the driver clears no level that is written whole before it is used.
void SendLevel(GlTexture* texture, UINT level, const void* pixels) {
  GLsizei width = (GLsizei)texture->LevelWidth(level), height = (GLsizei)texture->LevelHeight(level);
  BindTexture2D(texture->device->gl, texture->name);
  NoteUpload(LevelBytes(texture, level));
  if (texture->storedLevels & (1u << level)) {
    glTexSubImage2D(GL_TEXTURE_2D, (GLint)level, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    return;
  }
  glTexImage2D(GL_TEXTURE_2D, (GLint)level, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  texture->storedLevels |= 1u << level;
}

void UploadLevel(GlTexture* texture, UINT level) {
  if (!texture->name || !texture->cpu[level]) return;
  SendLevel(texture, level, texture->cpu[level]);
  texture->blankLevels &= ~(1u << level);
}

// The written levels that wait on the processor go to the driver; a level
// locked again meanwhile waits for its unlock.
void UploadPendingLevels(GlTexture* texture) {
  for (UINT level = 0; level < texture->levels; level++) {
    unsigned bit = 1u << level;
    if (!(texture->pendingLevels & bit) || (texture->lockedLevels & bit)) continue;
    UploadLevel(texture, level);
    free(texture->cpu[level]);
    texture->cpu[level] = nullptr;
    texture->pendingLevels &= ~bit;
  }
}

void DefineBlankLevels(GlTexture* texture) {
  if (!texture->blankLevels || !texture->name) return;
  unsigned char* zeros = (unsigned char*)calloc(LevelBytes(texture, 0), 1);
  if (!zeros) return;
  for (UINT level = 0; level < texture->levels; level++)
    if (texture->blankLevels & (1u << level)) SendLevel(texture, level, zeros);
  free(zeros);
  texture->blankLevels = 0;
}

// A written level of `texture` is to wait on the processor: the texture
// that waited before gives its levels to the driver.
void HoldPending(IDirect3DTexture8* texture) {
  GlDevice* device = texture->gl->device->gl;
  if (device->pendingTexture && device->pendingTexture != texture) UploadPendingLevels(device->pendingTexture->gl);
  device->pendingTexture = texture;
}

}  // namespace

void GiveTexelsToDriver(GlTexture* texture) {
  UploadPendingLevels(texture);
  DefineBlankLevels(texture);
}

namespace {

// A whole level's pixels as the driver holds them; a level never written,
// and any level once the driver's objects are gone, reads as zeros.
void ReadLevel(const GlTexture* texture, UINT level, unsigned char* out) {
  if (texture->IsRenderTarget() && texture->framebuffer) {
    ReadFramebufferRect(texture->framebuffer, 0, 0, (int)texture->width, (int)texture->height, out);
    return;
  }
  if ((texture->blankLevels & (1u << level)) || !texture->name) {
    memset(out, 0, LevelBytes(texture, level));
    return;
  }
  BindTexture2D(texture->device->gl, texture->name);
  NoteReadBack(LevelBytes(texture, level));
  glGetTexImage(GL_TEXTURE_2D, (GLint)level, GL_BGRA, GL_UNSIGNED_BYTE, out);
}

void DestroyTexture(IDirect3DTexture8* texture) {
  GlTexture* gl = texture->gl;
  GlDevice* device = gl->device->gl;
  if (device->texture == texture) device->texture = nullptr;
  if (device->pendingTexture == texture) device->pendingTexture = nullptr;
  device->textures.erase(std::find(device->textures.begin(), device->textures.end(), texture));
  if (device->glAlive && !gl->IsRenderTarget() && gl->name) {
    if (device->spareTexture) glDeleteTextures(1, &device->spareTexture);
    device->spareTexture = gl->name;
    device->spareWidth = gl->width;
    device->spareHeight = gl->height;
    device->spareLevels = gl->levels;
    device->spareStoredLevels = gl->storedLevels;
  } else if (device->glAlive) {
    glDeleteTextures(1, &gl->name);
    glDeleteFramebuffers(1, &gl->framebuffer);
  }
  for (unsigned char* level : gl->cpu) free(level);
  IDirect3DDevice8* owner = gl->device;
  delete gl;
  delete texture;
  owner->Release();
}

// A surface as one side of a copy on the driver: its own framebuffer, or,
// for a managed texture's level, the copy's framebuffer `own` with the level
// attached.
GLuint CopySide(IDirect3DSurface8* surface, GLenum side, GLuint own) {
  IDirect3DTexture8* texture = surface->texture;
  if (!texture || texture->gl->IsRenderTarget()) return SurfaceFramebuffer(surface);
  glBindFramebuffer(side, own);
  glFramebufferTexture2D(side, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->gl->name, (GLint)surface->level);
  return own;
}

// Both sides of a copy on the driver, with their texels given to it.
void BindCopySides(GlDevice* gl, IDirect3DSurface8* source, IDirect3DSurface8* dest) {
  if (source->texture) GiveTexelsToDriver(source->texture->gl);
  if (dest->texture) GiveTexelsToDriver(dest->texture->gl);
  ForgetGlState(gl);
  GLuint from = CopySide(source, GL_READ_FRAMEBUFFER, gl->copyFramebuffers[0]);
  GLuint to = CopySide(dest, GL_DRAW_FRAMEBUFFER, gl->copyFramebuffers[1]);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glDisable(GL_SCISSOR_TEST);
}

// A managed level, not locked, whose texels wait on the processor, or, with
// `orBlank`, that was never written.
bool TexelsOnProcessor(IDirect3DSurface8* surface, bool orBlank) {
  IDirect3DTexture8* texture = surface->texture;
  if (!texture || texture->gl->IsRenderTarget()) return false;
  const GlTexture* gl = texture->gl;
  unsigned bit = 1u << surface->level;
  if (gl->lockedLevels & bit) return false;
  return (gl->pendingLevels & bit) || (orBlank && (gl->blankLevels & bit));
}

// The level is to be written on the processor: a blank one gets its zeros
// there. False when there is no room.
bool HoldLevelOnProcessor(IDirect3DSurface8* surface) {
  GlTexture* gl = surface->texture->gl;
  unsigned bit = 1u << surface->level;
  if (!(gl->pendingLevels & bit)) {
    gl->cpu[surface->level] = (unsigned char*)calloc(LevelBytes(gl, surface->level), 1);
    if (!gl->cpu[surface->level]) return false;
  }
  gl->pendingLevels |= bit;
  gl->blankLevels &= ~bit;
  return true;
}

void CopyOnProcessor(IDirect3DSurface8* source, const RECT& rect, IDirect3DSurface8* dest, POINT at) {
  const GlTexture* from = source->texture->gl;
  GlTexture* to = dest->texture->gl;
  size_t fromPitch = (size_t)from->LevelWidth(source->level) * 4, toPitch = (size_t)to->LevelWidth(dest->level) * 4;
  for (LONG y = rect.top; y < rect.bottom; y++)
    memcpy(to->cpu[dest->level] + (size_t)(at.y + y - rect.top) * toPitch + (size_t)at.x * 4,
           from->cpu[source->level] + (size_t)y * fromPitch + (size_t)rect.left * 4,
           (size_t)(rect.right - rect.left) * 4);
}

// A copy's rectangle cut to both surfaces; false when nothing is left of it.
bool CutToBoth(RECT* rect, POINT* at, UINT sourceWidth, UINT sourceHeight, UINT destWidth, UINT destHeight) {
  if (rect->left < 0) { at->x -= rect->left; rect->left = 0; }
  if (rect->top < 0) { at->y -= rect->top; rect->top = 0; }
  if (at->x < 0) { rect->left -= at->x; at->x = 0; }
  if (at->y < 0) { rect->top -= at->y; at->y = 0; }
  rect->right = std::min({rect->right, (LONG)sourceWidth, rect->left + (LONG)destWidth - at->x});
  rect->bottom = std::min({rect->bottom, (LONG)sourceHeight, rect->top + (LONG)destHeight - at->y});
  return rect->right > rect->left && rect->bottom > rect->top;
}

// A row edge of a surface in the driver's rows: the window holds its
// bottom row first, every other surface its top row.
GLint DriverRow(IDirect3DSurface8* surface, LONG row, UINT height) {
  return IsWindowSurface(surface) ? (GLint)height - (GLint)row : (GLint)row;
}

bool IsSameSurface(const IDirect3DSurface8* a, const IDirect3DSurface8* b) {
  return a->texture ? a->texture == b->texture && a->level == b->level : !b->texture;
}

// Into the back buffer, which is a texture of the device's; from there into
// the window when the back buffer is drawn in the window.
void WriteBackBufferRect(IDirect3DSurface8* surface, int x, int y, int width, int height,
                         const unsigned char* pixels) {
  GlDevice* device = surface->device->gl;
  BindTexture2D(device, device->backBufferTexture);
  NoteUpload((size_t)width * height * 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  if (!IsWindowSurface(surface)) return;
  // Turned upright.
  GLint windowHeight = (GLint)device->backBufferHeight;
  ForgetGlState(device);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, device->backBufferFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  NoteBlit(width, height);
  glBlitFramebuffer(x, y, x + width, y + height, x, windowHeight - y, x + width, windowHeight - y - height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

bool IsWindowSurface(IDirect3DSurface8* surface) {
  return !surface->texture && !surface->isDepth && surface->device->gl->backBufferInWindow;
}

// CreateTexture attaches only level 0 to a texture's framebuffer, so other levels give 0. The same
// 0 names the window when the back buffer is there; IsWindowSurface tells the two apart. A depth
// surface gives the back buffer's framebuffer.
GLuint SurfaceFramebuffer(IDirect3DSurface8* surface) {
  if (!surface->texture) return IsWindowSurface(surface) ? 0 : surface->device->gl->backBufferFramebuffer;
  return surface->level == 0 ? surface->texture->gl->framebuffer : 0;
}

void SurfaceSize(IDirect3DSurface8* surface, UINT* width, UINT* height) {
  if (surface->texture) {
    *width = surface->texture->gl->LevelWidth(surface->level);
    *height = surface->texture->gl->LevelHeight(surface->level);
    return;
  }
  GlDevice* gl = surface->device->gl;
  *width = surface->isDepth ? gl->depthWidth : gl->backBufferWidth;
  *height = surface->isDepth ? gl->depthHeight : gl->backBufferHeight;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** result) {
  *result = nullptr;
  if (!gl->glAlive) return D3DERR_DEVICELOST;
  if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide || !IsTextureFormat(format)) return D3DERR_INVALIDCALL;
  bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
  if (renderTarget && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  UINT fullChain = 1;
  while ((width >> fullChain) || (height >> fullChain)) fullChain++;
  if (levels == 0 || levels > fullChain) levels = fullChain;
  if (renderTarget) levels = 1;

  GlTexture* texture = new GlTexture();
  texture->references = 1;
  texture->device = this;
  texture->width = width;
  texture->height = height;
  texture->levels = levels;
  texture->usage = usage;
  texture->format = format;
  texture->pool = pool;
  if (!renderTarget && gl->spareTexture && gl->spareWidth == width && gl->spareHeight == height &&
      gl->spareLevels == levels) {
    texture->name = gl->spareTexture;
    texture->storedLevels = gl->spareStoredLevels;
    gl->spareTexture = 0;
  } else {
    glGenTextures(1, &texture->name);
    BindTexture2D(texture->device->gl, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)levels - 1);
  }
  if (renderTarget) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, (GLsizei)width, (GLsizei)height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    texture->storedLevels = 1;
  }
  // A managed texture starts all zero; the zeros reach the driver only where
  // a level is drawn or copied into before it is written whole.
  if (!renderTarget) texture->blankLevels = (1u << levels) - 1;
  IDirect3DTexture8* created = new IDirect3DTexture8();
  created->gl = texture;
  AddRef();
  gl->textures.push_back(created);
  if (renderTarget) {
    ForgetGlState(gl);
    glGenFramebuffers(1, &texture->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name, 0);
    EnsureDepthSize(gl, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl->depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      created->Release();
      return D3DERR_OUTOFVIDEOMEMORY;
    }
  }
  *result = created;
  return D3D_OK;
}

// Texel for texel, without reading anything back: between managed levels
// whose texels are on the processor (the source's waiting there, the
// target's waiting or never written) the copy is made there, and the target
// level waits for the driver like any written level; any other copy is made
// by the driver.
HRESULT IDirect3DDevice8::CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                                    IDirect3DSurface8* dest, const POINT* destPoints) {
  if (!source || !dest || source->isDepth || dest->isDepth || IsSameSurface(source, dest)) return D3DERR_INVALIDCALL;
  if (!gl->glAlive) return D3DERR_DEVICELOST;
  UINT sourceWidth, sourceHeight, destWidth, destHeight;
  SurfaceSize(source, &sourceWidth, &sourceHeight);
  SurfaceSize(dest, &destWidth, &destHeight);
  bool onProcessor = TexelsOnProcessor(source, false) && TexelsOnProcessor(dest, true);
  if (onProcessor && !HoldLevelOnProcessor(dest)) return D3DERR_OUTOFVIDEOMEMORY;
  if (!onProcessor) BindCopySides(gl, source, dest);
  RECT whole = {0, 0, (LONG)sourceWidth, (LONG)sourceHeight};
  if (!sourceRects) count = 1;
  for (UINT i = 0; i < count; i++) {
    RECT rect = sourceRects ? sourceRects[i] : whole;
    POINT at = destPoints ? destPoints[i] : POINT{rect.left, rect.top};
    if (!CutToBoth(&rect, &at, sourceWidth, sourceHeight, destWidth, destHeight)) continue;
    if (onProcessor) {
      CopyOnProcessor(source, rect, dest, at);
      continue;
    }
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    NoteBlit(width, height);
    glBlitFramebuffer(rect.left, DriverRow(source, rect.top, sourceHeight), rect.right,
                      DriverRow(source, rect.bottom, sourceHeight), at.x, DriverRow(dest, at.y, destHeight),
                      at.x + width, DriverRow(dest, at.y + height, destHeight), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (onProcessor) HoldPending(dest->texture);
  return D3D_OK;
}

ULONG IDirect3DTexture8::AddRef() { return ++gl->references; }

ULONG IDirect3DTexture8::Release() {
  ULONG left = --gl->references;
  if (left == 0) DestroyTexture(this);
  return left;
}

DWORD IDirect3DTexture8::GetLevelCount() { return gl->levels; }

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level >= gl->levels) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{gl->format, D3DRTYPE_SURFACE, gl->usage, gl->pool,
                          gl->LevelWidth(level) * gl->LevelHeight(level) * 4, D3DMULTISAMPLE_NONE,
                          gl->LevelWidth(level), gl->LevelHeight(level)};
  return D3D_OK;
}

// Each call makes a new surface with one reference of its own. The surface also holds a reference
// on the texture, given back in its last Release, so the texture outlives its surfaces.
HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
  if (level >= gl->levels) return D3DERR_INVALIDCALL;
  AddRef();
  *surface = new IDirect3DSurface8{1, this, level, false, gl->device, nullptr, false};
  return D3D_OK;
}

// The whole level is locked whatever the rectangle: pBits points at the
// rectangle's first texel, rows of the level's width apart. A level that is
// locked already cannot be locked again.
HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  unsigned bit = 1u << level;
  if (level >= gl->levels || (gl->lockedLevels & bit) || (gl->IsRenderTarget() && !gl->framebuffer))
    return D3DERR_INVALIDCALL;
  size_t pitch = (size_t)gl->LevelWidth(level) * 4, bytes = LevelBytes(gl, level);
  unsigned char* pixels;
  if (!(gl->pendingLevels & bit)) {
    bool blank = (gl->blankLevels & bit) != 0;
    pixels = gl->cpu[level] = (unsigned char*)(blank ? calloc(bytes, 1) : malloc(bytes));
    if (!pixels) return D3DERR_OUTOFVIDEOMEMORY;
    if (!blank) ReadLevel(gl, level, pixels);
  } else {
    pixels = gl->cpu[level];  // read or written where it waits
  }
  gl->lockedLevels |= bit;
  gl->lockFlags = flags;
  locked->Pitch = (int)pitch;
  locked->pBits = pixels + (rect ? rect->top * pitch + rect->left * 4 : 0);
  return D3D_OK;
}

// A written level of a managed texture waits on the processor for the
// texture's next use (HoldPending); a render target's goes to the driver now.
HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
  unsigned bit = 1u << level;
  if (level >= gl->levels || !(gl->lockedLevels & bit)) return D3DERR_INVALIDCALL;
  gl->lockedLevels &= ~bit;
  bool written = !(gl->lockFlags & D3DLOCK_READONLY);
  if (!gl->IsRenderTarget() && (written || (gl->pendingLevels & bit))) {
    gl->pendingLevels |= bit;
    gl->blankLevels &= ~bit;
    HoldPending(this);
    return D3D_OK;
  }
  if (written) UploadLevel(gl, level);
  free(gl->cpu[level]);
  gl->cpu[level] = nullptr;
  return D3D_OK;
}

ULONG IDirect3DSurface8::AddRef() { return ++references; }

// The back buffer and depth surfaces belong to the device and stay.
ULONG IDirect3DSurface8::Release() {
  ULONG left = --references;
  if (left == 0 && texture) {
    // Done before the delete, since the pointer is a member of this surface.
    texture->Release();
    delete this;
  }
  return left;
}

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc) {
  if (texture) return texture->GetLevelDesc(level, desc);
  UINT width, height;
  SurfaceSize(this, &width, &height);
  GlDevice* gl = device->gl;
  *desc = D3DSURFACE_DESC{isDepth ? gl->params.AutoDepthStencilFormat : gl->params.BackBufferFormat,
                          D3DRTYPE_SURFACE, isDepth ? (DWORD)D3DUSAGE_DEPTHSTENCIL : (DWORD)D3DUSAGE_RENDERTARGET,
                          D3DPOOL_DEFAULT, width * height * 4, D3DMULTISAMPLE_NONE, width, height};
  return D3D_OK;
}

HRESULT IDirect3DSurface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (texture) return texture->LockRect(level, locked, rect, flags);
  // For the back buffer, lockCopy doubles as the locked mark, so a second lock fails until
  // UnlockRect clears it.
  if (isDepth || lockCopy || !device->gl->glAlive) return D3DERR_INVALIDCALL;
  UINT width, height;
  SurfaceSize(this, &width, &height);
  lockCopy = (unsigned char*)malloc((size_t)width * height * 4);
  // Kept because UnlockRect receives no flags.
  lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
  ReadTargetRect(this, 0, 0, (int)width, (int)height, lockCopy);
  locked->Pitch = (int)width * 4;
  locked->pBits = lockCopy + (rect ? (size_t)rect->top * width * 4 + rect->left * 4 : 0);
  return D3D_OK;
}

HRESULT IDirect3DSurface8::UnlockRect() {
  if (texture) return texture->UnlockRect(level);
  if (!lockCopy) return D3DERR_INVALIDCALL;
  UINT width, height;
  SurfaceSize(this, &width, &height);
  if (!lockReadOnly) WriteBackBufferRect(this, 0, 0, (int)width, (int)height, lockCopy);
  free(lockCopy);
  lockCopy = nullptr;
  return D3D_OK;
}
