/*
 * Parses effect definitions from short texts, starts them and checks the particles, emitters and
 * sprites that result. Definitions, particles, emitters and queued sprites live in global arrays,
 * so the fixture clears them and reseeds the random generator before each test. Starting an effect
 * either releases a burst at once or sets up an emitter that spawns over time; a frame then
 * updates the emitters, ages the particles and queues their sprites. Several tests read fixed
 * slots such as the first particle, which relies on that clean start.
 */
#include "engine/effects/particles.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/random.h"

namespace {

// A definition text with the given lines, each ended by CR LF.
std::string ParText(std::initializer_list<const char*> lines) {
  std::string text;
  // The order of the lines is kept, which matters because a key lookup takes the first match in
  // the text.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSqrtTable();
    SeedRandom(1);
    ClearEffects();
    SetEffectSheetSize(512, 512);
  }
  int Define(const char* name, const std::string& text) {
    // Fills the next free slot and only then raises the count. The returned index is the one
    // StartEffectByIndex expects.
    ParseEffectText(&g_ParticleDefs[g_ParticleDefCount], name, text.c_str());
    return g_ParticleDefCount++;
  }
  static int LiveParticles() {
    int live = 0;
    // A slot counts as live while it has a definition and its age is below its lifetime, so a
    // particle with lifetime 0 is never counted.
    for (const Particle& p : g_Particles) live += p.def >= 0 && p.age < p.lifetime;
    return live;
  }
  // One frame's sprites without drawing them.
  static int QueueFrame(float ms) {
    // The count restarts at 0 so the result covers this frame alone. Emitters go first, so a
    // particle spawned in this frame is already there when the particles are updated.
    g_ParticleSpriteCount = 0;
    UpdateEmitters(ms);
    UpdateParticles(ms);
    return g_ParticleSpriteCount;
  }
};

TEST_F(ParticlesTest, KeyTable) {
  ParticleDef def;
  // "rot=" stands before "drot=" and "rotdev=" before "drotdev=", because each short key is also
  // the tail of the longer one.
  std::string text = ParText({"color0=(1,0.5,0.25,1)", "color1={0.1,0.2,0.3,0.4}", "blendtype=1", "numparticle=12.9",
                              "simetria=3", "rot=45", "rotdev=5", "drot=90", "drotdev=7", "effecttime=500",
                              "parfrequency=2.5", "polar=(10,0,90,0)", "lissx=(1,2,3)", "positiondev=(4,5,6)",
                              "speed=(0,40,0)", "speeddev=(60,60,0)", "sleep=100"});
  ParseEffectText(&def, "spark.sub.par", text.c_str());
  // The name is cut at its first dot, so "spark.sub.par" is stored as "spark".
  EXPECT_STREQ(def.name, "spark");
  EXPECT_FLOAT_EQ(def.color0[1], 0.5f);
  EXPECT_FLOAT_EQ(def.color1[3], 0.4f);
  EXPECT_EQ(def.blendtype, 1);
  EXPECT_EQ(def.numparticle, 12);  // integers are truncated
  EXPECT_EQ(def.simetria, 3);
  EXPECT_EQ(def.simetriapar, 0);  // missing keys stay 0
  EXPECT_FLOAT_EQ(def.rot, 45);
  EXPECT_FLOAT_EQ(def.drot, 90);
  EXPECT_FLOAT_EQ(def.rotdev, 5);
  EXPECT_FLOAT_EQ(def.drotdev, 7);
  EXPECT_FLOAT_EQ(def.effecttime, 500);
  EXPECT_FLOAT_EQ(def.polar[2], 90);
  EXPECT_FLOAT_EQ(def.lissx[2], 3);
  EXPECT_FLOAT_EQ(def.positiondev.z, 6);
  EXPECT_FLOAT_EQ(def.speeddev.x, 60);
  EXPECT_FLOAT_EQ(def.gravity, 0);

  // With "drot=" first, "rot=" finds the tail of "drot=": the documented trap.
  ParseEffectText(&def, "trap", ParText({"drot=90", "rot=45"}).c_str());
  EXPECT_FLOAT_EQ(def.rot, 90);
}

