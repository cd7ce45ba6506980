/*
 * Parses effect definitions into a table, turns a started effect into particles at once or into a
 * moving emitter, and ages both while queuing sprites for drawing. Emitters and particles refer to
 * their definition by table index, and -1 marks an empty slot. A start feeds either the particle
 * ring directly or the emitter ring, from which UpdateEmitters feeds the particle ring;
 * UpdateParticles turns live particles into sprites. Both rings overwrite their oldest slot when
 * full, whereas the sprite queue drops what no longer fits. Definitions must be loaded before
 * effects are started, since an unknown index starts nothing.
 */
#include "engine/effects/particles.h"

#include <cmath>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/files/key_values.h"
#include "engine/math/random.h"
#include "platform/win32/files.h"

ParticleDef g_ParticleDefs[kMaxParticleDefs];
int g_ParticleDefCount;
ParticleEmitter g_Emitters[kMaxEmitters];
int g_EmitterIndex;
Particle g_Particles[kMaxParticles];
int g_ParticleIndex;
ParticleSprite g_ParticleSprites[kMaxParticleSprites];
int g_ParticleSpriteCount;
TextureEntry* g_EffectSheetTexture;
// One column and one row until SetEffectSheetSize runs, so GetSheetCellRect can divide by them
// from the beginning.
int g_EffectSheetColumns = 1;
int g_EffectSheetRows = 1;

