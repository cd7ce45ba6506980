// The scene cache rendered on the real device and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/files/file_registry.h"
#include "engine/render/draw.h"
#include "game/level/game_mode.h"
#include "game/comics/comics_drawing.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/scene.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/back_buffer.h"

namespace {

constexpr uint32_t kGrey = 0xFF404040, kGreen = 0xFF20C020, kRed = 0xFFE01010, kBlue = 0xFF1020E0;

class SceneCacheTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    UseFlatBackground(kGrey);
    AddPicture("apple", 100, 100, kRed);
    AddPicture("plum", 100, 100, kBlue);
    AddPicture("zcut", 60, 60, 0x80FFFFFF);
    AddPicture("leaf", 20, 20, kGreen);
    AddPicture("plank", 400, 100, kRed);
  }
};

TEST_F(SceneCacheTest, ZcutHidesWhatLiesBeforeItAndNotWhatLiesAfter) {
  Place("apple", CVec2(-100, 0));  // spans x -150 .. -50
  Place("zcut", CVec2(-100, 0));   // spans x -130 .. -70, y -30 .. 30
  Place("plum", CVec2(-40, 0));    // spans x -90 .. 10
  RebuildSceneCache();
  EXPECT_TRUE(NearColor(CachePixel(-120, 0), kGrey));   // the apple under the cut
  EXPECT_TRUE(NearColor(CachePixel(-140, 40), kRed));   // the apple beside it
  EXPECT_TRUE(NearColor(CachePixel(-80, 0), kBlue));    // the plum over the cut
  EXPECT_TRUE(NearColor(CachePixel(-20, 0), kBlue));
  EXPECT_TRUE(NearColor(CachePixel(200, -200), kGrey));
}

TEST_F(SceneCacheTest, FoundObjectLeavesTheCacheWhenItsTileIsRedrawn) {
  CLevelObject* apple = Place("apple", CVec2(100, 50));
  Place("leaf", CVec2(-300, -200));  // outside the apple's tile
  RebuildSceneCache();
  ASSERT_TRUE(NearColor(CachePixel(100, 50), kRed));
  std::vector<uint32_t> before(1024 * 1024), after(1024 * 1024);
  ReadCache(before.data());

  apple->state = Found;
  RedrawSceneTile(100, 50);
  ReadCache(after.data());
  EXPECT_TRUE(NearColor(CachePixel(100, 50), kGrey));
  EXPECT_TRUE(NearColor(CachePixel(-300, -200), kGreen));
  // Only the tile around the point changed: cache x 244 .. 756, y 0 .. 506.
  int changed = 0, outside = 0;
  for (int y = 0; y < 1024; y++)
    for (int x = 0; x < 1024; x++) {
      if (before[y * 1024 + x] == after[y * 1024 + x]) continue;
      changed++;
      if (x < 244 || x >= 756 || y >= 506) outside++;
    }
  EXPECT_GT(changed, 9000);
  EXPECT_EQ(outside, 0);

  // The frame draws it over the cache until it is done.
  ClearTarget(0xFF000000);
  RenderGameplayFrame();
  EXPECT_TRUE(NearColor(FramePixel(100, 50), kRed));
  apple->state = Done;
  RenderGameplayFrame();
  EXPECT_TRUE(NearColor(FramePixel(100, 50), kGrey));
}

// A selected object is drawn over the cache with a yellow rim, except in
// Pairs, where the cache holds it with its rim.
TEST_F(SceneCacheTest, SelectedObjectsHaveAYellowRim) {
  CLevelObject* apple = Place("apple", CVec2(0, 0));  // x -50 .. 50
  apple->state = Selected;
  RebuildSceneCache();
  EXPECT_TRUE(NearColor(CachePixel(0, 0), kGrey));
  RenderGameplayFrame();
  EXPECT_TRUE(NearColor(FramePixel(0, 0), kRed));
  EXPECT_TRUE(NearColor(FramePixel(52, 0), 0xFFFFFF00));  // drawn one unit right

  g_Level.gamemode = Pairs;
  RebuildSceneCache();
  EXPECT_TRUE(NearColor(CachePixel(0, 0), kRed));
  EXPECT_TRUE(NearColor(CachePixel(51, 0), 0xFFFFFF00));
  // The cache lands where it was rendered, texel for pixel.
  ClearTarget(0xFF000000);
  RenderGameplayFrame();
  EXPECT_TRUE(NearColor(FramePixel(51, 0), 0xFFFFFF00));
  EXPECT_TRUE(NearColor(FramePixel(49, 0), kRed));
}

