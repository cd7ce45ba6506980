// The front end's screens on the real device with the demo data: the intro's
// splash, loading and fade, the stage map with its markers, arrow and
// new-stage sequence, the gallery and the credits roll.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/transitions.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/ui/widgets.h"
#include "frontend/background/menu_background.h"
#include "frontend/screens/intro_screen.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/player/player_data.h"
#include "game/play/scene.h"
#include "game/comics/comics_script.h"
#include "frontend/screens/people.h"
#include "frontend/screens/stage_map.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "platform/d3d8/d3d8_test.h"
#include "tests/render/content_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// One pair as the parser reported it. The texts are owned copies because they are compared after
// the parse, and the entry number counts from 0.
struct Seen {
  int entry;
  std::u16string key, value;
};
// A global, since the parser's callback has no context argument through which a test could hand
// over its own list. It keeps growing until a test clears it.
std::vector<Seen> g_Seen;

// Key and value each arrive as a pointer with a length, so they are copied by length and no
// terminator is relied on.
void Record(int entry, const char16_t* key, int keyLength, const char16_t* value, int valueLength) {
  g_Seen.push_back({entry, std::u16string(key, (size_t)keyLength), std::u16string(value, (size_t)valueLength)});
}

std::string WithMark(const std::u16string& text) { return Utf16(u"\uFEFF" + text); }

TEST(TaggedBlocks, EntriesKeysAndTheEndOfTheFile) {
  struct Case {
    std::u16string text;
    int entries;
    std::vector<std::u16string> seen;  // "entry:key=value"
  };
  // An entry cut off by the end of the file still counts if it delivered a pair: "name=Cut off"
  // gives 1 entry, while a bare "name" without "=" gives 0 and reports nothing.
  const Case cases[] = {
      {u"[a/]\r\nname=Mira\r\ndesc=A lamplighter\r\n[/a]\r\n[b/]\r\nname=Osric\r\n[/b]\r\n", 2,
       {u"0:name=Mira", u"0:desc=A lamplighter", u"1:name=Osric"}},
      {u"  [x/]  stage=3\r\n  [name=kept\r\n[/x]", 1, {u"0:stage=3", u"0:name=kept"}},  // a stray "[" is dropped
      {u"[a/]\r\nname=Cut off", 1, {u"0:name=Cut off"}},  // the file ends inside its entry
      {u"[a/]\r\nname", 0, {}},
      {u"no tags at all", 0, {}},
  };
  for (const Case& c : cases) {
    g_Seen.clear();
    // One UTF-16 terminator, two zero bytes, follows the text; the size passed to the parser
    // leaves it out.
    std::string bytes = WithMark(c.text) + std::string(2, '\0');
    EXPECT_EQ(ParseTaggedBlocks(bytes.data(), (int32_t)bytes.size() - 2, Record), c.entries);
    std::vector<std::u16string> seen;
    // The entry number is written as a single digit, which holds for entries 0 to 9.
    for (const Seen& s : g_Seen) seen.push_back(std::u16string(1, (char16_t)(u'0' + s.entry)) + u":" + s.key + u"=" + s.value);
    EXPECT_EQ(seen, c.seen);
  }
}

class FrontEndTest : public ContentRenderTest {
 protected:
  void SetUp() override {
    ContentRenderTest::SetUp();
    std::string data = g_DataDir;
    snprintf(g_LanguageDir, sizeof g_LanguageDir, "%s", (data + "/txt/2/").c_str());
    snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s", (data + "/levels/").c_str());
    LoadObjectTree();
    LoadGameObjects();
    ListBackgrounds();
    g_UnlockAllStages = 0;
    g_CurrentProfile->reachedStage = 0;
    g_StageUnlockTimer = -1;
    // The map's motion starts afresh; the gallery it owns is loaded anew below.
    StageMapState& map = g_StageMap;
    map.scroll = map.scrollTarget = map.arrowHeading = map.arrowTimer = 0;
    map.arrowPos = map.arrowBob = CVec2(0, 0);
    g_FrameTimeMs = 16;
    IMenu::LoadScreenData();
  }
  void TearDown() override {
    g_MenuBackgroundPicture = nullptr;
    g_MenuBackgroundObjectCount = g_MenuBackgroundKindCount = 0;
    // The credits roll's background leaves puffs of its objects' textures.
    for (SprayPuff& puff : g_SprayPuffs) puff.life = 0;
    g_Level.Clear();
    g_GameObjectCount = g_ObjectGroupCount = 0;
    ContentRenderTest::TearDown();
  }