namespace {

float Deviated(float value, float deviation) { return value + RandomSigned(deviation); }

// fmaxf returns its other operand for NaN, so a NaN component becomes 0.
float Clamp01(float value) { return fminf(fmaxf(value, 0.0f), 1.0f); }

// Null for the -1 of an empty slot and for an index past the loaded count, so callers use it as
// their test for a usable definition.
const ParticleDef* DefAt(int index) {
  return index >= 0 && index < g_ParticleDefCount ? &g_ParticleDefs[index] : nullptr;
}

// Takes lists in the order radius, radius speed, angle, angle speed. Only the starting radius is
// held at 0 or above; a negative radius speed may later carry it below 0, which puts the offset on
// the opposite side of the centre.
PolarMotion DeviatedPolar(const float value[4], const float deviation[4]) {
  PolarMotion polar;
  polar.radius = fmaxf(Deviated(value[0], deviation[0]), 0.0f);
  polar.radiusSpeed = Deviated(value[1], deviation[1]);
  polar.angle = Deviated(value[2], deviation[2]);
  polar.angleSpeed = Deviated(value[3], deviation[3]);
  return polar;
}

// Each component is drawn into its own local, r first: the order of a
// constructor's arguments is the compiler's to choose.
CColorF DeviatedColour(const float value[4], const float deviation[4]) {
  float r = Clamp01(Deviated(value[0], deviation[0]));
  float g = Clamp01(Deviated(value[1], deviation[1]));
  float b = Clamp01(Deviated(value[2], deviation[2]));
  float a = Clamp01(Deviated(value[3], deviation[3]));
  return CColorF(r, g, b, a);
}

// value + a deviation per component, drawn x, y, z.
CVec3 DeviatedVector(const CVec3& value, const CVec3& deviation) {
  float x = Deviated(value.x, deviation.x);
  float y = Deviated(value.y, deviation.y);
  float z = Deviated(value.z, deviation.z);
  return CVec3(x, y, z);
}

CVec2 PolarOffset(const PolarMotion& polar) {
  CVec2 offset(polar.radius, 0);
  offset.Rotate(polar.angle);
  return offset;
}

// The wave offset of a list of three (amplitude, frequency, phase) at a time in ms.
CVec2 WaveOffset(const float x[3], const float y[3], float ms) {
  // The factor 0.18 makes a frequency of 1 one full turn in two seconds: 1 * 2000 ms * 0.18 = 360
  // degrees. With cosine on x and sine on y, equal lists trace a circle.
  return CVec2(x[0] * CosDeg(x[1] * ms * 0.18f + x[2]), y[0] * SinDeg(y[1] * ms * 0.18f + y[2]));
}

void AdvancePolar(PolarMotion& polar, float seconds) {
  polar.radius += polar.radiusSpeed * seconds;
  polar.angle += polar.angleSpeed * seconds;
}

// Counts from the file are bounded by what the rings can hold at once, so a
// damaged value cannot stall a frame; NaN and negative counts give none.
int BoundedCount(float value, int cap) {
  if (!(value > 0)) return 0;
  // The cap is compared before the cast, because converting a float beyond the int range is
  // undefined. Fractions are cut off, so 0.5 gives 0.
  return value >= (float)cap ? cap : (int)value;
}

// How many spawns of one start (or one emitter frame) can matter: more than
// the ring holds would only overwrite each other.
int SpawnLimit(const ParticleDef& def) {
  // With simetria 4 the limit is 1024 / 4 = 256 spawns. The copies lie between 1 and
  // kMaxParticles, so the division is defined and the limit is at least 1.
  int copies = def.simetria > 0 ? BoundedCount((float)def.simetria, kMaxParticles) : 1;
  return kMaxParticles / copies;
}

// Takes the next ring slot even if the particle in it is still alive. The index must already be
// checked, as it is used here without DefAt. The scale is applied after the deviations, so the
// spread of speed, size and starting radius grows with it; the position deviation, radius speed
// and gravity are not scaled.
void SpawnParticle(const CVec3& position, int defIndex, float scale, int32_t cell) {
  const ParticleDef& def = g_ParticleDefs[defIndex];
  Particle& p = g_Particles[g_ParticleIndex];
  // The mask wraps the index only because kMaxParticles is a power of two: 1023 + 1 = 1024, and
  // 1024 & 1023 = 0.
  g_ParticleIndex = (g_ParticleIndex + 1) & (kMaxParticles - 1);

  p.colour0 = DeviatedColour(def.color0, def.color0dev);
  p.colour1 = DeviatedColour(def.color1, def.color1dev);
  p.age = 0;
  // A lifetime of 0 fails the live test in UpdateParticles, so such a particle is never queued and
  // QueueParticle does not divide by 0.
  p.lifetime = fmaxf(Deviated(def.partime, def.partimedev), 0.0f);
  p.position = DeviatedVector(position, def.positiondev);
  p.velocity = DeviatedVector(def.speed, def.speeddev);
  p.rotation = Deviated(def.rot, def.rotdev);
  p.rotationSpeed = Deviated(def.drot, def.drotdev);
  p.size0 = fmaxf(Deviated(def.radius0, def.radius0dev), 0.0f);
  p.size1 = fmaxf(Deviated(def.radius1, def.radius1dev), 0.0f);
  p.polar = DeviatedPolar(def.polarpar, def.polarpardev);
  p.velocity *= scale;
  p.size0 *= scale;
  p.size1 *= scale;
  p.polar.radius *= scale;
  p.cell = cell < 0 ? def.numparticle : cell;
  p.def = defIndex;
  p.gravity = Deviated(def.gravity, def.gravitydev);
}

// Spreads copies evenly round the position by turning the offset, which is passed by value and so
// stays local. Velocities are not turned, and each copy draws its own deviations. A count of 0
// means one plain particle, a negative count none.
void SpawnSymmetric(const CVec3& position, CVec2 offset, int defIndex, float scale, int32_t cell) {
  int copies = g_ParticleDefs[defIndex].simetria;
  if (copies == 0) {
    SpawnParticle(position + offset.ToVec3(), defIndex, scale, cell);
    return;
  }
  int count = BoundedCount((float)copies, kMaxParticles);
  // Four copies are 90 degrees apart. The zero case has returned above, so this division is
  // defined.
  float step = 360.0f / (float)copies;
  for (int i = 0; i < count; i++) {
    SpawnParticle(position + offset.ToVec3(), defIndex, scale, cell);
    offset.Rotate(step);
  }
}

// Needs a live particle: age below lifetime keeps t from 0 up to, but not reaching, 1, so size and
// colour run from their first value towards their second.
void QueueParticle(const Particle& p, const ParticleDef& def) {
  float t = p.age / p.lifetime;
  CColorF c = p.colour0.Lerp(p.colour1, t);
  ParticleSprite sprite;
  sprite.rotation = p.rotation;
  sprite.size = p.size0 * (1 - t) + p.size1 * t;
  sprite.cell = p.cell;
  sprite.blendtype = def.blendtype;
  sprite.colour = CColor32((int)(c.r * 255), (int)(c.g * 255), (int)(c.b * 255), (int)(c.a * 255));

  // The offset goes into the sprites alone and is worked out afresh from the age, so circling and
  // waving never build up in p.position.
  CVec2 offset = PolarOffset(p.polar) + WaveOffset(def.lissparx, def.lisspary, p.age);
  int copies = def.simetriapar > 0 ? BoundedCount((float)def.simetriapar, kMaxParticleSprites) : 1;
  float step = def.simetriapar > 0 ? 360.0f / (float)def.simetriapar : 0.0f;
  // Stops as soon as the queue is full, which saves turning offsets for sprites that would be
  // dropped.
  for (int i = 0; i < copies && g_ParticleSpriteCount < kMaxParticleSprites; i++) {
    sprite.position = p.position + offset.ToVec3();
    QueueParticleSprite(sprite);
    offset.Rotate(step);
  }
}

}  // namespace

