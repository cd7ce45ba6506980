// The real editor program, started headless on a copy of the demo levels and
// driven by scripted window messages: an object selected, moved, turned and
// scaled, one placed from the palette and one deleted, everything undone and
// redone with the Editor window's buttons, the level saved with F2 and read
// back; and the save question on closing the window answered each way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Point {
  float x, y;
};

struct StoredObject {
  std::string name;
  Point position;
  Point corners[4];
  float Radius() const {
    float r = 0;
    for (const Point& c : corners) r = fmaxf(r, sqrtf(c.x * c.x + c.y * c.y));
    return r;
  }
};

// The objects of a level file, in file order.
std::vector<StoredObject> ReadObjects(const std::string& path) {
  std::ifstream file(path);
  std::vector<StoredObject> objects;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    std::string text = line.substr(start);
    float x, y;
    int corner;
    if (text.rfind("<obj", 0) == 0 && text.find("/>") != std::string::npos) {
      objects.emplace_back();
    } else if (objects.empty()) {
      continue;
    } else if (text.rfind("name=", 0) == 0) {
      objects.back().name = text.substr(5);
    } else if (sscanf(text.c_str(), "position={%f,%f", &x, &y) == 2) {
      objects.back().position = {x, y};
    } else if (sscanf(text.c_str(), "p%d={%f,%f", &corner, &x, &y) == 3 && corner >= 1 && corner <= 4) {
      objects.back().corners[corner - 1] = {x, y};
    }
  }
  return objects;
}

bool Contains(const StoredObject& object, Point p) {
  float dx = p.x - object.position.x, dy = p.y - object.position.y;
  return sqrtf(dx * dx + dy * dy) <= object.Radius();
}

bool Same(Point a, Point b) { return fabsf(a.x - b.x) < 0.03f && fabsf(a.y - b.y) < 0.03f; }

bool SameObject(const StoredObject& a, const StoredObject& b) {
  if (a.name != b.name || !Same(a.position, b.position)) return false;
  for (int i = 0; i < 4; i++)
    if (!Same(a.corners[i], b.corners[i])) return false;
  return true;
}

// Every object of `expected` matches one of `actual`, whatever the order.
void ExpectSameObjects(std::vector<StoredObject> actual, const std::vector<StoredObject>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const StoredObject& object : expected) {
    bool found = false;
    for (size_t i = 0; i < actual.size() && !found; i++) {
      if (!SameObject(actual[i], object)) continue;
      actual.erase(actual.begin() + (long)i);
      found = true;
    }
    EXPECT_TRUE(found) << object.name << " at " << object.position.x << "," << object.position.y;
  }
}

constexpr int kUndoButtonX = 33, kRedoButtonX = 82, kEditButtonsY = 173;
constexpr int kToysItemX = 55, kToysItemY = 261;
constexpr int kF2 = 0x71, kDelete = 0x2E, kEscape = 0x1B, kShift = 0x10, kControl = 0x11, kRight = 0x27;

// The scripted messages, every step 300 ms after the one before; points in
// client pixels of the 800 x 600 window.
class Script {
 public:
  Script& Move(int x, int y) { return Line("WM_MOUSEMOVE 0 " + Param(x, y)); }
  Script& Down(int x, int y) { return Line("WM_LBUTTONDOWN 1 " + Param(x, y)); }
  Script& Up(int x, int y) { return Line("WM_LBUTTONUP 0 " + Param(x, y)); }
  Script& Click(int x, int y) { return Move(x, y).Down(x, y).Up(x, y); }
  Script& Drag(int x0, int y0, int x1, int y1) { return Move(x0, y0).Down(x0, y0).Move(x1, y1).Up(x1, y1); }
  Script& KeyDown(int vk) { return Line("WM_KEYDOWN " + std::to_string(vk)); }
  Script& KeyUp(int vk) { return Line("WM_KEYUP " + std::to_string(vk)); }
  Script& Key(int vk) { return KeyDown(vk).KeyUp(vk); }
  // The key with Ctrl held.
  Script& CtrlKey(int vk) { return KeyDown(kControl).Key(vk).KeyUp(kControl); }
  Script& Close() { return Line("WM_CLOSE"); }
  // A picture of the view once the steps before have shown.
  Script& Shot(const std::string& path) {
    m_time += 400;
    return Line("screenshot " + path);
  }
  std::string Text() const { return m_text; }

 private:
  Script& Line(const std::string& line) {
    m_time += 300;
    m_text += std::to_string(m_time) + " " + line + "\n";
    return *this;
  }
  static std::string Param(int x, int y) { return std::to_string(y << 16 | x); }
  // A key in each splash picture cuts it short; the steps begin once the
  // load has run and the editor is up.
  int m_time = 18000;
  std::string m_text = "400 WM_KEYDOWN 32\n1100 WM_KEYDOWN 32\n";
};

class EditorProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = MakeFolderWithEditableLevels("/tmp/glimmer-editor-XXXXXX");
    m_level = m_folder + "/data/levels/stage01/level_01.lev";
    m_original = ReadObjects(m_level);
    ASSERT_GT(m_original.size(), 3u);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // An object whose centre is in the area of the view the panels leave free
  // and is covered by no object after it in the list, nor by `also`.
  int FreeObject(int other = -1, const StoredObject* also = nullptr) const {
    for (int i = (int)m_original.size() - 1; i >= 0; i--) {
      Point p = m_original[i].position;
      if (i == other || p.x < -40 || p.x > 370 || p.y < -250 || p.y > 40) continue;
      bool covered = also && Contains(*also, p);
      for (size_t j = i + 1; j < m_original.size() && !covered; j++) covered = Contains(m_original[j], p);
      if (!covered) return i;
    }
    return -1;
  }
  // A point for the new kite well away from the deleted object, so that the
  // click that selects that object does not find the kite.
  Point PlacePoint(int deleted) const {
    const Point candidates[] = {{250, -200}, {-20, -220}, {340, 20}, {100, -100}, {-20, 20}};
    for (Point p : candidates) {
      float dx = p.x - m_original[deleted].position.x, dy = p.y - m_original[deleted].position.y;
      if (sqrtf(dx * dx + dy * dy) > 150) return p;
    }
    return candidates[0];
  }
  static int ClientX(float x) { return 400 + (int)lroundf(x); }
  static int ClientY(float y) { return 300 - (int)lroundf(y); }

  // Starts the editor with the script and the scripted answer to its questions.
  pid_t Start(const Script& script, int answer) {
    std::string scriptPath = m_folder + "/script.txt";
    std::ofstream(scriptPath) << script.Text();
    return StartProgram("glimmerbrook-editor",
                        {"XDG_RUNTIME_DIR=" + m_folder, "XDG_DATA_HOME=" + m_folder,
                         "GLIMMER_INPUT_SCRIPT=" + scriptPath, "GLIMMER_MESSAGEBOX_ANSWER=" + std::to_string(answer)},
                        m_folder, m_folder + "/editor.err");
  }

  // The edits of the run, six undo steps: object `moved` dragged by (30, -20),
  // turned by 20 degrees, widened by 1.2 and then scaled by 1.2 with Shift; a
  // kite placed at `place`; object `deleted` deleted. Returns the level they
  // make.
  std::vector<StoredObject> ScriptEdits(Script* script, int moved, int deleted, Point place) const {
    const StoredObject& target = m_original[moved];
    int x = ClientX(target.position.x), y = ClientY(target.position.y);
    script->Click(x, y).Drag(x, y, x + 30, y + 20);
    script->Key('R').Drag(700, 500, 700, 480);
    script->Key('S').Drag(700, 500, 710, 500);
    script->KeyDown(kShift).Drag(700, 500, 710, 500).KeyUp(kShift);
    script->Click(kToysItemX, kToysItemY).Key('3').Click(ClientX(place.x), ClientY(place.y)).Key(kEscape);
    const StoredObject& gone = m_original[deleted];
    script->Click(ClientX(gone.position.x), ClientY(gone.position.y)).Key(kDelete);

    std::vector<StoredObject> edited;
    for (int i = 0; i < (int)m_original.size(); i++) {
      if (i == deleted) continue;
      StoredObject object = m_original[i];
      if (i == moved) {
        object.position = {object.position.x + 30, object.position.y - 20};
        float c = cosf(20 * 0.017453292f), s = sinf(20 * 0.017453292f);
        for (Point& p : object.corners) p = {(p.x * c - p.y * s) * 1.2f * 1.2f, (p.x * s + p.y * c) * 1.2f};
      }
      edited.push_back(object);
    }
    return edited;
  }

  std::string m_folder;
  std::string m_level;
  std::vector<StoredObject> m_original;
};

// The kite's own picture gives its corners; they are checked by name and place only.
void ExpectKiteAt(std::vector<StoredObject>* objects, Point place) {
  for (size_t i = 0; i < objects->size(); i++) {
    if ((*objects)[i].name != "kite" || !Same((*objects)[i].position, place)) continue;
    objects->erase(objects->begin() + (long)i);
    return;
  }
  ADD_FAILURE() << "no kite at " << place.x << "," << place.y;
}

