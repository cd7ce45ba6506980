// The real editor program on a copy of the demo data of its own, driven by a
// script of timed window messages, with the pictures it takes read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "tests/app/program_fixture.h"

namespace editorrun {

namespace fs = std::filesystem;

// Client pixels of the panels as they open at start in the 800 x 600 window.
struct ClientPoint {
  int x, y;
};
constexpr ClientPoint kPreviousStage{228, 320}, kNextStage{325, 320}, kPreviousLevel{228, 344}, kNextLevel{325, 344};
constexpr ClientPoint kNewLevel{228, 368}, kSaveLevel{296, 368}, kRunLevel{331, 368};
constexpr ClientPoint kBackgroundCombo{100, 96}, kKitchenBackground{50, 193};
constexpr ClientPoint kToysGroup{55, 261}, kNatureGroup{60, 297};
// The mode buttons, each beside its label.
constexpr ClientPoint kSelectButton{18, 114}, kMoveButton{66, 114};
// The Color window's red slider at its right end and at about 128, and the
// Layers window's "Up" button.
constexpr ClientPoint kRedSliderEnd{597, 78}, kRedSliderHalf{485, 78}, kLayerUp{657, 201};
// The Configure window's check boxes, by window.
constexpr ClientPoint kColorBox{228, 126}, kLayersBox{228, 150}, kParamsBox{228, 174}, kMiniGamesBox{228, 198};
// Row k of the palette, from 0.
inline ClientPoint PaletteRow(int k) { return {45, 387 + 35 * k}; }
// The "ok" buttons of the "target" and "levelcomplete" pages of a test run.
constexpr ClientPoint kTargetOk{400, 378}, kResultsOk{400, 372};

constexpr int kF2 = 0x71, kF5 = 0x74, kControl = 0x11, kEscape = 0x1B;

// Scene units at zoom 1 with the camera at rest: the view's centre is (0, 0), y up.
inline ClientPoint ClientOf(float x, float y) { return {400 + (int)x, 300 - (int)y}; }

// The messages of a run, each 300 ms of the frame clock after the one before.
class Script {
 public:
  Script& Move(ClientPoint p) { return Line("WM_MOUSEMOVE 0 " + Param(p)); }
  Script& Click(ClientPoint p) { return Move(p).Line("WM_LBUTTONDOWN 1 " + Param(p)).Line("WM_LBUTTONUP 0 " + Param(p)); }
  Script& Drag(ClientPoint from, ClientPoint to) {
    return Move(from).Line("WM_LBUTTONDOWN 1 " + Param(from)).Move(to).Line("WM_LBUTTONUP 0 " + Param(to));
  }
  Script& Key(int vk) { return Line("WM_KEYDOWN " + std::to_string(vk)).Line("WM_KEYUP " + std::to_string(vk)); }
  Script& CtrlKey(int vk) { return Line("WM_KEYDOWN " + std::to_string(kControl)).Key(vk).Line("WM_KEYUP 17"); }
  // Characters typed into the panel edit line that has the keyboard.
  Script& Type(const std::string& text) {
    for (char c : text) Line("WM_CHAR " + std::to_string((int)(unsigned char)c));
    return *this;
  }
  Script& Close() { return Line("WM_CLOSE"); }
  Script& Wait(int ms) {
    m_time += ms;
    return *this;
  }
  // A picture of the window once the steps before have shown.
  Script& Shot(const std::string& path) {
    m_time += 400;
    return Line("screenshot " + path);
  }
  const std::string& Text() const { return m_text; }

 private:
  Script& Line(const std::string& line) {
    m_time += 300;
    m_text += std::to_string(m_time) + " " + line + "\n";
    return *this;
  }
  static std::string Param(ClientPoint p) { return std::to_string(p.y << 16 | p.x); }
  // The script's clock moves at most 100 ms a frame, so it all but stands
  // still while the load runs; a key in each splash picture cuts it short;
  // the steps begin once the editor is up.
  int m_time = 8000;
  std::string m_text = "0 maxstep 100\n400 WM_KEYDOWN 32\n1100 WM_KEYDOWN 32\n";
};

// An 800 x 600 screenshot, rows from the top; empty when it was not taken.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // 0xRRGGBB at (x, y).
  uint32_t At(int x, int y) const {
    const unsigned char* p = &rgb[((size_t)y * (size_t)width + (size_t)x) * 3];
    return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
  }
};

inline Picture ReadPicture(const std::string& path) {
  Picture picture;
  std::vector<unsigned char> png = ReadBytes(path);
  if (png.empty()) return picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), (int)png.size(), &picture.width, &picture.height, &channels, 3);
  if (!pixels) return picture;
  picture.rgb.assign(pixels, pixels + (size_t)picture.width * (size_t)picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}

inline std::string ReadText(const std::string& path) {
  std::vector<unsigned char> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// How often `part` occurs in `text`.
inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

// A pressed button of a panel at `p`: the panels' active blue.
inline bool ShowsPressedButton(const Picture& picture, ClientPoint p) {
  if (picture.rgb.empty()) return false;
  uint32_t c = picture.At(p.x, p.y);
  int r = (int)(c >> 16), g = (int)(c >> 8 & 0xFF), b = (int)(c & 0xFF);
  return b > 200 && r < 80 && g > 100 && g < 170;
}

// The Editor window with Select mode on, as the editor shows it at rest.
inline bool ShowsPressedSelectButton(const Picture& picture) { return ShowsPressedButton(picture, kSelectButton); }

// Whether a run's standard error holds no report of the sanitizers.
inline bool NoSanitizerReport(const std::string& errors) {
  return errors.find("AddressSanitizer") == std::string::npos && errors.find("runtime error") == std::string::npos &&
         errors.find("LeakSanitizer") == std::string::npos;
}

class EditorRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = MakeFolderWithEditableLevels("/tmp/glimmer-editorrun-XXXXXX");
  }
  // GLIMMER_KEEP_PROGRAM_FOLDER keeps the folder (screenshots, levels) to look at.
  void TearDown() override {
    if (!getenv("GLIMMER_KEEP_PROGRAM_FOLDER")) fs::remove_all(m_folder);
  }

  // Runs the editor with the script to its end; every question it asks gets
  // `answer`, with the `settings` ("NAME=value") added to its environment.
  // Returns the exit code.
  int Run(const Script& script, int answer, std::vector<std::string> settings = {}) {
    std::string scriptPath = m_folder + "/script.txt";
    std::ofstream(scriptPath) << script.Text();
    settings.insert(settings.end(), {"XDG_RUNTIME_DIR=" + m_folder, "XDG_DATA_HOME=" + m_folder,
                                     "GLIMMER_INPUT_SCRIPT=" + scriptPath,
                                     "GLIMMER_MESSAGEBOX_ANSWER=" + std::to_string(answer)});
    return WaitForExit(StartProgram("glimmerbrook-editor", settings, m_folder, m_folder + "/editor.err"));
  }
  // What the run wrote to standard error: its message boxes and sanitizer reports.
  std::string Errors() const {
    std::ifstream file(m_folder + "/editor.err");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::string Level(int stage, int level) const {
    char name[64];
    snprintf(name, sizeof name, "/data/levels/stage%.2i/level_%.2i.lev", stage, level);
    return m_folder + name;
  }
  std::string Shot(const std::string& name) const { return m_folder + "/" + name + ".png"; }

  std::string m_folder;
};

}  // namespace editorrun
