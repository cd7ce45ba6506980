// The speed and memory goals measured side by side in one run, each measure in
// a fresh process of its own (this program started again with the measure's
// name), then printed as one table with the ratios. Run it under a real X
// server whose screen is the game's size, where presents are real
// (scripts/bench starts one), on a Release build beside its "data" folder.
//
// Measures:
//   bare, bare-full   a bare SDL2/OpenGL clear-and-present loop in a window
//                     and full screen, at the game's size
//   frame CASE        the game's frame of a case (menu: the real program's
//                     still main menu; level: the busiest level's play;
//                     comic: the first comic scene; board: a mini-game
//                     board), update and render without the frame's sleep;
//                     then its draws counted over some frames and one frame
//                     recorded (platform/d3d8/frame_stats.h)
//   replay CASE       the recorded frame drawn again by a lean program
//                     (bench/goals/frame_replay.h) in a window of the same
//                     size: the case's floor
//   load              the deferred full load; its peak resident memory
//   loader            the same load once more, counting its trips to the
//                     driver and keeping every file it opens, every picture
//                     and sound it decodes and every texture it leaves; then
//                     the files read, the pictures and sounds decoded again
//                     alone, and each texture made with its final texels:
//                     the load's floor
//   soak              the real program over a scripted play of several
//                     levels: its peak resident memory
//
// Frames are timed present to present, wall and the whole process's CPU
// (the renderer's threads included), the same way for the game and its
// floors. The real program is watched from outside its code: the build
// wraps PresentFrame, Sleep, DecodeImageInto, DecodeWholeFile and OpenFileA
// at link time (bench/CMakeLists.txt), and the wrappers below look at each
// call before passing it on.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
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
#include <set>
#include <string>
#include <vector>

#include "app/composition.h"
#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "frontend/menu/menu.h"
#include "frontend/screens/menu_screen.h"
#include "game/level/level.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "bench/goals/frame_replay.h"
#include "game/comics/comics_run.h"
#include "game/level/game_mode.h"
#include "platform/bass/stream_decoder.h"
#include "platform/d3d8/frame_stats.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/win32/files.h"
#include "platform/win32/keys.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWarmFrames = 60;
constexpr int kMeasuredFrames = 600;
// Frames whose draws are counted after the timed ones; the last is recorded.
constexpr int kCountedFrames = 30;
// The game's window, the size the bare loop draws at.
constexpr int kGameWidth = 800, kGameHeight = 600;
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

// ---- timing frames ----

// The wall time of each frame, present to present, and the CPU over them of
// the process and of the thread that presents (the rest is the renderer's
// own threads).
struct FrameClock {
  std::vector<double> walls;
  double last = 0, cpuStart = 0, threadCpuStart = 0;
};

void TickFrameClock(FrameClock* clock) {
  double now = Now();
  if (clock->last == 0) {
    clock->cpuStart = ProcessCpu();
    clock->threadCpuStart = ThreadCpu();
  } else {
    clock->walls.push_back(now - clock->last);
  }
  clock->last = now;
}

bool FrameClockFull(const FrameClock& clock) { return clock.walls.size() >= (size_t)kMeasuredFrames; }

void ReportFrameClock(const FrameClock& clock, const std::string& prefix) {
  Figure((prefix + "_frame_ms").c_str(), Median(clock.walls) * 1000);
  Figure((prefix + "_cpu_ms").c_str(), (ProcessCpu() - clock.cpuStart) * 1000 / (double)clock.walls.size());
  Figure((prefix + "_thread_cpu_ms").c_str(), (ThreadCpu() - clock.threadCpuStart) * 1000 / (double)clock.walls.size());
}

// ---- the bare loop and the replays, in a window of their own ----

SDL_Window* g_LeanWindow;
SDL_GLContext g_LeanContext;
// The end of each queued frame, as the device keeps them: two at most.
GLsync g_LeanFences[2];
int g_NextLeanFence;

bool OpenLeanWindow(int width, int height, bool fullscreen) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  g_LeanWindow = SDL_CreateWindow("lean", 0, 0, width, height, flags);
  g_LeanContext = g_LeanWindow ? SDL_GL_CreateContext(g_LeanWindow) : nullptr;
  if (!g_LeanContext) {
    fprintf(stderr, "goals: no OpenGL window\n");
    return false;
  }
  SDL_GL_SetSwapInterval(0);
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(g_LeanWindow, &drawableWidth, &drawableHeight);
  if (drawableWidth != width || drawableHeight != height)
    fprintf(stderr, "goals: the window is %d x %d, not %d x %d\n", drawableWidth, drawableHeight, width, height);
  return true;
}

void PresentLeanFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_GL_SwapWindow(g_LeanWindow);
  GLsync& oldest = g_LeanFences[g_NextLeanFence];
  if (oldest) {
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(oldest);
  }
  oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  g_NextLeanFence = (g_NextLeanFence + 1) % 2;
}

// Warms up, then times kMeasuredFrames frames of `draw` and a present.
template <typename Draw>
void TimeLeanFrames(const std::string& prefix, Draw draw) {
  for (int i = 0; i < kWarmFrames; i++) {
    draw();
    PresentLeanFrame();
  }
  FrameClock clock;
  TickFrameClock(&clock);
  while (!FrameClockFull(clock)) {
    draw();
    PresentLeanFrame();
    TickFrameClock(&clock);
  }
  ReportFrameClock(clock, prefix);
}

void CloseLeanWindow() {
  for (GLsync fence : g_LeanFences)
    if (fence) glDeleteSync(fence);
  SDL_GL_DeleteContext(g_LeanContext);
  SDL_DestroyWindow(g_LeanWindow);
  SDL_Quit();
}

int RunBare(bool fullscreen) {
  if (!OpenLeanWindow(kGameWidth, kGameHeight, fullscreen)) return 1;
  TimeLeanFrames(fullscreen ? "bare_full" : "bare", [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  });
  CloseLeanWindow();
  return 0;
}

