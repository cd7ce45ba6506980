// The speed and memory goals measured side by side in one run, each measure in
// a fresh process of its own (this program started again with the measure's
// name), then printed as one table with the ratios. Run it under a real X
// server, where presents are real (scripts/bench starts one), on a Release
// build beside its "data" folder.
//
// Measures:
//   bare   a bare SDL2/OpenGL clear-and-present loop: wall time per frame,
//          and the process's CPU time per second at a fixed frame rate
//   play   the deferred full load, then the game-play frame of the busiest
//          level (most objects of all stages) as the shell runs it; the peak
//          resident memory after the load and after the frames
//   floor  the same deferred load once more, keeping every picture and sound
//          file it decodes, which are then decoded again alone
//   menu   the real program (its composition and WinMain) from the start to
//          its first menu frame, then the still main menu at the fixed rate
//   soak   the real program over a scripted play of several levels: its peak
//          resident memory
//
// The menu and soak measures watch the program from outside its code: the
// build wraps PresentFrame, DecodeImage and DecodeWholeFile at link time
// (bench/CMakeLists.txt), and the wrappers below look at each present and
// each decode before passing it on.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <epoxy/gl.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/composition.h"
#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "frontend/menu/menu.h"
#include "frontend/screens/menu_screen.h"
#include "game/level/level.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "platform/bass/stream_decoder.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/win32/files.h"
#include "platform/win32/keys.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The rate at which the bare loop and the still menu are compared.
constexpr double kFixedRateHz = 60;
constexpr double kCpuWindowSeconds = 5;
constexpr int kWarmFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kStages = 22;
constexpr int kMaxLevelsPerStage = 20;

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// The whole process's CPU time, its rendering threads included.
double ProcessCpu() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// This thread's CPU time: the load's own work, which a loaded machine
// stretches less than the wall time.
double ThreadCpu() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void SleepUntil(double when) {
  double left = when - Now();
  if (left <= 0) return;
  timespec wait = {(time_t)left, (long)((left - (double)(time_t)left) * 1e9)};
  nanosleep(&wait, nullptr);
}

// The peak resident set of this process, in MB.
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Figure(const char* name, double value) { printf("figure %s %.6f\n", name, value); }

fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

// A fresh folder for one measure's player data, lock file and script,
// removed when the measure ends.
std::string g_WorkFolder;

std::string MakeWorkFolder() {
  char pattern[] = "/tmp/glimmer-goals-XXXXXX";
  if (!mkdtemp(pattern)) return "";
  setenv("XDG_RUNTIME_DIR", pattern, 1);
  setenv("XDG_DATA_HOME", pattern, 1);
  g_WorkFolder = pattern;
  return pattern;
}

// ---- the bare loop ----

