// The counts and the record of the frame stats. Everything a draw used is
// read back from the driver's state, so the record holds what the driver
// was told, however the device came to tell it.
#include "platform/d3d8/frame_stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/d3d8/gl_state.h"

// Tallies draws, clears, blits, uploads and read-backs and, on request, keeps a replayable copy of
// the draws and clears. StartFrameStats resets the counts and raises this flag, which the inline
// Note hooks test before they call a Count function. CountDraw turns the mode into a list, runs
// the vertex stage on the CPU, adds up the pixels its triangles cover and hands the shaded
// vertices to RecordDraw. RecordDraw and CountClear append to g_Record, whose ops name textures
// and vertices by index. StopFrameStats only lowers the flags, so results stay readable, and
// SaveFrameRecord and LoadFrameRecord carry a record through a file.
bool g_FrameStatsOn;

namespace {

FrameCounts g_Counts;
// StartFrameStats empties it only when asked to record, so a run that just counts leaves the last
// record in place.
FrameRecord g_Record;
bool g_Recording;

constexpr int kMaxRecordedItems = 1 << 24;

struct Point {
  float x, y;
};

// Where the vertex stage reads an attribute from: the array's layout, or
// the constant value where the array is off.
struct AttributeSource {
  bool enabled;
  GLint size, type, stride;
  size_t offset;
  float constant[4];
};

AttributeSource ReadAttribute(GLuint index) {
  AttributeSource source = {};
  GLint enabled = 0, pointerSize = 0, type = 0, stride = 0;
  void* pointer = nullptr;
  glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
  glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &pointerSize);
  glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
  glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
  glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
  glGetVertexAttribfv(index, GL_CURRENT_VERTEX_ATTRIB, source.constant);
  source.enabled = enabled != 0;
  source.size = pointerSize;
  source.type = type;
  source.stride = stride;
  // With a buffer object behind the array, GL's pointer value is a byte offset and not an address.
  source.offset = (size_t)pointer;
  return source;
}

// The bytes of the bound array buffer that the draw reads, from its first
// vertex on; each attribute's offset is then within a vertex.
std::vector<uint8_t> ReadVertexBytes(const AttributeSource& position, int32_t first, int32_t count) {
  GLint stride = position.stride ? position.stride : 12;
  GLint bufferSize = 0;
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bufferSize);
  // The range covers whole strides from the first vertex: first 10, count 4 and stride 24 give
  // begin 240 and 96 bytes, so the buffer must hold at least 336.
  size_t begin = (size_t)first * (size_t)stride, bytes = (size_t)count * (size_t)stride;
  std::vector<uint8_t> data;
  // A range past the end yields an empty vector, which CountDraw takes as nothing to shade;
  // glGetBufferSubData would raise a GL error on it.
  if (begin + bytes > (size_t)bufferSize) return data;
  data.resize(bytes);
  glGetBufferSubData(GL_ARRAY_BUFFER, (GLintptr)begin, (GLsizeiptr)bytes, data.data());
  return data;
}

void ReadFloats(const std::vector<uint8_t>& data, const AttributeSource& source, int32_t vertex, int n, float* out) {
  if (!source.enabled) {
    memcpy(out, source.constant, sizeof(float) * (size_t)n);
    return;
  }
  // Vertex 0 is the draw's first vertex, as the data starts there. With stride 24 and offset 16,
  // the two floats of vertex 2 lie at byte 64 and need 72 bytes of data.
  size_t at = (size_t)vertex * (size_t)source.stride + source.offset;
  // Zeros remain when the value would run past the bytes read back.
  for (int i = 0; i < n; i++) out[i] = 0;
  if (at + sizeof(float) * (size_t)n <= data.size()) memcpy(out, data.data() + at, sizeof(float) * (size_t)n);
}

