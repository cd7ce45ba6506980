// The shader that does Direct3D's fixed-function work for the program's
// vertex formats, the back buffer and the shared depth buffer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/d3d8/frame_stats.h"
#include "platform/d3d8/gl_state.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"

namespace {

// Creates, resizes and deletes the GL objects a device draws with, and reads pixels back from its
// targets. CreateGlResources compiles this shader, links a first program through UseProgram, makes
// the shared objects and ends with CreateBackBuffer. UseProgram caches programs by key and calls
// MakeProgram and LinkKeyProgram for a new one. The shadow in GlDevice mirrors GL's bindings to
// save calls, so code here that binds behind its back calls ForgetGlState first. The back buffer
// and the textures' framebuffers use one depth buffer, which EnsureDepthSize only ever grows.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uWorldViewProj;
uniform mat4 uWorld;
uniform vec4 uClipPlanes[6];
uniform int uClipMask;
uniform vec2 uPixelOffset;
uniform float uFlipY;
out vec4 vColor;
out vec2 vTexCoord;
out float gl_ClipDistance[6];
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec4 world = uWorld * position;
  for (int i = 0; i < 6; i++)
    gl_ClipDistance[i] = ((uClipMask >> i) & 1) != 0 ? dot(world, uClipPlanes[i]) : 1.0;
  vec4 clip = uWorldViewProj * position;
  // Pixel centres on integer coordinates, depth 0..w, and the top row of
  // every texture target stored first (uFlipY -1); the window is drawn
  // upright (uFlipY 1).
  clip.xy += uPixelOffset * clip.w;
  gl_Position = vec4(clip.x, uFlipY * clip.y, 2.0 * clip.z - clip.w, clip.w);
  vColor = aColor;
  vTexCoord = aTexCoord;
}
)";

// The fragment stage after the constants of one ShaderKey (MakeProgram):
// with the texture stage and the alpha test known when it is compiled, the
// driver's code for each pixel holds only what that state uses.
const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform int uAlphaRef;
out vec4 fragColor;
vec4 Argument(int which, vec4 texel) { return (which & 15) == 2 ? texel : vColor; }
vec4 Operation(int op, vec4 a, vec4 b) {
  if (op == 1) return vColor;
  if (op == 2) return a;
  if (op == 3) return b;
  if (op == 5) return min(a * b * 2.0, vec4(1.0));
  if (op == 7) return min(a + b, vec4(1.0));
  return a * b;
}
bool Compare(int func, int a, int b) {
  if (func == 1) return false;
  if (func == 2) return a < b;
  if (func == 3) return a == b;
  if (func == 4) return a <= b;
  if (func == 5) return a > b;
  if (func == 6) return a != b;
  if (func == 7) return a >= b;
  return true;
}
void main() {
  vec4 texel = uHasTexture != 0 ? texture(uTexture, vTexCoord) : vec4(1.0);
  if (uOpaqueTexture != 0) texel.a = 1.0;
  vec3 rgb = Operation(uColorOp, Argument(uColorArg1, texel), Argument(uColorArg2, texel)).rgb;
  float alpha = Operation(uAlphaOp, Argument(uAlphaArg1, texel), Argument(uAlphaArg2, texel)).a;
  if (uAlphaTest != 0 && !Compare(uAlphaFunc, int(floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)), uAlphaRef)) discard;
  fragColor = vec4(rgb, alpha);
}
)";

// Returns the shader even when it did not compile. The failure then shows at the link, where
// LinkKeyProgram returns 0 and CreateGlResources gives up.
GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    fprintf(stderr, "shader: %s\n", log);
  }
  return shader;
}

// Leaves the framebuffer bound for both reading and drawing; CreateBackBuffer relies on that when
// it checks completeness afterwards.
void AttachDepth(GLuint framebuffer, GLuint depth) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
}

