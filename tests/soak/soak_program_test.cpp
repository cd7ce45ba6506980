// The long scripted play: the real game under the sanitizers with leak
// checking plays every stage of the demo game (comics skipped, every level
// solved with the developer keys, the stage map's new-stage sequences, the
// credits after the last stage), then the first half of the stages a second
// time, and quits. It must exit cleanly with no sanitizer or GL error report,
// and the heap it holds at each stage start of the second pass must stay
// near what it held at the same stage's start in the first pass. The clock runs six times as fast
// (GLIMMER_TIME_SCALE), so the half hour of game time takes some six minutes.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/player/player_data.h"
#include "tests/app/program_fixture.h"

namespace {

constexpr int kTimeScale = 6;
constexpr int kSecondPassStages = 11;
constexpr int kStages = 22;
constexpr int kMiniGameMode = 4;
constexpr int kKeyEnter = 13, kKeySpace = 32, kKeyBackspace = 8;
constexpr long kKiB = 1024;

// The levels of one stage of the demo data, by game mode.
struct Stage {
  std::vector<int> modes;
};

int LevelMode(const std::string& path) {
  std::string text;
  for (unsigned char c : ReadBytes(path)) text += (char)c;
  size_t at = text.find("\ngamemode=");
  return at == std::string::npos ? -1 : atoi(text.c_str() + at + 10);
}

std::vector<Stage> ReadStages() {
  std::vector<Stage> stages(kStages);
  for (int s = 0; s < kStages; s++) {
    char folder[64];
    snprintf(folder, sizeof folder, "%s/levels/stage%02d", GLIMMER_TEST_DATA, s + 1);
    for (int l = 1;; l++) {
      char path[96];
      snprintf(path, sizeof path, "%s/level_%02d.lev", folder, l);
      struct stat info;
      if (stat(path, &info) != 0) break;
      stages[(size_t)s].modes.push_back(LevelMode(path));
    }
  }
  return stages;
}

// An input script in game milliseconds, lines kept in the order they are
// added among lines of the same time.
struct Timeline {
  struct Line {
    long ms;
    size_t order;
    std::string text;
  };
  std::vector<Line> lines;

  void Add(long ms, const std::string& text) { lines.push_back(Line{ms, lines.size(), text}); }
  void Key(long ms, int key) { Add(ms, "WM_KEYDOWN " + std::to_string(key)); }
  void Click(long ms, int x, int y) {
    std::string at = " " + std::to_string(y * 65536 + x);
    Add(ms, "WM_LBUTTONDOWN 1" + at);
    Add(ms + 80, "WM_LBUTTONUP 0" + at);
  }
  void Shot(long ms, const std::string& path) { Add(ms, "screenshot " + path); }
  std::string Text() const {
    std::vector<Line> sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Line& a, const Line& b) { return a.ms < b.ms; });
    std::string text;
    for (const Line& line : sorted) text += std::to_string(line.ms) + " " + line.text + "\n";
    return text;
  }
};

// Where the game's buttons are, in window pixels.
constexpr int kSkipX = 80, kSkipY = 12;               // the comics' skip button
constexpr int kTipButtonX = 214, kTipButtonY = 193;   // the first tip's continue button
constexpr int kTargetTipX = 515, kTargetTipY = 168;   // the second tip's continue button
constexpr int kSliderUpX = 638, kSliderUpY = 80;      // above the stage slider: one stage back
constexpr int kBoardX = 400, kBoardY = 560;           // below the mini-game's board, clear of the dialogs

// Writes the play of the whole game into a timeline. Each step is sent more
// than once where a second copy is harmless in the state that follows (an
// Enter in the comics, a skip click on the "target" dialog, an Enter during
// the ready-go), so that a press that meets a page still sliding in is made
// good by the next one. The stage-start screenshots mark where the test
// reads the resident memory.
class SoakScript {
 public:
  SoakScript(const std::vector<Stage>& stages, const std::string& folder)
      : heapPath(folder + "/heap.txt"), m_Stages(stages), m_Folder(folder) {}

