// Whole runs of the real program on the demo data, driven through the window
// messages: a first game from the intro to a finished level and back to the
// stage map, a second start that finds what the first one saved, options kept
// across runs, and a start-up that meets a missing required file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "frontend/player/player_data.h"
#include "tests/app/program_fixture.h"

namespace {

// The start every run shares: both splash pictures cut short, then the
// loading screen left once the deferred load has had ample time. The second
// key covers a load that outlasts the first.
void SkipIntro(Script* script) {
  script->Shot(400, "intro");
  script->Key(700, kKeySpace);
  script->Key(2200, kKeySpace);
  script->Shot(4000, "loading");
  script->Key(9000, kKeySpace);
  script->Key(11000, kKeySpace);
}

struct Picture {
  std::vector<unsigned char> rgb;
  int width = 0, height = 0;
};

Picture LoadPicture(const std::string& path) {
  Picture picture;
  std::vector<unsigned char> png = ReadBytes(path);
  int channels = 0;
  stbi_uc* pixels = png.empty() ? nullptr
                                : stbi_load_from_memory(png.data(), (int)png.size(), &picture.width, &picture.height,
                                                        &channels, 3);
  if (pixels) picture.rgb.assign(pixels, pixels + picture.width * picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}

// Every screenshot of a run was written and holds a picture, not a black window.
void ExpectPictures(const std::vector<std::string>& shots) {
  for (const std::string& shot : shots) {
    Picture picture = LoadPicture(shot);
    ASSERT_EQ(picture.width, 800) << shot;
    ASSERT_EQ(picture.height, 600) << shot;
    long sum = 0;
    for (unsigned char value : picture.rgb) sum += value;
    EXPECT_GT(sum / (long)picture.rgb.size(), 30) << shot;
  }
}

// The mean difference of two pictures over a rectangle, per channel.
double MeanDifference(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
  long sum = 0, count = 0;
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++)
      for (int c = 0; c < 3; c++, count++) {
        size_t at = ((size_t)y * 800 + (size_t)x) * 3 + (size_t)c;
        sum += std::abs((int)a.rgb[at] - (int)b.rgb[at]);
      }
  return count ? (double)sum / (double)count : 0;
}

bool NameIs(const char16_t* name, const char* expected) {
  for (; *expected; expected++, name++)
    if (*name != (char16_t)*expected) return false;
  return *name == 0;
}

class EndToEndTest : public ProgramFixture {
 protected:
  std::string PlayerFile(const char* name) const { return folder + "/Glimmerbrook2/" + name; }
  Script NewScript() const { return Script{"", {}, folder}; }
};

// A first game: the intro, a new profile, the stage map, stage 1's first
// level through its comic scene, the "target" dialog and the hint tip, the
// developer keys turned on by their typed word, Z to solve, the
// "levelcomplete" page, the next level's comics, the game-play dialog back to
// the main menu, the stage map and the window closed. Then a second start
// finds the profile (the main page greets it), its saved level and its best time.
TEST_F(EndToEndTest, AFirstLevelPlayedToTheEndIsSavedAndFoundAtTheNextStart) {
  Script first = NewScript();
  SkipIntro(&first);
  first.Shot(16500, "newprofile");
  first.Key(17000, kKeyBackspace);  // nothing is left typed from the keys before
  first.Key(17150, kKeyBackspace);
  first.Type(17500, "BORIS");
  first.Shot(19000, "typedname");
  first.Key(19500, kKeyEnter);
  first.Shot(22500, "mainpage");
  first.Key(23000, kKeyEnter);  // "newgame": the stage map
  first.Shot(27000, "stagemap");
  first.Key(27500, kKeyEnter);  // "start": the first level's comic scene
  first.Shot(32000, "comics");
  // Its skip button, pressed again in case the scene came up late: once it
  // is gone the "target" dialog ignores a click there.
  for (int at : {33000, 34500, 36000}) first.Click(at, 80, 12);
  first.Shot(39000, "targetdialog");
  first.Key(39500, kKeyEnter);  // the dialog's "ok"
  first.Shot(42500, "hinttip");
  first.Click(43000, 214, 193);  // the tip's continue button: the clock starts
  int typed = first.Type(44000, "KIRONLEV");
  first.Shot(typed + 1000, "developerkeys");
  first.Key(50000, 'Z');
  first.Shot(53000, "levelsolved");
  first.Key(55000, kKeyEnter);
  first.Shot(58000, "levelcomplete");
  first.Key(58500, kKeyEnter);  // the first key only arms the page
  first.Key(61500, kKeyEnter);  // its "oknextlevel"
  first.Shot(66000, "nextlevel");
  // The comic scene's menu button, again in case a click is lost in a
  // change of speaker; the dialog ignores a click beside it.
  for (int at : {66500, 68000, 69500}) first.Click(at, 750, 12);
  first.Shot(71000, "gameplaydialog");
  first.Key(71500, kKeyUp);  // its last item, "main"
  first.Key(72000, kKeyEnter);
  first.Shot(76000, "mainagain");
  first.Key(76500, kKeyEnter);
  first.Shot(81000, "stagemapagain");
  first.Close(82000);
  ASSERT_EQ(WaitForExit(Start("glimmerbrook", first.text, "first")), 0);
  ExpectPictures(first.shots);

  std::vector<unsigned char> profiles = ReadBytes(PlayerFile("profiles.dat"));
  std::vector<unsigned char> records = ReadBytes(PlayerFile("records.dat"));
  Profile stored[kMaxProfiles];
  ASSERT_TRUE(ParseProfiles((const char*)profiles.data(), profiles.size(), stored));
  EXPECT_TRUE(NameIs(stored[0].name, "Boris"));
  EXPECT_EQ(stored[0].savedStage, 0);
  EXPECT_EQ(stored[0].savedLevel, 1);  // the level after the finished one
  EXPECT_EQ(stored[0].reachedStage, 0);
  static RecordEntry best[kMaxRecords];
  ASSERT_TRUE(ParseRecords((const char*)records.data(), records.size(), best));
  EXPECT_TRUE(NameIs(best[0].holder, "Boris"));
  // The clock ran from the tip's button to Z: some seconds, well under a minute.
  EXPECT_GT(best[0].timeMs, 1000);
  EXPECT_LT(best[0].timeMs, 60000);
  EXPECT_EQ(best[1].timeMs, kNoRecordMs);

  Script second = NewScript();
  second.folder = folder + "/again";
  ASSERT_EQ(system(("mkdir -p '" + second.folder + "'").c_str()), 0);
  SkipIntro(&second);
  second.Shot(14000, "mainpage");
  second.Key(14500, kKeyEnter);
  second.Shot(18500, "stagemap");
  second.Close(19000);
  ASSERT_EQ(WaitForExit(Start("glimmerbrook", second.text, "second")), 0);
  ExpectPictures(second.shots);
  // No new-profile page this time: the main page's greeting balloon shows the
  // same name as after the profile was made.
  Picture greetedFirst = LoadPicture(folder + "/mainagain.png"), greetedAgain = LoadPicture(second.folder + "/mainpage.png");
  ASSERT_FALSE(greetedFirst.rgb.empty());
  ASSERT_FALSE(greetedAgain.rgb.empty());
  EXPECT_LT(MeanDifference(greetedFirst, greetedAgain, 40, 535, 400, 590), 4.0);
  // The map shows the same reached stages as before the exit.
  Picture mapFirst = LoadPicture(folder + "/stagemapagain.png"), mapAgain = LoadPicture(second.folder + "/stagemap.png");
  EXPECT_LT(MeanDifference(mapFirst, mapAgain, 670, 20, 785, 500), 4.0);
  // The second run kept the position and the record as they were.
  EXPECT_EQ(ReadBytes(PlayerFile("profiles.dat")), profiles);
  EXPECT_EQ(ReadBytes(PlayerFile("records.dat")), records);
}

// One required file of the start-up: a loose file of the data folder, or an
// entry of one of its packs.
struct RequiredFile {
  const char* pack;  // null: a loose file
  const char* name;
};

const RequiredFile kRequiredFiles[] = {
    {"targa.dat", "gradient.tga"},  {"targa.dat", "lig.tga"},         {"targa.dat", "menutex02.tga"},
    {"targa.dat", "menutex03.tga"}, {"targa.dat", "font.tga"},        {"targa.dat", "exploanim.tga"},
    {"targa.dat", "menutex.tga"},   {"targa.dat", "baloon.tga"},      {"targa.dat", "button.tga"},
    {"targa.dat", "button_back.tga"}, {"targa.dat", "button_back_lum.tga"}, {"targa.dat", "arrow.tga"},
    {"targa.dat", "gamebar.tga"},   {"targa.dat", "mtip.tga"},        {"targa.dat", "mtime.tga"},
    {"jpeg.dat", "white.jpg"},      {"jpeg.dat", "podsvet.jpg"},      {"jpeg.dat", "flare.jpg"},
    {"jpeg.dat", "map.jpg"},        {"jpeg.dat", "zagl.jpg"},         {"jpeg.dat", "question.jpg"},
    {"texts.dat", "font.dat"},      {"texts.dat", "p.dat"},           {nullptr, "menu.txt"},
    {nullptr, "tree.txt"},          {nullptr, "gameobjs.txt"},        {nullptr, "pers.txt"},
    {nullptr, "menuback/animbackobjs.txt"}, {nullptr, "loadscreen.jpg"}, {nullptr, "loadbar.jpg"},
};

// Each required file taken away in turn from a copy of the demo data: the
// start-up stops with the loading-error box naming it and exit code 1, and the
// player's files are left as they were.
TEST_F(EndToEndTest, AMissingRequiredFileStopsTheStartUpWithABoxNamingIt) {
  const std::string players = folder + "/Glimmerbrook2";
  ASSERT_EQ(system(("mkdir -p '" + players + "'").c_str()), 0);
  const char* const playerFiles[] = {"settings.dat", "profiles.dat", "records.dat"};
  const size_t playerSizes[] = {kSettingsFileSize, kProfilesFileSize, kRecordsFileSize};
  for (int i = 0; i < 3; i++) {
    std::string bytes(playerSizes[i], '\0');
    for (size_t j = 0; j < bytes.size(); j++) bytes[j] = (char)(j * 7 + (size_t)i);
    std::ofstream(players + "/" + playerFiles[i], std::ios::binary) << bytes;
  }
  std::vector<std::vector<unsigned char>> before;
  for (const char* file : playerFiles) before.push_back(ReadBytes(players + "/" + file));

  const std::string script = "300 WM_KEYDOWN 32\n900 WM_KEYDOWN 32\n9000 WM_KEYDOWN 32\n20000 WM_CLOSE\n";
  const size_t count = sizeof kRequiredFiles / sizeof kRequiredFiles[0];
  const size_t kAtOnce = 4;  // a few runs side by side keep the test short
  for (size_t first = 0; first < count; first += kAtOnce) {
    std::vector<pid_t> runs;
    for (size_t i = first; i < count && i < first + kAtOnce; i++) {
      const RequiredFile& file = kRequiredFiles[i];
      std::string work = folder + "/case" + std::to_string(i), data = work + "/data";
      ASSERT_EQ(system(("mkdir -p '" + work + "' && cp -al '" GLIMMER_TEST_DATA "' '" + data + "'").c_str()), 0);
      if (file.pack)
        ASSERT_TRUE(RewritePackWithout(data + "/" + file.pack, file.name)) << file.name;
      else
        ASSERT_EQ(unlink((data + "/" + file.name).c_str()), 0) << file.name;
      runs.push_back(Start("glimmerbrook", script, "case" + std::to_string(i), true, work, work));
    }
    for (size_t k = 0; k < runs.size(); k++) {
      size_t i = first + k;
      const char* name = kRequiredFiles[i].name;
      const char* base = strrchr(name, '/') ? strrchr(name, '/') + 1 : name;
      EXPECT_EQ(WaitForExit(runs[k]), 1) << name;
      std::string errors = ReadText(folder + "/case" + std::to_string(i) + ".err");
      bool boxed = errors.find("[Loading error] Couldn't load texture: " + std::string(base)) != std::string::npos ||
                   errors.find("[Loading Error] Can't load " + std::string(base) + "...") != std::string::npos;
      EXPECT_TRUE(boxed) << name << ": " << errors;
    }
  }
  for (int i = 0; i < 3; i++) EXPECT_EQ(ReadBytes(players + "/" + playerFiles[i]), before[(size_t)i]) << playerFiles[i];
}

int32_t LittleEndianAt(const std::vector<unsigned char>& bytes, size_t at) {
  return (int32_t)(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (uint32_t)bytes[at + 3] << 24);
}

// The music and sound volumes dragged on the options page, then "apply":
// "settings.dat" holds both after the exit, and the next start shows the
// options page as they were left. (The drawn cursor is not one of them: each
// run starts with it off.)
TEST_F(EndToEndTest, OptionsChangedInTheMenuAreKeptForTheNextStart) {
  Script first = NewScript();
  SkipIntro(&first);
  first.Key(14000, kKeyBackspace);
  first.Key(14150, kKeyBackspace);
  first.Type(14500, "VERA");
  first.Key(16500, kKeyEnter);
  first.Key(20000, 40);  // down to "options"
  first.Key(20500, kKeyEnter);
  first.Shot(24000, "optionsbefore");
  // Both sliders span x 320 to 480, the sound one at y 165, the music one at
  // y 228: each held down at a point of its track.
  first.Drag(24500, 400, 165);  // sound: half way
  first.Drag(26000, 336, 228);  // music: a tenth
  first.text += first.At(27000) + " WM_MOUSEMOVE 0 " + std::to_string(560 * 65536 + 700) + "\n";  // off the knob it lit
  first.Shot(27500, "optionschanged");
  first.Click(28000, 400, 418);  // "apply"
  first.Shot(31000, "mainpage");
  first.Close(32000);
  ASSERT_EQ(WaitForExit(Start("glimmerbrook", first.text, "first")), 0);
  ExpectPictures(first.shots);
  std::vector<unsigned char> settings = ReadBytes(PlayerFile("settings.dat"));
  ASSERT_EQ(settings.size(), kSettingsFileSize);
  EXPECT_NEAR(LittleEndianAt(settings, 0), 10, 3);  // music volume
  EXPECT_NEAR(LittleEndianAt(settings, 4), 50, 3);  // sound volume

  Script second = NewScript();
  second.folder = folder + "/again";
  ASSERT_EQ(system(("mkdir -p '" + second.folder + "'").c_str()), 0);
  SkipIntro(&second);
  second.Key(14000, 40);
  second.Key(14500, kKeyEnter);
  second.Shot(18500, "options");
  second.Close(19500);
  ASSERT_EQ(WaitForExit(Start("glimmerbrook", second.text, "second")), 0);
  ExpectPictures(second.shots);
  Picture before = LoadPicture(folder + "/optionsbefore.png"), changed = LoadPicture(folder + "/optionschanged.png"),
          again = LoadPicture(second.folder + "/options.png");
  ASSERT_FALSE(before.rgb.empty() || changed.rgb.empty() || again.rgb.empty());
  // At the next start both knobs have left where they were (sound 90 at
  // x 464, music 60 at x 416) for where they were put, as in the run before.
  for (int x : {464, 400}) EXPECT_GT(MeanDifference(before, again, x - 8, 157, x + 8, 173), 20.0) << x;
  for (int x : {416, 336}) EXPECT_GT(MeanDifference(before, again, x - 8, 220, x + 8, 236), 20.0) << x;
  EXPECT_LT(MeanDifference(changed, again, 392, 157, 408, 173), 8.0);
  EXPECT_EQ(ReadBytes(PlayerFile("settings.dat")), settings);
}

}  // namespace
