// The living menu background: its two file formats, the animation rules by
// kind, and the demo background drawn on the real device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "frontend/background/menu_background.h"
#include "engine/render/device.h"
#include "platform/d3d8/d3d8_test.h"
#include "tests/render/content_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(MenuBackgroundKinds, BlocksPairsAndLimits) {
  struct Case {
    std::string text;
    std::vector<std::string> pairs;  // "name=texture"
  };
  // Both are too long to be stored. Their pairs are skipped, while the good pair between them is
  // kept.
  const std::string longName(32, 'n'), longFile(36, 'f');
  const Case cases[] = {
      {"[a/]\r\nsky=sky.jpg\r\nwater=w.jpg\r\n[/a]", {"sky=sky.jpg", "water=w.jpg"}},
      {"[a/] sky=sky.jpg[/a]", {"sky=sky.jpg[/a]"}},  // only white space or a comma ends a value
      {"spray=s.tga [b/] spray=s.tga,leaves=l.tga [/b] outside=x.tga [c/]stone=st.tga [/c]",
       {"spray=s.tga", "leaves=l.tga", "stone=st.tga"}},
      {"[/x] [plain] [d/] sky=a.jpg", {"sky=a.jpg"}},  // closing and plain tags open nothing
      {"[e/] bare sky= =x.jpg ok=y.jpg", {"ok=y.jpg"}},  // a name without value or value without name is skipped
      {"[f/] " + longName + "=a.jpg good=b.jpg bad=" + longFile, {"good=b.jpg"}},
      {"[g/", {}},
  };
  for (const Case& c : cases) {
    MenuBackgroundKindName pairs[kMaxMenuBackgroundKinds];
    int count = ParseMenuBackgroundKinds(c.text.c_str(), pairs, kMaxMenuBackgroundKinds);
    std::vector<std::string> got;
    for (int i = 0; i < count; i++) got.push_back(std::string(pairs[i].name) + "=" + pairs[i].texture);
    EXPECT_EQ(got, c.pairs) << c.text;
  }
  // More pairs than the array holds, in a block that is never closed: parsing stops at the limit
  // instead of writing past the array.
  std::string many = "[m/]";
  for (int i = 0; i < 20; i++) many += " k" + std::to_string(i) + "=t.jpg";
  MenuBackgroundKindName pairs[kMaxMenuBackgroundKinds];
  EXPECT_EQ(ParseMenuBackgroundKinds(many.c_str(), pairs, kMaxMenuBackgroundKinds), kMaxMenuBackgroundKinds);
}

// Writes the low byte first whatever the byte order of the host, as the level format expects.
void PutWord(std::string& out, uint32_t word) {
  for (int i = 0; i < 4; i++) out.push_back((char)(word >> (8 * i)));
}

// Copies the bits through memcpy, which avoids reading a float through a pointer of another type.
void PutFloat(std::string& out, float value) {
  uint32_t word;
  memcpy(&word, &value, 4);
  PutWord(out, word);
}

// Builds one record of 65 bytes without padding: a kind of 32 bytes filled up with zeros, seven
// floats (left, top, right, bottom, angle, velocity x and y), a mirror byte and a back layer word.
// The last argument is added to velocity x, so NAN spoils that one number and 0 leaves it at 3.
// The kind must not exceed 32 characters.
std::string Record(const char* kind, float left, float nan = 0) {
  std::string out(32, '\0');
  memcpy(out.data(), kind, strlen(kind));
  const float numbers[7] = {left, 20, 30, 10, 45, 3 + nan, 4};
  for (float n : numbers) PutFloat(out, n);
  out.push_back(1);
  PutWord(out, 7);
  return out;
}

// Puts 64 filler bytes and the record count, 68 bytes in all, before the records. The count is
// passed separately so that it can disagree with what follows.
std::string Level(int32_t count, const std::vector<std::string>& records) {
  std::string out(64, 'T');
  PutWord(out, (uint32_t)count);
  for (const std::string& r : records) out += r;
  return out;
}