void ReadColor(const std::vector<uint8_t>& data, const AttributeSource& source, int32_t vertex, uint8_t* out) {
  if (!source.enabled) {
    // Stored B, G, R, A like the arrays.
    const int order[4] = {2, 1, 0, 3};
    // The constant is R, G, B, A in floats, so order picks from it: (1, 0.5, 0, 1) comes out as
    // the bytes 0, 128, 255, 255. Clamping before scaling keeps the result within a byte.
    for (int i = 0; i < 4; i++) out[i] = (uint8_t)lroundf(fminf(fmaxf(source.constant[order[i]], 0), 1) * 255);
    return;
  }
  size_t at = (size_t)vertex * (size_t)source.stride + source.offset;
  // Opaque white remains when the colour lies outside the data.
  memset(out, 255, 4);
  if (at + 4 <= data.size()) memcpy(out, data.data() + at, 4);
}

// The uniforms of the device's vertex stage, read from the program in use.
struct VertexUniforms {
  // The sizes match what glGetUniformfv writes: 16 floats for a mat4, 4 for a vec4, 2 for a vec2.
  // A shorter field would be overrun.
  float worldViewProj[16], world[16], clipPlanes[6][4], pixelOffset[2], flipY;
  GLint clipMask, alphaRef;
};

void ReadUniformFloats(GLuint program, const char* name, float* out) {
  // A program without an active uniform of that name gives -1; out then keeps the default the
  // caller put there.
  GLint location = glGetUniformLocation(program, name);
  if (location >= 0) glGetUniformfv(program, location, out);
}

VertexUniforms ReadUniforms(GLuint program) {
  VertexUniforms u = {};
  // Defaults for uniforms the program lacks: i * 5 hits elements 0, 5, 10 and 15, the diagonal, so
  // both matrices start as identity.
  for (int i = 0; i < 4; i++) u.worldViewProj[i * 5] = u.world[i * 5] = 1;
  u.flipY = 1;
  ReadUniformFloats(program, "uWorldViewProj", u.worldViewProj);
  ReadUniformFloats(program, "uWorld", u.world);
  for (int i = 0; i < 6; i++) {
    char name[32];
    // A query returns one array element per location, so each plane is looked up by its own name,
    // uClipPlanes[0] to uClipPlanes[5].
    snprintf(name, sizeof name, "uClipPlanes[%d]", i);
    ReadUniformFloats(program, name, u.clipPlanes[i]);
  }
  ReadUniformFloats(program, "uPixelOffset", u.pixelOffset);
  ReadUniformFloats(program, "uFlipY", &u.flipY);
  GLint location = glGetUniformLocation(program, "uClipMask");
  if (location >= 0) glGetUniformiv(program, location, &u.clipMask);
  location = glGetUniformLocation(program, "uAlphaRef");
  if (location >= 0) glGetUniformiv(program, location, &u.alphaRef);
  return u;
}

// Column-major matrix times a column vector, as the shader multiplies.
void Transform(const float* m, const float* v, float* out) {
  // Each row reads all of v, so out must not overlap it.
  for (int i = 0; i < 4; i++) out[i] = m[i] * v[0] + m[4 + i] * v[1] + m[8 + i] * v[2] + m[12 + i] * v[3];
}

// What the device's vertex stage computes for one vertex.
RecordedVertex ShadeVertex(const VertexUniforms& u, const float* position3, const uint8_t* color, const float* uv) {
  // Follows the arithmetic of kVertexShader in gl_resources.cpp step by step. A change there needs
  // the same change here, or counts and records drift from what is drawn.
  RecordedVertex out;
  float position[4] = {position3[0], position3[1], position3[2], 1}, world[4], clip[4];
  Transform(u.world, position, world);
  for (int i = 0; i < 6; i++) {
    float* plane = (float*)u.clipPlanes[i];
    // A plane whose bit is clear gives 1, a positive distance that clips nothing. With clipMask 5,
    // planes 0 and 2 are evaluated.
    out.clipDistance[i] = (u.clipMask >> i) & 1
                              ? world[0] * plane[0] + world[1] * plane[1] + world[2] * plane[2] + world[3] * plane[3]
                              : 1.0f;
  }
  Transform(u.worldViewProj, position, clip);
  // Scaled by w so that the shift is the same after the divide by w, whatever the vertex's depth.
  clip[0] += u.pixelOffset[0] * clip[3];
  clip[1] += u.pixelOffset[1] * clip[3];
  out.position[0] = clip[0];
  out.position[1] = u.flipY * clip[1];
  // Maps Direct3D's depth range 0..w to GL's -w..w: z 0 gives -w, and z equal to w gives w.
  out.position[2] = 2 * clip[2] - clip[3];
  out.position[3] = clip[3];
  memcpy(out.color, color, 4);
  out.texCoord[0] = uv[0];
  out.texCoord[1] = uv[1];
  return out;
}