void ResetEffectState() {
  for (ParticleEmitter& emitter : g_Emitters) {
    emitter = ParticleEmitter();
    // Value initialisation leaves def at 0, which is a real table index, so -1 has to be set
    // explicitly.
    emitter.def = -1;
  }
  for (Particle& particle : g_Particles) {
    particle = Particle();
    particle.def = -1;
  }
  g_EmitterIndex = 0;
  g_ParticleIndex = 0;
  g_ParticleSpriteCount = 0;
}

// The rings are emptied together with the table because live slots hold indices into it;
// definitions loaded later would otherwise take over old particles.
void ClearEffects() {
  ResetEffectState();
  g_ParticleDefCount = 0;
}

void SetEffectSheetSize(int pixelWidth, int pixelHeight) {
  // A sheet smaller than one cell still counts as one cell, so cell lookups
  // never divide by zero.
  g_EffectSheetColumns = pixelWidth / kEffectCellPixels > 0 ? pixelWidth / kEffectCellPixels : 1;
  g_EffectSheetRows = pixelHeight / kEffectCellPixels > 0 ? pixelHeight / kEffectCellPixels : 1;
}

void GetSheetCellRect(int32_t cell, float* left, float* top, float* width, float* height) {
  // Cells count from left to right, then down. With 8 columns and 4 rows, cell 10 is column 2, row
  // 1: left 0.251, top 0.251, width 0.124, height 0.249. The right edge is then 0.375, exactly the
  // cell boundary, so the inset affects the left and top edges only.
  int column = cell % g_EffectSheetColumns;
  int row = cell / g_EffectSheetColumns;
  *left = (float)column / (float)g_EffectSheetColumns + 0.001f;
  *top = (float)row / (float)g_EffectSheetRows + 0.001f;
  *width = 1.0f / (float)g_EffectSheetColumns - 0.001f;
  *height = 1.0f / (float)g_EffectSheetRows - 0.001f;
}