  Timeline timeline;
  std::string heapPath;                 // the heap's figure at each stage start, a line each
  std::vector<std::string> stageShots;  // in order: pass 1 stages, then pass 2 stages
  std::vector<std::string> lookShots;   // pictures to look at
  long end = 0;

  void Write(int secondPassStages) {
    StartGame();
    for (int s = 0; s < kStages; s++) PlayStage(s, 1);
    WatchCredits();
    BackToFirstStage();
    for (int s = 0; s < secondPassStages; s++) PlayStage(s, 2);
    timeline.Add(m_At + 3000, "WM_CLOSE");
    end = m_At + 3000;
  }

 private:
  const std::vector<Stage>& m_Stages;
  std::string m_Folder;
  long m_At = 0;
  int m_LevelsPlayed = 0;

  void Look(long ms, const std::string& name) {
    lookShots.push_back(m_Folder + "/" + name + ".png");
    timeline.Shot(ms, lookShots.back());
  }

  // The splash pictures and the loading screen, a new profile, the main
  // page, the stage map, and "start".
  void StartGame() {
    timeline.Key(700, kKeySpace);
    timeline.Key(2200, kKeySpace);
    timeline.Key(18000, kKeySpace);
    timeline.Key(24000, kKeySpace);  // a load that outlasted the first key
    for (int i = 0; i < 4; i++) timeline.Key(28000 + 200 * i, kKeyBackspace);
    long at = 29000;
    for (const char* c = "SOAK"; *c; c++, at += 200) timeline.Key(at, *c);
    Look(at + 500, "newprofile");
    timeline.Key(at + 1000, kKeyEnter);  // "ok": the main page
    m_At = at + 5000;
    Look(m_At - 500, "mainpage");
    StartStageFromMenu();
  }

  // Enter on the main page ("play") and on the stage map ("start"); the
  // presses after the one that started the stage advance the comics.
  void StartStageFromMenu() {
    timeline.Key(m_At, kKeyEnter);
    Look(m_At + 3500, "stagemap");
    for (int i = 0; i < 3; i++) timeline.Key(m_At + 4000 + 1200 * i, kKeyEnter);
    m_At += 4000;
  }

  void PlayStage(int s, int pass) {
    stageShots.push_back(m_Folder + "/pass" + std::to_string(pass) + "_stage" + std::to_string(s + 1) + ".png");
    timeline.Shot(m_At + 1000, stageShots.back());
    timeline.Add(m_At + 1000, "heap " + heapPath);
    const std::vector<int>& modes = m_Stages[(size_t)s].modes;
    for (size_t l = 0; l < modes.size(); l++)
      PlayLevel(modes[l], pass == 1 && s == 0 && l < 2, s == kStages - 1 && l + 1 == modes.size());
    // The stage's closing comics, skipped; a second skip click meets the
    // map, where it does nothing, but would leave the credits.
    timeline.Click(m_At + 3000, kSkipX, kSkipY);
    if (s == kStages - 1) return;
    timeline.Click(m_At + 4200, kSkipX, kSkipY);
    m_At += 4200;
    // The map's new-stage sequence: the transition, the pulsing lock, the
    // arrow's move and rest; "start" acts only after it.
    if (pass == 1 && s == 0) Look(m_At + 4000, "newstage");
    for (int i = 0; i < 3; i++) timeline.Key(m_At + 8000 + 1200 * i, kKeyEnter);
    m_At += 8000;
  }

