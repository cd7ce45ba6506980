// The real game killed while it saves the player data: a scripted run opens
// the options page and leaves it (which saves the three files), then closes
// the window (another save). Copies of the run are killed at random moments
// inside their first save; every player file afterwards is byte for byte the
// one the run found or the one an unbroken run leaves.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/player/player_data.h"
#include "tests/app/program_fixture.h"
#include "tests/killsave/folder_watch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeySpace = 32, kKeyDown = 40;
const char* const kPlayerFiles[] = {"settings.dat", "profiles.dat", "records.dat"};

std::string ReadText(const std::string& path) {
  std::vector<unsigned char> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Files as an older run could have left them, which the game reads and
// writes back changed: padding and a stray drawn-cursor byte in the
// settings, a reserved profile field that is not 0, an unbeatable time.
void WriteOldPlayerFiles(const std::string& folder) {
  fs::create_directories(folder);
  Settings settings;
  settings.musicVolume = 35;
  settings.soundVolume = 70;
  settings.profileCount = 1;
  settings.customCursor = true;
  settings.fullscreen = 0;
  settings.reserved = 4;
  std::string bytes(kSettingsFileSize, 0);
  WriteSettingsImage(settings, bytes.data());
  bytes[16] = 2;
  bytes[17] = 9;
  std::ofstream(folder + "/settings.dat", std::ios::binary) << bytes;

  static Profile profiles[kMaxProfiles] = {};
  const char16_t name[] = u"Vera";
  for (size_t i = 0; name[i]; i++) profiles[0].name[i] = name[i];
  profiles[0].savedStage = 2;
  profiles[0].reachedStage = 3;
  profiles[0].reserved = 7;
  bytes.assign(kProfilesFileSize, 0);
  WriteProfilesImage(profiles, bytes.data());
  std::ofstream(folder + "/profiles.dat", std::ios::binary) << bytes;

  static RecordEntry records[kMaxRecords];
  for (RecordEntry& record : records) record = RecordEntry{{}, kNoRecordMs};
  records[0] = RecordEntry{{u'V', u'e', u'r', u'a'}, 48000};
  records[5] = RecordEntry{{u'G', u'h', u'o', u's', u't'}, -5};
  bytes.assign(kRecordsFileSize, 0);
  WriteRecordsImage(records, bytes.data());
  std::ofstream(folder + "/records.dat", std::ios::binary) << bytes;
}

// The splash pictures and the loading screen passed with the space bar, the
// options page opened from the main page and left with Esc (a save), then
// the window closed (another). The keys leave the pages ample time, and
// every time is stretched by half again, as a loaded machine running several
// copies at once needs.
std::string OptionsScript() {
  std::string text;
  auto key = [&](int ms, int code) {
    text += std::to_string(ms * 3 / 2) + " WM_KEYDOWN " + std::to_string(code) + "\n";
  };
  for (int ms : {700, 2200, 9000, 11000}) key(ms, kKeySpace);
  key(14000, kKeyDown);
  key(15500, kKeyEnter);
  key(19000, kKeyEsc);
  text += std::to_string(22500 * 3 / 2) + " WM_CLOSE\n";
  return text;
}

// The bytes of a file in hexadecimal, for a failure message.
std::string Hex(const std::string& bytes) {
  std::string text;
  char digits[4];
  for (unsigned char byte : bytes) {
    snprintf(digits, sizeof digits, "%02x ", byte);
    text += digits;
  }
  return text;
}

class KilledGameProgramTest : public ProgramFixture {
 protected:
  // The player-data folder of a run started with XDG_DATA_HOME = `home`.
  static std::string Players(const std::string& home) { return home + "/Glimmerbrook2"; }

  pid_t StartRun(const std::string& home) {
    std::string scriptPath = home + "/script.txt";
    std::ofstream(scriptPath) << OptionsScript();
    return StartProgram("glimmerbrook",
                        {"XDG_RUNTIME_DIR=" + home, "XDG_DATA_HOME=" + home, "GLIMMER_INPUT_SCRIPT=" + scriptPath},
                        GLIMMER_BUILD_DIR, home + "/errors.txt");
  }
};

struct ProgramRun {
  std::string home;
  pid_t pid = -1;
  std::unique_ptr<CFolderWatch> watch;
  int killAfterCreated = 0;  // the kill comes this many created files into the saves
  long long killAtUs = -1;
  bool killed = false;
};

TEST_F(KilledGameProgramTest, KilledWhileSavingLeavesEveryPlayerFileOldOrNew) {
  const int kKilledRuns = 4;
  std::vector<ProgramRun> runs(kKilledRuns + 1);  // the last one runs to its end
  // Each save writes three files; the kill comes inside the first save.
  unsigned seed = 4242;
  for (size_t i = 0; i < runs.size(); i++) {
    ProgramRun& run = runs[i];
    run.home = folder + "/run" + std::to_string(i);
    WriteOldPlayerFiles(Players(run.home));
    run.watch = std::make_unique<CFolderWatch>(std::vector<std::string>{Players(run.home)});
    seed = seed * 1103515245 + 12345;
    run.killAfterCreated = i < (size_t)kKilledRuns ? 1 + (int)((seed >> 8) % 3) : 0;
    run.pid = StartRun(run.home);
  }
  std::string old[3];
  for (int f = 0; f < 3; f++) old[f] = ReadText(Players(runs[0].home) + "/" + kPlayerFiles[f]);

  size_t ended = 0;
  long long deadline = NowUs() + 120000000;
  while (ended < runs.size() && NowUs() < deadline) {
    std::vector<pollfd> fds;
    for (ProgramRun& run : runs) fds.push_back({run.pid > 0 ? run.watch->Fd() : -1, POLLIN, 0});
    poll(fds.data(), fds.size(), 2);
    for (ProgramRun& run : runs) {
      if (run.pid <= 0) continue;
      run.watch->Drain();
      if (run.killAfterCreated > 0 && run.killAtUs < 0 && run.watch->created >= run.killAfterCreated) {
        seed = seed * 1103515245 + 12345;
        run.killAtUs = NowUs() + (long long)((seed >> 8) % 3000);
      }
      if (run.killAtUs >= 0 && NowUs() >= run.killAtUs) {
        kill(run.pid, SIGKILL);
        run.killed = true;
      }
      int status = 0;
      if (waitpid(run.pid, &status, run.killed ? 0 : WNOHANG) != run.pid) continue;
      run.pid = -1;
      ended++;
    }
  }
  for (ProgramRun& run : runs)
    if (run.pid > 0) kill(run.pid, SIGKILL), waitpid(run.pid, nullptr, 0);
  ASSERT_EQ(ended, runs.size()) << "a run did not end";

  // The unbroken run wrote every file anew.
  const ProgramRun& whole = runs.back();
  std::string saved[3];
  for (int f = 0; f < 3; f++) {
    saved[f] = ReadText(Players(whole.home) + "/" + kPlayerFiles[f]);
    EXPECT_NE(saved[f], old[f]) << kPlayerFiles[f] << "\n" << ReadText(whole.home + "/errors.txt");
  }
  int killed = 0, cut = 0;
  for (const ProgramRun& run : runs) {
    killed += run.killed;
    cut += std::distance(fs::directory_iterator(Players(run.home)), fs::directory_iterator()) > 3;
    for (int f = 0; f < 3; f++) {
      std::string bytes = ReadText(Players(run.home) + "/" + kPlayerFiles[f]);
      EXPECT_TRUE(bytes == old[f] || bytes == saved[f])
          << kPlayerFiles[f] << " of " << run.home << " is neither file (" << bytes.size() << " bytes)"
          << (f == 0 ? "\n" + Hex(bytes) + "\nnot\n" + Hex(old[f]) + "\nnor\n" + Hex(saved[f]) : std::string());
    }
  }
  EXPECT_EQ(killed, kKilledRuns) << "some runs ended before their kill";
  // How many kills cut a file half written (their temporaries are left).
  RecordProperty("KillsInsideAWrite", cut);
}

}  // namespace