// The red pixels of the frame: the box around them, in pixels, inclusive.
RECT RedBox() {
  std::vector<uint32_t> frame(800 * 600);
  ReadBackBuffer(frame.data());
  RECT box = {800, 600, -1, -1};
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++) {
      if (!NearColor(frame[(size_t)y * 800 + x], kRed, 40)) continue;
      box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                 std::max<LONG>(box.bottom, y)};
    }
  return box;
}

// Resting in the cache the apple covers exactly its scene rectangle; found,
// it is drawn one unit right and one down of it, however the picture gets
// to the screen (the cache's tiles or a draw of its own).
TEST_F(SceneCacheTest, RestingAndFoundObjectsLandOnTheirPixels) {
  CLevelObject* apple = Place("apple", CVec2(100, 50));  // x 50 .. 150, y 0 .. 100
  auto expectRedBox = [](const char* shown, RECT expected) {
    SCOPED_TRACE(shown);
    ClearTarget(0xFF000000);
    RenderGameplayFrame();
    RECT box = RedBox();
    EXPECT_EQ(box.left, expected.left);
    EXPECT_EQ(box.top, expected.top);
    EXPECT_EQ(box.right, expected.right);
    EXPECT_EQ(box.bottom, expected.bottom);
  };
  RebuildSceneCache();
  expectRedBox("resting", RECT{450, 200, 549, 299});
  apple->state = Found;
  apple->animMs = 0;
  expectRedBox("found, over its resting picture", RECT{450, 200, 550, 300});
  RedrawSceneTile(100, 50);
  expectRedBox("found, its tile redrawn without it", RECT{451, 201, 550, 300});
}

TEST(TileCopyTest, CopiesStopAtTheSceneOfTheCache) {
  struct Case {
    int px, py;
    RECT source;
    POINT dest;
  } cases[] = {
      {534, -246, {0, 246, 266, 512}, {534, 0}},  // the tile of (390, 290)
      {-256, -256, {256, 256, 512, 512}, {0, 0}},  // the tile of (-400, 300)
      {0, 0, {0, 0, 512, 512}, {0, 0}},
      {512, 512, {0, 0, 288, 88}, {512, 512}},
  };
  for (const Case& c : cases) {
    TileCopy copy = ComputeTileCopy(c.px, c.py);
    EXPECT_EQ(copy.source.left, c.source.left) << c.px << "," << c.py;
    EXPECT_EQ(copy.source.top, c.source.top) << c.px << "," << c.py;
    EXPECT_EQ(copy.source.right, c.source.right) << c.px << "," << c.py;
    EXPECT_EQ(copy.source.bottom, c.source.bottom) << c.px << "," << c.py;
    EXPECT_EQ(copy.dest.x, c.dest.x);
    EXPECT_EQ(copy.dest.y, c.dest.y);
  }
}

// A tile at the corner of the scene changes only its block of the cache,
// and nothing beyond the 800 x 600 scene.
TEST_F(SceneCacheTest, CornerTilesChangeOnlyTheirBlock) {
  struct Case {
    float x, y;
    int left, top, right, bottom;  // the block in cache pixels
  } cases[] = {{390, 290, 534, 0, 800, 266}, {-400, 300, 0, 0, 256, 256}};
  for (const Case& c : cases) {
    UseFlatBackground(kGrey);
    RebuildSceneCache();
    std::vector<uint32_t> before(1024 * 1024), after(1024 * 1024);
    ReadCache(before.data());
    g_TextureHost.ReleaseTexture(g_LevelBackground);
    UseFlatBackground(kGreen);
    RedrawSceneTile(c.x, c.y);
    ReadCache(after.data());
    int wrong = 0;
    for (int y = 0; y < 1024; y++)
      for (int x = 0; x < 1024; x++) {
        bool inBlock = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        uint32_t expected = inBlock ? kGreen : before[y * 1024 + x];
        if (inBlock ? !NearColor(after[y * 1024 + x], expected) : after[y * 1024 + x] != expected) wrong++;
      }
    EXPECT_EQ(wrong, 0) << c.x << "," << c.y;
    g_TextureHost.ReleaseTexture(g_LevelBackground);
  }
  g_LevelBackground = nullptr;
}

