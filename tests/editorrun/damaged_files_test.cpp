// Damaged editor files under the real editor: a "lesettings.dat" cut short,
// noisy or naming a level far away, and damaged level files reached through
// the Levels window, level by level and stage by stage. The editor stays
// within bounds, edits the level the settings name (level 1 when they name
// none), keeps running and saves every damaged level as a sound file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "platform/win32/messagebox.h"
#include "tests/editorrun/editor_run.h"

namespace editorrun {
namespace {

// The value of "key=" at the start of a line, or `missing`.
long long KeyValue(const std::string& text, const std::string& key, long long missing = -1) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("(^|\n)" + key + "=(-?[0-9]+)"))) return missing;
  return std::stoll(match[2]);
}

// Every "key=..." line of `text` given the value.
std::string WithKey(std::string text, const std::string& key, const std::string& value) {
  return std::regex_replace(text, std::regex("(^|\n)" + key + "=[^\r\n]*"), "$1" + key + "=" + value);
}

std::string WithKeys(std::string text, const std::vector<std::pair<std::string, std::string>>& keys) {
  for (const auto& [key, value] : keys) text = WithKey(text, key, value);
  return text;
}

std::string Noise(size_t size) {
  std::string bytes(size, 0);
  uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 214013 + 2531011;
    c = (char)(state >> 16);
  }
  return bytes;
}

// ---- "lesettings.dat" ----

struct SettingsCase {
  const char* name;
  std::string bytes;  // the file's contents
  const char* edited;  // the level file the editor edits and F2 writes, in stage 1
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class DamagedSettingsProgramTest : public EditorRunFixture, public ::testing::WithParamInterface<SettingsCase> {};

// F2 writes the edited level: the only file of stage 1 written after the start.
TEST_P(DamagedSettingsProgramTest, TheEditorEditsTheLevelItNamesOrLevelOne) {
  const SettingsCase& c = GetParam();
  fs::create_directory(m_folder + "/data/settings");
  WriteText(m_folder + "/data/settings/lesettings.dat", c.bytes);
  std::string stage = m_folder + "/data/levels/stage01";
  auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const fs::directory_entry& entry : fs::directory_iterator(stage)) fs::last_write_time(entry.path(), before);