// Compiles and links the program of one key into `program`; false when the
// driver refuses it.
bool MakeProgram(GLuint vertex, uint32_t key, GlProgram* program) {
  // On failure the caller's entry and the program in use stay as they were.
  GLuint name = LinkKeyProgram(vertex, key);
  if (!name) return false;
  *program = GlProgram();
  program->key = key;
  program->name = name;
  // A uniform that the compiler dropped as unused gets location -1, which the glUniform calls
  // silently ignore.
  program->uWorldViewProj = glGetUniformLocation(name, "uWorldViewProj");
  program->uWorld = glGetUniformLocation(name, "uWorld");
  program->uClipPlanes = glGetUniformLocation(name, "uClipPlanes");
  program->uClipMask = glGetUniformLocation(name, "uClipMask");
  program->uPixelOffset = glGetUniformLocation(name, "uPixelOffset");
  program->uFlipY = glGetUniformLocation(name, "uFlipY");
  program->uAlphaRef = glGetUniformLocation(name, "uAlphaRef");
  // glUniform1i acts on the program in use, so this must come first. The sampler is tied to
  // texture unit 0 once, as a uniform's value stays with its program.
  glUseProgram(name);
  glUniform1i(glGetUniformLocation(name, "uTexture"), 0);
  return true;
}

}  // namespace

uint32_t LinkKeyProgram(uint32_t vertexShader, uint32_t key) {
  // Unpacks the key from its low end: bit 0 texture, bit 1 opaque texture, bits 2 to 4 colour
  // operation, 5 and 6 its arguments, 7 to 9 alpha operation, 10 and 11 its arguments, 12 alpha
  // test, 13 to 16 compare function. Key 49 (1 + 16 + 32) has a texture, colour operation 4, first
  // argument 2 and second 0: the texel times the vertex colour. Code that builds keys must use the
  // same layout.
  char constants[512];
  snprintf(constants, sizeof constants,
           "#version 330 core\n"
           "const int uHasTexture = %u, uOpaqueTexture = %u;\n"
           "const int uColorOp = %u, uColorArg1 = %u, uColorArg2 = %u;\n"
           "const int uAlphaOp = %u, uAlphaArg1 = %u, uAlphaArg2 = %u;\n"
           "const int uAlphaTest = %u, uAlphaFunc = %u;\n",
           key & 1, (key >> 1) & 1, (key >> 2) & 7, (key >> 5) & 1 ? 2u : 0u, (key >> 6) & 1 ? 2u : 0u,
           (key >> 7) & 7, (key >> 10) & 1 ? 2u : 0u, (key >> 11) & 1 ? 2u : 0u, (key >> 12) & 1, (key >> 13) & 15);
  // GL joins the strings in order. The constants go first because they carry the #version line,
  // which must open the source, and because the code after them uses them.
  const char* sources[] = {constants, kFragmentShader};
  GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(fragment, 2, sources, nullptr);
  glCompileShader(fragment);
  GLuint name = glCreateProgram();
  glAttachShader(name, vertexShader);
  glAttachShader(name, fragment);
  glLinkProgram(name);
  // The shader is still attached, so GL only marks it and frees it together with the program.
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  // A fragment shader that failed to compile is caught here too, since it cannot link.
  if (!linked) {
    char log[2048];
    glGetProgramInfoLog(name, sizeof log, nullptr, log);
    fprintf(stderr, "shader program %x: %s\n", key, log);
    glDeleteProgram(name);
    return 0;
  }
  return name;
}

GlProgram* UseProgram(GlDevice* gl, uint32_t key) {
  GlShadow& shadow = gl->shadow;
  // The pointer returned leads into the table, and a later call may put another program in that
  // slot, so it should be used at once and not kept.
  for (int i = 0; i < gl->programCount; i++)
    if (gl->programs[i].key == key) {
      GLuint name = gl->programs[i].name;
      // The call is skipped only when the shadow is known to match GL. After ForgetGlState the
      // program is set again even if the name is the same.
      if (!shadow.known || shadow.program != name) glUseProgram(name);
      shadow.program = name;
      return &gl->programs[i];
    }
  // A full table makes room by replacing its entries in turn.
  int slot = gl->programCount < kMaxPrograms ? gl->programCount : (int)(key % kMaxPrograms);
  GlProgram made;
  // Built before the old entry is deleted, so when the driver refuses the key the table and the
  // shadow keep their values.
  if (!MakeProgram(gl->vertexShader, key, &made)) return nullptr;
  // A replaced program is no longer in use by now, so GL can free it at once.
  if (slot < gl->programCount) glDeleteProgram(gl->programs[slot].name);
  else gl->programCount++;
  gl->programs[slot] = made;
  shadow.program = made.name;  // MakeProgram leaves it in use
  return &gl->programs[slot];
}

