/*
 * Turns a FrameRecord into OpenGL objects and a list of steps, then plays that list with few state
 * calls. PrepareReplay must run first, with the context current: it fills g_Replay with textures,
 * framebuffers, programs, merged steps and the vertex buffer. DrawReplayFrame then walks the steps
 * in record order, passing each state through ApplyState, and for draws through UseReplayProgram,
 * before the clear or draw. Both compare against remembered values that last from frame to frame,
 * so other code must not change the same OpenGL state between frames.
 */
#include "bench/goals/frame_replay.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace {

// The vertices arrive shaded: the stage only passes them on.
const char* kReplayVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aClipLow;
layout(location = 4) in vec3 aClipHigh;
out vec4 vColor;
out vec2 vTexCoord;
out float gl_ClipDistance[6];
void main() {
  gl_Position = aPosition;
  vColor = aColor;
  vTexCoord = aTexCoord;
  gl_ClipDistance[0] = aClipLow.x;
  gl_ClipDistance[1] = aClipLow.y;
  gl_ClipDistance[2] = aClipLow.z;
  gl_ClipDistance[3] = aClipHigh.x;
  gl_ClipDistance[4] = aClipHigh.y;
  gl_ClipDistance[5] = aClipHigh.z;
}
)";

// One linked program per key. A uniform's value belongs to its program, so the last alphaRef sent
// is remembered here and not in g_Current.
struct ReplayProgram {
  uint32_t key;
  GLuint name;
  GLint alphaRef;
  GLint alphaRefLocation;
};

// A clear, or a run of draws of one state over consecutive vertices.
struct ReplayStep {
  RecordedOp op;
  int program;  // index in g_Programs, for draws
};

struct Replay {
  std::vector<GLuint> textures, framebuffers;  // by record index; framebuffer 0 for textures never drawn into
  std::vector<ReplayProgram> programs;
  std::vector<ReplayStep> steps;
  GLuint vertexArray = 0, vertexBuffer = 0, sampler = 0, depth = 0;
  int drawCalls = 0;
};

Replay g_Replay;

// The state last sent; nothing is known before the first step.
bool g_Known = false;
// Must change together with the OpenGL calls in ApplyState: a field updated without its call, or
// the reverse, makes a later comparison skip a needed change.
RecordedState g_Current;
int g_CurrentProgram = -1;

// Returns the index of the program for this key, linking it on first use, or -1 when linking
// fails. The vertex shader is shared, so it must exist until the last key is linked.
int FindProgram(uint32_t key, GLuint vertex) {
  for (size_t i = 0; i < g_Replay.programs.size(); i++)
    if (g_Replay.programs[i].key == key) return (int)i;
  GLuint name = LinkKeyProgram(vertex, key);
  if (!name) return -1;
  // glUniform1i writes to the program in use, so this comes before the uniforms are set.
  glUseProgram(name);
  glUniform1i(glGetUniformLocation(name, "uTexture"), 0);
  GLint alphaRefLocation = glGetUniformLocation(name, "uAlphaRef");
  // Matches the 0 stored as alphaRef below, so a first draw with alphaRef 0 needs no further call.
  glUniform1i(alphaRefLocation, 0);
  g_Replay.programs.push_back(ReplayProgram{key, name, 0, alphaRefLocation});
  return (int)g_Replay.programs.size() - 1;
}