int RunBare() {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    fprintf(stderr, "goals: no OpenGL window\n");
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  auto frame = [&] {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  };
  for (int i = 0; i < kWarmFrames; i++) frame();
  std::vector<double> times;
  for (int i = 0; i < kMeasuredFrames; i++) {
    double start = Now();
    frame();
    times.push_back(Now() - start);
  }
  Figure("bare_frame_ms", Median(times) * 1000);
  double start = Now(), cpu = ProcessCpu();
  int frames = 0;
  for (double next = start; next < start + kCpuWindowSeconds; next += 1 / kFixedRateHz, frames++) {
    frame();
    SleepUntil(next + 1 / kFixedRateHz);
  }
  Figure("bare_cpu_ms_per_s", (ProcessCpu() - cpu) * 1000 / (Now() - start));
  Figure("bare_cpu_ms_per_frame", (ProcessCpu() - cpu) * 1000 / frames);
  Figure("bare_fps", frames / (Now() - start));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// ---- the game's own set-up, without WinMain ----

// The window, the device and the folders as WinMain leaves them, with the
// player data in a folder of its own.
bool SetUpGame() {
  std::string user = MakeWorkFolder() + "/Glimmerbrook2";
  std::string data = (BuildFolder() / "data").string() + "/";
  std::string levels = data + "levels/";
  if (levels.size() >= sizeof g_LevelsDir || user.size() >= sizeof g_UserDir) return false;
  memcpy(g_DataDir, data.c_str(), data.size() + 1);
  memcpy(g_LevelsDir, levels.c_str(), levels.size() + 1);
  memcpy(g_UserDir, user.c_str(), user.size() + 1);
  g_Fullscreen = 0;
  BuildSqrtTable();
  if (!CreateMainWindow() || !InitDirect3D(g_Window)) return false;
  ShowWindow(g_Window, SW_SHOW);
  SetupProjection();
  SetCurrentDirectoryA(g_DataDir);
  ComposeProgram();
  return true;
}

// The level of all stages with the most objects: its stage and level
// indices, from 0.
int FindBusiestLevel(int* stageIndex, int* levelIndex) {
  int most = -1;
  for (int stage = 1; stage <= kStages; stage++)
    for (int level = 1; level <= kMaxLevelsPerStage; level++) {
      char folder[600], name[32];
      snprintf(folder, sizeof folder, "%sstage%.2i", g_LevelsDir, stage);
      snprintf(name, sizeof name, "level_%.2i.lev", level);
      if (!SetCurrentDirectoryA(folder) || !g_Level.Load(name)) continue;
      if (g_Level.objectCount > most) {
        most = g_Level.objectCount;
        *stageIndex = stage - 1;
        *levelIndex = level - 1;
      }
    }
  g_Level.Clear();
  SetCurrentDirectoryA(g_DataDir);
  return most;
}

void RunFramesFor(double seconds) {
  for (double end = Now() + seconds; Now() < end;) RunFrame();
}

int RunPlay() {
  if (!SetUpGame()) {
    fprintf(stderr, "goals: no window, device or folders\n");
    return 1;
  }
  double start = Now(), cpu = ThreadCpu();
  RunDeferredLoad();
  Figure("load_s", Now() - start);
  Figure("load_cpu_s", ThreadCpu() - cpu);
  Figure("rss_load_mb", PeakResidentMb());

  int stage = 0, level = 0;
  int objects = FindBusiestLevel(&stage, &level);
  Figure("busiest_stage", stage + 1);
  Figure("busiest_level", level + 1);
  Figure("busiest_objects", objects);
  g_StageIndex = stage;
  g_LevelIndex = level;
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  StartLevelWithTargetDialog();
  g_CurrentScreen = &g_GameplayScreen;
  g_AppActive = 1;
  RestartFrameClock();
  // The "target" dialog slides in; its "ok" starts the ready-go sequence.
  RunFramesFor(1.5);
  MainWndProc(g_Window, WM_KEYDOWN, VK_RETURN, 0);
  RunFramesFor(4);
  if (g_GameDialogOpen) fprintf(stderr, "goals: the \"target\" dialog is still open\n");
  std::vector<double> times;
  for (int i = 0; i < kMeasuredFrames; i++) {
    double frameStart = Now();
    RunFrame();
    times.push_back(Now() - frameStart);
  }
  Figure("play_frame_ms", Median(times) * 1000);
  Figure("rss_level_mb", PeakResidentMb());
  ShutdownApp();
  return 0;
}

// ---- decoding alone ----

// Filled while the load runs in the floor measure: the inputs of every decode.
bool g_KeepDecodes = false;
std::vector<std::vector<unsigned char>> g_DecodedPictures;
std::vector<std::string> g_DecodedSounds;

int RunFloor() {
  if (!SetUpGame()) {
    fprintf(stderr, "goals: no window, device or folders\n");
    return 1;
  }
  g_KeepDecodes = true;
  RunDeferredLoad();
  g_KeepDecodes = false;
  double start = Now(), cpu = ThreadCpu();
  for (const std::vector<unsigned char>& file : g_DecodedPictures) {
    DecodedImage image;
    DecodeImage(file.data(), file.size(), &image);
  }
  for (const std::string& path : g_DecodedSounds) {
    int16_t* pcm = nullptr;
    int32_t frames = 0;
    int channels = 0, rate = 0;
    if (DecodeWholeFile(path.c_str(), &pcm, &frames, &channels, &rate)) free(pcm);
  }
  Figure("floor_s", Now() - start);
  Figure("floor_cpu_s", ThreadCpu() - cpu);
  Figure("floor_pictures", (double)g_DecodedPictures.size());
  Figure("floor_sounds", (double)g_DecodedSounds.size());
  ShutdownApp();
  return 0;
}

// ---- the real program ----

enum class Watch { None, Menu, Soak };
Watch g_Watch = Watch::None;
double g_SpawnTime = 0;        // when the parent started this process
double g_FirstMenuFrame = 0;   // when the first menu frame was presented
double g_MainPageSince = 0;    // when the still main page was first seen
double g_CpuStart = 0, g_CpuWallStart = 0, g_NextFrame = 0;
int g_CpuFrames = 0;
bool g_Reported = false;

bool OnMainPage() { return g_CurrentMenuPage && IsMenuPage(g_CurrentMenuPage, u"main"); }

// Called before each present of the menu measure: the first menu frame, then,
// once the main page has stood still a second, the CPU at the fixed rate.
void WatchMenuPresent() {
  double now = Now();
  if (g_CurrentScreen != &g_MenuScreen) return;
  if (g_FirstMenuFrame == 0) g_FirstMenuFrame = now;
  if (!OnMainPage()) return;
  if (g_MainPageSince == 0) g_MainPageSince = now;
  if (now - g_MainPageSince < 1) return;
  if (g_CpuWallStart == 0) {
    g_CpuWallStart = g_NextFrame = now;
    g_CpuStart = ProcessCpu();
  }
  g_NextFrame += 1 / kFixedRateHz;
  SleepUntil(g_NextFrame);
  g_CpuFrames++;
  if (Now() - g_CpuWallStart >= kCpuWindowSeconds && !g_Reported) {
    double wall = Now() - g_CpuWallStart;
    Figure("menu_cpu_ms_per_s", (ProcessCpu() - g_CpuStart) * 1000 / wall);
    Figure("menu_cpu_ms_per_frame", (ProcessCpu() - g_CpuStart) * 1000 / g_CpuFrames);
    Figure("menu_fps", g_CpuFrames / wall);
    g_Reported = true;
    g_QuitRequested = 1;
  }
}

// The script's times, from the first look at the message queue. Both splash
// pictures are cut short (each key skips to the last half second of one) and
// the loading screen is left as soon as it can be; a new profile named BENCH
// reaches the main page.
std::string MenuScript() {
  std::string script = "0 WM_KEYDOWN 32\n700 WM_KEYDOWN 32\n1400 WM_KEYDOWN 32\n2100 WM_KEYDOWN 32\n";
  script += "8000 WM_KEYDOWN 8\n8150 WM_KEYDOWN 8\n";
  int at = 8500;
  for (const char* c = "BENCH"; *c; c++, at += 150) script += std::to_string(at) + " WM_KEYDOWN " + std::to_string(*c) + "\n";
  script += "10000 WM_KEYDOWN 13\n";
  script += "40000 WM_CLOSE\n";  // the watch did not end it
  return script;
}

// The soak: the menu measure's start, the stage map, then level after level of
// stage 1 through its comic scenes, solved with the developer keys, each
// level's completion page and the next level; the window closed at the end.
// With GLIMMER_GOALS_SHOTS naming a folder, each level is photographed there
// as its play begins.
std::string SoakScript() {
  std::string script = MenuScript();
  script.resize(script.find("40000"));
  const char* shots = getenv("GLIMMER_GOALS_SHOTS");
  auto key = [&](int ms, int code) { script += std::to_string(ms) + " WM_KEYDOWN " + std::to_string(code) + "\n"; };
  auto click = [&](int ms, int x, int y) {
    std::string at = " " + std::to_string(y * 65536 + x) + "\n";
    script += std::to_string(ms - 150) + " WM_MOUSEMOVE 0" + at;
    script += std::to_string(ms) + " WM_LBUTTONDOWN 1" + at;
    script += std::to_string(ms + 80) + " WM_LBUTTONUP 0" + at;
  };
  key(13000, VK_RETURN);  // "newgame": the stage map
  key(17000, VK_RETURN);  // "start": the first level's comic scene
  int at = 21000;
  bool developerKeys = false;
  for (int level = 0; level < 6; level++) {
    for (int skip = 0; skip < 3; skip++) click(at + skip * 1500, 80, 12);  // the comics' skip
    at += 6000;
    key(at, VK_RETURN);  // the "target" dialog's ok
    at += 3000;
    click(at, 214, 193);  // a first-run tip's button, if one shows, in either of its places
    click(at + 300, 515, 168);
    if (shots) script += std::to_string(at + 500) + " screenshot " + shots + "/level" + std::to_string(level + 1) + ".png\n";
    at += 1000;
    if (!developerKeys) {
      for (const char* c = "KIRONLEV"; *c; c++, at += 150) key(at, *c);
      developerKeys = true;
      at += 1000;
    }
    key(at, 'Z');  // solved
    at += 3000;
    key(at, VK_RETURN);
    at += 3000;
    key(at, VK_RETURN);  // arms the "levelcomplete" page
    at += 3000;
    key(at, VK_RETURN);  // its "oknextlevel"
    at += 4000;
  }
  script += std::to_string(at) + " WM_CLOSE\n";
  return script;
}

int RunProgram(Watch watch, const std::string& script) {
  std::string folder = MakeWorkFolder();
  std::string scriptPath = folder + "/script.txt";
  std::ofstream(scriptPath) << script;
  setenv("GLIMMER_INPUT_SCRIPT", scriptPath.c_str(), 1);
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  if (chdir(BuildFolder().c_str()) != 0) return 1;
  g_Watch = watch;
  ComposeProgram();
  int code = WinMain(nullptr, nullptr, nullptr, 0);
  if (watch == Watch::Menu) {
    if (g_FirstMenuFrame > 0) Figure("first_menu_frame_s", g_FirstMenuFrame - g_SpawnTime);
    if (!g_Reported) fprintf(stderr, "goals: the main page did not stand still in time\n");
  }
  if (watch == Watch::Soak) {
    Figure("rss_soak_mb", PeakResidentMb());
    Figure("soak_level_reached", g_LevelIndex + 1);
  }
  return code;
}

// ---- the run of all measures ----

constexpr int kMaxFigures = 64;
struct NamedFigure {
  char name[48];
  std::vector<double> values;
};
NamedFigure g_Figures[kMaxFigures];
int g_FigureCount = 0;

void AddFigure(const char* name, double value) {
  for (int i = 0; i < g_FigureCount; i++)
    if (strcmp(g_Figures[i].name, name) == 0) return g_Figures[i].values.push_back(value);
  if (g_FigureCount == kMaxFigures) return;
  NamedFigure& figure = g_Figures[g_FigureCount++];
  snprintf(figure.name, sizeof figure.name, "%s", name);
  figure.values.push_back(value);
}

// The median of a figure over the runs of its measure; 0 when none reported it.
double Get(const char* name) {
  for (int i = 0; i < g_FigureCount; i++)
    if (strcmp(g_Figures[i].name, name) == 0) return Median(g_Figures[i].values);
  return 0;
}

// Runs this program once more for one measure and collects its figures.
bool RunMeasure(const char* measure) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  char spawned[32];
  snprintf(spawned, sizeof spawned, "%.6f", Now());
  char* arguments[] = {self.data(), (char*)measure, spawned, nullptr};
  pid_t child = 0;
  bool started = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  FILE* output = fdopen(pipeEnds[0], "r");
  char line[256];
  while (output && fgets(line, sizeof line, output)) {
    char name[48];
    double value;
    if (sscanf(line, "figure %47s %lf", name, &value) == 2) AddFigure(name, value);
  }
  if (output) fclose(output);
  int status = 0;
  if (started) waitpid(child, &status, 0);
  bool ok = started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) fprintf(stderr, "goals: the %s measure failed\n", measure);
  return ok;
}