  // Plays whole map frames with a clock moved by hand. At the 16 ms set in SetUp, 60 frames are
  // 960 ms. The widget list is emptied in each frame so that entries from the frame before do not
  // pile up.
  static void RunMapFrames(int frames) {
    for (int i = 0; i < frames; i++) {
      BeginScene2D();
      ResetMenuWidgets();
      IMenu::DrawStageMap();
      g_TotalTimeMs += g_FrameTimeMs;
    }
  }
};

TEST_F(FrontEndTest, MapScrollFollowsTheSelectedStage) {
  struct Case {
    int stage;
    float scroll;
  };
  // The map moves 98 units per stage from stage 3 on: stage 5 gives (5 - 2) * 98 = 294. It stops
  // at 1666, which is 17 steps, so stage 21 does not get the 1862 that the same sum would give.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{5, 294}, Case{21, 1666}, Case{40, 1666}}) {
    IMenu::SetMapTargetStage(c.stage);
    EXPECT_EQ(g_StageMap.scrollTarget, c.scroll) << c.stage;
  }
  EXPECT_EQ(g_StageIndex, 21);  // a stage past the last is the last
  g_StageMap.scroll = 0;
  IMenu::SetMapTargetStage(3);
  RunMapFrames(200);
  EXPECT_EQ(g_StageMap.scroll, 98.0f);  // eased onto the target, never past it
  // Markers stand 98 apart downwards from y 235, and the scroll lifts them all: 235 - 294 + 98 =
  // 39 for stage 3.
  EXPECT_FLOAT_EQ(g_StageMap.markers[3].rect.Center().y, 235 - 98 * 3 + 98);
}

TEST_F(FrontEndTest, OnlyReachedStagesGetTheirThumbnailAndWidget) {
  IMenu::SetMapTargetStage(0);
  // Frames are drawn first so that the markers have their places before widgets are added for
  // them.
  RunMapFrames(2);
  g_CurrentProfile->reachedStage = 2;
  ResetMenuWidgets();
  IMenu::AddStageMarkerWidgets();
  std::vector<int> stages;
  for (int i = 0; i < g_MenuWidgetCount; i++)
    if (g_MenuWidgets[i].type == MenuWidgetType::StageChoice) stages.push_back(g_MenuWidgets[i].value);
  // The reached stage itself is included: 2 gives stages 0, 1 and 2.
  EXPECT_EQ(stages, (std::vector<int>{0, 1, 2}));
  g_UnlockAllStages = 1;
  ResetMenuWidgets();
  IMenu::AddStageMarkerWidgets();
  // With the scroll at 0 the markers lie at y 235, 137, 39, -59 and -157; the sixth, at -255, is
  // too low.
  EXPECT_EQ(g_MenuWidgetCount, 5);  // every stage whose marker lies between y -200 and 300
  // Thumbnails are looked up by the marker's background index, not by its stage number.
  EXPECT_NE(g_StageMap.stageThumbnails[g_StageMap.markers[0].backgroundIndex], nullptr);
}

TEST_F(FrontEndTest, NewStageSequenceReachesTheNextStageOnce) {
  struct Case {
    int reached;
    int expectReached;
    bool newStage;
  };
  for (Case c : {Case{1, 2, true}, Case{5, 5, false}}) {  // a finished stage 2, then a replayed one
    g_CurrentProfile->reachedStage = c.reached;
    g_CurrentProfile->savedStage = 1;
    g_CurrentProfile->savedLevel = 4;
    IMenu::SetMapTargetStage(1);
    g_LevelIndex = 4;
    // The stage's end records the reached stage and the saved position at once.
    RecordFinishedStage();
    EXPECT_EQ(g_CurrentProfile->reachedStage, c.expectReached);
    EXPECT_EQ(g_NewStageUnlocked, c.newStage);
    EXPECT_EQ(g_CurrentProfile->savedStage, 2);
    EXPECT_EQ(g_CurrentProfile->savedLevel, 0);
    g_TransitionTime = -1;
    g_StageUnlockTimer = 0;
    RunMapFrames(1);
    EXPECT_EQ(g_CurrentProfile->reachedStage, c.expectReached);  // the sequence only shows it
    RunMapFrames(190);  // past 3000 ms: the map moves on to the next stage
    EXPECT_EQ(g_LevelIndex, 0);
    EXPECT_EQ(g_StageIndex, 1);
    // The sequence ends 1000 ms after the arrow rests.
    RunMapFrames(70);
    EXPECT_EQ(g_StageUnlockTimer, -1);
  }
}