  Script script;
  script.Key(kF2).Shot(Shot("settings")).Close();
  ASSERT_EQ(Run(script, IDNO), 0) << Errors();
  EXPECT_TRUE(NoSanitizerReport(Errors())) << Errors();
  EXPECT_TRUE(ShowsPressedSelectButton(ReadPicture(Shot("settings"))));
  std::vector<std::string> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(stage))
    if (fs::last_write_time(entry.path()) > before) written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{c.edited});
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsProgramTest,
    ::testing::Values(SettingsCase{"the third level", std::string("\x02\0\0\0", 4), "level_03.lev"},
                      SettingsCase{"longer than four bytes", std::string("\x03\0\0\0junk", 8), "level_04.lev"},
                      SettingsCase{"cut short", std::string("\x02\0", 2), "level_01.lev"},
                      SettingsCase{"empty", "", "level_01.lev"},
                      SettingsCase{"negative", "\xFF\xFF\xFF\xFF", "level_01.lev"},
                      SettingsCase{"huge", "\xFF\xFF\xFF\x7F", "level_01.lev"},
                      SettingsCase{"past the last file", std::string("\x63\0\0\0", 4), "level_100.lev"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// ---- level files ----

struct LevelCase {
  const char* name;
  std::string (*make)(const std::string& folder);  // the damaged file from the demo levels
  int objects;                                    // objects saved back, -1 unchecked
};

std::string Demo(const std::string& folder, const char* level) { return ReadText(folder + "/" + level); }

// A Differences level of twelve objects, and mini-game levels of each board.
const char kDifferences[] = "stage01/level_02.lev";
const char kPairs[] = "stage01/level_09.lev";
const char kTiles[] = "stage01/level_10.lev";
const char kPhrase[] = "stage01/level_05.lev";

const LevelCase kLevelCases[] = {
    {"cut short", [](const std::string& f) { std::string t = Demo(f, kDifferences); return t.substr(0, t.size() * 45 / 100); },
     -1},
    {"noise", [](const std::string&) { return Noise(3000); }, 0},
    {"empty", [](const std::string&) { return std::string(); }, 0},
    {"huge counts",
     [](const std::string& f) {
       return WithKeys(Demo(f, kDifferences), {{"numlevelobjs", "99999"}, {"numselect", "99999"},
                                               {"mg_numfigures", "99999"}, {"targetnumber", "2147483647"},
                                               {"time", "2147483647"}, {"music", "2147483647"}});
     },
     12},
    {"negative counts",
     [](const std::string& f) {
       return WithKeys(Demo(f, kDifferences), {{"numlevelobjs", "-5"}, {"numselect", "-2147483648"},
                                               {"mg_numfigures", "-1"}, {"screenx", "-1e38"}, {"time", "-2147483648"}});
     },
     0},
    {"huge pairs board",
     [](const std::string& f) { return WithKeys(Demo(f, kPairs), {{"mg_sizex", "2147483647"}, {"mg_sizey", "2147483647"}}); },
     -1},
    {"empty tiles board",
     [](const std::string& f) { return WithKeys(Demo(f, kTiles), {{"mg_sizex", "0"}, {"mg_sizey", "-3"}}); }, -1},
    {"phrase past its field",
     [](const std::string& f) {
       return WithKeys(Demo(f, kPhrase),
                       {{"mg_str", std::string(3000, 'W')}, {"mg_scale_number", "1e30"}, {"mg_string_position", "nan"}});
     },
     -1},
    {"wild numbers",
     [](const std::string& f) {
       std::string t = WithKeys(Demo(f, kDifferences), {{"gamemode", "2147483647"}, {"screenx", "nan"}});
       t = std::regex_replace(t, std::regex("position=\\{[^}]*\\}"), "position={1e38,nan,inf}");
       return std::regex_replace(t, std::regex("dc=\\{[^}]*\\}"), "dc={99999,-7,1e20,nan}");
     },
     12},
    {"lines past their fields",
     [](const std::string& f) {
       std::string t = WithKeys(Demo(f, kDifferences), {{"levelname", std::string(5000, 'n')},
                                                        {"targetgroup", std::string(5000, 'g')},
                                                        {"numselect", "1"}});
       t = std::regex_replace(t, std::regex("name=clock"), "name=" + std::string(5000, 'c'));
       return std::regex_replace(t, std::regex("\r\n\r\n\r\ndark="), "\r\nselect0=" + std::string(5000, 's') +
                                                                     "\r\n\r\ncname0=" + std::string(5000, 'k') +
                                                                     "\r\n\r\ndark=");
     },
     11},
    // Reached by stepping to the next stage.
    {"line ends without CR", [](const std::string& f) { return std::regex_replace(Demo(f, kDifferences), std::regex("\r\n"), "\n"); },
     12},
    {"mode out of range", [](const std::string& f) { return WithKey(Demo(f, kDifferences), "gamemode", "-1"); }, 12},
};
constexpr int kLevelCaseCount = sizeof kLevelCases / sizeof kLevelCases[0];
constexpr int kStageOneCases = kLevelCaseCount - 2;  // levels 2 to 11 of stage 1

// Where case i lies: levels 2 to 11 of stage 1, then level 1 of stages 2 and 3.
std::string CasePath(const std::string& levels, int i) {
  char name[64];
  if (i < kStageOneCases)
    snprintf(name, sizeof name, "/stage01/level_%.2i.lev", i + 2);
  else
    snprintf(name, sizeof name, "/stage%.2i/level_01.lev", i - kStageOneCases + 2);
  return levels + name;
}

using DamagedLevelsProgramTest = EditorRunFixture;

// Each damaged file is stepped onto, drawn and saved with F2; what is saved
// is a level file the reader takes whole, with its counts within their fields.
TEST_F(DamagedLevelsProgramTest, EachDamagedLevelIsShownAndSavedWithinBounds) {
  std::string levels = m_folder + "/data/levels";
  std::string demo = std::string(GLIMMER_TEST_DATA) + "/levels";
  for (int i = 0; i < kLevelCaseCount; i++) WriteText(CasePath(levels, i), kLevelCases[i].make(demo));

  // Every tool window is open, so that each refreshes from the damaged level.
  Script script;
  script.Click(kColorBox).Click(kLayersBox).Click(kParamsBox).Click(kMiniGamesBox);
  for (int i = 0; i < kLevelCaseCount; i++) {
    script.Click(i < kStageOneCases ? kNextLevel : kNextStage).Shot(m_folder + "/case" + std::to_string(i) + ".png");
    script.Key(kF2);
  }
  // The batch tools walk every level file, the damaged ones among them.
  script.CtrlKey('M').CtrlKey('Q').Key('P').Wait(2000);
  script.Click(kPreviousStage).Click(kPreviousStage).Click(kNextLevel).Shot(Shot("after")).Close();
  ASSERT_EQ(Run(script, IDNO), 0) << Errors();
  EXPECT_TRUE(NoSanitizerReport(Errors())) << Errors();
  EXPECT_TRUE(ShowsPressedSelectButton(ReadPicture(Shot("after"))));
  for (const char* written : {"mgstings.txt", "classicnames.txt", "!gameobjs.txt", "optimal"})
    EXPECT_TRUE(fs::exists(m_folder + "/data/" + written)) << written;

  for (int i = 0; i < kLevelCaseCount; i++) {
    const LevelCase& c = kLevelCases[i];
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ShowsPressedSelectButton(ReadPicture(m_folder + "/case" + std::to_string(i) + ".png")));
    std::string saved = ReadText(CasePath(levels, i));
    long long objects = KeyValue(saved, "numlevelobjs");
    EXPECT_EQ(objects, CountOf(saved, "<obj")) << saved.substr(0, 400);
    EXPECT_LE(objects, 2048);
    if (c.objects >= 0) {
      EXPECT_EQ(objects, c.objects);
    }
    long long select = KeyValue(saved, "numselect"), figures = KeyValue(saved, "mg_numfigures");
    EXPECT_TRUE(select >= 0 && select <= 64) << select;
    EXPECT_TRUE(figures >= 0 && figures <= 12) << figures;
    for (const char* key : {"levelname", "targetgroup"}) {
      std::smatch line;
      ASSERT_TRUE(std::regex_search(saved, line, std::regex(std::string("(^|\n)") + key + "=([^\r\n]*)\r\n")));
      EXPECT_LT(line[2].length(), 64) << key;
    }
  }
}

// The background of a level is a required picture: one that is not in
// "backs" stops the editor with the loading error that names it, as any
// missing required file stops the program.
TEST_F(DamagedLevelsProgramTest, ALevelWhoseBackgroundIsMissingStopsWithTheLoadingError) {
  std::string level = Level(1, 2);
  WriteText(level, WithKey(ReadText(level), "levelbackname", std::string(5000, 'b')));
  Script script;
  script.Click(kNextLevel).Wait(3000).Close();
  EXPECT_EQ(Run(script, IDNO), 1);
  EXPECT_NE(Errors().find("[Loading Error] Can't load bbbbbbbb"), std::string::npos) << Errors();
  EXPECT_TRUE(NoSanitizerReport(Errors())) << Errors();
}

}  // namespace
}  // namespace editorrun
