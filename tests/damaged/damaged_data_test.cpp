// The real game started on a copy of the demo data with one file it reads
// damaged: cut to half, cut to 7 bytes, overwritten with noise of the same
// length, removed, or (for a few) replaced by a named pipe no one writes,
// which the game takes for a missing file without waiting on it. Each run is driven through the intro and the stage map
// into stage 1's first level, solves it with the developer keys and closes
// the window. A run passes when it ends with exit code 0 having played the
// level (a new best time is saved; a level that the damage left without a
// target completes at once and keeps none), or with exit code 1 after a
// loading-error box with the player's files as they were; never by a signal,
// a sanitizer report or a hang. A damaged player file never stops the game:
// it plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/player/player_data.h"
#include "tests/app/program_fixture.h"

namespace {

enum class Place { Data, Pack, Player };

// One file the game reads: a path in the data folder, an entry of one of its
// packs, or a file of the player-data folder.
struct DataFile {
  Place place;
  const char* pack;  // for a pack entry
  const char* path;
};

// Every pack and text table, and a few of each kind of many like files: the
// first object picture and the depth mask, both drawn by the first level.
const DataFile kFiles[] = {
    {Place::Data, nullptr, "targa.dat"},
    {Place::Data, nullptr, "jpeg.dat"},
    {Place::Data, nullptr, "texts.dat"},
    {Place::Pack, "texts.dat", "font.dat"},
    {Place::Pack, "texts.dat", "p.dat"},
    {Place::Pack, "targa.dat", "font.tga"},
    {Place::Pack, "targa.dat", "menutex.tga"},
    {Place::Pack, "targa.dat", "gamebar.tga"},
    {Place::Pack, "targa.dat", "exploanim.tga"},
    {Place::Pack, "jpeg.dat", "map.jpg"},
    {Place::Data, nullptr, "settings.txt"},
    {Place::Data, nullptr, "menu.txt"},
    {Place::Data, nullptr, "tree.txt"},
    {Place::Data, nullptr, "gameobjs.txt"},
    {Place::Data, nullptr, "pers.txt"},
    {Place::Data, nullptr, "txt/2/strings.txt"},
    {Place::Data, nullptr, "txt/2/tips.txt"},
    {Place::Data, nullptr, "txt/2/classicnames.txt"},
    {Place::Data, nullptr, "txt/2/mgstrings.txt"},
    {Place::Data, nullptr, "txt/2/comics.txt"},
    {Place::Data, nullptr, "txt/2/persdesc.txt"},
    {Place::Data, nullptr, "txt/2/credits.txt"},
    {Place::Data, nullptr, "effects/Osric_1.par"},
    {Place::Data, nullptr, "effects/click.par"},
    {Place::Data, nullptr, "objects/apple.tga"},
    {Place::Data, nullptr, "objects/zcut.tga"},
    {Place::Data, nullptr, "backs/garden.jpg"},
    {Place::Data, nullptr, "levels/stage01/level_01.lev"},
    {Place::Data, nullptr, "menuback/animbackobjs.txt"},
    {Place::Data, nullptr, "menuback/level0.lev"},
    {Place::Data, nullptr, "menuback/sky.jpg"},
    {Place::Data, nullptr, "splash1.jpg"},
    {Place::Data, nullptr, "loadscreen.jpg"},
    {Place::Data, nullptr, "pers/pers_anna.tga"},
    {Place::Data, nullptr, "Sounds/chpok1.ogg"},
    {Place::Data, nullptr, "music/music1.ogg"},
    {Place::Player, nullptr, "settings.dat"},
    {Place::Player, nullptr, "profiles.dat"},
    {Place::Player, nullptr, "records.dat"},
};

enum class Damage { Half, SevenBytes, Noise, Removed, NamedPipe };
const char* const kDamageNames[] = {"Half", "SevenBytes", "Noise", "Removed", "NamedPipe"};

// The files replaced by a named pipe: a level read from the stage map, a
// pack, a splash picture the intro looks for, a sample and a music stream.
const DataFile kPipedFiles[] = {
    {Place::Data, nullptr, "levels/stage01/level_01.lev"},
    {Place::Data, nullptr, "texts.dat"},
    {Place::Data, nullptr, "splash1.jpg"},
    {Place::Data, nullptr, "Sounds/chpok1.ogg"},
    {Place::Data, nullptr, "music/music1.ogg"},
};

void PrintTo(const DataFile& file, std::ostream* out) {
  *out << (file.pack ? file.pack : "") << (file.pack ? ":" : "") << file.path;
}
void PrintTo(Damage damage, std::ostream* out) { *out << kDamageNames[(int)damage]; }

const char* const kPlayerFiles[] = {"settings.dat", "profiles.dat", "records.dat"};

// Damages a file's bytes in place; false when the file is to be removed. The
// noise is the same for every run of a file.
bool Damaged(std::vector<unsigned char>* bytes, Damage damage, const char* name) {
  uint32_t state = 2166136261u;
  for (const char* c = name; *c; c++) state = (state ^ (unsigned char)*c) * 16777619u;
  switch (damage) {
    case Damage::Half:
      bytes->resize(bytes->size() / 2);
      return true;
    case Damage::SevenBytes:
      bytes->resize(std::min<size_t>(bytes->size(), 7));
      return true;
    case Damage::Noise:
      for (unsigned char& byte : *bytes) {
        state = state * 214013u + 2531011u;
        byte = (unsigned char)(state >> 16);
      }
      return true;
    case Damage::Removed:
    case Damage::NamedPipe:
      return false;
  }
  return true;
}

// Replaces a file (often a hard link into the build's data) by its damaged copy.
void DamageFile(const std::string& path, Damage damage, const char* name) {
  std::vector<unsigned char> bytes = ReadBytes(path);
  ASSERT_FALSE(bytes.empty()) << path;
  ASSERT_EQ(unlink(path.c_str()), 0) << path;
  if (Damaged(&bytes, damage, name))
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (long)bytes.size());
  if (damage == Damage::NamedPipe) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  }
}

