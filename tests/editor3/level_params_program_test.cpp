// The real editor program on a copy of the demo levels, driven by scripted
// window messages: the Level Params window opened from Configure turns the
// first level into a Differences level with a typed time, a new music number
// and one more difference, or into a NameList level with one target name and
// a Cyrillic caption typed into the caption entry; saved with F2, read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program_fixture.h"
#include "tests/editor3/level_params_places.h"

namespace {

namespace fs = std::filesystem;

using namespace level_params_places;

constexpr int kControl = 0x11, kEnter = 0x0D, kF2 = 0x71;

// Timed lines 300 ms apart, from when the editor is up.
class Script {
 public:
  Script& Click(int x, int y) {
    std::string at = std::to_string(y << 16 | x);
    return Line("WM_MOUSEMOVE 0 " + at).Line("WM_LBUTTONDOWN 1 " + at).Line("WM_LBUTTONUP 0 " + at);
  }
  Script& Key(int vk) { return Line("WM_KEYDOWN " + std::to_string(vk)).Line("WM_KEYUP " + std::to_string(vk)); }
  Script& SelectAll() {
    return Line("WM_KEYDOWN " + std::to_string(kControl)).Key('A').Line("WM_KEYUP " + std::to_string(kControl));
  }
  Script& DoubleClick(int x, int y) {
    std::string at = std::to_string(y << 16 | x);
    return Click(x, y).Line("WM_LBUTTONDBLCLK 1 " + at).Line("WM_LBUTTONUP 0 " + at);
  }
  Script& Type(const std::u16string& text) {
    for (char16_t c : text) Line("WM_CHAR " + std::to_string((int)c));
    return *this;
  }
  Script& Shot(const std::string& path) { return Line("screenshot " + path); }
  Script& Line(const std::string& line) {
    m_time += 300;
    m_text += std::to_string(m_time) + " " + line + "\n";
    return *this;
  }
  std::string Text() const { return m_text; }

 private:
  // A key in each splash picture cuts it short; the load takes the rest.
  int m_time = 18000;
  std::string m_text = "400 WM_KEYDOWN 32\n1100 WM_KEYDOWN 32\n";
};

// The value of "key=" in a level file (its 8-bit text); empty when missing.
std::string KeyValue(const std::string& path, const std::string& key) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

class LevelParamsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = MakeFolderWithEditableLevels("/tmp/glimmer-params-XXXXXX");
    m_level = m_folder + "/data/levels/stage01/level_01.lev";
  }
  // GLIMMER_KEEP_PROGRAM_FOLDER keeps the folder and its screenshot.
  void TearDown() override {
    if (!getenv("GLIMMER_KEEP_PROGRAM_FOLDER")) fs::remove_all(m_folder);
  }

  int Run(const Script& script) {
    std::string scriptPath = m_folder + "/script.txt";
    std::ofstream(scriptPath) << script.Text();
    return WaitForExit(StartProgram("glimmerbrook-editor",
                                    {"XDG_RUNTIME_DIR=" + m_folder, "XDG_DATA_HOME=" + m_folder,
                                     "GLIMMER_INPUT_SCRIPT=" + scriptPath, "GLIMMER_MESSAGEBOX_ANSWER=7"},
                                    m_folder, m_folder + "/editor.err"));
  }

  std::string m_folder;
  std::string m_level;
};

TEST_F(LevelParamsProgramTest, TheWindowTurnsALevelIntoADifferencesLevel) {
  ASSERT_EQ(KeyValue(m_level, "gamemode"), "0");
  int music = std::stoi(KeyValue(m_level, "music"));
  ASSERT_LT(music, 4);
  Script script;
  script.Click(kParamsBoxX, kParamsBoxY)
      .Click(kModeComboX, kModeComboY)
      .Click(kListEntryX, kFirstModeEntryY + 1 * kEntryStep)  // "Отличия"
      .Click(kMusicUpX, kMusicY)
      .Click(kCountUpX, kCountY)
      .Click(kTimeEditX, kTimeEditY)
      .SelectAll()
      .Type(u"95")
      .Key(kEnter)  // the edit line lets the keyboard go, so F2 reaches the view
      .Key(kF2)
      .Shot(m_folder + "/params.png")
      .Line("WM_CLOSE");
  ASSERT_EQ(Run(script), 0);
  EXPECT_EQ(KeyValue(m_level, "gamemode"), "1");
  EXPECT_EQ(KeyValue(m_level, "targetnumber"), "11");  // 10 for the mode, one more
  EXPECT_EQ(KeyValue(m_level, "time"), "95");
  EXPECT_EQ(KeyValue(m_level, "music"), std::to_string(music + 1));
}

TEST_F(LevelParamsProgramTest, TheWindowListsATargetNameWithATypedCaption) {
  ASSERT_EQ(KeyValue(m_level, "gamemode"), "0");
  Script script;
  // The first object of the level's group is selected from its row, then
  // listed as the NameList level's target.
  script.Click(kParamsBoxX, kParamsBoxY)
      .Click(kListRowX, kFirstListRowY)
      .Click(kModeComboX, kModeComboY)
      .Click(kListEntryX, kFirstModeEntryY + 3 * kEntryStep)  // "Классический"
      .Click(kAddButtonX, kAddRemoveY)
      .DoubleClick(kListRowX, kFirstListRowY)
      .Type(u"\u0416\u0451\u043B\u0442\u0430\u044F \u0433\u0440\u0443\u0448\u0430")  // "Жёлтая груша"
      .Key(kEnter)
      .Key(kF2)
      .Shot(m_folder + "/names.png")
      .Line("WM_CLOSE");
  ASSERT_EQ(Run(script), 0);
  EXPECT_EQ(KeyValue(m_level, "gamemode"), "3");
  EXPECT_EQ(KeyValue(m_level, "numselect"), "1");
  EXPECT_EQ(KeyValue(m_level, "targetnumber"), "1");
  EXPECT_EQ(KeyValue(m_level, "cname0"), "\xC6\xB8\xEB\xF2\xE0\xFF \xE3\xF0\xF3\xF8\xE0");
  std::string name = KeyValue(m_level, "select0");
  EXPECT_FALSE(name.empty());
  // The name is that of one object of the level.
  std::ifstream file(m_level);
  std::string line;
  int objects = 0;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(' ');
    objects += start != std::string::npos && start > 0 && line.substr(start) == "name=" + name ? 1 : 0;
  }
  EXPECT_EQ(objects, 1) << name;
}

}  // namespace
