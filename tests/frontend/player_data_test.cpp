// The player data: the byte layouts of the three files, damaged files, the
// profile operations, the best times and the atomic save.
#include "frontend/player/player_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/folders.h"
#include "engine/audio/sound.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/ui/cursor.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Spells the number out low byte first, so the fixtures hold the stored byte order and do not
// depend on how the host lays out an int.
std::string Le32(int32_t value) {
  std::string bytes(4, 0);
  // Converted to unsigned before the shift, so a negative value yields its two's complement bytes:
  // -5 becomes FB FF FF FF.
  for (int i = 0; i < 4; i++) bytes[i] = (char)((uint32_t)value >> (8 * i) & 0xFF);
  return bytes;
}

// A stored name: 32 UTF-16 units, zero-filled.
std::string Name(const std::u16string& name) {
  // The resize pads a short name and would cut a long one. At most 31 characters leave room for
  // the terminating zero; exactly 32 fill the field with none.
  std::string bytes = Utf16(name);
  bytes.resize(64, 0);
  return bytes;
}

// One entry takes 88 bytes: the name at 0, then six 32-bit values with the level at 64, the stage
// at 68, the reached stage at 72, the two tip flags at 76 and 80, and a zero at 84. The damage
// cases patch entries by these offsets.
std::string ProfileRecord(const std::u16string& name, int level, int stage, int reached, int tip0, int tip1) {
  return Name(name) + Le32(level) + Le32(stage) + Le32(reached) + Le32(tip0) + Le32(tip1) + Le32(0);
}

// Three players and a few best times, written by hand in the stored layout.
const std::string kSettingsFixture =
    std::string("\x23\0\0\0" "\x46\0\0\0" "\x01\0\0\0" "\x03\0\0\0" "\x01\0\0\0" "\0\0\0\0" "\x07\0\0\0", 28);

std::string ProfilesFixture() {
  std::string bytes = ProfileRecord(u"Anna", 2, 3, 4, 1, 0) + ProfileRecord(u"Boris", 0, 0, 0, 0, 0) +
                      ProfileRecord(u"Вера", 9, 21, 21, 1, 1);
  // The file has a fixed size of 8 entries of 88 bytes. Three players fill 264 bytes and the zeros
  // after them are the five empty entries.
  bytes.resize(704, 0);
  return bytes;
}

std::string RecordsFixture() {
  std::string bytes;
  // An entry's index is stage * 10 + level, so 31 is stage 3, level 1. The other entries carry
  // 10,000,000 ms, the time that stands for no record.
  for (int i = 0; i < 512; i++) {
    if (i == 0) bytes += Name(u"Anna") + Le32(61500);
    else if (i == 31) bytes += Name(u"Boris") + Le32(125000);
    else bytes += Name(u"") + Le32(10000000);
  }
  return bytes;
}

class PlayerDataTest : public ::testing::Test {
 protected:
  CTempFolder folder;
  std::string user;

  void SetUp() override {
    user = folder.Path() + "/user";
    snprintf(g_UserDir, sizeof g_UserDir, "%s", user.c_str());
    snprintf(g_DataDir, sizeof g_DataDir, "%s", folder.Path().c_str());
    ResetPlayerData();
    // These values differ from the defaults (60, 90 and fullscreen on) and from the volumes in the
    // fixture, so a load that leaves them untouched fails the tests.
    g_MusicVolume = g_SoundVolume = 50;
    g_Fullscreen = 0;
    g_CustomCursor = false;
  }
  void TearDown() override {
    // The registry and the player data are globals that outlive the fixture object, so they are
    // reset here for the test that follows.
    ResetFileRegistry();
    ResetPlayerData();
  }