int RunReplay(const std::string& name, const char* recordPath) {
  FrameRecord record;
  if (!LoadFrameRecord(recordPath, &record)) {
    fprintf(stderr, "goals: no frame record %s\n", recordPath);
    return 1;
  }
  if (!OpenLeanWindow(record.windowWidth, record.windowHeight, record.fullscreen)) return 1;
  bool ok = PrepareReplay(record);
  if (ok) TimeLeanFrames(name + "_floor", DrawReplayFrame);
  Figure((name + "_floor_draws").c_str(), ReplayDrawCalls());
  CloseLeanWindow();
  return ok ? 0 : 1;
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

// The level of all stages with the most objects among those of the game
// mode (-1 for any mode): its object count, stage and level indices from 0;
// -1 for none.
int FindLevel(int mode, int* stageIndex, int* levelIndex) {
  int most = -1;
  for (int stage = 1; stage <= kStages; stage++)
    for (int level = 1; level <= kMaxLevelsPerStage; level++) {
      char folder[600], name[32];
      snprintf(folder, sizeof folder, "%sstage%.2i", g_LevelsDir, stage);
      snprintf(name, sizeof name, "level_%.2i.lev", level);
      if (!SetCurrentDirectoryA(folder) || !g_Level.Load(name)) continue;
      if ((mode < 0 || g_Level.gamemode == mode) && g_Level.objectCount > most) {
        most = g_Level.objectCount;
        *stageIndex = stage - 1;
        *levelIndex = level - 1;
      }
    }
  g_Level.Clear();
  SetCurrentDirectoryA(g_DataDir);
  return most;
}

// ---- watching the game's frames ----

// Each present of a case, once the case is ready: kMeasuredFrames frames
// timed with the frame's sleep left out, then kCountedFrames counted, the
// last of them recorded.
enum class Phase { Waiting, Timing, Counting, Done };
Phase g_Phase = Phase::Waiting;
std::string g_CaseName, g_RecordPath;
bool g_CaseReady = false;      // the case's screen stands as it is measured
bool g_SkipSleeps = false;     // the frame's own sleep is left out
double g_SpawnTime = 0;        // when the parent started this process
double g_FirstMenuFrame = 0;   // when the first menu frame was presented
double g_MainPageSince = 0;    // when the still main page was first seen
FrameClock g_GameClock;
FrameCounts g_CountSum;
int g_CountedFrames = 0;

void AddCounts(const FrameCounts& counts) {
  g_CountSum.draws += counts.draws;
  g_CountSum.clears += counts.clears;
  g_CountSum.blits += counts.blits;
  g_CountSum.uploads += counts.uploads;
  g_CountSum.readBacks += counts.readBacks;
  g_CountSum.uploadBytes += counts.uploadBytes;
  g_CountSum.readBackBytes += counts.readBackBytes;
  g_CountSum.pixelsFilled += counts.pixelsFilled;
}

void ReportCounts() {
  const FrameRecord& record = GetFrameRecord();
  double frames = kCountedFrames, windowPixels = (double)record.windowWidth * record.windowHeight;
  auto figure = [&](const char* what, double value) { Figure((g_CaseName + "_" + what).c_str(), value); };
  figure("draws", g_CountSum.draws / frames);
  figure("clears", g_CountSum.clears / frames);
  figure("blits", g_CountSum.blits / frames);
  figure("uploads", g_CountSum.uploads / frames);
  figure("upload_kb", (double)g_CountSum.uploadBytes / 1024 / frames);
  figure("readbacks", g_CountSum.readBacks / frames);
  figure("readback_kb", (double)g_CountSum.readBackBytes / 1024 / frames);
  figure("overdraw", windowPixels > 0 ? g_CountSum.pixelsFilled / frames / windowPixels : 0);
  figure("width", record.windowWidth);
  figure("height", record.windowHeight);
  figure("fullscreen", record.fullscreen ? 1 : 0);
}

void WatchCasePresent() {
  if (!g_CaseReady || g_Phase == Phase::Done) return;
  if (g_Phase == Phase::Waiting) {
    g_Phase = Phase::Timing;
    g_SkipSleeps = true;
  }
  if (g_Phase == Phase::Timing) {
    TickFrameClock(&g_GameClock);
    if (!FrameClockFull(g_GameClock)) return;
    ReportFrameClock(g_GameClock, g_CaseName);
    g_SkipSleeps = false;
    g_Phase = Phase::Counting;
    StartFrameStats(false);
    return;
  }
  AddCounts(GetFrameCounts());
  if (++g_CountedFrames < kCountedFrames) {
    StartFrameStats(g_CountedFrames == kCountedFrames - 1);
    return;
  }
  StopFrameStats();
  ReportCounts();
  if (!SaveFrameRecord(GetFrameRecord(), g_RecordPath.c_str()))
    fprintf(stderr, "goals: the frame record %s was not written\n", g_RecordPath.c_str());
  g_Phase = Phase::Done;
  g_QuitRequested = 1;
}

void RunFramesFor(double seconds) {
  for (double end = Now() + seconds; Now() < end;) RunFrame();
}

// The game-play screen with a level started for play behind its "target"
// dialog, which slides in; its "ok" starts the ready-go sequence.
void StartPlay(int stage, int level) {
  g_StageIndex = stage;
  g_LevelIndex = level;
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  StartLevelWithTargetDialog();
  g_CurrentScreen = &g_GameplayScreen;
  g_AppActive = 1;
  RestartFrameClock();
  RunFramesFor(1.5);
  MainWndProc(g_Window, WM_KEYDOWN, VK_RETURN, 0);
  RunFramesFor(4);
  if (g_GameDialogOpen) fprintf(stderr, "goals: the \"target\" dialog is still open\n");
}

// The first level's comic scene, its first speech standing.
void StartComicScene() {
  g_StageIndex = 0;
  g_LevelIndex = 0;
  StartLevelWithComics();
  g_CurrentScreen = &g_GameplayScreen;
  g_AppActive = 1;
  RestartFrameClock();
  RunFramesFor(3);
  if (g_ComicsStep < 0) fprintf(stderr, "goals: the comic scene is not running\n");
}

// A case of the game's own set-up: the level, comic or board case.
int RunGameCase() {
  if (!SetUpGame()) {
    fprintf(stderr, "goals: no window, device or folders\n");
    return 1;
  }
  RunDeferredLoad();
  int stage = 0, level = 0;
  if (g_CaseName == "comic") {
    StartComicScene();
  } else {
    int objects = FindLevel(g_CaseName == "board" ? MiniGame : -1, &stage, &level);
    if (objects < 0) {
      fprintf(stderr, "goals: no level for the %s case\n", g_CaseName.c_str());
      return 1;
    }
    Figure((g_CaseName + "_stage").c_str(), stage + 1);
    Figure((g_CaseName + "_level").c_str(), level + 1);
    Figure((g_CaseName + "_objects").c_str(), objects);
    StartPlay(stage, level);
  }
  g_CaseReady = true;
  while (g_Phase != Phase::Done) RunFrame();
  if (g_CaseName == "level") Figure("rss_level_mb", PeakResidentMb());
  ShutdownApp();
  return 0;
}

int RunLoad() {
  if (!SetUpGame()) {
    fprintf(stderr, "goals: no window, device or folders\n");
    return 1;
  }
  double start = Now(), cpu = ThreadCpu();
  RunDeferredLoad();
  Figure("load_s", Now() - start);
  Figure("load_cpu_s", ThreadCpu() - cpu);
  Figure("rss_load_mb", PeakResidentMb());
  ShutdownApp();
  return 0;
}

// ---- the lean loader ----

// Filled while the load runs in the loader measure: the inputs of every
// decode, and every file opened.
bool g_KeepDecodes = false;
std::vector<std::vector<unsigned char>> g_DecodedPictures;
std::vector<std::string> g_DecodedSounds;
std::set<std::string> g_OpenedFiles;

// Each file read whole once, as a loader must; the sounds are read by their
// decoding.
void ReadOpenedFiles() {
  std::vector<char> bytes;
  for (const std::string& path : g_OpenedFiles) {
    if (std::find(g_DecodedSounds.begin(), g_DecodedSounds.end(), path) != g_DecodedSounds.end()) continue;
    int fd = open(path.c_str(), O_RDONLY);
    struct stat info;
    if (fd >= 0 && fstat(fd, &info) == 0) {
      bytes.resize((size_t)info.st_size);
      for (size_t done = 0; done < bytes.size();) {
        ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += (size_t)n;
      }
    }
    if (fd >= 0) close(fd);
  }
}

// A texture the load leaves behind, to be made again: each level's size and
// texels (none for a render target, whose storage is only made).
struct LeftTexture {
  std::vector<UINT> widths, heights;
  std::vector<std::vector<uint32_t>> texels;
};

// Every texture in the texture manager, its levels read through read-only locks.
std::vector<LeftTexture> TexturesLeftByTheLoad() {
  std::vector<LeftTexture> left;
  for (int i = 0; i < g_TextureHost.count; i++) {
    IDirect3DTexture8* texture = g_TextureHost.entries[i]->texture;
    if (!texture) continue;
    LeftTexture& copy = left.emplace_back();
    for (UINT level = 0; level < texture->GetLevelCount(); level++) {
      D3DSURFACE_DESC desc;
      D3DLOCKED_RECT locked;
      texture->GetLevelDesc(level, &desc);
      copy.widths.push_back(desc.Width);
      copy.heights.push_back(desc.Height);
      std::vector<uint32_t>& texels = copy.texels.emplace_back();
      bool target = g_TextureHost.entries[i]->renderTarget;
      if (target || FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY))) continue;
      for (UINT y = 0; y < desc.Height; y++) {
        const uint32_t* row = (const uint32_t*)((const unsigned char*)locked.pBits + (size_t)y * locked.Pitch);
        texels.insert(texels.end(), row, row + desc.Width);
      }
      texture->UnlockRect(level);
    }
  }
  return left;
}

