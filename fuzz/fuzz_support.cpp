/*
 * Gives the fuzz targets their common ground: input placed in the file registry or on disk, a
 * headless window and device, a private data folder, and frames and clicks to drive a screen.
 * Process-wide setup runs once and keeps its result in function statics, while the release
 * functions undo what a single input added. UseDemoDataFolder builds g_DataDir and g_LevelsDir
 * under FuzzFolder, and the level, stub and picture functions work from those globals, so it must
 * run before them. ClickScene needs the window from StartFuzzDevice, and running frames needs
 * g_CurrentScreen set.
 */
#include "fuzz/fuzz_support.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/image/jpeg_codec.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "engine/math/random.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "platform/win32/files.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window.h"

namespace {

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void RemoveFuzzFolder() {
  std::error_code error;
  // The error_code form is used because this runs as an exit handler, where an exception would end
  // the process abruptly.
  std::filesystem::remove_all(FuzzFolder(), error);
}

}  // namespace

bool RegisterInput(const char* name, const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return false;
  char* buffer = AllocateFileBuffer(size);
  if (!buffer) return false;
  if (size) memcpy(buffer, data, size);
  // On success the registry holds the buffer until ReleaseInputs; on refusal it is still ours and
  // is freed below.
  if (RegisterFile(name, (int32_t)size, buffer, true)) return true;
  free(buffer);
  return false;
}

void ReleaseInputs() {
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
}

const std::string& FuzzFolder() {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/glimmer-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
      perror("glimmer fuzz folder");
      abort();
    }
    folder = std::string(pattern) + "/";
    chdir(pattern);
    // Registered after the static string is constructed, so at exit the folder is removed before
    // the string holding its path is destroyed.
    atexit(RemoveFuzzFolder);
  }
  return folder;
}

bool WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::string path = FuzzFolder() + name;
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = fwrite(data, 1, size, file) == size;
  // Buffered bytes may reach the disk only in fclose, so its result counts too; calling it first
  // closes the file even after a short write.
  return fclose(file) == 0 && written;
}

std::string InputText(const uint8_t* data, size_t size) { return std::string((const char*)data, size); }

bool StartFuzzDevice() {
  // -1 means not tried yet, 0 failed, 1 ready; a failure is remembered and not retried.
  static int started = -1;
  if (started >= 0) return started == 1;
  // The last argument 0 keeps a video driver already set in the environment; the 1 on the next
  // line overrides any earlier value.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  BuildSqrtTable();
  g_Fullscreen = 0;
  started = CreateMainWindow() && InitDirect3D(g_Window) ? 1 : 0;
  return started == 1;
}

bool UseDemoDataFolder(std::initializer_list<const char*> entries) {
  namespace fs = std::filesystem;
  static int ready = -1;
  // Later calls return the first result and ignore their own list of entries.
  if (ready >= 0) return ready == 1;
  std::string data = FuzzFolder() + "data/";
  std::error_code error;
  fs::create_directories(data + "levels", error);
  for (const char* entry : entries)
    if (!error) fs::create_symlink(fs::path(GLIMMER_FUZZ_DATA) / entry, data + entry, error);
  // snprintf returns the full length wanted, so a path too long for its buffer counts as a failure
  // instead of being used cut short.
  ready = !error && snprintf(g_DataDir, sizeof g_DataDir, "%s", data.c_str()) < (int)sizeof g_DataDir &&
                  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%slevels/", data.c_str()) < (int)sizeof g_LevelsDir
              ? 1
              : 0;
  if (ready) SetCurrentDirectoryA(g_DataDir);
  return ready == 1;
}

bool WriteStageLevel(const char* name, const uint8_t* data, size_t size) {
  std::string folder = std::string(g_LevelsDir) + "stage01/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  FILE* file = error ? nullptr : fopen((folder + name).c_str(), "wb");
  if (!file) return false;
  bool written = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && written;
}