  // An empty argument writes nothing: it stands for a missing file, not for a file of zero length.
  void WriteUserFiles(const std::string& settings, const std::string& profiles, const std::string& records) {
    if (!settings.empty()) folder.Write("user/settings.dat", settings);
    if (!profiles.empty()) folder.Write("user/profiles.dat", profiles);
    if (!records.empty()) folder.Write("user/records.dat", records);
  }
  // As the start-up reads them: the settings first, the rest later from the folder.
  void LoadAll() {
    // The settings hold the profile count and the current index, which the loaded profiles are
    // then checked against, so they have to come first. The other two files are looked up in the
    // current directory, which is why it is switched to the user folder and then back.
    LoadSettings();
    SetCurrentDirectoryA(g_UserDir);
    LoadProfiles();
    LoadRecords();
    SetCurrentDirectoryA(g_DataDir);
  }
  std::string UserFile(const char* name) { return folder.Read(std::string("user/") + name); }
};

TEST_F(PlayerDataTest, DefaultsAreSavedInTheStoredLayout) {
  LoadAll();  // no files: the defaults
  EXPECT_EQ(g_MusicVolume, 60);
  EXPECT_EQ(g_SoundVolume, 90);
  EXPECT_EQ(g_Fullscreen, 1);
  EXPECT_EQ(g_ProfileCount, 0);
  ASSERT_TRUE(SavePlayerData());
  // The explicit length is needed because a string built from the literal alone would end at its
  // first zero byte.
  EXPECT_EQ(UserFile("settings.dat"),
            std::string("\x3C\0\0\0" "\x5A\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x01\0\0\0" "\0\0\0\0", 28));
  EXPECT_EQ(UserFile("profiles.dat"), std::string(704, 0));
  // An unset entry is 68 bytes, an empty name and a time; 512 of them make the 34,816 bytes of the
  // file.
  std::string noRecord = std::string(64, 0) + std::string("\x80\x96\x98\0", 4);
  std::string records;
  for (int i = 0; i < 512; i++) records += noRecord;
  EXPECT_EQ(UserFile("records.dat"), records);
}

TEST_F(PlayerDataTest, HandMadeFilesLoadAndSaveBackByteForByte) {
  WriteUserFiles(kSettingsFixture, ProfilesFixture(), RecordsFixture());
  LoadAll();
  EXPECT_EQ(g_MusicVolume, 35);
  EXPECT_EQ(g_SoundVolume, 70);
  EXPECT_EQ(g_ProfileCount, 3);
  EXPECT_EQ(g_ProfileIndex, 1);
  EXPECT_EQ(g_CurrentProfile, &g_Profiles[1]);
  EXPECT_TRUE(g_CustomCursor);
  EXPECT_EQ(g_Fullscreen, 0);
  // The program keeps a value it has no other use for in this test, so that saving writes the same
  // bytes back.
  EXPECT_EQ(g_SettingsReserved, 7);
  EXPECT_EQ(std::u16string(g_Profiles[2].name), u"Вера");
  EXPECT_EQ(g_Profiles[0].savedStage, 3);
  EXPECT_EQ(g_Profiles[0].reachedStage, 4);
  EXPECT_EQ(g_Profiles[2].tipShown[1], 1);
  EXPECT_EQ(g_StageIndex, 0);  // Boris's saved stage
  // Stage 3, level 1 is entry 3 * 10 + 1 = 31, where the fixture put Boris's time.
  EXPECT_EQ(FindRecord(3, 1)->timeMs, 125000);
  EXPECT_EQ(std::u16string(FindRecord(0, 0)->holder), u"Anna");

  // Nothing was changed since loading, so a difference in the saved bytes means that loading or
  // saving altered valid data.
  ASSERT_TRUE(SavePlayerData());
  EXPECT_EQ(UserFile("settings.dat"), kSettingsFixture);
  EXPECT_EQ(UserFile("profiles.dat"), ProfilesFixture());
  EXPECT_EQ(UserFile("records.dat"), RecordsFixture());
}