// A found object larger than the tile around the click leaves no part of
// itself in the cache.
TEST_F(SceneCacheTest, LargeFoundObjectLeavesNoGhostBehind) {
  CLevelObject* plank = Place("plank", CVec2(0, 0));  // x -200 .. 200
  RebuildSceneCache();
  ASSERT_TRUE(NearColor(CachePixel(180, 0), kRed));
  plank->state = Found;
  RedrawSceneTile(-150, 0);  // its tile reaches x 106
  EXPECT_TRUE(NearColor(CachePixel(-150, 0), kGrey));
  EXPECT_TRUE(NearColor(CachePixel(180, 0), kGrey));
}

// Objects far down a long list stay in front of the camera's near plane, and
// later objects stay in front of earlier ones.
TEST_F(SceneCacheTest, ObjectsPastFiveHundredAreDrawnInOrder) {
  for (int i = 0; i < 598; i++) Place("leaf", CVec2(-380 + (float)(i % 30) * 5, -280 + (float)(i / 30) * 5));
  Place("plum", CVec2(200, 100));
  Place("leaf", CVec2(200, 100));
  ASSERT_EQ(g_Level.objectCount, 600);
  RebuildSceneCache();
  EXPECT_TRUE(NearColor(CachePixel(200, 100), kGreen));
  EXPECT_TRUE(NearColor(CachePixel(235, 100), kBlue));
  for (int count : {1, 480, 481, 2048}) {
    EXPECT_GT(150 + StaticObjectDepth(count - 1, count), 1) << count;
    EXPECT_LT(150 + StaticObjectDepth(0, count), 300) << count;
  }
  EXPECT_EQ(StaticObjectDepth(10, 400), 95);
}

TEST_F(SceneCacheTest, DifferencesHalvesAreClippedAtTheMiddle) {
  g_Level.gamemode = Differences;
  CLevelObject* both = Place("plum", CVec2(-300, 0));  // shown at -300 and 100
  CLevelObject* left = Place("leaf", CVec2(-200, 100));
  CLevelObject* right = Place("leaf", CVec2(-100, -100));
  CLevelObject* edge = Place("apple", CVec2(-10, -200));  // x -60 .. 40: cut at 0 on the left
  Place("zcut", CVec2(-300, 0));  // hides the plum's middle in both pictures
  left->isTarget = right->isTarget = 1;
  left->targetLeft = 1;
  ASSERT_EQ(both->state, Idle);
  ASSERT_EQ(edge->state, Idle);
  RebuildSceneCache();
  EXPECT_TRUE(NearColor(CachePixel(-340, 40), kBlue));
  EXPECT_TRUE(NearColor(CachePixel(60, 40), kBlue));
  EXPECT_TRUE(NearColor(CachePixel(-300, 0), kGrey));
  EXPECT_TRUE(NearColor(CachePixel(100, 0), kGrey));
  EXPECT_TRUE(NearColor(CachePixel(-200, 100), kGreen));
  EXPECT_TRUE(NearColor(CachePixel(200, 100), kGrey));
  EXPECT_TRUE(NearColor(CachePixel(-100, -100), kGrey));
  EXPECT_TRUE(NearColor(CachePixel(300, -100), kGreen));
  EXPECT_TRUE(NearColor(CachePixel(-30, -200), kRed));
  EXPECT_TRUE(NearColor(CachePixel(20, -200), kGrey));   // not the left picture's apple past the middle
  EXPECT_TRUE(NearColor(CachePixel(370, -200), kRed));   // the right picture's apple
  EXPECT_FALSE(NearColor(CachePixel(0, 150), kGrey, 20));  // the divider
}

TEST(DarknessBandsTest, BandsStopAtTheScreenEdge) {
  CRectF bands[4];
  ASSERT_EQ(ComputeDarknessBands(CVec2(-390, 0), bands), 3);  // no left band
  EXPECT_EQ(bands[0].left, -262);
  EXPECT_EQ(bands[0].right, 400);
  EXPECT_EQ(ComputeDarknessBands(CVec2(0, 0), bands), 4);
  EXPECT_EQ(bands[2].bottom, 128);  // the top band over the lit square
  EXPECT_EQ(bands[3].top, -128);
  EXPECT_EQ(ComputeDarknessBands(CVec2(300, 250), bands), 2);
}

