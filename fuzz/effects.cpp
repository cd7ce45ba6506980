// A particle effect definition: parsed, started as a burst or an emitter,
// and run for a few frames.
#include "engine/effects/particles.h"
#include "engine/math/random.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = (BuildSqrtTable(), true);
  (void)started;
  if (!RegisterInput("fuzz.par", data, size)) return 0;
  SeedRandom(1);
  ClearEffects();
  SetEffectSheetSize(512, 512);
  ParseEffectFile("fuzz.par");
  for (int d = 0; d < g_ParticleDefCount; d++) StartEffectByIndex(d, CVec3(0, 0, 0), CVec3(100, 50, 0), 1.0f, -1);
  for (int frame = 0; frame < 4; frame++) {
    g_ParticleSpriteCount = 0;
    UpdateEmitters(40);
    UpdateParticles(40);
  }
  ReleaseInputs();
  return 0;
}