// The strings are the file contents and the numbers what loading must give. The stage is the saved
// stage of the profile that ends up current, so it also tells which one was picked: Anna 3, Boris
// 0, Vera 21.
struct DamageCase {
  const char* what;
  std::string settings, profiles, records;
  int music, sound, count, index, stage;
};

TEST_F(PlayerDataTest, DamagedFilesLoadToSaneValues) {
  std::string settings = kSettingsFixture, profiles = ProfilesFixture(), records = RecordsFixture();
  // Patches one 32-bit value in a copy of the settings. The cases use offset 0 for the music
  // volume, 4 for the sound volume, 8 for the current index and 12 for the profile count.
  auto settingsWith = [&](int offset, int32_t value) {
    std::string s = settings;
    s.replace((size_t)offset, 4, Le32(value));
    return s;
  };
  std::string unterminated = ProfilesFixture();
  // The second entry starts at 88. 32 letters fill its whole name field, so loading has to put the
  // terminator in itself.
  unterminated.replace(88, 64, Utf16(std::u16string(32, u'Z')));
  std::string farStage = ProfilesFixture();
  // Offset 88 + 68 = 156 is Boris's saved stage. The stages run from 0 to 21, so 40 is expected to
  // come back as 21.
  farStage.replace(88 + 68, 4, Le32(40));
  const DamageCase cases[] = {
      {"3-byte settings", "abc", profiles, records, 60, 90, 3, 0, 3},
      {"1 MB settings", settings + std::string(1 << 20, '\x7F'), profiles, records, 35, 70, 3, 1, 0},
      {"10-byte profiles", settings, "0123456789", records, 35, 70, 0, 0, 0},
      {"count 99", settingsWith(12, 99), profiles, records, 35, 70, 3, 1, 0},
      {"index -5", settingsWith(8, -5), profiles, records, 35, 70, 3, 0, 3},
      {"index 7 of 3", settingsWith(8, 7), profiles, records, 35, 70, 3, 2, 21},
      {"volumes out of range", settingsWith(0, -20).replace(4, 4, Le32(500)), profiles, records, 0, 100, 3, 1, 0},
      {"settings lost, profiles kept", "", profiles, records, 60, 90, 3, 0, 3},
      {"profiles lost, settings kept", settings, "", records, 35, 70, 0, 0, 0},
      {"name without terminator", settings, unterminated, records, 35, 70, 3, 1, 0},
      {"saved stage 40", settings, farStage, records, 35, 70, 3, 1, 21},
      // A deletion saved: the count says 2, the vacated third entry still named.
      {"count 2 of 3 named", settingsWith(12, 2), profiles, records, 35, 70, 2, 1, 0},
      // Settings saved ahead of the profiles: the count is bounded by the names.
      {"count 5 of 3 named", settingsWith(12, 5), profiles, records, 35, 70, 3, 1, 0},
      {"short records", settings, profiles, records.substr(0, 1000), 35, 70, 3, 1, 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a file that a case leaves out would still be there from the case before and
    // would be loaded.
    std::filesystem::remove_all(user);
    ResetPlayerData();
    WriteUserFiles(c.settings, c.profiles, c.records);
    LoadAll();
    EXPECT_EQ(g_MusicVolume, c.music);
    EXPECT_EQ(g_SoundVolume, c.sound);
    EXPECT_EQ(g_ProfileCount, c.count);
    EXPECT_EQ(g_ProfileIndex, c.index);
    // The pointer is set even when no profile is left: with a count of 0 it points at entry 0,
    // whose name is empty.
    EXPECT_EQ(g_CurrentProfile, &g_Profiles[c.index]);
    EXPECT_EQ(g_StageIndex, c.stage);
    // Entries beyond the count must be blank. With a count of 2 and three names in the file,
    // Vera's name has to be wiped.
    for (int i = g_ProfileCount; i < kMaxProfiles; i++) EXPECT_EQ(g_Profiles[i].name[0], 0) << i;
    for (const Profile& profile : g_Profiles) {
      EXPECT_EQ(profile.name[kPlayerNameLength - 1], 0);
      EXPECT_GE(profile.savedStage, 0);
      EXPECT_LT(profile.savedStage, kStageCount);
    }
    ResetFileRegistry();
  }
  // A record file cut short keeps no record of its own.
  EXPECT_EQ(FindRecord(0, 0)->timeMs, kNoRecordMs);
}

TEST_F(PlayerDataTest, ProfileOperations) {
  EXPECT_FALSE(AddProfile(u""));
  ASSERT_TRUE(AddProfile(u"Anna"));
  EXPECT_FALSE(AddProfile(u"Anna"));  // the same name twice
  ASSERT_TRUE(AddProfile(u"Boris"));
  EXPECT_TRUE(RenameProfile(1, u"Anna"));  // renaming has no uniqueness test
  EXPECT_FALSE(RenameProfile(1, u""));
  EXPECT_FALSE(RenameProfile(5, u"Nobody"));
  // Two profiles exist already, so these six fill all eight places and the next one is refused.
  for (const char16_t* name : {u"C", u"D", u"E", u"F", u"G", u"H"}) ASSERT_TRUE(AddProfile(name));
  EXPECT_FALSE(AddProfile(u"Ninth"));
  EXPECT_EQ(g_ProfileCount, 8);
  EXPECT_EQ(g_ProfileIndex, 7);  // the newest is current

  struct DeleteCase {
    int count, current, deleted, expectedCurrent;
    const char16_t* expectedName;
  };
  const DeleteCase cases[] = {
      {4, 2, 2, 1, u"B"},  // the current one at 2 of 4: the one before becomes current
      {4, 0, 0, 0, u"B"},  // the first while current: index 0, now the former second
      {4, 3, 1, 2, u"D"},  // a profile before the current one: the current follows
      {4, 1, 3, 1, u"B"},  // a later one: the current stays
      {1, 0, 0, 0, u""},   // the last one: none left
  };
  for (const DeleteCase& c : cases) {
    ResetPlayerData();
    const char16_t* names[] = {u"A", u"B", u"C", u"D"};
    for (int i = 0; i < c.count; i++) AddProfile(names[i]);
    // Adding makes the newest profile current, so the case's own choice has to be made after the
    // loop.
    SelectProfile(c.current);
    DeleteProfile(c.deleted);
    EXPECT_EQ(g_ProfileCount, c.count - 1);
    EXPECT_EQ(g_ProfileIndex, c.expectedCurrent);
    // The name proves that the entries moved up along with the index: deleting 1 of A, B, C, D
    // leaves A, C, D, and index 2 is D.
    EXPECT_EQ(std::u16string(g_CurrentProfile->name), c.expectedName);
  }
  // The last case left no profiles, so the count must stay at 0 and not drop to -1.
  DeleteProfile(0);  // nothing to delete
  EXPECT_EQ(g_ProfileCount, 0);
}

TEST_F(PlayerDataTest, ARecordKeepsTheStrictlyLowerTime) {
  AddProfile(u"Anna");
  g_StageIndex = 2;
  g_LevelIndex = 3;
  SubmitRecord(61500);
  EXPECT_EQ(g_Records[23].timeMs, 61500);
  AddProfile(u"Boris");
  // The position is set again after adding Boris, so that his times go to entry 2 * 10 + 3 = 23
  // whatever position the new profile brings.
  g_StageIndex = 2;
  g_LevelIndex = 3;
  SubmitRecord(61500);  // equal: the older holder stays
  EXPECT_EQ(std::u16string(g_Records[23].holder), u"Anna");
  SubmitRecord(70000);
  EXPECT_EQ(g_Records[23].timeMs, 61500);
  SubmitRecord(61499);
  EXPECT_EQ(std::u16string(g_Records[23].holder), u"Boris");
  EXPECT_EQ(g_Records[23].timeMs, 61499);

  // Positions outside 22 stages of 10 levels have no record.
  RecordEntry before[kMaxRecords];
  memcpy(before, g_Records, sizeof before);
  // Without a range check these would hit other memory or another level's entry: stage 2, level 10
  // gives index 30, which is stage 3, level 0; stage -1, level 5 gives -5; stage 60 gives 600,
  // past the 512 entries. A time of 1 ms beats the stored ones, so a wrongly accepted record would
  // show.
  for (auto [stage, level] : {std::pair{2, 10}, {22, 0}, {-1, 5}, {60, 0}, {0, -1}}) {
    g_StageIndex = stage;
    g_LevelIndex = level;
    SubmitRecord(1);
  }
  EXPECT_EQ(memcmp(before, g_Records, sizeof before), 0);
}

// The records file needs 34,816 bytes; a limit of 1000 lets the two small
// files through and makes the third write fail.
TEST_F(PlayerDataTest, AFailedSaveKeepsTheOldFileAndIsReported) {
  WriteUserFiles(kSettingsFixture, ProfilesFixture(), RecordsFixture());
  LoadAll();
  g_MusicVolume = 10;
  // Makes the records in memory differ from the file, so the comparison below can tell the old
  // file from a newly written one.
  SubmitRecord(5);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = 1000;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write returns an error that the save can report.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  bool saved = SavePlayerData();
  // Restored before the first expectation, so that the limit covers nothing but the save.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(UserFile("records.dat"), RecordsFixture());
  // Each file is replaced on its own: the settings already hold the new volume although the save
  // as a whole failed.
  EXPECT_EQ(UserFile("settings.dat")[0], 10);
  for (const auto& entry : std::filesystem::directory_iterator(user))
    EXPECT_TRUE(entry.path().extension() == ".dat") << entry.path();  // no temporary left
}

// A process killed at random moments while it saves leaves each file whole:
// either the old or the new contents, never a mix or a cut file.
TEST_F(PlayerDataTest, KilledWhileSavingLeavesEveryFileOldOrNew) {
  // The complete contents of each file for both states, made by the same calls the child repeats,
  // so its finished files must match one of the two byte for byte.
  std::string images[2][3];
  for (int state = 0; state < 2; state++) {
    ResetPlayerData();
    AddProfile(state ? u"Second" : u"First");
    g_MusicVolume = state ? 20 : 80;
    SubmitRecord(state ? 1000 : 2000);
    ASSERT_TRUE(SavePlayerData());
    images[state][0] = UserFile("settings.dat");
    images[state][1] = UserFile("profiles.dat");
    images[state][2] = UserFile("records.dat");
  }
  const char* names[] = {"settings.dat", "profiles.dat", "records.dat"};
  unsigned seed = 12345;
  for (int round = 0; round < 40; round++) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot go on into the test code or run the
      // destructor of the temporary folder it shares with the parent.
      for (int state = 0;; state ^= 1) {
        ResetPlayerData();
        AddProfile(state ? u"Second" : u"First");
        g_MusicVolume = state ? 20 : 80;
        SubmitRecord(state ? 1000 : 2000);
        SavePlayerData();
      }
    }
    seed = seed * 1103515245 + 12345;
    // Waits 200 to 3199 microseconds. The fixed seed gives the same delays in every run, while the
    // moment the child is hit still varies with scheduling.
    usleep(200 + (seed >> 8) % 3000);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a save.
    kill(child, SIGKILL);
    // Waits until the child is really gone, so nothing writes to the files while they are
    // compared, and no zombie process remains.
    waitpid(child, nullptr, 0);
    for (int file = 0; file < 3; file++) {
      std::string bytes = UserFile(names[file]);
      // Each file is judged alone, since a kill between two files may leave one new and the next
      // old.
      EXPECT_TRUE(bytes == images[0][file] || bytes == images[1][file]) << names[file] << " in round " << round;
    }
  }
}

}  // namespace
