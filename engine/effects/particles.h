// Particle effects: sprite systems described by ".par" text files in
// "effects" and started by name. A burst spawns all its particles at once; an
// emitter moves from a start to an end point and spawns at a rate. Particles
// are drawn from the 64 x 64 cells of the sheet "exploanim.tga". All state
// lives in fixed tables and rings; nothing is allocated while effects run.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"

struct TextureEntry;

constexpr int kMaxParticleDefs = 256;
constexpr int kMaxEmitters = 256;
constexpr int kMaxParticles = 1024;
constexpr int kMaxParticleSprites = 4095;
constexpr int kEffectCellPixels = 64;
constexpr float kSameAsStart = -1000000.0f;  // an end point of (this, this) means the start point

struct ParticleDef {
  char name[32];
  float color0[4];
  float color0dev[4];
  float color1[4];
  float color1dev[4];
  int32_t blendtype;    // 0 glow (source colour onto one), 1 alpha, other: factors unchanged
  int32_t numparticle;  // the sheet cell of the particles
  int32_t simetria;     // copies per spawn round the spawn point
  int32_t simetriapar;  // sprites per particle round the particle
  float parfrequency;   // burst: particle count; emitter: particles per second
  float radius0, radius0dev, radius1, radius1dev;
  float partime, partimedev;
  float gravity, gravitydev;
  float rot, rotdev, drot, drotdev;
  float effecttime;  // 0: burst; else the emitter's lifetime in ms
  float polarpar[4];
  float polarpardev[4];
  float lissparx[3];
  float lisspary[3];
  float polar[4];
  float polardev[4];
  float lissx[3];
  float lissy[3];
  float sleep;
  CVec3 positiondev;
  CVec3 speed;
  CVec3 speeddev;
};

// Circling offset: radius, radius speed per second, angle in degrees, angle
// speed in degrees per second.
struct PolarMotion {
  float radius, radiusSpeed, angle, angleSpeed;
};

struct ParticleEmitter {
  int32_t def;
  int32_t cell;
  float countdown;  // ms to the next spawn
  PolarMotion polar;
  float period;  // ms between spawns
  float scale;
  float elapsed;  // ms since the start; live while below the effect time
  CVec3 position;
  CVec3 velocity;  // units per ms
};

struct Particle {
  int32_t def;
  int32_t cell;
  float age;  // ms; live while below the lifetime
  float rotation;
  float rotationSpeed;  // degrees per second
  PolarMotion polar;
  float size0, size1;
  float lifetime;
  float gravity;  // units per second squared, downward
  CVec3 position;
  CVec3 velocity;  // units per second
  CColorF colour0, colour1;
};

struct ParticleSprite {
  float rotation;
  float size;
  int32_t cell;
  int32_t blendtype;
  CVec3 position;
  CColor32 colour;
};

extern ParticleDef g_ParticleDefs[kMaxParticleDefs];
extern int g_ParticleDefCount;
extern ParticleEmitter g_Emitters[kMaxEmitters];
extern int g_EmitterIndex;
extern Particle g_Particles[kMaxParticles];
extern int g_ParticleIndex;
extern ParticleSprite g_ParticleSprites[kMaxParticleSprites];
extern int g_ParticleSpriteCount;
extern TextureEntry* g_EffectSheetTexture;
extern int g_EffectSheetColumns;
extern int g_EffectSheetRows;

// Empties the tables, loads the sheet and parses every "*.par" of "effects".
void LoadEffects();
// Parses every "*.par" of the folder "effects" (under the current data
// folder) in name order, then makes the data folder current again.
void LoadEffectDefinitions();
// Adds one definition from a file (read as a required file); ignored when the
// table is full.
void ParseEffectFile(const char* fileName);
// Fills a definition from the text of a ".par" file; the name is the file name
// up to its first ".", at most 31 characters.
void ParseEffectText(ParticleDef* def, const char* fileName, const char* text);
// The columns and rows of a sheet of the given pixel size, each at least 1.
void SetEffectSheetSize(int pixelWidth, int pixelHeight);
// Empties the emitter and particle rings and the sprite queue.
void ResetEffectState();

int FindEffect(const char* name);
void StartEffect(const char* name, CVec2 start, CVec2 end, float scale, int32_t cell);
void StartEffectByIndex(int index, CVec3 start, CVec3 end, float scale, int32_t cell);
void StartEffectByIndex2D(int index, CVec2 start, CVec2 end, float scale, int32_t cell);

// The per-frame steps of UpdateAndDrawEffects, taking the frame time in ms.
void UpdateEmitters(float frameMs);
void UpdateParticles(float frameMs);
void QueueParticleSprite(const ParticleSprite& sprite);

// Per frame: advances emitters and particles by g_FrameTimeMs, then draws and
// empties the sprite queue.
void UpdateAndDrawEffects();
// One sheet cell as a quad with the current device states.
void DrawSheetCell(CVec3 position, float rotation, float size, CColor32 colour, int32_t cell);
// The same drawn additively, with the sheet bound and the alpha test off.
void DrawSheetCellAdditive(CVec2 position, float rotation, float size, CColor32 colour, int32_t cell);
// The texture rectangle (left, top, width, height) of a sheet cell.
void GetSheetCellRect(int32_t cell, float* left, float* top, float* width, float* height);

// Ends every emitter and particle, empties the queue and forgets the definitions.
void ClearEffects();
