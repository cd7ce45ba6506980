// Starts the real programs of the build headless, each with its own
// player-data folder and a scripted list of timed window messages.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path) {
  std::vector<unsigned char> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeySpace = 32, kKeyUp = 38;

// An input script built in time order: each line at a time in milliseconds
// from the start of the run.
struct Script {
  std::string text;
  std::vector<std::string> shots;
  std::string folder;
  // Every time is stretched by this percentage; by half again unless told, so
  // that a loaded machine running two of these side by side still keeps up.
  int stretch = 150;

  std::string At(int ms) const { return std::to_string(ms * stretch / 100); }

  void Key(int ms, int key) { text += At(ms) + " WM_KEYDOWN " + std::to_string(key) + "\n"; }
  // Letters typed as key presses, `gap` milliseconds apart; returns the time after.
  int Type(int ms, const char* letters, int gap = 150) {
    for (const char* c = letters; *c; c++, ms += gap) Key(ms, (unsigned char)*c);
    return ms;
  }
  void Click(int ms, int x, int y) {
    std::string at = " " + std::to_string(y * 65536 + x) + "\n";
    text += At(ms - 150) + " WM_MOUSEMOVE 0" + at;
    text += At(ms) + " WM_LBUTTONDOWN 1" + at;
    text += At(ms + 80) + " WM_LBUTTONUP 0" + at;
  }
  // The left button held down at a point and moved there, as a slider is dragged.
  void Drag(int ms, int x, int y) {
    std::string at = " " + std::to_string(y * 65536 + x) + "\n";
    text += At(ms) + " WM_MOUSEMOVE 0" + at;
    text += At(ms + 100) + " WM_LBUTTONDOWN 1" + at;
    text += At(ms + 300) + " WM_MOUSEMOVE 1" + at;
    text += At(ms + 700) + " WM_LBUTTONUP 0" + at;
  }
  void Shot(int ms, const std::string& name) {
    shots.push_back(folder + "/" + name + ".png");
    text += At(ms) + " screenshot " + shots.back() + "\n";
  }
  void Close(int ms) { text += At(ms) + " WM_CLOSE\n"; }
  // From the start on, the script's clock moves at most `limitMs` in one
  // frame, so the lines after a load (the deferred load, a level's load) keep
  // their spacing however long it took.
  void LimitStep(int limitMs) { text += "0 maxstep " + std::to_string(limitMs) + "\n"; }
};

// Rewrites a pack with one entry changed: `change` gets the entry's payload
// as stored (scrambled with the name, so a cut or noise needs no unscrambling)
// and returns false to drop the entry. Each entry is a zero-terminated name, a
// little-endian 32-bit size and the payload; the others are copied as they
// are. False when the pack does not parse or holds no such entry.
inline bool RewritePackEntry(const std::string& path, const char* name,
                             const std::function<bool(std::vector<unsigned char>*)>& change) {
  std::vector<unsigned char> pack = ReadBytes(path), kept;
  bool found = false;
  for (size_t at = 0; at < pack.size();) {
    size_t end = at;
    while (end < pack.size() && pack[end]) end++;
    if (end + 5 > pack.size()) return false;
    size_t size = pack[end + 1] | pack[end + 2] << 8 | pack[end + 3] << 16 | (size_t)pack[end + 4] << 24;
    size_t next = end + 5 + size;
    if (next > pack.size()) return false;
    std::vector<unsigned char> payload(pack.begin() + (long)end + 5, pack.begin() + (long)next);
    bool match = std::string(pack.begin() + (long)at, pack.begin() + (long)end) == name;
    found = found || match;
    if (!match || change(&payload)) {
      uint32_t length = (uint32_t)payload.size();
      kept.insert(kept.end(), pack.begin() + (long)at, pack.begin() + (long)end + 1);
      for (int shift = 0; shift < 32; shift += 8) kept.push_back((unsigned char)(length >> shift));
      kept.insert(kept.end(), payload.begin(), payload.end());
    }
    at = next;
  }
  unlink(path.c_str());  // a copy of the data made with hard links shares the build's pack
  std::ofstream(path, std::ios::binary).write((const char*)kept.data(), (long)kept.size());
  return found;
}