TEST(MenuBackgroundLevel, RecordsAreReadFieldByFieldAndBoundedByTheirBytes) {
  MenuBackgroundRecord records[kMaxMenuBackgroundObjects];
  std::string one = Level(1, {Record("waterfall", 10)});
  ASSERT_EQ(ParseMenuBackgroundLevel(one.data(), (int32_t)one.size(), records, kMaxMenuBackgroundObjects), 1);
  EXPECT_STREQ(records[0].kind, "waterfall");
  EXPECT_EQ(records[0].rect.left, 10);
  EXPECT_EQ(records[0].rect.bottom, 10);
  EXPECT_EQ(records[0].angle, 45);
  EXPECT_EQ(records[0].velocity.y, 4);
  EXPECT_EQ(records[0].mirror, 1);
  EXPECT_EQ(records[0].backLayer, 7);

  struct Case {
    std::string data;
    int expected;
  };
  // All 32 bytes of the kind are filled, leaving no terminator for the parser to find.
  std::string unterminated = Record("sky", 1);
  memset(unterminated.data(), 'k', 32);
  // The byte length overrules the declared count. A record cut to 64 of its 65 bytes is not read,
  // nor is a level of 67 bytes, one short of its header. A number that is not finite costs just
  // its own record: the good one after it is still read.
  const Case cases[] = {
      {Level(5, {Record("sky", 1), Record("sky", 2)}), 2},  // more declared than held
      {Level(-3, {Record("sky", 1)}), 0},
      {Level(2, {Record("sky", 1), Record("sky", 2).substr(0, 64)}), 1},  // a cut record
      {Level(2, {Record("sky", 1, NAN), Record("sky", 2)}), 1},  // a number that is not finite
      {Level(1, {unterminated}), 1},
      {std::string(67, 'x'), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseMenuBackgroundLevel(c.data.data(), (int32_t)c.data.size(), records, kMaxMenuBackgroundObjects),
              c.expected);
  // Looks at what the unterminated case left in records[0]: 31 characters and a terminator. The
  // case after it yields no record, so the order of the cases matters here.
  EXPECT_EQ(strlen(records[0].kind), 31u);
  // Here the declared count and the bytes agree on 100, so the array's size alone sets the limit.
  std::string full = Level(100, std::vector<std::string>(100, Record("sky", 1)));
  EXPECT_EQ(ParseMenuBackgroundLevel(full.data(), (int32_t)full.size(), records, kMaxMenuBackgroundObjects),
            kMaxMenuBackgroundObjects);
}

class MenuBackgroundTest : public ContentRenderTest {
 protected:
  // The seed makes the random start timers repeatable. The picture pointer is cleared because a
  // background that is already loaded is not loaded again. Kinds come before the background, whose
  // objects are matched to them by name.
  void SetUp() override {
    ContentRenderTest::SetUp();
    SeedRandom(7);
    g_MenuBackgroundPicture = nullptr;
    g_TotalTimeMs = 0;
    // The puffs are a global pool, so those left by an earlier test would be counted by this one.
    for (SprayPuff& puff : g_SprayPuffs) puff = SprayPuff();
    g_NextSprayPuff = 0;
    LoadMenuBackgroundObjects();
    LoadMenuBackground(0);
  }
  void TearDown() override {
    g_MenuBackgroundPicture = nullptr;
    g_MenuBackgroundObjectCount = g_MenuBackgroundKindCount = 0;
    ContentRenderTest::TearDown();
  }

  // Everything not set here is zero. An unknown name leaves the kind null, so callers check it
  // before animating the object.
  static MenuBackgroundObject MakeObject(const char* kindName, CRectF rect) {
    MenuBackgroundObject object = {};
    for (int i = 0; i < g_MenuBackgroundKindCount; i++)
      if (strcmp(g_MenuBackgroundKinds[i].name, kindName) == 0) object.kind = &g_MenuBackgroundKinds[i];
    object.rect = rect;
    return object;
  }

  // A puff is in use while its life is above 0; spent ones keep their slot in the pool.
  static int LivePuffs() {
    int live = 0;
    for (const SprayPuff& puff : g_SprayPuffs) live += puff.life > 0;
    return live;
  }
};

TEST_F(MenuBackgroundTest, DemoBackgroundLoadsEveryObjectWithItsKind) {
  EXPECT_EQ(g_MenuBackgroundKindCount, 8);
  EXPECT_EQ(g_MenuBackgroundObjectCount, 9);
  for (int i = 0; i < g_MenuBackgroundObjectCount; i++) {
    ASSERT_NE(g_MenuBackgroundObjects[i].kind, nullptr);
    EXPECT_NE(g_MenuBackgroundObjects[i].kind->texture, nullptr);
    // Objects start at random points of their motion, within the first 500 ms.
    EXPECT_LT(g_MenuBackgroundObjects[i].timer, 500.0f);
  }
  TextureEntry* picture = g_MenuBackgroundPicture;
  LoadMenuBackground(0);  // the same number loads nothing again
  EXPECT_EQ(g_MenuBackgroundPicture, picture);
}

TEST_F(MenuBackgroundTest, SprayEmitsInProportionToItsAreaAndKeepsEightPuffs) {
  MenuBackgroundObject small = MakeObject("spray", CRectF(0, 10, 30, 0));  // area 300: every 1000 ms
  MenuBackgroundObject large = MakeObject("spray", CRectF(0, 20, 30, 0));  // area 600: every 500 ms
  ASSERT_NE(small.kind, nullptr);
  // At 100 ms a frame the small object emits on every 11th frame and the large one on every 6th,
  // so 40 frames hold 3 and 6 emissions.
  g_FrameTimeMs = 100;
  int smallPuffs = 0, largePuffs = 0;
  for (int frame = 0; frame < 40; frame++) {
    // An emission is recognised by the next-slot index moving on. Both objects share that index,
    // so it is read again before the second one is animated.
    int before = g_NextSprayPuff;
    AnimateMenuBackgroundObject(small);
    smallPuffs += g_NextSprayPuff != before;
    before = g_NextSprayPuff;
    AnimateMenuBackgroundObject(large);
    largePuffs += g_NextSprayPuff != before;
    // The mark is set on every frame, also on those without an emission.
    EXPECT_EQ(small.handled, 1);
  }
  EXPECT_EQ(smallPuffs, 3);  // an emission needs more than the interval, so 1100 ms apart
  EXPECT_EQ(largePuffs, 6);
  EXPECT_LE(LivePuffs(), kSprayPuffCount);
  // Starting at slot 0 puts spawn number i into slot i modulo 8, so the ninth, with x 8, lands in
  // slot 0 again.
  g_NextSprayPuff = 0;
  for (int i = 0; i < 9; i++) SpawnSprayPuff((float)i, 0, nullptr);
  EXPECT_EQ(g_SprayPuffs[0].position.x, 8.0f);  // the ninth overwrote the oldest
  EXPECT_EQ(g_SprayPuffs[1].position.x, 1.0f);
}

TEST_F(MenuBackgroundTest, LeavesSwayByNameEachAheadOfTheLast) {
  // With no time passing, the timers read after drawing are the ones the angles were computed
  // from.
  g_FrameTimeMs = 0;
  RenderMenuBackground();
  int leaves = 0;
  for (int i = 0; i < g_MenuBackgroundObjectCount; i++) leaves += strstr(g_MenuBackgroundObjects[i].kind->name, "leaves") != 0;
  ASSERT_EQ(g_LeafSpriteCount, leaves);
  // The first demo leaf object is "leaves1": angle -8 + its sway at its own timer.
  const MenuBackgroundObject& first = g_MenuBackgroundObjects[5];
  // The positions 5 and 6 belong to the demo level's order; this check stops the test if that
  // order changes.
  ASSERT_STREQ(first.kind->name, "leaves1");
  float phase = first.timer;
  EXPECT_FLOAT_EQ(g_LeafSprites[0].angle, -8 + 0.5f * sinf(0.003f * phase) + 0.2f * sinf(0.0043f * phase));
  const MenuBackgroundObject& second = g_MenuBackgroundObjects[6];
  ASSERT_STREQ(second.kind->name, "leaves2");
  // The second leaf runs 400 ms ahead of its own timer, so neighbouring leaves do not swing in
  // step.
  phase = second.timer + 400;
  EXPECT_FLOAT_EQ(g_LeafSprites[1].angle, 8 + 0.18f * sinf(0.004f * phase) + 0.11f * sinf(0.0024f * phase));
  // Mirrored leaves hang from their right edge; a moving leaf is darker.
  EXPECT_FLOAT_EQ(g_LeafSprites[1].pivot.x, second.rect.Center().x + second.rect.Width() / 2);
  EXPECT_EQ(g_LeafSprites[2].color.Red(), 255 - 40);
  // Forty more than are already queued: leaves beyond the limit are dropped and the count stays
  // there.
  for (int i = 0; i < 40; i++) QueueLeafSprite(0, 0, 0, 0, 0, 1, 1, CColor32(), nullptr, false);
  EXPECT_EQ(g_LeafSpriteCount, kMaxLeafSprites);
}

TEST_F(MenuBackgroundTest, UnknownKindIsNamedAndLeftOut) {
  std::string data = Level(2, {Record("comet", 1), Record("sky", 2)});
  CTempFolder folder;
  folder.Write("level5.lev", data);
  // The message about the unknown kind goes to standard error in the tests. Capture ends before
  // the checks, so that their own output is not swallowed.
  testing::internal::CaptureStderr();
  LoadMenuBackgroundLevel(5);
  std::string box = testing::internal::GetCapturedStderr();
  EXPECT_NE(box.find("comet"), std::string::npos);
  // The skipped record leaves no gap: the sky, second in the file, becomes object 0.
  ASSERT_EQ(g_MenuBackgroundObjectCount, 1);
  EXPECT_STREQ(g_MenuBackgroundObjects[0].kind->name, "sky");
}

TEST_F(MenuBackgroundTest, SkyWaterAndLeavesShowAroundThePicture) {
  g_FrameTimeMs = 16;
  // Thirty frames of 16 ms give the spray 480 ms to emit and the moving parts time to leave their
  // start positions.
  for (int frame = 0; frame < 30; frame++) {
    BeginScene2D(0xFF000000);
    g_TotalTimeMs += g_FrameTimeMs;
    RenderMenuBackground();
  }
  Frame frame = ReadFrame();
  // The share of blue pixels in a scene box, on a grid of 4 units.
  auto blueShare = [&frame](float left, float top, float right, float bottom) {
    int blue = 0, all = 0;
    for (float y = bottom; y <= top; y += 4)
      for (float x = left; x <= right; x += 4) {
        uint32_t argb = frame.At(x, y);
        // A pixel counts as blue when its blue exceeds its red by more than 30; green is ignored,
        // so turquoise water counts too.
        blue += (int)(argb & 0xFF) > (int)(argb >> 16 & 0xFF) + 30;
        all++;
      }
    return (float)blue / (float)all;
  };
  EXPECT_GT(blueShare(-400, 300, 400, 240), 0.4f);  // the sky through the top hole
  EXPECT_GT(blueShare(-150, -130, 150, -200), 0.8f);  // the lake
  EXPECT_GT(blueShare(100, 140, 160, -90), 0.6f);     // the waterfall
  EXPECT_GT(LivePuffs(), 0);
  // Checks 16 x 12 points, 50 pixels apart, for places where the black of the cleared target still
  // shows between the picture and the things behind it.
  for (int y = 25; y < 600; y += 50)
    for (int x = 25; x < 800; x += 50) EXPECT_GT(Brightness(frame.pixels[(size_t)y * 800 + x]), 8) << x << "," << y;
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/menu_background_screenshot.png";
  ASSERT_TRUE(SaveBackBufferPng(g_Device, path.c_str()));
}

}  // namespace