TEST_F(ParticlesTest, AbsurdValuesStayInsideTheirFields) {
  std::string longList = "color0=(";
  for (int i = 0; i < 100; i++) longList += "9,";
  longList += "9)";
  std::string longName(80, 'n');
  std::string text = ParText({longList.c_str(), "color0dev=(0.5,0.5,0.5,0.5)", "numparticle=1e30",
                              "simetria=-7", "parfrequency=1e38", "radius0=1e39", "speed=(1,2,3,4,5,6,7,8)"});
  text += "partime=" + std::string(400, '7');  // over-long value, no line end at all
  ParticleDef def;
  ParseEffectText(&def, longName.c_str(), text.c_str());
  // 80 letters are cut to 31, which leaves room for the terminator in a 32-byte name.
  EXPECT_EQ(strlen(def.name), 31u);
  EXPECT_FLOAT_EQ(def.color0[3], 9);
  EXPECT_FLOAT_EQ(def.color0dev[0], 0.5f);  // the next field is untouched by the long list
  // 1e30 does not fit an int and reads as 0.
  EXPECT_EQ(def.numparticle, 0);
  // Of the eight numbers given, only the first three are taken for a vector.
  EXPECT_FLOAT_EQ(def.speed.z, 3);
  EXPECT_TRUE(def.partime > 1e30f);
}

TEST_F(ParticlesTest, HugeCountsAreBoundedByTheRings) {
  // There is no effecttime, so everything is released inside the start call, and the live count
  // can be checked before any update.
  int burst = Define("burst", ParText({"parfrequency=1e30", "simetria=2000000000", "simetriapar=1000000000",
                                       "partime=1000", "radius0=10"}));
  StartEffectByIndex(burst, CVec3(), CVec3(kSameAsStart, kSameAsStart, 0), 1, -1);
  EXPECT_EQ(LiveParticles(), kMaxParticles);
  // The sprite queue has a limit of its own, separate from the particle limit.
  EXPECT_EQ(QueueFrame(16), kMaxParticleSprites);

  ClearEffects();
  int stream = Define("stream", ParText({"parfrequency=1e30", "effecttime=1000", "partime=100"}));
  StartEffectByIndex(stream, CVec3(), CVec3(kSameAsStart, kSameAsStart, 0), 1, -1);
  // One enormous frame combined with an enormous rate: the spawn loop still has to end and stay
  // within the particle array.
  QueueFrame(1e30f);
  EXPECT_LE(LiveParticles(), kMaxParticles);
}

TEST_F(ParticlesTest, BurstCountRoundsUpAndTimesCopies) {
  struct Case {
    const char* frequency;
    const char* copies;
    int expected;
  };
  // A frequency of 2.5 rounds up to 3 particles. A copy count of 0 acts as one copy, 4 copies
  // double 2 particles twice to 8, and a negative count yields nothing.
  const Case cases[] = {{"parfrequency=2.5", "simetria=0", 3},
                        {"parfrequency=0", "simetria=0", 0},
                        {"parfrequency=2", "simetria=4", 8},
                        {"parfrequency=2", "simetria=-1", 0}};
  for (const Case& c : cases) {
    ClearEffects();
    int index = Define("b", ParText({c.frequency, c.copies, "partime=1000"}));
    StartEffect("b", CVec2(), CVec2(kSameAsStart, kSameAsStart), 1, -1);
    EXPECT_EQ(LiveParticles(), c.expected) << c.frequency << " " << c.copies;
    EXPECT_EQ(index, FindEffect("b"));
  }
  EXPECT_EQ(FindEffect("B"), -1);  // names are case-sensitive
  // An unknown name and an index of -1 must both simply return; there is no result to compare.
  StartEffect("unknown", CVec2(), CVec2(), 1, -1);
  StartEffectByIndex(-1, CVec3(), CVec3(), 1, -1);
}

TEST_F(ParticlesTest, SymmetricCopiesCircleTheSpawnPoint) {
  // The polar radius of 10 puts the first copy at (110, 50), and four copies stand 360 / 4 = 90
  // degrees apart around (100, 50).
  Define("ring", ParText({"parfrequency=1", "simetria=4", "partime=1000", "polar=(10,0,0,0)"}));
  StartEffect("ring", CVec2(100, 50), CVec2(kSameAsStart, kSameAsStart), 1, -1);
  const float expected[4][2] = {{110, 50}, {100, 60}, {90, 50}, {100, 40}};
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(g_Particles[i].position.x, expected[i][0], 1e-3) << i;
    EXPECT_NEAR(g_Particles[i].position.y, expected[i][1], 1e-3) << i;
  }
}