// One profile, "Vera", current, at the start of stage 1 with no tip seen yet,
// and no best times.
void WritePlayerFiles(const std::string& players) {
  ASSERT_EQ(mkdir(players.c_str(), 0700), 0);
  Settings settings;
  settings.profileCount = 1;
  static Profile profiles[kMaxProfiles];
  for (int i = 0; i < 4; i++) profiles[0].name[i] = (char16_t)"Vera"[i];
  static RecordEntry records[kMaxRecords];
  for (RecordEntry& record : records) record.timeMs = kNoRecordMs;
  std::string settingsImage(kSettingsFileSize, '\0'), profilesImage(kProfilesFileSize, '\0'),
      recordsImage(kRecordsFileSize, '\0');
  WriteSettingsImage(settings, settingsImage.data());
  WriteProfilesImage(profiles, profilesImage.data());
  WriteRecordsImage(records, recordsImage.data());
  std::ofstream(players + "/settings.dat", std::ios::binary) << settingsImage;
  std::ofstream(players + "/profiles.dat", std::ios::binary) << profilesImage;
  std::ofstream(players + "/records.dat", std::ios::binary) << recordsImage;
}

// Both splash pictures cut short, the loading screen left once loaded, a
// profile typed when the game asks for one, "Play", the stage map's "start",
// the comic scene skipped, the developer keys turned on by their typed word
// while the task dialog shows, its "ok", Z to solve the level once play runs,
// and the window closed. The script's clock all but stops during loads.
Script PlayScript(const std::string& folder, bool asksForProfile) {
  Script script{"", {}, folder, 100};
  script.LimitStep(300);
  script.Key(300, kKeySpace);
  script.Key(900, kKeySpace);
  script.Key(1500, kKeySpace);
  int at = 3300;
  if (asksForProfile) {
    script.Key(3300, kKeyBackspace);
    script.Key(3450, kKeyBackspace);
    script.Type(3600, "VERA");
    script.Click(4500, 400, 382);  // the new-profile page's "ok"
    at = 6000;
  }
  script.Click(at, 620, 95);  // the main page's "Play"
  script.Key(at + 1700, kKeyEnter);
  for (int skip : {3400, 4200}) script.Click(at + skip, 80, 12);
  script.Type(at + 4800, "KIRONLEV");
  script.Key(at + 6500, kKeyEnter);
  script.Shot(at + 8300, "level");
  script.Key(at + 8500, 'Z');
  script.Close(at + 10000);
  return script;
}

bool SameName(const char16_t* a, const char16_t* b) {
  for (int i = 0; i < kPlayerNameLength; i++, a++, b++)
    if (*a != *b || !*a) return *a == *b;
  return true;
}