bool MakeTextures(const FrameRecord& record) {
  int depthWidth = record.windowWidth, depthHeight = record.windowHeight;
  for (const RecordedTexture& texture : record.textures) {
    // One depth buffer serves all the targets, so it takes the largest width and the largest
    // height separately: an 800 x 600 window and a 1024 x 256 target give 1024 x 600.
    if (texture.target && texture.width > depthWidth) depthWidth = texture.width;
    if (texture.target && texture.height > depthHeight) depthHeight = texture.height;
  }
  glGenRenderbuffers(1, &g_Replay.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g_Replay.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, depthWidth, depthHeight);
  for (const RecordedTexture& texture : record.textures) {
    GLuint name = 0, framebuffer = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Without this limit a texture with a short mipmap chain would be incomplete under a
    // mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.levels - 1);
    size_t at = 0;
    for (int32_t level = 0; level < texture.levels; level++) {
      // The shorter side reaches 0 before the longer one, and is then raised to 1: an 8 x 2
      // texture has levels 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
      int32_t width = texture.width >> level, height = texture.height >> level;
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width ? width : 1, height ? height : 1, 0, GL_BGRA,
                   GL_UNSIGNED_BYTE, texture.pixels.data() + at);
      // The levels lie one after another in pixels, largest first, so each size returned must
      // match the level just uploaded.
      at += RecordedLevelBytes(texture, level);
    }
    if (texture.target) {
      glGenFramebuffers(1, &framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g_Replay.depth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    }
    // Both lists grow together, so a record index finds the texture and its framebuffer alike.
    g_Replay.textures.push_back(name);
    g_Replay.framebuffers.push_back(framebuffer);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void MakeVertexBuffer(const FrameRecord& record) {
  glGenVertexArrays(1, &g_Replay.vertexArray);
  glBindVertexArray(g_Replay.vertexArray);
  glGenBuffers(1, &g_Replay.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g_Replay.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(record.vertices.size() * sizeof(RecordedVertex)), record.vertices.data(),
               GL_STATIC_DRAW);
  GLsizei stride = sizeof(RecordedVertex);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(RecordedVertex, position));
  // GL_BGRA as the size reads four bytes as blue, green, red, alpha; OpenGL then requires
  // normalizing, which makes 255 arrive as 1.0.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, (const void*)offsetof(RecordedVertex, color));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(RecordedVertex, texCoord));
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(RecordedVertex, clipDistance));
  // An attribute holds at most four floats, so the six clip distances take two; this one starts at
  // the fourth distance, 12 bytes in.
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                        (const void*)(offsetof(RecordedVertex, clipDistance) + 3 * sizeof(float)));
  for (GLuint i = 0; i < 5; i++) glEnableVertexAttribArray(i);
}

// Compares raw bytes, padding included if there is any, so states merge only when their whole
// memory is equal.
bool SameState(const RecordedState& a, const RecordedState& b) { return memcmp(&a, &b, sizeof a) == 0; }

// The record's ops as steps, each run of draws of one state and mode over
// consecutive vertices made one draw.
bool MakeSteps(const FrameRecord& record, GLuint vertex) {
  for (const RecordedOp& op : record.ops) {
    if (!op.clear && !g_Replay.steps.empty()) {
      RecordedOp& last = g_Replay.steps.back().op;
      // Only the last step is a candidate, which keeps the record's order. A draw of 6 vertices
      // from 0 followed by one of 3 from 6 becomes a single draw of 9 from 0.
      if (!last.clear && last.mode == op.mode && last.first + last.count == op.first && SameState(last.state, op.state)) {
        last.count += op.count;
        continue;
      }
    }
    // The key is part of the state, so draws merged above share a program and need no lookup.
    int program = op.clear ? -1 : FindProgram(op.state.programKey, vertex);
    if (!op.clear && program < 0) return false;
    g_Replay.steps.push_back(ReplayStep{op, program});
  }
  return true;
}

void SetEnabled(GLenum what, bool on) {
  if (on) glEnable(what);
  else glDisable(what);
}