  // One level from the start of its comics: skip, the "target" dialog's
  // "ok", the first-run tips of a new profile, Z (twice: the second press
  // after the completion opens "levelcomplete"), then its "oknextlevel",
  // which starts the next level's comics or ends the stage. After the last
  // level of the game nothing follows "oknextlevel": a key would leave the
  // credits at once.
  void PlayLevel(int mode, bool look, bool lastOfGame) {
    std::string name = "level" + std::to_string(m_LevelsPlayed + 1);
    timeline.Click(m_At + 1200, kSkipX, kSkipY);
    timeline.Click(m_At + 2200, kSkipX, kSkipY);
    if (look) Look(m_At + 2900, name + "_target");
    timeline.Key(m_At + 3200, kKeyEnter);
    timeline.Key(m_At + 4000, kKeyEnter);
    long at = m_At + 5000;
    if (look) Look(at - 300, name + "_play");
    if (m_LevelsPlayed < 2) {
      // After the ready-go, whichever of the two tips shows takes its
      // click; the other click is a miss in the scene.
      timeline.Click(at + 1400, kTipButtonX, kTipButtonY);
      timeline.Click(at + 2200, kTargetTipX, kTargetTipY);
      at += 3200;
    }
    if (m_LevelsPlayed == 0) TypeDeveloperWord(&at);
    m_LevelsPlayed++;
    timeline.Key(at, 'Z');
    if (mode == kMiniGameMode) {
      // The solved board's banner, then a click lets the board go.
      timeline.Click(at + 5000, kBoardX, kBoardY);
      timeline.Click(at + 6200, kBoardX, kBoardY);
      at += 6200;
    } else {
      timeline.Key(at + 1400, 'Z');
      at += 1400;
    }
    if (look) Look(at + 800, name + "_complete");
    timeline.Key(at + 1500, kKeyEnter);  // the first of the run is swallowed
    if (!lastOfGame) {
      timeline.Key(at + 2700, kKeyEnter);
      timeline.Key(at + 3900, kKeyEnter);
    }
    m_At = at + 1500;
  }

  // The hidden word that turns the developer keys on, typed in play.
  void TypeDeveloperWord(long* at) {
    for (const char* c = "KIRONLEV"; *c; c++, *at += 200) timeline.Key(*at, *c);
    *at += 1000;
  }

  // The roll shows each entry for five seconds; any key then leaves it for
  // the main page.
  void WatchCredits() {
    Look(m_At + 22000, "credits");  // the last entry, which stays
    timeline.Key(m_At + 30000, kKeyEnter);
    m_At += 34000;
    Look(m_At - 500, "mainagain");
  }

  // "play", then the slider's top end clicked until the first stage is
  // chosen, and "start".
  void BackToFirstStage() {
    timeline.Key(m_At, kKeyEnter);
    m_At += 4000;
    for (int i = 0; i < kStages; i++) timeline.Click(m_At + 400 * i, kSliderUpX, kSliderUpY);
    m_At += 400 * kStages + 1000;
    Look(m_At - 500, "firststageagain");
    for (int i = 0; i < 3; i++) timeline.Key(m_At + 1200 * i, kKeyEnter);
  }
};