inline bool RewritePackWithout(const std::string& path, const char* name) {
  return RewritePackEntry(path, name, [](std::vector<unsigned char>*) { return false; });
}

// A new folder under /tmp (named from `pattern`, ending in XXXXXX) holding
// the demo data as "data": its levels copied, so that a run may change them,
// the rest linked. Returns the folder.
inline std::string MakeFolderWithEditableLevels(const char* pattern) {
  namespace fs = std::filesystem;
  std::string name = pattern;
  EXPECT_NE(mkdtemp(name.data()), nullptr);
  fs::create_directory(name + "/data");
  for (const fs::directory_entry& entry : fs::directory_iterator(GLIMMER_TEST_DATA)) {
    fs::path target = name + "/data/" + entry.path().filename().string();
    if (entry.path().filename() == "levels") {
      fs::copy(entry.path(), target, fs::copy_options::recursive);
    } else {
      fs::create_symlink(entry.path(), target);
    }
  }
  return name;
}

// Starts `program` of the build in `workFolder` with the test environment
// (offscreen video, dummy audio, boxes on standard error) and `settings`
// ("NAME=value", each replacing the variable of that name); with an
// `errorsPath` its standard error goes there. Returns the process id.
inline pid_t StartProgram(const char* program, std::vector<std::string> settings, const std::string& workFolder,
                          const std::string& errorsPath) {
  settings.insert(settings.begin(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "GLIMMER_MESSAGEBOX=stderr"});
  std::vector<char*> environment;
  for (char** entry = environ; *entry; entry++) {
    std::string text = *entry;
    bool replaced = false;
    for (const std::string& setting : settings)
      replaced = replaced || text.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
    if (!replaced) environment.push_back(*entry);
  }
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/" + program;
  char* arguments[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  if (!errorsPath.empty())
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  EXPECT_EQ(posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The exit code of a started program, -1 when it did not exit by itself.
inline int WaitForExit(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int kKilledAfterTimeLimit = -2;

// As WaitForExit, but a program still running after `seconds` is killed and
// kKilledAfterTimeLimit returned.
inline int WaitForExitWithin(pid_t child, int seconds) {
  timespec tick{0, 100 * 1000 * 1000};
  for (int waited = 0; waited < seconds * 10; waited++) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    nanosleep(&tick, nullptr);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return kKilledAfterTimeLimit;
}

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glimmer-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  // GLIMMER_KEEP_PROGRAM_FOLDER keeps the folder (screenshots, player data) to look at.
  void TearDown() override {
    if (!getenv("GLIMMER_KEEP_PROGRAM_FOLDER")) std::system(("rm -rf '" + folder + "'").c_str());
  }

  // Starts a program of the build with an input script; returns its process
  // id. With `captureErrors` its standard error goes to "<name>.err".
  // The program runs in `workFolder` (the build folder unless told), which
  // holds its "data" folder; a `lockFolder` of its own lets it run beside
  // another copy.
  pid_t Start(const char* program, const std::string& script, const std::string& name, bool captureErrors = false,
              const std::string& workFolder = GLIMMER_BUILD_DIR, const std::string& lockFolder = "") {
    std::string scriptPath = folder + "/" + name + ".txt";
    std::ofstream(scriptPath) << script;
    return StartProgram(program,
                        {"XDG_RUNTIME_DIR=" + (lockFolder.empty() ? folder : lockFolder), "XDG_DATA_HOME=" + folder,
                         "GLIMMER_INPUT_SCRIPT=" + scriptPath},
                        workFolder, captureErrors ? folder + "/" + name + ".err" : std::string());
  }

  std::string folder;
};