// The vertex indices of the draw as a list: triangles of strips and fans,
// line pairs of strips; false for another mode.
bool ListIndices(uint32_t mode, int32_t count, std::vector<int32_t>* indices, uint32_t* listMode) {
  switch (mode) {
    case GL_TRIANGLES:
    case GL_LINES:
    case GL_POINTS:
      // Indices count from the draw's first vertex, not from the start of the buffer.
      for (int32_t i = 0; i < count; i++) indices->push_back(i);
      *listMode = mode;
      return true;
    case GL_TRIANGLE_STRIP:
      for (int32_t i = 0; i + 2 < count; i++) {
        // The winding alternates along a strip, so odd triangles swap their last two corners to
        // keep one facing for IsCulled: five vertices give 0 1 2, 1 3 2 and 2 3 4. Fewer than
        // three give an empty list.
        bool odd = (i & 1) != 0;
        indices->insert(indices->end(), {i, odd ? i + 2 : i + 1, odd ? i + 1 : i + 2});
      }
      *listMode = GL_TRIANGLES;
      return true;
    case GL_TRIANGLE_FAN:
      // Vertex 0 is shared by the whole fan: five vertices give 0 1 2, 0 2 3 and 0 3 4.
      for (int32_t i = 1; i + 1 < count; i++) indices->insert(indices->end(), {0, i, i + 1});
      *listMode = GL_TRIANGLES;
      return true;
    case GL_LINE_STRIP:
      for (int32_t i = 0; i + 1 < count; i++) indices->insert(indices->end(), {i, i + 1});
      *listMode = GL_LINES;
      return true;
    // CountDraw still counts such a draw but neither measures nor records it.
    default: return false;
  }
}

