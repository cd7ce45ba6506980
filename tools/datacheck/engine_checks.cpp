/*
 * Tests the font metrics against the font's picture, and the effect definitions against the sheet
 * of cells and the particle limit. CheckFont and CheckEffects read the current data folder and
 * pass what they find to CheckFontMetrics and CheckEffectDefinition, which can also be called for
 * a single file under its own name. The effects go through the global table g_ParticleDefs,
 * cleared first so that earlier definitions cannot stand in for missing ones.
 */
#include <cstdio>
#include <cstring>

#include "engine/effects/particles.h"
#include "engine/files/file_registry.h"
#include "engine/text/font.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// The effects the game starts by name; a missing one fails silently in play.
const char* const kStartedEffects[] = {"click",   "miss",         "effect01", "effect02", "gametip",
                                       "gametip2", "gametipclick", "lightning", "Osric_1", "mg03"};

// Little-endian: the bytes 00 02 give 512. The unsigned cast keeps bytes above 127 positive.
int ReadU16(const char* data, int offset) {
  const unsigned char* bytes = (const unsigned char*)data + offset;
  return bytes[0] | (bytes[1] << 8);
}

}  // namespace

void CheckFontMetrics(const char* path, const char* metrics, int32_t size) {
  BitmapFont* font = new BitmapFont();
  if (!ParseFontMetrics(font, metrics, size, 0.9f, 1.2f))
    ReportFailure(path, "refused by the font loader (%d bytes, needs %d, cells per row > 0)", size, kFontMetricsSize);
  else if (font->advance[u' '] <= 0)
    ReportFailure(path, "the space has no width");
  delete font;
}

void CheckFont() {
  int32_t size = 0;
  char* metrics = LoadFile("font.dat", &size, false);
  if (!metrics) {
    ReportFailure("font.dat", "missing");
    return;
  }
  CheckFontMetrics("font.dat", metrics, size);

  // A TGA header is 18 bytes long, with the width at offset 12 and the height at 14; the metrics
  // begin with the same two numbers.
  int32_t sheetSize = 0;
  char* sheet = LoadFile("font.tga", &sheetSize, false);
  if (!sheet || sheetSize < 18)
    ReportFailure("font.tga", "missing");
  else if (size >= 4 && (ReadU16(sheet, 12) != ReadU16(metrics, 0) || ReadU16(sheet, 14) != ReadU16(metrics, 2)))
    ReportFailure("font.dat", "sheet size %dx%d differs from font.tga's", ReadU16(metrics, 0), ReadU16(metrics, 2));
}

void CheckEffects() {
  ClearEffects();
  LoadEffectDefinitions();
  for (const char* name : kStartedEffects)
    if (FindEffect(name) < 0) ReportFailure("effects", "no definition for the effect \"%s\"", name);
  for (int i = 0; i < g_ParticleDefCount; i++) CheckEffectDefinition(g_ParticleDefs[i].name, g_ParticleDefs[i]);
}

void CheckEffectDefinition(const char* path, const ParticleDef& def) {
  // The sheet has 8 x 8 = 64 cells, numbered 0 to 63.
  if (def.numparticle < 0 || def.numparticle >= 64)
    ReportFailure(path, "cell %d is outside the 8 x 8 sheet", def.numparticle);
  // With effecttime 0, parfrequency is tested as a burst's particle count against kMaxParticles;
  // otherwise it is a rate and must be above zero.
  if (def.effecttime == 0 ? def.parfrequency > kMaxParticles : def.parfrequency <= 0)
    ReportFailure(path, "parfrequency %g is no use for a %s", def.parfrequency,
                  def.effecttime == 0 ? "burst" : "emitter");
}