TEST_F(ParticlesTest, EmitterSpawnsAtItsRate) {
  // 20 particles a second means one every 50 ms. The long lifetime keeps them all alive, so the
  // live count equals the total spawned.
  Define("stream", ParText({"parfrequency=20", "effecttime=10000", "partime=100000"}));
  StartEffect("stream", CVec2(), CVec2(kSameAsStart, kSameAsStart), 1, -1);
  // 49 ms is just short of the first period, so nothing may appear yet.
  UpdateEmitters(49);
  EXPECT_EQ(LiveParticles(), 0);
  UpdateEmitters(2);  // 51 ms: the first particle
  EXPECT_EQ(LiveParticles(), 1);
  // 120 ms at once: two spawns, and the countdown moves on by one period only.
  float before = g_Emitters[0].countdown;
  UpdateEmitters(120);
  EXPECT_EQ(LiveParticles(), 3);
  EXPECT_FLOAT_EQ(g_Emitters[0].countdown, before - 120 + 50);
}

TEST_F(ParticlesTest, EmitterTravelsToItsEndAndDies) {
  Define("travel", ParText({"parfrequency=1", "effecttime=500", "partime=1"}));
  StartEffect("travel", CVec2(0, 0), CVec2(100, 0), 1, -1);
  // Ten steps of 25 ms are 250 of the 500 ms, so the emitter is halfway along its path of 100.
  for (int i = 0; i < 10; i++) UpdateEmitters(25);
  EXPECT_NEAR(g_Emitters[0].position.x, 50, 1e-3);
  EXPECT_NEAR(g_Emitters[0].position.y, 0, 1e-3);
  for (int i = 0; i < 10; i++) UpdateEmitters(25);
  float x = g_Emitters[0].position.x;
  UpdateEmitters(25);  // dead at 500 ms: no longer moves
  EXPECT_FLOAT_EQ(g_Emitters[0].position.x, x);

  // Only (-1000000, -1000000) means "the start itself".
  StartEffect("travel", CVec2(0, 0), CVec2(kSameAsStart, 5), 1, -1);
  // One matching coordinate is not enough to count as the start, so this emitter still gets a
  // velocity.
  EXPECT_NE(g_Emitters[1].velocity.x, 0);
  StartEffect("travel", CVec2(0, 0), CVec2(kSameAsStart, kSameAsStart), 1, -1);
  EXPECT_EQ(g_Emitters[2].velocity.x, 0);
  EXPECT_EQ(g_Emitters[2].velocity.y, 0);
}

TEST_F(ParticlesTest, SpritesShowTheParticleBeforeItMoves) {
  Define("fall", ParText({"color0=(1,1,1,1)", "color1=(1,1,1,0)", "numparticle=5", "parfrequency=1",
                          "radius0=20", "radius1=10", "partime=1000", "gravity=100", "speed=(10,0,0)"}));
  // The scale of 2 applies to lengths and speeds: radius 20 gives size 40 and speed 10 becomes 20.
  StartEffect("fall", CVec2(0, 0), CVec2(kSameAsStart, kSameAsStart), 2, -1);
  // The sprite is queued with the state from before the 500 ms are added, hence the unmoved
  // position and full size.
  ASSERT_EQ(QueueFrame(500), 1);
  EXPECT_FLOAT_EQ(g_ParticleSprites[0].position.x, 0);
  EXPECT_FLOAT_EQ(g_ParticleSprites[0].size, 40);  // scaled sizes
  EXPECT_EQ(g_ParticleSprites[0].cell, 5);
  ASSERT_EQ(QueueFrame(500), 1);
  EXPECT_FLOAT_EQ(g_ParticleSprites[0].position.x, 10);  // velocity 20 for half a second
  // At half its life the radius is the mean of 20 and 10, so 15, times the scale of 2.
  EXPECT_FLOAT_EQ(g_ParticleSprites[0].size, 30);
  // Alpha is halfway from 1 to 0: 0.5 * 255 = 127.5, truncated to 127.
  EXPECT_EQ(g_ParticleSprites[0].colour.Alpha(), 127);
  // The age is now 1000, which is no longer below the lifetime, so no sprite is queued.
  EXPECT_EQ(QueueFrame(500), 0);  // lived its 1000 ms

  // A lifetime of 0 is never drawn; a given cell overrides the definition's.
  Define("flash", ParText({"parfrequency=1", "partime=0"}));
  StartEffect("flash", CVec2(), CVec2(kSameAsStart, kSameAsStart), 1, 9);
  EXPECT_EQ(QueueFrame(16), 0);
}