// The polygon cut to one side of an edge of the rectangle.
std::vector<Point> CutPolygon(const std::vector<Point>& polygon, int axis, float limit, bool keepBelow) {
  // One step of Sutherland-Hodgman clipping: walks the edges from a to b, the last point joining
  // the first, keeps the corners inside the limit and adds a point where an edge crosses it. An
  // empty polygon stays empty.
  std::vector<Point> out;
  for (size_t i = 0; i < polygon.size(); i++) {
    Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    float av = axis ? a.y : a.x, bv = axis ? b.y : b.x;
    bool aIn = keepBelow ? av <= limit : av >= limit, bIn = keepBelow ? bv <= limit : bv >= limit;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      // The ends lie on different sides here, so bv - av is not 0. An edge from x -2 to x 6 cut at
      // 0 has t 0.25.
      float t = (limit - av) / (bv - av);
      out.push_back(Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

// The signed area (counter-clockwise positive) of a triangle in window
// pixels, and the area of it inside the rectangle.
double CoveredPixels(const RecordedVertex* corners[3], const GLint* viewport, const GLint* bounds, double* signedArea) {
  std::vector<Point> polygon;
  for (int i = 0; i < 3; i++) {
    const float* p = corners[i]->position;
    // Keeps the divide away from a zero or negative w; such a corner is divided by 0.000001
    // instead.
    float w = p[3] > 1e-6f ? p[3] : 1e-6f;
    // From clip space to window pixels: x / w from -1 to 1 spans the viewport's width, so with a
    // viewport of 0, 0, 640, 480 an x / w of 0 lands at 320.
    polygon.push_back(Point{(float)viewport[0] + (p[0] / w + 1) * 0.5f * (float)viewport[2],
                            (float)viewport[1] + (p[1] / w + 1) * 0.5f * (float)viewport[3]});
  }
  // The shoelace formula: corners (0, 0), (640, 0), (0, 480) sum to 307200 and give 153600,
  // positive for this counter-clockwise order.
  auto area = [](const std::vector<Point>& shape) {
    double sum = 0;
    for (size_t i = 0; i < shape.size(); i++) {
      const Point& a = shape[i];
      const Point& b = shape[(i + 1) % shape.size()];
      sum += (double)a.x * b.y - (double)b.x * a.y;
    }
    return sum / 2;
  };
  *signedArea = area(polygon);
  // The signed area is taken before these cuts, as facing belongs to the whole triangle. Bounds
  // hold x, y, width and height, so the upper limits are sums.
  polygon = CutPolygon(polygon, 0, (float)bounds[0], false);
  polygon = CutPolygon(polygon, 0, (float)(bounds[0] + bounds[2]), true);
  polygon = CutPolygon(polygon, 1, (float)bounds[1], false);
  polygon = CutPolygon(polygon, 1, (float)(bounds[1] + bounds[3]), true);
  return polygon.size() < 3 ? 0 : fabs(area(polygon));
}

bool IsCulled(const RecordedState& state, double signedArea) {
  if (!state.cull) return false;
  // An area of exactly 0 counts as back-facing under either winding.
  bool front = state.frontFace == GL_CCW ? signedArea > 0 : signedArea < 0;
  if (state.cullFace == GL_FRONT_AND_BACK) return true;
  return state.cullFace == GL_FRONT ? front : !front;
}

GLint GetInteger(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

// The record's index of a texture, added with its levels at its first use.
int32_t RecordTexture(GLuint name) {
  if (!name) return -1;
  // A texture already listed is not read again, so its pixels stay as they were at its first use
  // even if it is drawn into later.
  for (size_t i = 0; i < g_Record.textures.size(); i++)
    if (g_Record.textures[i].name == name) return (int32_t)i;
  // The queries below work on the bound texture, so the binding is saved and put back. RecordDraw
  // reads it after RecordTarget has come through here, and would otherwise record the target as
  // the texture drawn with.
  GLint bound = GetInteger(GL_TEXTURE_BINDING_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  RecordedTexture texture = {};
  texture.name = name;
  GLint maxLevel = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  // Counts the levels down to 1 x 1: 256 x 64 gives 9. GL's maximum level is 1000 unless set, so
  // the smaller of the two numbers is used.
  int32_t chain = 1;
  while ((texture.width >> chain) || (texture.height >> chain)) chain++;
  texture.levels = maxLevel + 1 < chain ? maxLevel + 1 : chain;
  if (texture.width > 0 && texture.height > 0 && texture.width <= 8192 && texture.height <= 8192) {
    for (int32_t level = 0; level < texture.levels; level++) {
      size_t at = texture.pixels.size();
      texture.pixels.resize(at + RecordedLevelBytes(texture, level));
      glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, texture.pixels.data() + at);
    }
  }
  glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
  g_Record.textures.push_back(std::move(texture));
  return (int32_t)g_Record.textures.size() - 1;
}

// The texture a framebuffer draws into; -1 for the window.
int32_t RecordTarget() {
  if (GetInteger(GL_DRAW_FRAMEBUFFER_BINDING) == 0) return -1;
  GLint type = 0, name = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // A renderbuffer or an empty attachment has no texture to record and gets the window's -1.
  if (type != GL_TEXTURE) return -1;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  int32_t index = RecordTexture((GLuint)name);
  // Set on each use as a target, so a texture first listed for sampling is marked as well.
  if (index >= 0) g_Record.textures[(size_t)index].target = true;
  return index;
}

// The state of the target, tests and blending as the driver holds it.
RecordedState ReadOutputState() {
  RecordedState state = {};
  // 0 is a valid index, so none has to be -1. A clear keeps texture at -1, as CountClear fills in
  // only the target.
  state.target = -1;
  state.texture = -1;
  glGetIntegerv(GL_VIEWPORT, state.viewport);
  state.blend = glIsEnabled(GL_BLEND);
  state.blendSource = (uint32_t)GetInteger(GL_BLEND_SRC_RGB);
  state.blendDest = (uint32_t)GetInteger(GL_BLEND_DST_RGB);
  state.depthTest = glIsEnabled(GL_DEPTH_TEST);
  state.depthFunc = (uint32_t)GetInteger(GL_DEPTH_FUNC);
  state.depthMask = (uint32_t)GetInteger(GL_DEPTH_WRITEMASK);
  GLboolean mask[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  // Bit 0 is red and bit 3 alpha: writing colour without alpha gives 7.
  for (int i = 0; i < 4; i++) state.colorMask |= mask[i] ? 1u << i : 0u;
  state.cull = glIsEnabled(GL_CULL_FACE);
  state.cullFace = (uint32_t)GetInteger(GL_CULL_FACE_MODE);
  state.frontFace = (uint32_t)GetInteger(GL_FRONT_FACE);
  // These are the planes enabled in GL; the shader's own mask, uClipMask, is read with the
  // uniforms.
  for (int i = 0; i < 6; i++) state.clipMask |= glIsEnabled(GL_CLIP_DISTANCE0 + (GLenum)i) ? 1u << i : 0u;
  state.scissor = glIsEnabled(GL_SCISSOR_TEST);
  glGetIntegerv(GL_SCISSOR_BOX, state.scissorBox);
  return state;
}

uint32_t ProgramKey(const GlDevice* gl, GLuint program) {
  // GL knows only the program's name, so the key comes from the table that UseProgram fills.
  for (int i = 0; i < gl->programCount; i++)
    if (gl->programs[i].name == program) return gl->programs[i].key;
  return 0;
}

void ReadSampling(RecordedState* state) {
  // A sampler object bound to the unit overrides the texture's own parameters, so the texture is
  // asked only when none is bound.
  GLint sampler = GetInteger(GL_SAMPLER_BINDING);
  GLint values[4] = {};
  const GLenum names[4] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER};
  for (int i = 0; i < 4; i++) {
    if (sampler) glGetSamplerParameteriv((GLuint)sampler, names[i], &values[i]);
    else glGetTexParameteriv(GL_TEXTURE_2D, names[i], &values[i]);
  }
  state->wrapS = (uint32_t)values[0];
  state->wrapT = (uint32_t)values[1];
  state->minFilter = (uint32_t)values[2];
  state->magFilter = (uint32_t)values[3];
}

void RecordDraw(const GlDevice* gl, GLuint program, const VertexUniforms& uniforms, RecordedState state,
                const std::vector<RecordedVertex>& shaded, const std::vector<int32_t>& indices, uint32_t listMode) {
  // Checked before anything is appended, so a draw that does not fit is dropped whole and no op
  // points at missing vertices.
  if (g_Record.vertices.size() + indices.size() > (size_t)kMaxRecordedItems) return;
  state.target = RecordTarget();
  state.texture = RecordTexture((GLuint)GetInteger(GL_TEXTURE_BINDING_2D));
  state.programKey = ProgramKey(gl, program);
  state.alphaRef = uniforms.alphaRef;
  ReadSampling(&state);
  RecordedOp op = {};
  op.state = state;
  op.mode = listMode;
  op.first = (uint32_t)g_Record.vertices.size();
  op.count = (uint32_t)indices.size();
  // Vertices are copied out per index, so the record needs no index list: a triangle strip of 4
  // adds 6 vertices, which first and count name as one run.
  for (int32_t index : indices) g_Record.vertices.push_back(shaded[(size_t)index]);
  g_Record.ops.push_back(op);
}

template <typename T>
bool WriteValue(FILE* file, const T& value) {
  // Raw bytes in this build's layout and byte order, so T must be trivially copyable and the
  // reader must share the same structs.
  return fwrite(&value, sizeof value, 1, file) == 1;
}

template <typename T>
bool ReadValue(FILE* file, T* value) {
  return fread(value, sizeof *value, 1, file) == 1;
}

template <typename T>
bool WriteArray(FILE* file, const std::vector<T>& values) {
  uint32_t count = (uint32_t)values.size();
  // An empty vector writes its count alone, as its data pointer may be null.
  return WriteValue(file, count) && (count == 0 || fwrite(values.data(), sizeof(T), count, file) == count);
}

template <typename T>
bool ReadArray(FILE* file, std::vector<T>* values) {
  uint32_t count = 0;
  // Checked before the resize, so a count above 67,108,864 is refused without allocating for it.
  if (!ReadValue(file, &count) || count > (uint32_t)kMaxRecordedItems * 4) return false;
  values->resize(count);
  return count == 0 || fread(values->data(), sizeof(T), count, file) == count;
}

size_t RecordedPixelBytes(const RecordedTexture& texture) {
  size_t bytes = 0;
  // For 4 x 2 with 3 levels this adds 32, 8 and 4 bytes, 44 in all.
  for (int32_t level = 0; level < texture.levels; level++) bytes += RecordedLevelBytes(texture, level);
  return bytes;
}

}  // namespace

size_t RecordedLevelBytes(const RecordedTexture& texture, int32_t level) {
  // A side shifted down to 0 counts as 1: level 2 of an 8 x 2 texture is 2 x 1, 8 bytes.
  int32_t width = texture.width >> level, height = texture.height >> level;
  return (size_t)(width ? width : 1) * (size_t)(height ? height : 1) * 4;
}

void StartFrameStats(bool record) {
  g_Counts = FrameCounts{};
  g_FrameStatsOn = true;
  g_Recording = record;
  if (!record) return;
  g_Record = FrameRecord{};
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  // Without a current GL window the size stays 0 x 0, and recording is on all the same.
  if (!window) return;
  SDL_GL_GetDrawableSize(window, &g_Record.windowWidth, &g_Record.windowHeight);
  g_Record.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void StopFrameStats() {
  g_FrameStatsOn = false;
  g_Recording = false;
}

// Both getters return references to the live objects, which later hooked calls and the next start
// change; copy them to keep a result.
const FrameCounts& GetFrameCounts() { return g_Counts; }
const FrameRecord& GetFrameRecord() { return g_Record; }

void CountDraw(const GlDevice* gl, uint32_t mode, int32_t first, int32_t count) {
  // Counted before the checks below, so an empty draw or an unsupported mode still adds to draws.
  g_Counts.draws++;
  std::vector<int32_t> indices;
  uint32_t listMode = 0;
  if (count <= 0 || !ListIndices(mode, count, &indices, &listMode)) return;
  GLuint program = (GLuint)GetInteger(GL_CURRENT_PROGRAM);
  VertexUniforms uniforms = ReadUniforms(program);
  // 0, 1 and 2 are the attribute locations fixed in kVertexShader.
  AttributeSource position = ReadAttribute(0), color = ReadAttribute(1), texCoord = ReadAttribute(2);
  std::vector<uint8_t> bytes = ReadVertexBytes(position, first, count);
  if (bytes.empty()) return;
  std::vector<RecordedVertex> shaded;
  // Each vertex is shaded once, by its place in the draw, and the index list then refers to the
  // results.
  for (int32_t i = 0; i < count; i++) {
    float xyz[3], uv[2];
    uint8_t bgra[4];
    ReadFloats(bytes, position, i, 3, xyz);
    ReadColor(bytes, color, i, bgra);
    ReadFloats(bytes, texCoord, i, 2, uv);
    shaded.push_back(ShadeVertex(uniforms, xyz, bgra, uv));
  }
  RecordedState state = ReadOutputState();
  if (listMode == GL_TRIANGLES) {
    const GLint* bounds = state.scissor ? state.scissorBox : state.viewport;
    // The bound leaves out an incomplete last triangle: 7 vertices of GL_TRIANGLES measure 2.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const RecordedVertex* corners[3] = {&shaded[(size_t)indices[i]], &shaded[(size_t)indices[i + 1]],
                                          &shaded[(size_t)indices[i + 2]]};
      double signedArea = 0, covered = CoveredPixels(corners, state.viewport, bounds, &signedArea);
      if (!IsCulled(state, signedArea)) g_Counts.pixelsFilled += covered;
    }
  }
  if (g_Recording) RecordDraw(gl, program, uniforms, state, shaded, indices, listMode);
}

void CountClear(uint32_t mask) {
  g_Counts.clears++;
  if (!g_Recording || g_Record.ops.size() >= (size_t)kMaxRecordedItems) return;
  RecordedOp op = {};
  op.clear = true;
  op.clearMask = mask;
  // The colour mask and scissor box limit a clear too, so the output state is kept with it.
  op.state = ReadOutputState();
  op.state.target = RecordTarget();
  glGetFloatv(GL_COLOR_CLEAR_VALUE, op.clearColor);
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &op.clearDepth);
  glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &op.clearStencil);
  g_Record.ops.push_back(op);
}