TEST_F(SceneCacheTest, DarkLevelIsLitOnlyAroundTheCursor) {
  g_TextureHost.ReleaseTexture(g_LevelBackground);
  UseFlatBackground(0xFFC0C0C0);
  g_Level.dark = true;
  g_MouseScenePos = CVec2(100, 50);
  RebuildSceneCache();
  ClearTarget(0xFF000000);
  RenderGameplayFrame();
  EXPECT_TRUE(NearColor(FramePixel(100, 50), 0xFFC0C0C0));
  for (CVec2 p : {CVec2(-300, -250), CVec2(350, 50), CVec2(100, 250), CVec2(100, -200), CVec2(220, 170)})
    EXPECT_LT(FramePixel(p.x, p.y) & 0xFF, 0x30) << p.x << "," << p.y;

  // On a Differences level the light follows the cursor into the left
  // picture, and the right one stays lit.
  g_Level.gamemode = Differences;
  g_MouseScenePos = CVec2(150, 0);
  RebuildSceneCache();
  RenderGameplayFrame();
  EXPECT_TRUE(NearColor(FramePixel(-250, 35), 0xFFC0C0C0));  // beside the mirror marker
  EXPECT_LT(FramePixel(-50, 200) & 0xFF, 0x30);
  EXPECT_TRUE(NearColor(FramePixel(300, 200), 0xFFC0C0C0));
  g_MouseScenePos = CVec2(0, 0);
}

TEST_F(SceneCacheTest, PictureListBoxesFollowThePictureShape) {
  EXPECT_EQ(PictureListBox(40, 80).y, 120);
  EXPECT_EQ(PictureListBox(80, 40).y, 30);
  EXPECT_EQ(PictureListBox(50, 50).y, 60);
  EXPECT_EQ(PictureListBox(80, 40).x, 60);

  AddPicture("tall", 40, 80, kRed);
  AddPicture("wide", 80, 40, kBlue);
  g_Level.gamemode = PictureList;
  Place("tall", CVec2(100, 0));
  Place("wide", CVec2(200, 0));
  g_TargetList[0].objectIndex = 0;
  g_TargetList[1].objectIndex = 1;
  g_TargetList[2].objectIndex = 7;  // no such object: the list stops there
  g_TargetList[2].rect = CRectF();
  g_TargetCount = 3;
  g_TargetFirst = 0;
  g_TargetLast = 2;
  g_ListSlideTimer = 1000;
  RebuildSceneCache();
  RenderGameplayFrame();
  EXPECT_EQ(g_TargetList[0].rect.Center().y, 160);
  EXPECT_EQ(g_TargetList[0].rect.Height(), 120);
  EXPECT_EQ(g_TargetList[1].rect.Center().y, 80);
  EXPECT_EQ(g_TargetList[1].rect.Center().x, -350);
  EXPECT_EQ(g_TargetList[2].rect.Height(), 0);
  g_ListSlideTimer = -1;
  g_TargetCount = 0;
  g_TargetLast = -1;
}

TEST_F(SceneTest, BackgroundIsReplacedOrDropped) {
  SetLevelBackground("garden.jpg");
  ASSERT_NE(g_LevelBackground, nullptr);
  EXPECT_EQ(g_LevelBackground->width, 1024);
  int count = g_TextureHost.count;
  SetLevelBackground("");
  EXPECT_EQ(g_LevelBackground, nullptr);
  EXPECT_EQ(g_TextureHost.count, count - 1);
}

TEST_F(SceneTest, MissingBackgroundStopsTheProgram) {
  EXPECT_EXIT(SetLevelBackground("nowhere.jpg"), testing::ExitedWithCode(1), "nowhere.jpg");
}

TEST_F(SceneTest, UndecodableBackgroundStopsTheProgram) {
  static char noise[] = "not a picture at all";
  RegisterFile("broken.jpg", (int32_t)sizeof noise, noise, false);
  EXPECT_EXIT(SetLevelBackground("broken.jpg"), testing::ExitedWithCode(1), "Couldn't load texture: broken.jpg");
}

}  // namespace