// Whether the saved player data holds a best time for the saved current
// profile that `recordsBefore` did not: a level was played to its end. It is
// stage 1's first, unless a damaged "profiles.dat" saved another position.
bool NewRecordForCurrentProfile(const std::string& players, const std::vector<unsigned char>& recordsBefore) {
  std::vector<unsigned char> settingsImage = ReadBytes(players + "/settings.dat"),
                             profilesImage = ReadBytes(players + "/profiles.dat"),
                             recordsImage = ReadBytes(players + "/records.dat");
  Settings settings;
  static Profile profiles[kMaxProfiles];
  static RecordEntry before[kMaxRecords], after[kMaxRecords];
  ParseRecords((const char*)recordsBefore.data(), recordsBefore.size(), before);  // damaged: no records
  if (!ParseSettings((const char*)settingsImage.data(), settingsImage.size(), &settings) ||
      !ParseProfiles((const char*)profilesImage.data(), profilesImage.size(), profiles) ||
      !ParseRecords((const char*)recordsImage.data(), recordsImage.size(), after))
    return false;
  const char16_t* name = profiles[settings.profileIndex].name;
  for (int i = 0; i < kMaxRecords; i++)
    if (after[i].timeMs != kNoRecordMs && SameName(after[i].holder, name) &&
        (after[i].timeMs != before[i].timeMs || !SameName(before[i].holder, name)))
      return true;
  return false;
}

// The files the first level's targets come from: damaged, they may leave the
// level without a target.
bool MayLeaveNoTarget(const DataFile& file) {
  for (const char* path : {"tree.txt", "gameobjs.txt", "levels/stage01/level_01.lev"})
    if (file.place == Place::Data && strcmp(file.path, path) == 0) return true;
  return false;
}

constexpr int kRunLimitSeconds = 240;

class DamagedDataProgramTest : public ProgramFixture,
                               public ::testing::WithParamInterface<std::tuple<DataFile, Damage>> {};

TEST_P(DamagedDataProgramTest, StartsAGameOrStopsWithALoadingErrorBox) {
  const DataFile file = std::get<0>(GetParam());
  const Damage damage = std::get<1>(GetParam());
  const std::string work = folder + "/work", data = work + "/data", players = folder + "/Glimmerbrook2";
  ASSERT_EQ(system(("mkdir -p '" + work + "' && cp -al '" GLIMMER_TEST_DATA "' '" + data + "'").c_str()), 0);
  WritePlayerFiles(players);
  if (file.place == Place::Pack)
    ASSERT_TRUE(RewritePackEntry(data + "/" + file.pack, file.path, [&](std::vector<unsigned char>* payload) {
      return Damaged(payload, damage, file.path);
    })) << file.path;
  else
    DamageFile((file.place == Place::Player ? players : data) + "/" + file.path, damage, file.path);
  std::vector<std::vector<unsigned char>> before;
  for (const char* name : kPlayerFiles) before.push_back(ReadBytes(players + "/" + name));

  Script script = PlayScript(folder, file.place == Place::Player);
  int code = WaitForExitWithin(Start("glimmerbrook", script.text, "run", true, work, work), kRunLimitSeconds);
  std::string errors = ReadText(folder + "/run.err");
  ASSERT_NE(code, kKilledAfterTimeLimit) << "still running after " << kRunLimitSeconds << " s";
  ASSERT_NE(code, -1) << "ended by a signal: " << errors;
  EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  bool boxed =
      errors.find("[Loading error]") != std::string::npos || errors.find("[Loading Error]") != std::string::npos;
  if (code == 1 && file.place != Place::Player) {
    EXPECT_TRUE(boxed) << errors;
    for (size_t i = 0; i < before.size(); i++)
      EXPECT_EQ(ReadBytes(players + "/" + kPlayerFiles[i]), before[i]) << kPlayerFiles[i];
    printf("[ outcome  ] box: %s", errors.c_str());
  } else {
    ASSERT_EQ(code, 0) << errors;
    EXPECT_FALSE(boxed) << errors;
    bool recorded = NewRecordForCurrentProfile(players, before[2]);
    if (MayLeaveNoTarget(file) && !recorded) {
      // The level was reached, and its end kept no best time of 00:00.
      EXPECT_TRUE(std::ifstream(folder + "/level.png").good()) << "the level was not reached";
      printf("[ outcome  ] game, a level without a target and no record\n");
    } else {
      EXPECT_TRUE(recorded) << "no level was played to its end";
      printf("[ outcome  ] game\n");
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<DataFile, Damage>>& info) {
  const DataFile& file = std::get<0>(info.param);
  std::string name = std::string(file.pack ? file.pack : "") + (file.pack ? "_" : "") + file.path + "_" +
                     kDamageNames[(int)std::get<1>(info.param)];
  for (char& c : name)
    if (!isalnum((unsigned char)c)) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedDataProgramTest,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(Damage::Half, Damage::SevenBytes, Damage::Noise,
                                                              Damage::Removed)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(NamedPipes, DamagedDataProgramTest,
                         ::testing::Combine(::testing::ValuesIn(kPipedFiles), ::testing::Values(Damage::NamedPipe)),
                         CaseName);

}  // namespace