void PrintRatio(const char* what, double value, double floor, const char* unit, double goal) {
  double ratio = floor > 0 ? value / floor : 0;
  printf("%-44s %9.3f %-5s vs %9.3f  %5.2fx  (goal %.1fx) %s\n", what, value, unit, floor, ratio, goal,
         ratio <= goal ? "met" : "MISSED");
}

void PrintLimit(const char* what, double value, const char* unit, double goal) {
  printf("%-44s %9.1f %-5s  (goal under %.0f) %s\n", what, value, unit, goal, value < goal ? "met" : "MISSED");
}

int RunAll(int repeats) {
  // The measures that are compared run in turn, so that a change of the
  // machine's load falls on both sides alike.
  bool ok = true;
  for (int i = 0; i < repeats; i++) ok = RunMeasure("bare") && RunMeasure("play") && RunMeasure("floor") && ok;
  ok = RunMeasure("menu") && ok;
  ok = RunMeasure("soak") && ok;
  printf("busiest level: stage %.0f, level %.0f, %.0f objects; medians of %d runs\n", Get("busiest_stage"),
         Get("busiest_level"), Get("busiest_objects"), repeats);
  PrintRatio("game-play frame vs bare clear-and-present", Get("play_frame_ms"), Get("bare_frame_ms"), "ms", 3);
  char cpu[96];
  snprintf(cpu, sizeof cpu, "CPU, still menu vs bare loop, at %.0f Hz", kFixedRateHz);
  PrintRatio(cpu, Get("menu_cpu_ms_per_s"), Get("bare_cpu_ms_per_s"), "ms/s", 1.5);
  printf("%-44s %9.1f fps vs %9.1f fps\n", "  frame rates reached", Get("menu_fps"), Get("bare_fps"));
  // Where the menu cannot keep the rate, the CPU of one frame compares them.
  PrintRatio("  CPU per frame, still menu vs bare loop", Get("menu_cpu_ms_per_frame"), Get("bare_cpu_ms_per_frame"),
             "ms", 1.5);
  PrintRatio("deferred full load vs decoding its files", Get("load_s"), Get("floor_s"), "s", 2);
  PrintRatio("  the same in the loading thread's CPU time", Get("load_cpu_s"), Get("floor_cpu_s"), "s", 2);
  printf("%-44s %9.0f pictures, %.0f sounds\n", "  files decoded", Get("floor_pictures"), Get("floor_sounds"));
  printf("%-44s %9.3f s\n", "start to first menu frame", Get("first_menu_frame_s"));
  PrintLimit("peak resident after the full load", Get("rss_load_mb"), "MB", 200);
  PrintLimit("peak resident in the busiest level", Get("rss_level_mb"), "MB", 200);
  PrintLimit("peak resident over the scripted play", Get("rss_soak_mb"), "MB", 200);
  printf("%-44s %9.0f\n", "  level reached by the scripted play", Get("soak_level_reached"));
  return ok ? 0 : 1;
}

}  // namespace