// Sends what differs from the state last sent: the parts a clear uses, or
// (for a draw) all of it.
void ApplyState(const RecordedState& s, bool forDraw) {
  RecordedState& c = g_Current;
  bool all = !g_Known;
  if (all || s.target != c.target) {
    glBindFramebuffer(GL_FRAMEBUFFER, s.target < 0 ? 0 : g_Replay.framebuffers[(size_t)s.target]);
    c.target = s.target;
  }
  if (all || memcmp(s.viewport, c.viewport, sizeof s.viewport) != 0) {
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    memcpy(c.viewport, s.viewport, sizeof s.viewport);
  }
  // The assignment inside the call stores the new value and sends it in one go; the lines below
  // use the same form.
  if (all || s.scissor != c.scissor) SetEnabled(GL_SCISSOR_TEST, (c.scissor = s.scissor) != 0);
  // The box has no effect while the test is off, so a change to it then waits until a step turns
  // the test on.
  if (s.scissor && (all || memcmp(s.scissorBox, c.scissorBox, sizeof s.scissorBox) != 0)) {
    glScissor(s.scissorBox[0], s.scissorBox[1], s.scissorBox[2], s.scissorBox[3]);
    memcpy(c.scissorBox, s.scissorBox, sizeof s.scissorBox);
  }
  if (all || s.colorMask != c.colorMask) {
    // Bits 0 to 3 are red, green, blue and alpha: a mask of 7 writes the colour and leaves alpha
    // alone.
    glColorMask((s.colorMask & 1) != 0, (s.colorMask & 2) != 0, (s.colorMask & 4) != 0, (s.colorMask & 8) != 0);
    c.colorMask = s.colorMask;
  }
  if (all || s.depthMask != c.depthMask) glDepthMask((GLboolean)(c.depthMask = s.depthMask));
  if (!forDraw) {
    g_Known = true;
    return;
  }
  if (all || s.blend != c.blend) SetEnabled(GL_BLEND, (c.blend = s.blend) != 0);
  if (all || s.blendSource != c.blendSource || s.blendDest != c.blendDest) {
    glBlendFunc(c.blendSource = s.blendSource, c.blendDest = s.blendDest);
  }
  if (all || s.depthTest != c.depthTest) SetEnabled(GL_DEPTH_TEST, (c.depthTest = s.depthTest) != 0);
  if (all || s.depthFunc != c.depthFunc) glDepthFunc(c.depthFunc = s.depthFunc);
  if (all || s.cull != c.cull) SetEnabled(GL_CULL_FACE, (c.cull = s.cull) != 0);
  if (all || s.cullFace != c.cullFace) glCullFace(c.cullFace = s.cullFace);
  if (all || s.frontFace != c.frontFace) glFrontFace(c.frontFace = s.frontFace);
  if (all || s.clipMask != c.clipMask) {
    // The vertex shader writes all six distances, but only enabled ones clip: a mask of 5 turns on
    // distances 0 and 2.
    for (GLenum i = 0; i < 6; i++) SetEnabled(GL_CLIP_DISTANCE0 + i, (s.clipMask >> i) & 1);
    c.clipMask = s.clipMask;
  }
  if (all || s.texture != c.texture) {
    glBindTexture(GL_TEXTURE_2D, s.texture < 0 ? 0 : g_Replay.textures[(size_t)s.texture]);
    c.texture = s.texture;
  }
  if (all || s.wrapS != c.wrapS) glSamplerParameteri(g_Replay.sampler, GL_TEXTURE_WRAP_S, (GLint)(c.wrapS = s.wrapS));
  if (all || s.wrapT != c.wrapT) glSamplerParameteri(g_Replay.sampler, GL_TEXTURE_WRAP_T, (GLint)(c.wrapT = s.wrapT));
  if (all || s.minFilter != c.minFilter)
    glSamplerParameteri(g_Replay.sampler, GL_TEXTURE_MIN_FILTER, (GLint)(c.minFilter = s.minFilter));
  if (all || s.magFilter != c.magFilter)
    glSamplerParameteri(g_Replay.sampler, GL_TEXTURE_MAG_FILTER, (GLint)(c.magFilter = s.magFilter));
  g_Known = true;
}

void UseReplayProgram(int index, int32_t alphaRef) {
  ReplayProgram& program = g_Replay.programs[(size_t)index];
  // FindProgram leaves its last linked program in use without noting it here; g_CurrentProgram is
  // still -1 at the first draw, so that draw selects its own.
  if (index != g_CurrentProgram) glUseProgram(program.name);
  g_CurrentProgram = index;
  if (program.alphaRef != alphaRef) glUniform1i(program.alphaRefLocation, program.alphaRef = alphaRef);
}

}  // namespace

bool PrepareReplay(const FrameRecord& record) {
  GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
  glShaderSource(vertex, 1, &kReplayVertexShader, nullptr);
  glCompileShader(vertex);
  glGenSamplers(1, &g_Replay.sampler);
  // A sampler bound to unit 0 overrides the wrap and filter settings of whichever texture is bound
  // there, so ApplyState changes this one object instead of each texture.
  glBindSampler(0, g_Replay.sampler);
  glActiveTexture(GL_TEXTURE0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  bool ok = MakeTextures(record) && MakeSteps(record, vertex);
  MakeVertexBuffer(record);
  // The programs are linked by now and no longer need the shader object.
  glDeleteShader(vertex);
  g_Replay.drawCalls = 0;
  for (const ReplayStep& step : g_Replay.steps) g_Replay.drawCalls += step.op.clear ? 0 : 1;
  return ok;
}

void DrawReplayFrame() {
  for (const ReplayStep& step : g_Replay.steps) {
    const RecordedOp& op = step.op;
    // Goes before the clear too, since glClear obeys the bound framebuffer, the scissor and the
    // write masks.
    ApplyState(op.state, !op.clear);
    if (op.clear) {
      glClearColor(op.clearColor[0], op.clearColor[1], op.clearColor[2], op.clearColor[3]);
      glClearDepth(op.clearDepth);
      glClearStencil(op.clearStencil);
      glClear(op.clearMask);
      continue;
    }
    UseReplayProgram(step.program, op.state.alphaRef);
    glDrawArrays(op.mode, (GLint)op.first, (GLsizei)op.count);
  }
}

int ReplayDrawCalls() { return g_Replay.drawCalls; }
