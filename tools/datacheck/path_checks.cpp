// Checks of the paths given on the command line: a whole data folder, one
// file by its kind, or a folder of such files, for a content author who
// checks the file they changed.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/folders.h"
#include "engine/effects/particles.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "game/catalog/game_objects.h"
#include "platform/bass/stream_decoder.h"
#include "platform/win32/codepage.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

namespace fs = std::filesystem;

bool HasEnding(const std::string& name, const char* ending) {
  size_t length = strlen(ending);
  return name.size() >= length && strcasecmp(name.c_str() + name.size() - length, ending) == 0;
}

bool SameName(const std::string& name, const char* other) { return strcasecmp(name.c_str(), other) == 0; }

// Paths reach this tool and std::filesystem in UTF-8; the game's loaders and
// the report take Windows-1251 names, as the data holds them.
std::string Cp1251(const fs::path& path) {
  std::vector<char> out(path.string().size() + 1);
  Utf8ToCp1251(path.c_str(), out.data(), out.size());
  return out.data();
}

void ReleaseAllFiles() {
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
}

// A folder that holds the game's top-level files is a whole data folder.
bool IsDataFolder(const fs::path& folder) {
  for (const char* name : {"texts.dat", "settings.txt", "tree.txt"})
    if (fs::exists(folder / name)) return true;
  return false;
}

// The nearest folder at or above `from` that is a data folder; empty if none.
fs::path DataFolderAbove(fs::path from) {
  for (from = fs::absolute(from); !from.empty(); from = from.parent_path()) {
    if (IsDataFolder(from)) return from;
    if (from == from.parent_path()) break;
  }
  return fs::path();
}

void CheckWholeDataFolder(const fs::path& folder) {
  std::string previous = Cp1251(fs::current_path());
  if (!SetCurrentDirectoryA(Cp1251(folder).c_str())) {
    ReportFailure(Cp1251(folder).c_str(), "cannot be entered");
    return;
  }
  // Loaders that enter a subfolder come back to the data folder.
  GetCurrentDirectoryA(sizeof g_DataDir, g_DataDir);
  CheckPacks();
  CheckTextTables();
  CheckFont();
  CheckEffects();
  CheckPictures();
  CheckSceneTextures();
  CheckSounds();
  CheckCatalogueAndLevels();
  CheckMenuBackground();
  CheckMiniGames();
  CheckComics();
  CheckGameLayout();
  CheckMenu();
  CheckEditorFiles();
  CheckPlayLoopContent();
  SetCurrentDirectoryA(previous.c_str());
}

void CheckPack(const std::string& path) {
  PackReport report;
  if (MountPack(path.c_str(), &report) == PackStatus::Damaged)
    ReportFailure(path.c_str(), "%s (at byte %d, after %d entries)", report.damage, report.damageOffset,
                  report.entries);
}

void CheckFontFile(const std::string& path) {
  int32_t size = 0;
  char* metrics = LoadFile(path.c_str(), &size, false);
  if (!metrics) {
    ReportFailure(path.c_str(), "cannot be read");
    return;
  }
  CheckFontMetrics(path.c_str(), metrics, size);
  ReleaseFile(metrics);
}

// An effect's name comes from its file name, so it is read in its folder.
void CheckEffectFile(const fs::path& given, const std::string& path) {
  std::string previous = Cp1251(fs::current_path());
  fs::path file = fs::absolute(given);
  ClearEffects();
  if (SetCurrentDirectoryA(Cp1251(file.parent_path()).c_str())) {
    ParseEffectFile(Cp1251(file.filename()).c_str());
    if (g_ParticleDefCount == 1) CheckEffectDefinition(path.c_str(), g_ParticleDefs[0]);
  }
  SetCurrentDirectoryA(previous.c_str());
}

void CheckPictureFile(const std::string& path) {
  int32_t size = 0;
  char* data = LoadFile(path.c_str(), &size, false);
  if (!data) {
    ReportFailure(path.c_str(), "cannot be read");
    return;
  }
  CheckPicture(path.c_str(), data, size);
  ReleaseFile(data);
}

void CheckSoundFile(const std::string& path) {
  int16_t* pcm = nullptr;
  int32_t frames = 0;
  int channels = 0, rate = 0;
  if (!DecodeWholeFile(path.c_str(), &pcm, &frames, &channels, &rate)) {
    ReportFailure(path.c_str(), "does not decode as Ogg Vorbis of one or two channels");
    return;
  }
  free(pcm);
  if (rate != 44100) ReportFailure(path.c_str(), "%d Hz: plays at the wrong pitch (44100 Hz expected)", rate);
}

// Levels and the catalogue are read against the data folder above them.
void CheckInDataFolder(const fs::path& given, const std::string& path, bool level) {
  fs::path file = fs::absolute(given);
  fs::path data = DataFolderAbove(file.parent_path());
  if (data.empty()) {
    ReportFailure(path.c_str(), "no data folder above it holds the catalogue it is read against");
    return;
  }
  std::string previous = Cp1251(fs::current_path());
  SetCurrentDirectoryA(Cp1251(data).c_str());
  if (level)
    CheckOneLevel(path.c_str(), Cp1251(fs::relative(file.parent_path(), data)).c_str(),
                  Cp1251(file.filename()).c_str());
  else
    CheckCatalogue();
  SetCurrentDirectoryA(previous.c_str());
}

void CheckOneFile(const fs::path& given) {
  std::string path = Cp1251(given);
  std::string name = given.filename().string();
  if (SameName(name, "font.dat"))
    CheckFontFile(path);
  else if (HasEnding(name, ".dat"))
    CheckPack(path);
  else if (SameName(name, "tree.txt") || SameName(name, "gameobjs.txt"))
    CheckInDataFolder(given, path, false);
  else if (HasEnding(name, ".txt"))
    CheckTextTable("", path.c_str());
  else if (HasEnding(name, ".lev"))
    CheckInDataFolder(given, path, true);
  else if (HasEnding(name, ".par"))
    CheckEffectFile(given, path);
  else if (HasEnding(name, ".tga") || HasEnding(name, ".jpg"))
    CheckPictureFile(path);
  else if (HasEnding(name, ".ogg"))
    CheckSoundFile(path);
  else
    ReportFailure(path.c_str(), "not a kind of file the checker reads (.dat .txt .lev .par .tga .jpg .ogg)");
  ReleaseAllFiles();
}

}  // namespace

void CheckPath(const char* path) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    if (IsDataFolder(path)) {
      CheckWholeDataFolder(path);
      return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path, error))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) CheckOneFile(file);
    return;
  }
  if (!fs::is_regular_file(path, error)) {
    ReportFailure(Cp1251(path).c_str(), "missing");
    return;
  }
  CheckOneFile(path);
}