// Needs the device's GL context to be current.
bool CreateGlResources(GlDevice* gl) {
  gl->vertexShader = Compile(GL_VERTEX_SHADER, kVertexShader);
  // The program of the default state, which every driver must take.
  if (!UseProgram(gl, 0)) return false;
  glGenVertexArrays(1, &gl->vertexArray);
  glBindVertexArray(gl->vertexArray);
  glGenBuffers(1, &gl->vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
  glGenSamplers(1, &gl->sampler);
  glBindSampler(0, gl->sampler);
  glGenFramebuffers(2, gl->copyFramebuffers);
  glFrontFace(GL_CCW);
  // With 4-byte pixels an alignment of 4 adds no padding, so rows read back or uploaded are
  // exactly width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The window is drawn into directly only with a depth buffer as good as
  // the shared one.
  GLint depthBits = 0, stencilBits = 0;
  // The size queries below are about the window's own framebuffer, number 0. If they fail, the
  // sizes keep their 0 and the window counts as having no depth.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                        &stencilBits);
  // 24 and 8 bits match the GL_DEPTH24_STENCIL8 of EnsureDepthSize. This and the next flag must be
  // set before CreateBackBuffer, which ends in ChooseBackBufferPlace and reads both.
  gl->windowHasDepth = glGetError() == GL_NO_ERROR && depthBits >= 24 && stencilBits >= 8;
  // The variable counts as set whatever its value, even an empty one; the check below wants
  // exactly 1.
  gl->presentThroughTexture = getenv("GLIMMER_PRESENT_THROUGH_TEXTURE") != nullptr;
  const char* check = getenv("GLIMMER_GL_CHECK");
  gl->checkErrors = check && strcmp(check, "1") == 0;
  if (!CreateBackBuffer(gl)) return false;
  // The GL loader looks each entry point up at its first call, which a
  // process forked from one that had a context (the tests' writers) cannot
  // do: the copies' blit, otherwise first called much later, is called here
  // once, empty, from the back buffer into the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->backBufferFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, 0, 0, 0, 0, 0, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return true;
}

void CheckGlErrors(GlDevice* gl, const char* where) {
  if (!gl->checkErrors) return;
  // GL keeps one flag per kind of error: read until none is left.
  for (int i = 0; i < 16; i++) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    // Only the first error of the device's life is printed; later ones are still read, so that the
    // flags are cleared.
    if (gl->errorReported) continue;
    gl->errorReported = true;
    fprintf(stderr, "GL error 0x%04x seen at %s of frame %lu\n", (unsigned)error, where, gl->presents);
  }
}