void ParseEffectText(ParticleDef* def, const char* fileName, const char* text) {
  *def = ParticleDef();
  // Without a "." strcspn returns the whole length. "spark.blue.par" is stored as "spark".
  size_t nameLength = strcspn(fileName, ".");
  // One byte stays free for the terminator, which is already there because the definition was
  // cleared above.
  if (nameLength > sizeof def->name - 1) nameLength = sizeof def->name - 1;
  memcpy(def->name, fileName, nameLength);

  // The "=" belongs to the key, so that "color0=" does not match "color0dev=".
  GetKeyFloatList(text, def->color0, "color0=");
  GetKeyFloatList(text, def->color0dev, "color0dev=");
  GetKeyFloatList(text, def->color1, "color1=");
  GetKeyFloatList(text, def->color1dev, "color1dev=");
  def->blendtype = GetKeyInt(text, "blendtype=");
  def->numparticle = GetKeyInt(text, "numparticle=");
  def->simetria = GetKeyInt(text, "simetria=");
  def->simetriapar = GetKeyInt(text, "simetriapar=");
  def->parfrequency = GetKeyFloat(text, "parfrequency=");
  def->radius0 = GetKeyFloat(text, "radius0=");
  def->radius0dev = GetKeyFloat(text, "radius0dev=");
  def->radius1 = GetKeyFloat(text, "radius1=");
  def->radius1dev = GetKeyFloat(text, "radius1dev=");
  def->partime = GetKeyFloat(text, "partime=");
  def->partimedev = GetKeyFloat(text, "partimedev=");
  def->gravity = GetKeyFloat(text, "gravity=");
  def->gravitydev = GetKeyFloat(text, "gravitydev=");
  def->rot = GetKeyFloat(text, "rot=");
  def->rotdev = GetKeyFloat(text, "rotdev=");
  def->drot = GetKeyFloat(text, "drot=");
  def->drotdev = GetKeyFloat(text, "drotdev=");
  def->effecttime = GetKeyFloat(text, "effecttime=");
  // polarpar, lissparx and lisspary move a particle's sprites round the particle; polar, lissx and
  // lissy below move the spawn point round the emitter.
  GetKeyFloatList(text, def->polarpar, "polarpar=");
  GetKeyFloatList(text, def->polarpardev, "polarpardev=");
  GetKeyFloatList(text, def->lissparx, "lissparx=");
  GetKeyFloatList(text, def->lisspary, "lisspary=");
  GetKeyFloatList(text, def->polar, "polar=");
  GetKeyFloatList(text, def->polardev, "polardev=");
  GetKeyFloatList(text, def->lissx, "lissx=");
  GetKeyFloatList(text, def->lissy, "lissy=");
  def->sleep = GetKeyFloat(text, "sleep=");
  def->positiondev = GetKeyVector(text, "positiondev=");
  def->speed = GetKeyVector(text, "speed=");
  def->speeddev = GetKeyVector(text, "speeddev=");
}

void ParseEffectFile(const char* fileName) {
  if (g_ParticleDefCount >= kMaxParticleDefs) return;
  int32_t size = 0;
  const char* text = LoadFile(fileName, &size, true);
  if (!text) return;
  ParseEffectText(&g_ParticleDefs[g_ParticleDefCount], fileName, text);
  // Counted only after parsing, so a file that fails to load leaves no slot behind.
  g_ParticleDefCount++;
}

// Adds to the table without emptying it first. File names are relative, so the folder has to stay
// current until the last file is parsed. If "effects" cannot be entered, nothing has changed and
// nothing is loaded.
void LoadEffectDefinitions() {
  if (!SetCurrentDirectoryA("effects")) return;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA("*.par", &found);
  if (find != INVALID_HANDLE_VALUE) {
    do ParseEffectFile(found.cFileName);
    while (FindNextFileA(find, &found));
    FindClose(find);
  }
  SetCurrentDirectoryA(g_DataDir);
}

// The match is case-sensitive, and the first of several equal names wins. The -1 for an unknown
// name may go straight to StartEffectByIndex, which ignores it.
int FindEffect(const char* name) {
  for (int i = 0; i < g_ParticleDefCount; i++)
    if (strcmp(g_ParticleDefs[i].name, name) == 0) return i;
  return -1;
}

void StartEffect(const char* name, CVec2 start, CVec2 end, float scale, int32_t cell) {
  StartEffectByIndex(FindEffect(name), start.ToVec3(), end.ToVec3(), scale, cell);
}

void StartEffectByIndex2D(int index, CVec2 start, CVec2 end, float scale, int32_t cell) {
  StartEffectByIndex(index, start.ToVec3(), end.ToVec3(), scale, cell);
}