bool StubDemoFolder(const char* folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The folder must not be among the links made by UseDemoDataFolder: the writes below would then
  // go through the link and overwrite the demo pictures.
  fs::path stubs = fs::path(g_DataDir) / folder;
  fs::create_directories(stubs, error);
  uint32_t pixels[8 * 8];
  for (uint32_t& pixel : pixels) pixel = 0xFF808080u;
  uint8_t picture[65536];
  int32_t size = 0;
  if (!EncodeJpegToMemory(pixels, 8, 8, (int32_t)sizeof picture, picture, &size, kJpegFormatArgb, kJpegKindColour, 0,
                          75))
    return false;
  for (const auto& entry : fs::directory_iterator(fs::path(GLIMMER_FUZZ_DATA) / folder, error)) {
    FILE* file = fopen((stubs / entry.path().filename()).c_str(), "wb");
    if (!file) return false;
    bool written = fwrite(picture, 1, (size_t)size, file) == (size_t)size;
    if (fclose(file) != 0 || !written) return false;
  }
  return !error;
}

void LoadDemoCatalogue() {
  LoadObjectTree();
  LoadGameObjects();
  ListBackgrounds();
}

namespace {
int g_KeptTextures = 0;
}  // namespace

void KeepTextures() { g_KeptTextures = g_TextureHost.count; }

// Releases from the end of the table down to the remembered count; without an earlier KeepTextures
// call that count is 0 and every texture goes.
void ReleaseNewTextures() {
  while (g_TextureHost.count > g_KeptTextures) g_TextureHost.ReleaseTexture(g_TextureHost.entries[g_TextureHost.count - 1]);
}

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    fclose(file);
  }
  return bytes;
}

void LoadFolderTextures(const char* folder) {
  SetCurrentDirectoryA(g_DataDir);
  WIN32_FIND_DATAA found;
  HANDLE find = SetCurrentDirectoryA(folder) ? FindFirstFileA("*", &found) : INVALID_HANDLE_VALUE;
  if (find != INVALID_HANDLE_VALUE) {
    do g_TextureHost.GetTexture(found.cFileName, false, 2);
    while (FindNextFileA(find, &found));
    FindClose(find);
  }
  SetCurrentDirectoryA(g_DataDir);
}

bool LevelPicturesLoad() {
  bool loaded = true;
  SetCurrentDirectoryA(g_DataDir);
  if (g_Level.levelbackname[0] && SetCurrentDirectoryA("backs")) {
    char* data = LoadFile(g_Level.levelbackname, nullptr, false);
    loaded = data != nullptr;
    ReleaseFile(data);
  }
  SetCurrentDirectoryA(g_DataDir);
  // Must come before the loop, which uses mg_numfigures, a number read from the level, to index
  // mg_figure.
  BoundMiniGameSettings();
  if (SetCurrentDirectoryA("minigames"))
    for (int i = 0; loaded && i < g_MiniGame.mg_numfigures; i++)
      loaded = !g_MiniGame.mg_figure[i][0] || g_TextureHost.GetTexture(g_MiniGame.mg_figure[i], false, 2);
  SetCurrentDirectoryA(g_DataDir);
  return loaded;
}

void RunScreenFrames(int count, float frameMs) {
  for (int i = 0; i < count; i++) {
    g_FrameTimeMs = frameMs;
    g_CurrentScreen->Render();
  }
}

void ClickScene(const CVec2& at, float frameMs) {
  // Moves the origin to the top left corner and turns y downwards: the point (100, 50) becomes
  // pixel (500, 250).
  int x = (int)(at.x + 400), y = (int)(300 - at.y);
  if (x < 0 || x >= 800 || y < 0 || y >= 600) return;
  Uint32 window = SDL_GetWindowID(GetSdlWindow(g_Window));
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
  // The move is delivered and a frame run before the press, so the screen can react to the
  // cursor's new place first.
  PumpMessages();
  RunScreenFrames(1, frameMs);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    // The event is a union, so it is zeroed before its button fields are filled in.
    event = {};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  PumpMessages();
  RunScreenFrames(1, frameMs);
}