bool CreateBackBuffer(GlDevice* gl) {
  // May be called again for a new size: the texture and framebuffer names are kept and only the
  // storage is replaced. A width or height of 0 takes both from the window's client area, and the
  // result is written back to params, so 0 x 0 in an 800 x 600 window reads as 800 x 600 from then
  // on.
  UINT width = gl->params.BackBufferWidth, height = gl->params.BackBufferHeight;
  if (width == 0 || height == 0) {
    RECT client;
    GetClientRect(gl->window, &client);
    width = (UINT)client.right;
    height = (UINT)client.bottom;
  }
  // Returns before any GL call, so a refused size leaves the old back buffer intact.
  if (width == 0 || height == 0 || width > 8192 || height > 8192) return false;
  ForgetGlState(gl);
  if (!gl->backBufferTexture) glGenTextures(1, &gl->backBufferTexture);
  glBindTexture(GL_TEXTURE_2D, gl->backBufferTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, (GLsizei)width, (GLsizei)height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level. Under GL's default maximum a mipmap filter would find it
  // incomplete, and RecordTexture would count levels that do not exist.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (!gl->backBufferFramebuffer) glGenFramebuffers(1, &gl->backBufferFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gl->backBufferFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->backBufferTexture, 0);
  gl->backBufferWidth = width;
  gl->backBufferHeight = height;
  gl->params.BackBufferWidth = width;
  gl->params.BackBufferHeight = height;
  EnsureDepthSize(gl, width, height);
  // EnsureDepthSize returns early when the buffer is large enough and may otherwise leave a
  // texture's framebuffer bound. This call covers both cases: it attaches the depth and binds the
  // back buffer for the check below.
  AttachDepth(gl->backBufferFramebuffer, gl->depthBuffer);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Compares the window with the sizes stored above, so it has to come after them.
  ChooseBackBufferPlace(gl);
  return complete;
}

void EnsureDepthSize(GlDevice* gl, UINT width, UINT height) {
  if (gl->depthBuffer && width <= gl->depthWidth && height <= gl->depthHeight) return;
  ForgetGlState(gl);
  // Each side grows on its own and never shrinks: an 800 x 600 buffer asked for 640 x 1024 becomes
  // 800 x 1024. A depth buffer larger than a target's colour texture still makes a complete
  // framebuffer.
  gl->depthWidth = width > gl->depthWidth ? width : gl->depthWidth;
  gl->depthHeight = height > gl->depthHeight ? height : gl->depthHeight;
  if (!gl->depthBuffer) glGenRenderbuffers(1, &gl->depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, gl->depthBuffer);
  // New storage has undefined contents, so the depth and stencil values held before are lost.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, (GLsizei)gl->depthWidth, (GLsizei)gl->depthHeight);
  // Every target shares the one depth buffer.
  if (gl->backBufferFramebuffer) AttachDepth(gl->backBufferFramebuffer, gl->depthBuffer);
  for (IDirect3DTexture8* texture : gl->textures)
    if (texture->gl->framebuffer) AttachDepth(texture->gl->framebuffer, gl->depthBuffer);
}

void DestroyGlResources(GlDevice* gl) {
  // A second call does nothing, as the last line clears the flag.
  if (!gl->glAlive) return;
  // The deletions act on the current context, so the device's own has to be made current first.
  SDL_GL_MakeCurrent(GetSdlWindow(gl->window), gl->context);
  for (IDirect3DTexture8* texture : gl->textures) {
    glDeleteTextures(1, &texture->gl->name);
    glDeleteFramebuffers(1, &texture->gl->framebuffer);
    // The texture objects outlive this call, so their names are zeroed; GL ignores the deletion of
    // name 0.
    texture->gl->name = 0;
    texture->gl->framebuffer = 0;
  }
  glDeleteTextures(1, &gl->spareTexture);
  gl->spareTexture = 0;
  glDeleteFramebuffers(2, gl->copyFramebuffers);
  gl->copyFramebuffers[0] = gl->copyFramebuffers[1] = 0;
  glDeleteTextures(1, &gl->backBufferTexture);
  glDeleteFramebuffers(1, &gl->backBufferFramebuffer);
  glDeleteRenderbuffers(1, &gl->depthBuffer);
  glDeleteSamplers(1, &gl->sampler);
  glDeleteBuffers(1, &gl->vertexBuffer);
  glDeleteVertexArrays(1, &gl->vertexArray);
  for (int i = 0; i < gl->programCount; i++) glDeleteProgram(gl->programs[i].name);
  gl->programCount = 0;
  glDeleteShader(gl->vertexShader);
  for (GLsync& fence : gl->frameFences) {
    if (fence) glDeleteSync(fence);
    fence = nullptr;
  }
  // The context is released before it is deleted, so that it is not current at that moment.
  SDL_GL_MakeCurrent(GetSdlWindow(gl->window), nullptr);
  SDL_GL_DeleteContext(gl->context);
  gl->glAlive = false;
}

// Writes width * height * 4 bytes to out in stored row order. For a texture target that is top row
// first, as it was drawn with uFlipY -1. The framebuffer stays bound for reading.
void ReadFramebufferRect(GLuint framebuffer, int x, int y, int width, int height, unsigned char* out) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  NoteReadBack((size_t)width * height * 4);
  glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, out);
}