TEST_F(FrontEndTest, ThumbnailsAverageTheirBlocks) {
  std::vector<uint32_t> pixels(16 * 8);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++) pixels[(size_t)y * 16 + x] = x < 8 ? 0xFF204060u : (x % 2 ? 0x10FFFFFFu : 0x00000000u);
  TextureEntry* source = MakeTexture("thumbsource", 16, 8, pixels.data());
  struct Case {
    bool greyed;
    uint32_t left, right;
  };
  // Each 8 x 8 block becomes one pixel. The right block holds as many 255s as 0s, so its average
  // of 127.5 is cut to 127, or 7F. The result is opaque although the source's alphas there are 10
  // and 00.
  for (Case c : {Case{false, 0xFF204060u, 0xFF7F7F7Fu}, Case{true, 0xFF204060u, 0xFF969696u}}) {
    TextureEntry* thumb = c.greyed ? MakeGreyedThumbnail(c.greyed ? "g" : "t", source) : MakeThumbnail("t", source);
    // Stops the test before row[1] is read from a texture that might be narrower. The first row is
    // enough, so the pitch is not needed.
    ASSERT_EQ(thumb->width, 2);
    D3DLOCKED_RECT locked;
    thumb->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    const uint32_t* row = (const uint32_t*)locked.pBits;
    EXPECT_EQ(row[0], c.left);
    EXPECT_EQ(row[1], c.right);
    thumb->texture->UnlockRect(0);
  }
  EXPECT_EQ(MakeThumbnail("none", nullptr), nullptr);
}

TEST_F(FrontEndTest, GalleryUnlocksCharactersByReachedStage) {
  ASSERT_GE(g_CharacterCount, 8);
  EXPECT_EQ(g_StageMap.characters[5].stageNeeded, 4);
  g_CurrentProfile->reachedStage = 4;
  EXPECT_FALSE(IsCharacterUnlocked(5));
  g_CurrentProfile->reachedStage = 5;
  EXPECT_TRUE(IsCharacterUnlocked(5));
  g_CurrentProfile->reachedStage = 0;
  g_UnlockAllStages = 1;
  EXPECT_TRUE(IsCharacterUnlocked(7));
  EXPECT_FLOAT_EQ(g_StageMap.characters[1].thumbRect.Center().x, -278);
}

TEST_F(FrontEndTest, CreditsShowEachEntryFiveSecondsAndKeepTheLast) {
  ASSERT_EQ(g_CreditCount, 5);
  g_CreditIndex = 0;
  g_CreditTimer = 0;
  g_FrameTimeMs = 100;
  std::vector<int> shown;
  for (int frame = 0; frame < 300; frame++) {
    BeginScene2D();
    IMenu::DrawCreditsRoll();
    if (frame % 50 == 25) shown.push_back(g_CreditIndex);
  }
  // An entry changes on the first frame past 5000 ms, so at 100 ms frames each lasts 5100 ms.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 4}));
  EXPECT_EQ(g_CreditTimer, 9600.0f);  // the last entry stays, its clock running on
}

// The picture is saved for viewing and compared with nothing; the test fails if it cannot be
// written.
TEST_F(FrontEndTest, StageMapScreenshot) {
  g_CurrentProfile->reachedStage = 3;
  IMenu::SetMapTargetStage(2);
  RunMapFrames(60);
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/stage_map_screenshot.png";
  ASSERT_TRUE(SaveBackBufferPng(g_Device, path.c_str()));
}

// The map with every stage reached, its gallery showing the whole cast, and
// the last entry of the credits roll in each language.
TEST_F(FrontEndTest, GalleryAndLastCreditsScreenshots) {
  g_UnlockAllStages = 1;
  LoadComics();  // the portraits
  MakeCharacterThumbnails();
  IMenu::SetMapTargetStage(21);
  RunMapFrames(60);
  for (int i = 0; i < g_CharacterCount && i < kGalleryCharacters; i++)
    EXPECT_NE(g_StageMap.characters[i].thumbnail, nullptr) << i;
  ASSERT_TRUE(SaveBackBufferPng(g_Device, (std::string(GLIMMER_BUILD_DIR) + "/gallery_screenshot.png").c_str()));
  for (const char* language : {"2", "1"}) {
    std::string folder = std::string(g_DataDir) + "/txt/" + language + "/";
    ASSERT_LT(folder.size(), sizeof g_LanguageDir);
    memcpy(g_LanguageDir, folder.c_str(), folder.size() + 1);
    LoadCredits();
    g_CreditIndex = g_CreditCount - 1;
    g_CreditTimer = 0;
    g_FrameTimeMs = 100;
    for (int frame = 0; frame < 20; frame++) {
      BeginScene2D();
      IMenu::DrawCreditsRoll();
    }
    std::string path = std::string(GLIMMER_BUILD_DIR) + "/credits_last_" + language + ".png";
    EXPECT_TRUE(SaveBackBufferPng(g_Device, path.c_str()));
  }
  // The portraits and thumbnails go with this test's device.
  for (int i = 0; i < g_CharacterCount && i < kGalleryCharacters; i++) g_StageMap.characters[i].thumbnail = nullptr;
  g_PersonCount = 0;
}