// An effect time of 0 spawns everything now and keeps no emitter; otherwise an emitter slot is
// filled and spawning is left to UpdateEmitters. A negative cell selects the definition's own.
void StartEffectByIndex(int index, CVec3 start, CVec3 end, float scale, int32_t cell) {
  const ParticleDef* def = DefAt(index);
  if (!def) return;
  // Must come before the velocity is worked out, so that the marker becomes a standing emitter and
  // not a huge speed.
  if (end.x == kSameAsStart && end.y == kSameAsStart) end = start;

  if (def->effecttime == 0) {
    // A burst uses the plain radius and angle of polar, without deviation, speeds or wave.
    CVec2 offset(def->polar[0], 0);
    offset.Rotate(def->polar[2]);
    // Rounded up, so a count of 12.5 spawns 13 times and 0.3 still spawns once.
    int count = (int)ceilf(fminf(fmaxf(def->parfrequency, 0.0f), (float)SpawnLimit(*def)));
    for (int k = 0; k < count; k++) SpawnSymmetric(start, offset, index, scale, cell);
    return;
  }

  ParticleEmitter& emitter = g_Emitters[g_EmitterIndex];
  g_EmitterIndex = (g_EmitterIndex + 1) & (kMaxEmitters - 1);
  emitter.def = index;
  emitter.cell = cell < 0 ? def->numparticle : cell;
  // 20 particles per second give a period of 50 ms, and the first spawn waits one whole period. A
  // rate of 0 gives an infinite period, so the countdown never runs out.
  emitter.period = emitter.countdown = 1000.0f / def->parfrequency;
  emitter.position = start;
  emitter.elapsed = 0;
  emitter.scale = scale;
  emitter.polar = DeviatedPolar(def->polar, def->polardev);
  emitter.velocity = (end - start) / def->effecttime;
}

void UpdateEmitters(float frameMs) {
  for (ParticleEmitter& emitter : g_Emitters) {
    const ParticleDef* def = DefAt(emitter.def);
    // A finished emitter stays in its slot and is skipped until the ring reuses it. Written as a
    // negation, the test also skips NaN times.
    if (!def || !(emitter.elapsed < def->effecttime)) continue;
    CVec2 offset = WaveOffset(def->lissx, def->lissy, emitter.elapsed) + PolarOffset(emitter.polar);
    emitter.countdown -= frameMs;
    if (emitter.countdown < 0) {
      emitter.countdown += emitter.period;
      // A frame shorter than the period spawns once; a longer one spawns by whole periods, so 50
      // ms with a period of 20 ms gives 2. These share one position, because the emitter moves
      // after spawning.
      int spawns = frameMs < emitter.period ? 1 : BoundedCount(frameMs / emitter.period, SpawnLimit(*def));
      for (int i = 0; i < spawns; i++) SpawnSymmetric(emitter.position, offset, emitter.def, emitter.scale, emitter.cell);
    }
    emitter.position += emitter.velocity * frameMs;
    emitter.elapsed += frameMs;
    AdvancePolar(emitter.polar, frameMs / 1000.0f);
  }
}

void UpdateParticles(float frameMs) {
  float seconds = frameMs / 1000.0f;
  for (Particle& p : g_Particles) {
    const ParticleDef* def = DefAt(p.def);
    if (!def || !(p.age < p.lifetime)) continue;
    // Queued before it moves, so a new particle is first shown at age 0 where it was spawned.
    QueueParticle(p, *def);
    p.position += p.velocity * seconds;
    // Changed after the position, so this frame's pull first shows in the next frame's movement.
    p.velocity.y -= p.gravity * seconds;
    p.rotation += p.rotationSpeed * seconds;
    AdvancePolar(p.polar, seconds);
    p.age += frameMs;
  }
}

void QueueParticleSprite(const ParticleSprite& sprite) {
  if (g_ParticleSpriteCount >= kMaxParticleSprites) return;
  g_ParticleSprites[g_ParticleSpriteCount++] = sprite;
}