// The load's own work done the leanest way, in the device's context: each
// file it opens read once, each picture decoded once, each texture it leaves
// made with every level given its final texels once, each sound decoded
// once. What the game makes of the files between reading and the driver
// (lower levels, thumbnails, masks, placement in larger textures, the text,
// level and object files read into its tables) is left out.
int RunLeanLoader() {
  if (!SetUpGame()) {
    fprintf(stderr, "goals: no window, device or folders\n");
    return 1;
  }
  g_KeepDecodes = true;
  StartFrameStats(false);
  RunDeferredLoad();
  FrameCounts counts = GetFrameCounts();
  StopFrameStats();
  g_KeepDecodes = false;
  Figure("load_uploads", counts.uploads);
  Figure("load_upload_mb", (double)counts.uploadBytes / (1 << 20));
  Figure("load_readbacks", counts.readBacks);
  Figure("load_readback_mb", (double)counts.readBackBytes / (1 << 20));
  Figure("load_blits", counts.blits);
  std::vector<LeftTexture> left = TexturesLeftByTheLoad();
  std::vector<GLuint> names(left.size());
  glGenTextures((GLsizei)names.size(), names.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  double uploaded = 0;
  double start = Now(), cpu = ThreadCpu();
  ReadOpenedFiles();
  for (const std::vector<unsigned char>& picture : g_DecodedPictures) {
    DecodedImage image;
    DecodeImage(picture.data(), picture.size(), &image);
  }
  for (size_t i = 0; i < left.size(); i++) {
    glBindTexture(GL_TEXTURE_2D, names[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)left[i].texels.size() - 1);
    for (size_t level = 0; level < left[i].texels.size(); level++) {
      const std::vector<uint32_t>& texels = left[i].texels[level];
      glTexImage2D(GL_TEXTURE_2D, (GLint)level, GL_RGBA8, (GLsizei)left[i].widths[level],
                   (GLsizei)left[i].heights[level], 0, GL_BGRA, GL_UNSIGNED_BYTE,
                   texels.empty() ? nullptr : texels.data());
      uploaded += (double)texels.size() * 4;
    }
  }
  glFinish();
  for (const std::string& path : g_DecodedSounds) {
    int16_t* pcm = nullptr;
    int32_t frames = 0;
    int channels = 0, rate = 0;
    if (DecodeWholeFile(path.c_str(), &pcm, &frames, &channels, &rate)) free(pcm);
  }
  Figure("loader_s", Now() - start);
  Figure("loader_cpu_s", ThreadCpu() - cpu);
  Figure("loader_pictures", (double)g_DecodedPictures.size());
  Figure("loader_textures", (double)left.size());
  Figure("loader_upload_mb", uploaded / (1 << 20));
  Figure("loader_sounds", (double)g_DecodedSounds.size());
  Figure("loader_files", (double)g_OpenedFiles.size());
  glDeleteTextures((GLsizei)names.size(), names.data());
  ShutdownApp();
  return 0;
}

// ---- the real program ----

enum class Watch { None, Menu, Soak };
Watch g_Watch = Watch::None;

bool OnMainPage() { return g_CurrentMenuPage && IsMenuPage(g_CurrentMenuPage, u"main"); }

// Called after each present of the menu case: the first menu frame, then,
// once the main page has stood still a second, the case's frames.
void WatchMenuPresent() {
  double now = Now();
  if (g_CurrentScreen != &g_MenuScreen) return;
  if (g_FirstMenuFrame == 0) g_FirstMenuFrame = now;
  if (!OnMainPage()) return;
  if (g_MainPageSince == 0) g_MainPageSince = now;
  g_CaseReady = now - g_MainPageSince >= 1;
  WatchCasePresent();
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
    if (g_Phase != Phase::Done) fprintf(stderr, "goals: the main page did not stand still in time\n");
  }
  if (watch == Watch::Soak) {
    Figure("rss_soak_mb", PeakResidentMb());
    Figure("soak_level_reached", g_LevelIndex + 1);
  }
  return code;
}