class IntroTest : public ContentRenderTest {
 protected:
  void SetUp() override {
    ContentRenderTest::SetUp();
    // The values are positional and must follow the order of the struct's members. Every clock and
    // counter starts at 0, and no picture is loaded.
    g_IntroState = IntroState{{}, nullptr, nullptr, 236, 533, 310, 48, 0, 0, 0, 0, 0, 0, 0, CColor32()};
    g_FullLoadRequested = 0;
    g_ScreenSwitchPending = 0;
  }
  void TearDown() override {
    // A callback left in place would let loads in later tests report to this screen.
    g_LoadProgressCallback = nullptr;
    g_FullLoadRequested = 0;
    g_ScreenSwitchPending = 0;
    ContentRenderTest::TearDown();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; i++) {
      BeginRender();
      g_Intro.Render();
      EndRender();
    }
  }
};

TEST_F(IntroTest, SplashPicturesThenTheLoadRequestAndTheFadeToTheMenu) {
  IIntro::LoadImages();
  ASSERT_NE(g_IntroState.splash[1], nullptr);
  EXPECT_EQ(g_IntroState.splash[2], nullptr);
  g_FrameTimeMs = 500;
  // Eight frames of 500 ms make 4000 ms, the period of one picture, so the second is now showing.
  Frames(8);
  EXPECT_EQ(g_IntroState.splashIndex, 1);
  g_Intro.OnKeyDown(' ');  // cuts the second picture to its last 500 ms
  EXPECT_EQ(g_IntroState.splashClock, 3500.0f);
  Frames(1);
  EXPECT_EQ(g_FullLoadRequested, 1);
  // Reports during the load redraw the loading screen once per 440,000 bytes.
  for (int i = 0; i < 10; i++) IIntro::OnLoadProgress(100000);
  EXPECT_EQ(g_IntroState.redrawsDone, 3);
  EXPECT_EQ(g_IntroState.bytesLoaded, 1000000);
  // The test plays the loader here: clearing the request tells the intro's next frame that the
  // load is over.
  g_FullLoadRequested = 0;
  Frames(1);
  EXPECT_EQ(g_IntroState.loadingFinished, 1);
  // The press starts the fade by setting its clock to 1, since 0 stands for no fade.
  g_Intro.OnLButtonDown();
  EXPECT_EQ(g_IntroState.fadeClock, 1.0f);
  g_Intro.OnLButtonDown();  // a second press changes nothing
  EXPECT_EQ(g_IntroState.fadeClock, 1.0f);
  // The clock goes to 501 and then to 1001, and the switch comes with the second frame.
  Frames(1);
  EXPECT_EQ(g_ScreenSwitchPending, 0);
  Frames(1);
  EXPECT_EQ(g_ScreenSwitchPending, 1);
  EXPECT_EQ(g_NextScreen, &g_MenuScreen);
  EXPECT_EQ(g_IntroState.loadScreen, nullptr);
}

// LoadImages is not called, so there is no picture to show, yet the load request still waits for
// 4000 ms.
TEST_F(IntroTest, WithoutSplashFilesOnePeriodStillPasses) {
  g_FrameTimeMs = 1000;
  Frames(3);
  EXPECT_EQ(g_FullLoadRequested, 0);
  Frames(1);
  EXPECT_EQ(g_FullLoadRequested, 1);
  // The first report only counts; once anything has come in, the next one redraws.
  IIntro::OnLoadProgress(300000);
  EXPECT_EQ(g_IntroState.redrawsDone, 0);
  IIntro::OnLoadProgress(100000);
  EXPECT_EQ(g_IntroState.redrawsDone, 1);
}

}  // namespace