// The wrapped functions of the program (see the top of this file).
extern "C" {
void __real__Z12PresentFramev();
bool __real__Z11DecodeImagePKvmP12DecodedImage(const void* data, size_t size, DecodedImage* image);
bool __real__Z15DecodeWholeFilePKcPPsPiS3_S3_(const char* path, int16_t** pcm, int32_t* frames, int* channels,
                                              int* rate);

void __wrap__Z12PresentFramev() {
  if (g_Watch == Watch::Menu) WatchMenuPresent();
  __real__Z12PresentFramev();
}

bool __wrap__Z11DecodeImagePKvmP12DecodedImage(const void* data, size_t size, DecodedImage* image) {
  if (g_KeepDecodes) g_DecodedPictures.emplace_back((const unsigned char*)data, (const unsigned char*)data + size);
  return __real__Z11DecodeImagePKvmP12DecodedImage(data, size, image);
}

bool __wrap__Z15DecodeWholeFilePKcPPsPiS3_S3_(const char* path, int16_t** pcm, int32_t* frames, int* channels,
                                              int* rate) {
  if (g_KeepDecodes) g_DecodedSounds.push_back(fs::absolute(path).string());
  return __real__Z15DecodeWholeFilePKcPPsPiS3_S3_(path, pcm, frames, channels, rate);
}
}

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc < 2 || strcmp(argv[1], "all") == 0) return RunAll(argc > 2 ? std::max(1, atoi(argv[2])) : 3);
  g_SpawnTime = argc > 2 ? atof(argv[2]) : Now();
  const char* measure = argv[1];
  int code = 1;
  if (strcmp(measure, "bare") == 0) code = RunBare();
  else if (strcmp(measure, "play") == 0) code = RunPlay();
  else if (strcmp(measure, "floor") == 0) code = RunFloor();
  else if (strcmp(measure, "menu") == 0) code = RunProgram(Watch::Menu, MenuScript());
  else if (strcmp(measure, "soak") == 0) code = RunProgram(Watch::Soak, SoakScript());
  else fprintf(stderr, "goals: no measure %s (bare, play, floor, menu, soak, or all [runs])\n", measure);
  std::error_code ignored;
  if (!g_WorkFolder.empty()) fs::remove_all(g_WorkFolder, ignored);
  return code;
}