// ---- the run of all measures ----

constexpr int kMaxFigures = 160;
struct NamedFigure {
  char name[48];
  std::vector<double> values;
};
NamedFigure g_Figures[kMaxFigures];
int g_FigureCount = 0;

void AddFigure(const char* name, double value) {
  for (int i = 0; i < g_FigureCount; i++)
    if (strcmp(g_Figures[i].name, name) == 0) return g_Figures[i].values.push_back(value);
  if (g_FigureCount == kMaxFigures) {
    fprintf(stderr, "goals: no room for the figure %s\n", name);
    return;
  }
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
bool RunMeasure(const char* measure, const char* caseName = "", const char* recordPath = "") {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  char spawned[32];
  snprintf(spawned, sizeof spawned, "%.6f", Now());
  char* arguments[] = {self.data(), (char*)measure, spawned, (char*)caseName, (char*)recordPath, nullptr};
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
  if (!ok) fprintf(stderr, "goals: the %s %s measure failed\n", measure, caseName);
  return ok;
}

// The cases of the game's frame, with what each shows.
struct FrameCase {
  const char* name;
  const char* title;
};
const FrameCase kFrameCases[] = {
    {"menu", "still main menu (the real program)"},
    {"level", "busiest level, play"},
    {"comic", "first comic scene"},
    {"board", "mini-game board"},
};

constexpr double kFrameGoal = 1.1;
constexpr double kLoadGoal = 1.15;

std::string Named(const char* prefix, const char* what) { return std::string(prefix) + "_" + what; }

void PrintRatio(const char* what, double value, double floor, const char* unit, double goal) {
  double ratio = floor > 0 ? value / floor : 0;
  printf("  %-30s %9.3f %-3s vs floor %9.3f  %5.2fx (goal %.2fx) %s\n", what, value, unit, floor, ratio, goal,
         floor > 0 && ratio <= goal ? "met" : "MISSED");
}

void PrintLimit(const char* what, double value, const char* unit, double goal) {
  printf("%-44s %9.1f %-5s  (goal under %.0f) %s\n", what, value, unit, goal, value < goal ? "met" : "MISSED");
}

void PrintFrameCase(const FrameCase& frameCase) {
  auto get = [&](const char* what) { return Get(Named(frameCase.name, what).c_str()); };
  printf("%s, %.0f x %.0f %s\n", frameCase.title, get("width"), get("height"),
         get("fullscreen") > 0 ? "full screen" : "window");
  PrintRatio("frame, wall", get("frame_ms"), get("floor_frame_ms"), "ms", kFrameGoal);
  PrintRatio("frame, CPU", get("cpu_ms"), get("floor_cpu_ms"), "ms", kFrameGoal);
  printf("  %-30s %9.3f ms vs floor %9.3f ms: the rest is the renderer's threads\n", "  of it the presenting thread",
         get("thread_cpu_ms"), get("floor_thread_cpu_ms"));
  const char* bare = get("fullscreen") > 0 ? "bare_full" : "bare";
  printf("  %-30s %9.2fx wall, %.2fx CPU of the bare loop beside it\n", "frame against the bare loop",
         get("frame_ms") / Get(Named(bare, "frame_ms").c_str()), get("cpu_ms") / Get(Named(bare, "cpu_ms").c_str()));
  printf("  per frame: %.1f draw calls (%.0f in the floor), %.1f clears, %.1f blits, overdraw %.2f\n", get("draws"),
         get("floor_draws"), get("clears"), get("blits"), get("overdraw"));
  bool still = get("uploads") == 0 && get("readbacks") == 0;
  printf("  per frame: %.2f texture uploads (%.0f KB), %.2f read-backs (%.0f KB)  (goal none) %s\n", get("uploads"),
         get("upload_kb"), get("readbacks"), get("readback_kb"), still ? "met" : "MISSED");
}

int RunAll(int repeats) {
  // The compared measures run in turn, so that a change of the machine's
  // load falls on both sides alike; each replay draws the frame its case
  // has just recorded.
  char folder[] = "/tmp/glimmer-goals-records-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  bool ok = true;
  for (int i = 0; i < repeats; i++) {
    ok = RunMeasure("bare") && ok;
    ok = RunMeasure("bare-full") && ok;
    for (const FrameCase& frameCase : kFrameCases) {
      std::string record = std::string(folder) + "/" + frameCase.name + ".frame";
      ok = RunMeasure("frame", frameCase.name, record.c_str()) && ok;
      ok = RunMeasure("replay", frameCase.name, record.c_str()) && ok;
    }
    ok = RunMeasure("load") && RunMeasure("loader") && ok;
  }
  ok = RunMeasure("soak") && ok;
  std::error_code ignored;
  fs::remove_all(folder, ignored);

  printf("medians of %d runs; frames timed present to present, wall and the process's CPU\n", repeats);
  const char* threads = getenv("LP_NUM_THREADS");
  printf("renderer threads: LP_NUM_THREADS %s, the same for every measure\n",
         threads ? threads : "unset (the driver's default)");
  printf("bare clear-and-present loop, %d x %d: window %.3f ms wall, %.3f ms CPU; full screen %.3f ms wall, %.3f ms CPU\n",
         kGameWidth, kGameHeight, Get("bare_frame_ms"), Get("bare_cpu_ms"), Get("bare_full_frame_ms"),
         Get("bare_full_cpu_ms"));
  printf("busiest level: stage %.0f, level %.0f, %.0f objects; mini-game board: stage %.0f, level %.0f\n",
         Get("level_stage"), Get("level_level"), Get("level_objects"), Get("board_stage"), Get("board_level"));
  for (const FrameCase& frameCase : kFrameCases) PrintFrameCase(frameCase);
  printf("deferred full load: %.0f files read, %.0f pictures and %.0f sounds decoded, %.0f textures (%.1f MB) made\n",
         Get("loader_files"), Get("loader_pictures"), Get("loader_sounds"), Get("loader_textures"),
         Get("loader_upload_mb"));
  PrintRatio("wall", Get("load_s"), Get("loader_s"), "s", kLoadGoal);
  PrintRatio("loading thread's CPU", Get("load_cpu_s"), Get("loader_cpu_s"), "s", kLoadGoal);
  printf("  the load's trips to the driver: %.0f uploads (%.1f MB), %.0f read-backs (%.1f MB), %.0f blits\n",
         Get("load_uploads"), Get("load_upload_mb"), Get("load_readbacks"), Get("load_readback_mb"),
         Get("load_blits"));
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
void __real__Z5Sleepj(DWORD milliseconds);
bool __real__Z15DecodeImageIntoPKvmPFPjPvRK9ImageInfoPmES2_PS3_(const void* data, size_t size,
                                                                PixelDestination destination, void* context,
                                                                ImageInfo* info);
FILE* __real__Z9OpenFileAPKcS0_(const char* path, const char* mode);
bool __real__Z15DecodeWholeFilePKcPPsPiS3_S3_(const char* path, int16_t** pcm, int32_t* frames, int* channels,
                                              int* rate);

void __wrap__Z12PresentFramev() {
  __real__Z12PresentFramev();
  if (g_Watch == Watch::Menu) WatchMenuPresent();
  else WatchCasePresent();
}

void __wrap__Z5Sleepj(DWORD milliseconds) {
  if (!g_SkipSleeps) __real__Z5Sleepj(milliseconds);
}

bool __wrap__Z15DecodeImageIntoPKvmPFPjPvRK9ImageInfoPmES2_PS3_(const void* data, size_t size,
                                                                PixelDestination destination, void* context,
                                                                ImageInfo* info) {
  if (g_KeepDecodes) g_DecodedPictures.emplace_back((const unsigned char*)data, (const unsigned char*)data + size);
  return __real__Z15DecodeImageIntoPKvmPFPjPvRK9ImageInfoPmES2_PS3_(data, size, destination, context, info);
}

FILE* __wrap__Z9OpenFileAPKcS0_(const char* path, const char* mode) {
  FILE* file = __real__Z9OpenFileAPKcS0_(path, mode);
  std::error_code error;
  if (g_KeepDecodes && file)
    g_OpenedFiles.insert(fs::read_symlink("/proc/self/fd/" + std::to_string(fileno(file)), error));
  return file;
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
  // The frame measures keep the heap they have freed instead of handing its
  // top back at each free: a small process like the replay's would otherwise
  // fault its pages in again every frame; the same setting holds for the
  // game's frames. The load and its floor run with the allocator as the game
  // ships with it, which keeps large freed blocks for the next ones.
  bool loading = strcmp(measure, "load") == 0 || strcmp(measure, "loader") == 0;
  if (!loading) mallopt(M_TRIM_THRESHOLD, 256 << 20);
  g_CaseName = argc > 3 ? argv[3] : "";
  g_RecordPath = argc > 4 ? argv[4] : "";
  bool frameCase = strcmp(measure, "frame") == 0 && !g_RecordPath.empty();
  int code = 1;
  if (strcmp(measure, "bare") == 0) code = RunBare(false);
  else if (strcmp(measure, "bare-full") == 0) code = RunBare(true);
  else if (frameCase && g_CaseName == "menu") code = RunProgram(Watch::Menu, MenuScript());
  else if (frameCase && (g_CaseName == "level" || g_CaseName == "comic" || g_CaseName == "board")) code = RunGameCase();
  else if (strcmp(measure, "replay") == 0 && !g_RecordPath.empty()) code = RunReplay(g_CaseName, g_RecordPath.c_str());
  else if (strcmp(measure, "load") == 0) code = RunLoad();
  else if (strcmp(measure, "loader") == 0) code = RunLeanLoader();
  else if (strcmp(measure, "soak") == 0) code = RunProgram(Watch::Soak, SoakScript());
  else
    fprintf(stderr,
            "goals: no measure %s (bare, bare-full, frame CASE RECORD, replay CASE RECORD with the spawn time before "
            "CASE, load, loader, soak, or all [runs])\n",
            measure);
  std::error_code ignored;
  if (!g_WorkFolder.empty()) fs::remove_all(g_WorkFolder, ignored);
  return code;
}