bool ReadTargetRect(IDirect3DSurface8* surface, int x, int y, int width, int height, unsigned char* out) {
  if (IsWindowSurface(surface)) {
    // The window holds its bottom row first: read upward, then turn the rows over.
    GlDevice* gl = surface->device->gl;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    NoteReadBack((size_t)width * height * 4);
    // Turns y from the top into y from the bottom: with a height of 480, y 10 and 20 rows, reading
    // starts at 450. The wanted top row is row 469 there, the last one read, hence the swap below.
    glReadPixels(x, (GLint)gl->backBufferHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, out);
    size_t pitch = (size_t)width * 4;
    std::vector<unsigned char> row(pitch);
    // An odd height leaves the middle row in place: 5 rows swap 0 with 4 and 1 with 3.
    for (int top = 0, bottom = height - 1; top < bottom; top++, bottom--) {
      memcpy(row.data(), out + top * pitch, pitch);
      memcpy(out + top * pitch, out + bottom * pitch, pitch);
      memcpy(out + bottom * pitch, row.data(), pitch);
    }
    return true;
  }
  GLuint framebuffer = SurfaceFramebuffer(surface);
  // On false, out has not been written.
  if (!framebuffer) return false;
  ReadFramebufferRect(framebuffer, x, y, width, height, out);
  return true;
}

// Only the flag drops; the stored values stay but no longer count. Needed before direct GL calls
// that change what the shadow mirrors.
void ForgetGlState(GlDevice* gl) { gl->shadow.known = false; }

// Updates the shadow along with GL, so its texture entry stays true without dropping the rest of
// the shadow.
void BindTexture2D(GlDevice* gl, GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  gl->shadow.texture = name;
}

void ChooseBackBufferPlace(GlDevice* gl) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(GetSdlWindow(gl->window), &width, &height);
  // Drawing straight into the window leaves no step that could scale, so the sizes must be equal
  // in pixels: a 640 x 480 back buffer in a 1280 x 960 drawable stays in its texture.
  gl->backBufferInWindow = gl->windowHasDepth && !gl->presentThroughTexture &&
                           (UINT)width == gl->backBufferWidth && (UINT)height == gl->backBufferHeight;
}

void ResetDeviceStates(GlDevice* gl) {
  DWORD* rs = gl->renderStates;
  // States not set below start at 0. The function changes only the device's memory and makes no GL
  // calls.
  memset(rs, 0, sizeof gl->renderStates);
  float one = 1.0f;
  DWORD oneBits;
  // Render states are DWORDs, so a float state travels as its bit pattern: 1.0f is stored as
  // 0x3F800000, not as the integer 1.
  memcpy(&oneBits, &one, 4);
  rs[D3DRS_ZENABLE] = gl->params.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_FILLMODE] = 3;
  rs[D3DRS_SHADEMODE] = 2;
  rs[D3DRS_ZWRITEENABLE] = TRUE;
  rs[D3DRS_LASTPIXEL] = TRUE;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_DITHERENABLE] = FALSE;
  rs[D3DRS_LIGHTING] = TRUE;
  rs[D3DRS_POINTSIZE] = oneBits;
  rs[D3DRS_POINTSIZE_MIN] = oneBits;
  rs[D3DRS_POINTSCALE_A] = oneBits;
  // One bit for each of the four channels: all are written.
  rs[D3DRS_COLORWRITEENABLE] = 0xF;
  DWORD* ts = gl->stageStates;
  memset(ts, 0, sizeof gl->stageStates);
  ts[D3DTSS_COLOROP] = D3DTOP_MODULATE;
  ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  ts[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
  ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  ts[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
  ts[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
  ts[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
  ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
  ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
  // Identity leaves positions unchanged until the program sets its own transforms.
  D3DMATRIX identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  gl->world = gl->view = gl->projection = gl->texture0 = identity;
  memset(gl->clipPlanes, 0, sizeof gl->clipPlanes);
}
