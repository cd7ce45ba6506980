// The deferred full load of the demo data, measured once in a fresh process,
// beside the floor: decoding the same pictures alone (every picture file of
// the packs and the data folders), and the peak resident memory after the
// load and after frames of the busiest first-stage level. Run it on a
// Release build; GLIMMER_DATA names another data folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/global_resources.h"
#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "game/play/front_end_services.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/level_start.h"
#include "game/play/play_position.h"
#include "game/play/play_state.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/win32/files.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The peak resident set of this process, in MB.
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

bool IsPicture(const std::string& name) {
  std::string lower;
  for (char c : name) lower += (char)tolower((unsigned char)c);
  return lower.size() > 4 && (lower.ends_with(".jpg") || lower.ends_with(".tga"));
}

// Decodes one picture held in memory; an alpha-plane JPEG without its plane.
void Decode(const char* name, const char* data, int32_t size) {
  const char* base = strrchr(name, '/') ? strrchr(name, '/') + 1 : name;
  AlphaJpegParts parts = strncasecmp(base, "_a_", 3) == 0 ? SplitAlphaJpeg(data, size)
                                                          : AlphaJpegParts{(const unsigned char*)data, size, nullptr, 0};
  DecodedImage image;
  DecodeImage(parts.jpeg, (size_t)parts.jpegSize, &image);
}

// Every picture of the packs and of the folders below the data folder.
double DecodePicturesAlone(const std::string& data) {
  auto start = std::chrono::steady_clock::now();
  for (const char* pack : {"targa.dat", "jpeg.dat", "texts.dat"}) MountPack((data + pack).c_str());
  for (int i = 0; i < g_FileCount; i++)
    if (IsPicture(g_Files[i]->name)) Decode(g_Files[i]->name, g_Files[i]->data, g_Files[i]->size);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || !IsPicture(entry.path().filename().string())) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Decode(entry.path().string().c_str(), bytes.data(), (int32_t)bytes.size());
  }
  double seconds = Seconds(start);
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
  return seconds;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string data = getenv("GLIMMER_DATA") ? getenv("GLIMMER_DATA")
                                            : (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data").string();
  data += "/";
  std::string user = fs::temp_directory_path().string() + "/glimmer-startup-bench";
  fs::create_directories(user);
  g_Fullscreen = 0;
  BuildSqrtTable();
  if (!CreateMainWindow() || !InitDirect3D(g_Window)) {
    fprintf(stderr, "startup_load: no window or device\n");
    return 1;
  }
  SetupProjection();
  std::string levels = data + "levels/";
  if (levels.size() >= sizeof g_LevelsDir || user.size() >= sizeof g_UserDir) {
    fprintf(stderr, "startup_load: the folders' paths are too long\n");
    return 1;
  }
  memcpy(g_DataDir, data.c_str(), data.size() + 1);
  memcpy(g_LevelsDir, levels.c_str(), levels.size() + 1);
  memcpy(g_UserDir, user.c_str(), user.size() + 1);
  double floor = DecodePicturesAlone(data);

  SetCurrentDirectoryA(g_DataDir);
  auto start = std::chrono::steady_clock::now();
  LoadGlobalResources();
  InitHudRects();
  double load = Seconds(start);
  double afterLoad = PeakResidentMb();

  // The busiest first-stage level on the game-play screen.
  g_StageIndex = 0;
  g_LevelIndex = 7;
  g_CurrentProfile->tipShown[0] = g_CurrentProfile->tipShown[1] = 1;
  StartLevelWithTargetDialog();
  g_GameDialogOpen = false;
  g_CurrentScreen = &g_GameplayScreen;
  for (int frame = 0; frame < 120; frame++) {
    g_FrameTimeMs = 16;
    BeginRender();
    g_CurrentScreen->Render();
    EndRender();
    PresentFrame();
  }
  double inLevel = PeakResidentMb();
  printf("picture decoding alone (floor)  %8.3f s\n", floor);
  printf("deferred full load              %8.3f s  (%.2fx the floor; goal 2x)\n", load, load / floor);
  printf("peak resident after the load    %8.1f MB (goal 200)\n", afterLoad);
  printf("peak resident in level_08       %8.1f MB (goal 200)\n", inLevel);
  return 0;
}