void CountBlit(int32_t width, int32_t height) {
  g_Counts.blits++;
  // The cast makes the product a double, so a large width times height cannot overflow int.
  g_Counts.pixelsFilled += (double)width * height;
}

void CountUpload(size_t bytes) {
  g_Counts.uploads++;
  g_Counts.uploadBytes += bytes;
}

void CountReadBack(size_t bytes) {
  g_Counts.readBacks++;
  g_Counts.readBackBytes += bytes;
}

bool SaveFrameRecord(const FrameRecord& record, const char* path) {
  FILE* file = fopen(path, "wb");
  if (!file) return false;
  // The order and types written here are the file format, and LoadFrameRecord must read the same.
  // Textures go field by field because their pixel vector cannot be written as raw bytes.
  bool ok = WriteValue(file, record.windowWidth) && WriteValue(file, record.windowHeight) &&
            WriteValue(file, record.fullscreen) && WriteValue(file, (uint32_t)record.textures.size());
  for (const RecordedTexture& texture : record.textures)
    ok = ok && WriteValue(file, texture.name) && WriteValue(file, texture.width) && WriteValue(file, texture.height) &&
         WriteValue(file, texture.levels) && WriteValue(file, texture.target) && WriteArray(file, texture.pixels);
  ok = ok && WriteArray(file, record.vertices) && WriteArray(file, record.ops);
  // fclose comes first so that the file is closed after a failure too, and an error while flushing
  // the last bytes fails the save.
  return fclose(file) == 0 && ok;
}