TEST_F(EditorProgramTest, EditsUndoneAndRedoneAreSavedWithF2) {
  int moved = FreeObject();
  ASSERT_GE(moved, 0);
  StoredObject afterMove = m_original[moved];
  afterMove.position = {afterMove.position.x + 30, afterMove.position.y - 20};
  int deleted = FreeObject(moved, &afterMove);
  ASSERT_GE(deleted, 0);
  Point place = PlacePoint(deleted);
  Script script;
  std::vector<StoredObject> edited = ScriptEdits(&script, moved, deleted, place);
  script.Shot(m_folder + "/edited.png");
  for (int i = 0; i < 6; i++) script.Click(kUndoButtonX, kEditButtonsY);
  script.Shot(m_folder + "/undone.png");
  for (int i = 0; i < 6; i++) script.Click(kRedoButtonX, kEditButtonsY);
  script.Key(kF2).Close();
  ASSERT_EQ(WaitForExit(Start(script, 7)), 0);
  std::vector<StoredObject> saved = ReadObjects(m_level);
  ExpectKiteAt(&saved, place);
  ExpectSameObjects(saved, edited);
  EXPECT_TRUE(fs::exists(m_folder + "/edited.png"));
}

TEST_F(EditorProgramTest, EditsUndoneAllTheWayWithCtrlZAreSavedAsTheyWere) {
  int moved = FreeObject();
  StoredObject afterMove = m_original[moved];
  afterMove.position = {afterMove.position.x + 30, afterMove.position.y - 20};
  int deleted = FreeObject(moved, &afterMove);
  ASSERT_GE(deleted, 0);
  Script script;
  ScriptEdits(&script, moved, deleted, PlacePoint(deleted));
  for (int i = 0; i < 6; i++) script.CtrlKey('Z');
  script.Key(kF2).Close();
  ASSERT_EQ(WaitForExit(Start(script, 7)), 0);
  ExpectSameObjects(ReadObjects(m_level), m_original);
}

TEST_F(EditorProgramTest, ClosingWithEditsAsksAndEachAnswerIsKept) {
  int moved = FreeObject();
  ASSERT_GE(moved, 0);
  const StoredObject& target = m_original[moved];
  int x = ClientX(target.position.x), y = ClientY(target.position.y);
  Script script;
  script.Click(x, y).Drag(x, y, x + 30, y + 20).Close();

  // Cancel: the editor keeps running with its edits, and nothing is written.
  pid_t running = Start(script, 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(25000));
  int status = 0;
  EXPECT_EQ(waitpid(running, &status, WNOHANG), 0) << "the editor ended on Cancel";
  kill(running, SIGKILL);
  waitpid(running, &status, 0);
  ExpectSameObjects(ReadObjects(m_level), m_original);
  std::ifstream errors(m_folder + "/editor.err");
  std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("level_01.lev  has been changed."), std::string::npos);

  // No: the editor ends and the file stays as it was.
  ASSERT_EQ(WaitForExit(Start(script, 7)), 0);
  ExpectSameObjects(ReadObjects(m_level), m_original);

  // Yes: the edit is saved before the end.
  ASSERT_EQ(WaitForExit(Start(script, 6)), 0);
  std::vector<StoredObject> saved = ReadObjects(m_level);
  ASSERT_EQ(saved.size(), m_original.size());
  EXPECT_TRUE(Same(saved[moved].position, {target.position.x + 30, target.position.y - 20}));
}

// Ctrl+Right leaves the level: Cancel stays with the edits (F2 then saves
// them), No leaves them unsaved, Yes saves them first.
TEST_F(EditorProgramTest, LeavingALevelWithEditsAsksAndEachAnswerIsKept) {
  int moved = FreeObject();
  ASSERT_GE(moved, 0);
  const StoredObject& target = m_original[moved];
  Point movedTo = {target.position.x + 30, target.position.y - 20};
  int x = ClientX(target.position.x), y = ClientY(target.position.y);
  Script edit;
  edit.Click(x, y).Drag(x, y, x + 30, y + 20).CtrlKey(kRight);

  Script cancel;
  cancel.Click(x, y).Drag(x, y, x + 30, y + 20).CtrlKey(kRight).Key(kF2).Close();
  ASSERT_EQ(WaitForExit(Start(cancel, 2)), 0);
  EXPECT_TRUE(Same(ReadObjects(m_level)[moved].position, movedTo));

  fs::copy_file(std::string(GLIMMER_TEST_DATA) + "/levels/stage01/level_01.lev", m_level,
                fs::copy_options::overwrite_existing);
  Script no = edit;
  no.Close();
  ASSERT_EQ(WaitForExit(Start(no, 7)), 0);
  ExpectSameObjects(ReadObjects(m_level), m_original);

  Script yes = edit;
  yes.Close();
  ASSERT_EQ(WaitForExit(Start(yes, 6)), 0);
  EXPECT_TRUE(Same(ReadObjects(m_level)[moved].position, movedTo));
}

}  // namespace
