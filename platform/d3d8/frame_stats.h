// What the device sends the driver, counted per frame, and one frame's
// draws recorded for a replay: the benchmark's view of the drawing. Both are
// off (one test of a flag at each hooked call) until the benchmark or a test
// turns them on; while on, every draw reads its state back from the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GlDevice;

struct FrameCounts {
  uint32_t draws, clears, blits, uploads, readBacks;
  uint64_t uploadBytes, readBackBytes;
  // Pixels inside the target that the triangles drawn and the blits cover,
  // in every target; over the window's pixels this is the overdraw.
  double pixelsFilled;
};

// The recorded frame: the vertices as the vertex stage leaves them, the
// textures with their pixels as first seen in the frame, and the clears and
// draws in order, each draw with the whole state it drew with.
struct RecordedVertex {
  float position[4];  // clip space, placement and flip applied
  uint8_t color[4];   // as the attribute array holds it (B, G, R, A)
  float texCoord[2];
  float clipDistance[6];
};

struct RecordedTexture {
  uint32_t name;  // the device's name, to match draws to it
  int32_t width, height, levels;
  bool target;                  // drawn into in the frame
  std::vector<uint8_t> pixels;  // every level in turn, BGRA, rows as the driver holds them
};

// The bytes of one level of a recorded texture.
size_t RecordedLevelBytes(const RecordedTexture& texture, int32_t level);

struct RecordedState {
  int32_t target;   // texture index, -1 for the window
  int32_t texture;  // texture index, -1 for none
  int32_t viewport[4];
  uint32_t programKey;
  int32_t alphaRef;
  uint32_t wrapS, wrapT, minFilter, magFilter;
  uint32_t blend, blendSource, blendDest;
  uint32_t depthTest, depthFunc, depthMask;
  uint32_t colorMask;  // bits R, G, B, A
  uint32_t cull, cullFace, frontFace;
  uint32_t clipMask;
  uint32_t scissor;
  int32_t scissorBox[4];
};

struct RecordedOp {
  bool clear;
  uint32_t clearMask;  // GL buffer bits
  float clearColor[4];
  float clearDepth;
  int32_t clearStencil;
  RecordedState state;  // a clear's target, mask and scissor are in it too
  uint32_t mode;        // GL_TRIANGLES, GL_LINES or GL_POINTS (strips and fans made lists)
  uint32_t first, count;
};

struct FrameRecord {
  int32_t windowWidth, windowHeight;
  bool fullscreen;
  std::vector<RecordedTexture> textures;
  std::vector<RecordedVertex> vertices;
  std::vector<RecordedOp> ops;
};

extern bool g_FrameStatsOn;

// Zeroes the counts and counts from now on; with `record`, records the
// draws too, from an empty record.
void StartFrameStats(bool record);
void StopFrameStats();
const FrameCounts& GetFrameCounts();
const FrameRecord& GetFrameRecord();
bool SaveFrameRecord(const FrameRecord& record, const char* path);
bool LoadFrameRecord(const char* path, FrameRecord* record);

// The program of the fragment stage the device compiles for a state key,
// linked with a vertex shader whose outputs are vColor and vTexCoord; it
// samples uTexture and compares with uAlphaRef. 0 when the driver refuses it.
uint32_t LinkKeyProgram(uint32_t vertexShader, uint32_t key);

// The hooks at the device's calls into the driver (GL enums as numbers).
void CountDraw(const GlDevice* gl, uint32_t mode, int32_t first, int32_t count);
void CountClear(uint32_t mask);
void CountBlit(int32_t width, int32_t height);
void CountUpload(size_t bytes);
void CountReadBack(size_t bytes);

inline void NoteDraw(const GlDevice* gl, uint32_t mode, int32_t first, int32_t count) {
  if (g_FrameStatsOn) CountDraw(gl, mode, first, count);
}
inline void NoteClear(uint32_t mask) {
  if (g_FrameStatsOn) CountClear(mask);
}
inline void NoteBlit(int32_t width, int32_t height) {
  if (g_FrameStatsOn) CountBlit(width, height);
}
inline void NoteUpload(size_t bytes) {
  if (g_FrameStatsOn) CountUpload(bytes);
}
inline void NoteReadBack(size_t bytes) {
  if (g_FrameStatsOn) CountReadBack(bytes);
}