long ReadStatusKiB(pid_t child, const char* field) {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, strlen(field), field) == 0) return atol(line.c_str() + strlen(field) + 1);
  return -1;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string ReadText(const std::string& path) {
  std::vector<unsigned char> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

class SoakProgramTest : public ProgramFixture {};

TEST_F(SoakProgramTest, EveryStageAndHalfOfThemAgainWithoutLeaksErrorsOrGrowingMemory) {
  std::vector<Stage> stages = ReadStages();
  for (const Stage& stage : stages) ASSERT_FALSE(stage.modes.empty());
  SoakScript script(stages, folder);
  script.Write(kSecondPassStages);
  ASSERT_GE(script.end, 10 * 60 * 1000);  // at least ten minutes of game time

  std::string scriptPath = folder + "/soak.txt", errorsPath = folder + "/soak.err";
  // A slow frame moves the script on by 300 ms at most.
  std::ofstream(scriptPath) << "0 maxstep 300\n" << script.timeline.Text();
  auto started = std::chrono::steady_clock::now();
  pid_t child = StartProgram("glimmerbrook",
                             {"XDG_RUNTIME_DIR=" + folder, "XDG_DATA_HOME=" + folder,
                              "GLIMMER_INPUT_SCRIPT=" + scriptPath, "GLIMMER_TIME_SCALE=" + std::to_string(kTimeScale),
                              "GLIMMER_GL_CHECK=1", "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1",
                              "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"},
                             GLIMMER_BUILD_DIR, errorsPath);
  ASSERT_GT(child, 0);

  // The resident memory as each stage-start picture appears, and the peak.
  std::vector<long> residentKiB;
  long peakKiB = 0;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (residentKiB.size() < script.stageShots.size() && Exists(script.stageShots[residentKiB.size()]))
      residentKiB.push_back(ReadStatusKiB(child, "VmRSS:"));
    peakKiB = std::max(peakKiB, ReadStatusKiB(child, "VmHWM:"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::string errors = ReadText(errorsPath);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.substr(0, 4000);
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error", "GL error"})
    EXPECT_EQ(errors.find(report), std::string::npos) << report << ":\n" << errors.substr(0, 4000);

  // Every level of every stage was finished: each has its best time.
  std::vector<unsigned char> records = ReadBytes(folder + "/Glimmerbrook2/records.dat");
  static RecordEntry best[kMaxRecords];
  ASSERT_TRUE(ParseRecords((const char*)records.data(), records.size(), best));
  for (int s = 0; s < kStages; s++)
    for (int l = 0; l < (int)stages[(size_t)s].modes.size() && l < kMaxLevelsPerStage; l++)
      EXPECT_LT(best[s * kMaxLevelsPerStage + l].timeMs, kNoRecordMs) << "stage " << s + 1 << " level " << l + 1;
  std::vector<unsigned char> profiles = ReadBytes(folder + "/Glimmerbrook2/profiles.dat");
  Profile stored[kMaxProfiles];
  ASSERT_TRUE(ParseProfiles((const char*)profiles.data(), profiles.size(), stored));
  EXPECT_EQ(stored[0].reachedStage, kStages - 1);

  // The table of resident memory and heap per stage, kept in the build folder.
  std::vector<long> heapKiB;
  std::ifstream heapFile(script.heapPath);
  for (long bytes; heapFile >> bytes;) heapKiB.push_back(bytes / kKiB);
  ASSERT_EQ(residentKiB.size(), script.stageShots.size()) << "stage starts seen";
  ASSERT_EQ(heapKiB.size(), script.stageShots.size()) << "heap figures written";
  size_t firstPass = std::min((size_t)kStages, residentKiB.size());
  std::string table = "stage  resident MB: first  second  heap MB: first  second\n";
  auto secondPass = [&](const std::vector<long>& kib, size_t s) {
    char cell[32] = "-";
    if (s + firstPass < kib.size()) snprintf(cell, sizeof cell, "%.1f", (double)kib[s + firstPass] / kKiB);
    return std::string(cell);
  };
  for (size_t s = 0; s < firstPass; s++) {
    char row[128];
    snprintf(row, sizeof row, "%5zu  %18.1f  %6s  %14.1f  %6s\n", s + 1, (double)residentKiB[s] / kKiB,
             secondPass(residentKiB, s).c_str(), (double)heapKiB[s] / kKiB, secondPass(heapKiB, s).c_str());
    table += row;
  }
  char summary[160];
  snprintf(summary, sizeof summary, "peak resident %.1f MB; game time %.1f min in %.1f min of wall time\n",
           (double)peakKiB / kKiB, (double)script.end / 60000.0, wallSeconds / 60.0);
  table += summary;
  std::ofstream(std::string(GLIMMER_BUILD_DIR) + "/soak_memory.txt") << table;
  printf("%s", table.c_str());
  // Growth is judged on the heap in use, which leaves out the sanitizer's
  // quarantine and caches (they move resident memory by tens of MB from run
  // to run). The first stages load what later ones reuse, so the first
  // pass's highest figure is the mark.
  constexpr long kAllowedGrowthKiB = 1 * kKiB;
  long firstHighest = *std::max_element(heapKiB.begin(), heapKiB.begin() + (long)firstPass);
  for (size_t s = firstPass; s < heapKiB.size(); s++)
    EXPECT_LE(heapKiB[s], firstHighest + kAllowedGrowthKiB) << "second pass, stage " << s - firstPass + 1;
}

}  // namespace