TEST_F(ParticlesTest, QueueDropsThe4096thSprite) {
  ParticleSprite sprite;
  // The five surplus calls must be dropped without moving the count past the limit.
  for (int i = 0; i < kMaxParticleSprites + 5; i++) QueueParticleSprite(sprite);
  EXPECT_EQ(g_ParticleSpriteCount, kMaxParticleSprites);
}

TEST_F(ParticlesTest, SheetCellsAndSmallSheets) {
  float left, top, width, height;
  // The 512 x 512 sheet has 8 columns, so cell 12 is column 4 of row 1. The 0.001 inset keeps the
  // rectangle off the cell's edge.
  GetSheetCellRect(12, &left, &top, &width, &height);
  EXPECT_FLOAT_EQ(left, 4 / 8.0f + 0.001f);
  EXPECT_FLOAT_EQ(top, 1 / 8.0f + 0.001f);
  EXPECT_FLOAT_EQ(width, 1 / 8.0f - 0.001f);
  // A sheet smaller than one cell still has one cell.
  SetEffectSheetSize(32, 16);
  EXPECT_EQ(g_EffectSheetColumns, 1);
  EXPECT_EQ(g_EffectSheetRows, 1);
  // With one column and one row, cell 7 falls in row 7. The index is not wrapped, so top becomes 7
  // + 0.001.
  GetSheetCellRect(7, &left, &top, &width, &height);
  EXPECT_FLOAT_EQ(top, 7.001f);
}

}  // namespace

// The same seed gives the same particle under every compiler: each component
// is drawn in the order of its fields (r, g, b, a; x, y, z), one draw each.
TEST_F(ParticlesTest, DeviationsAreDrawnComponentByComponentInOrder) {
  // Each deviation differs from its neighbours, so swapped components would give visibly different
  // values.
  Define("order", ParText({"parfrequency=1", "partime=1000", "color0=(0.5,0.5,0.5,0.5)",
                           "color0dev=(0.1,0.2,0.3,0.4)", "positiondev=(1,2,3)", "speeddev=(10,20,30)"}));
  // Seeding directly before the start makes the first draw belong to this particle.
  SeedRandom(11);
  StartEffect("order", CVec2(100, 50), CVec2(kSameAsStart, kSameAsStart), 1, -1);
  const Particle& p = g_Particles[0];

  // The same seed replays the sequence, and the draws below must follow the spawn code's order
  // exactly: two colours, lifetime, position, velocity.
  SeedRandom(11);
  float colour[4];
  for (int k = 0; k < 4; k++) colour[k] = 0.5f + RandomSigned(0.1f * (float)(k + 1));
  // A draw with range 0 returns nothing useful but still moves the generator on; leaving it out
  // would shift every later value.
  for (int k = 0; k < 4; k++) RandomSigned(0);  // colour1: no deviation, still drawn
  RandomSigned(0);                               // lifetime
  float position[3], velocity[3];
  for (int k = 0; k < 3; k++) position[k] = RandomSigned((float)(k + 1));
  for (int k = 0; k < 3; k++) velocity[k] = RandomSigned(10.0f * (float)(k + 1));

  EXPECT_FLOAT_EQ(p.colour0.r, colour[0]);
  EXPECT_FLOAT_EQ(p.colour0.g, colour[1]);
  EXPECT_FLOAT_EQ(p.colour0.b, colour[2]);
  EXPECT_FLOAT_EQ(p.colour0.a, colour[3]);
  // The start point is added to the drawn offset; z has no start value because the effect was
  // started from a 2D point.
  EXPECT_FLOAT_EQ(p.position.x, 100 + position[0]);
  EXPECT_FLOAT_EQ(p.position.y, 50 + position[1]);
  EXPECT_FLOAT_EQ(p.position.z, position[2]);
  EXPECT_FLOAT_EQ(p.velocity.x, velocity[0]);
  EXPECT_FLOAT_EQ(p.velocity.y, velocity[1]);
  EXPECT_FLOAT_EQ(p.velocity.z, velocity[2]);
}