bool LoadFrameRecord(const char* path, FrameRecord* record) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  uint32_t textureCount = 0;
  // Fills the caller's record as it reads, so after a false return its contents may be partial.
  bool ok = ReadValue(file, &record->windowWidth) && ReadValue(file, &record->windowHeight) &&
            ReadValue(file, &record->fullscreen) && ReadValue(file, &textureCount) && textureCount < 4096;
  record->textures.resize(ok ? textureCount : 0);
  // The checks run left to right: levels is held to 1 to 14, enough for 8192 down to 1, before
  // RecordedPixelBytes shifts by it. After a failure the remaining textures are passed over.
  for (RecordedTexture& texture : record->textures)
    ok = ok && ReadValue(file, &texture.name) && ReadValue(file, &texture.width) && ReadValue(file, &texture.height) &&
         ReadValue(file, &texture.levels) && ReadValue(file, &texture.target) && ReadArray(file, &texture.pixels) &&
         texture.width > 0 && texture.height > 0 && texture.width <= 8192 && texture.height <= 8192 &&
         texture.levels > 0 && texture.levels <= 14 && texture.pixels.size() == RecordedPixelBytes(texture);
  ok = ok && ReadArray(file, &record->vertices) && ReadArray(file, &record->ops);
  fclose(file);
  // Every index in the record points into it.
  for (const RecordedOp& op : record->ops)
    ok = ok && op.state.target >= -1 && op.state.target < (int32_t)record->textures.size() &&
         op.state.texture >= -1 && op.state.texture < (int32_t)record->textures.size() &&
         (size_t)op.first + op.count <= record->vertices.size();
  return ok;
}
