/*
 * Exercises the file registry end to end: packs and loose files are written into a temporary
 * folder, mounted or loaded by name, and the results checked through the registry's entries, count
 * and progress reports. A mounted pack takes one entry that owns its buffer, and the files in it
 * are entries pointing into that buffer, so a load asks the registry first and turns to the disk
 * for names it lacks. The registry is global state, which the fixture resets around each test; the
 * scramble test needs no fixture, as it works on plain memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "platform/win32/files.h"
#include "tests/support/temp_folder.h"
#include "tools/datagen/pack_writer.h"

namespace {

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Built from iterators, not from a C string, so the zero bytes inside a pack survive the trip to
// the disk.
std::string TextOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Sizes in the order the callback received them; SetUp empties it, so a test sees its own loads
// alone.
std::vector<int32_t> g_Reported;
void RecordProgress(int32_t bytes) { g_Reported.push_back(bytes); }

class FileRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFileRegistry();
    g_Reported.clear();
    g_LoadProgressCallback = RecordProgress;
  }
  // The callback and the registry are globals that outlive the fixture, so both are put back for
  // the tests that follow.
  void TearDown() override {
    g_LoadProgressCallback = nullptr;
    ResetFileRegistry();
  }
  CTempFolder folder;
};

TEST_F(FileRegistry, GeneratedPackIsServedCaseInsensitivelyFromAnyFolder) {
  ASSERT_EQ(MountPack(GLIMMER_TEST_DATA "/targa.dat"), PackStatus::Whole);
  folder.Write("elsewhere/x", "");
  SetCurrentDirectoryA("elsewhere");
  int32_t size = 0;
  char* picture = LoadFile("Gradient.TGA", &size, true);
  ASSERT_NE(picture, nullptr);
  // Byte 2 of a TGA header is the image type, 2 for uncompressed true colour, and byte 16 the bits
  // per pixel.
  EXPECT_EQ(picture[2], 2);    // an unscrambled TGA header
  EXPECT_EQ(picture[16], 32);
  EXPECT_EQ(LoadFile("gradient.tga", nullptr, true), picture);
  EXPECT_EQ(FindFile("GRADIENT.TGA")->owned, false);
}

TEST_F(FileRegistry, PackEntriesAreUnscrambledTerminatedAndReported) {
  Bytes pack;
  const std::string cyrillic = "\xEA\xE0\xF0\xF2\xE0.txt";  // small letters in Windows-1251
  ASSERT_TRUE(AppendPackEntry(&pack, "Mixed.Txt", BytesOf("speed=(1,2,3)")));
  ASSERT_TRUE(AppendPackEntry(&pack, cyrillic, BytesOf("map")));
  folder.Write("texts.dat", TextOf(pack));

  PackReport report;
  ASSERT_EQ(MountPack("texts.dat", &report), PackStatus::Whole);
  EXPECT_EQ(report.entries, 2);
  // The pack's own entry holds the allocation; its files are not owned, since freeing one would
  // free the middle of that buffer.
  EXPECT_TRUE(FindFile("texts.dat")->owned);

  FileEntry* mixed = FindFile("mixed.txt");
  ASSERT_NE(mixed, nullptr);
  EXPECT_FALSE(mixed->owned);
  EXPECT_EQ(std::string(mixed->data, (size_t)mixed->size), "speed=(1,2,3)");
  // The size leaves the terminator out. In the stored pack this place holds the first byte of the
  // next entry's name, so the zero has to come from mounting.
  EXPECT_EQ(mixed->data[mixed->size], 0);

  FileEntry* map = FindFile("\xCA\xC0\xD0\xD2\xC0.TXT");  // the same name upper-cased
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(std::string(map->data), "map");
  // The whole pack is reported first, then each payload as it is unscrambled: 13 bytes of
  // "speed=(1,2,3)" and 3 of "map".
  EXPECT_EQ(g_Reported, (std::vector<int32_t>{(int32_t)pack.size(), 13, 3}));

  // Mounting it again changes nothing.
  EXPECT_EQ(MountPack("texts.dat"), PackStatus::Whole);
  // XOR undoes itself, so a second unscrambling of the same buffer would garble the text again.
  // The count of 3 is the pack and its two files.
  EXPECT_EQ(std::string(mixed->data, (size_t)mixed->size), "speed=(1,2,3)");
  EXPECT_EQ(g_FileCount, 3);
}

// The stored format: payload byte i is XORed with byte i mod n of its n-byte
// name, whatever the lengths of the name and the payload.
TEST(PackScramble, EachByteIsXoredWithItsPlaceInTheRepeatedName) {
  for (size_t nameLength : {1, 3, 64, 65, kMaxPackName}) {
    std::string name;
    for (size_t i = 0; i < nameLength; i++) name += (char)('a' + i * 7 % 26);
    for (size_t size : {0, 1, 63, 64, 130, 1000}) {
      std::vector<char> data(size);
      for (size_t i = 0; i < size; i++) data[i] = (char)(i * 13);
      ScramblePackPayload(data.data(), size, name.c_str(), nameLength);
      size_t wrong = 0;
      // With a 64-byte name, payload byte 64 meets name byte 0 again and byte 129 meets byte 1.
      // Mismatches are counted so that a failure prints one line per pair of lengths.
      for (size_t i = 0; i < size; i++) wrong += data[i] != (char)((char)(i * 13) ^ name[i % nameLength]);
      EXPECT_EQ(wrong, 0u) << "name " << nameLength << ", size " << size;
    }
  }
}

TEST_F(FileRegistry, AReleasedPackEntryIsReadFromTheDiskNextTime) {
  Bytes pack;
  AppendPackEntry(&pack, "level.txt", BytesOf("from pack"));
  folder.Write("jpeg.dat", TextOf(pack));
  folder.Write("level.txt", "from disk");
  MountPack("jpeg.dat");

  char* first = LoadFile("level.txt", nullptr, true);
  EXPECT_STREQ(first, "from pack");
  // Releasing drops the entry though the pack keeps the bytes, so the next load finds no such name
  // and reads the disk copy, which is owned.
  EXPECT_TRUE(ReleaseFile(first));
  char* second = LoadFile("level.txt", nullptr, true);
  EXPECT_STREQ(second, "from disk");
  EXPECT_TRUE(FindFile("level.txt")->owned);
  EXPECT_TRUE(ReleaseFile(second));
  EXPECT_EQ(FindFile("level.txt"), nullptr);
}

TEST_F(FileRegistry, ReleasingAnUnknownBufferFreesNothing) {
  folder.Write("a.txt", "abc");
  char* a = LoadFile("a.txt", nullptr, false);
  char local[4];
  EXPECT_FALSE(ReleaseFile(local));
  EXPECT_EQ(g_FileCount, 1);
  EXPECT_EQ(LoadFile("A.TXT", nullptr, false), a);
}

TEST_F(FileRegistry, MissingFiles) {
  EXPECT_EQ(LoadFile("absent.txt", nullptr, false), nullptr);
  EXPECT_EQ(g_FileCount, 0);
  // With true as the last argument a missing file ends the program, so the call runs in a child
  // process and its error output is matched as a regular expression.
  EXPECT_EXIT(LoadFile("absent.txt", nullptr, true), ::testing::ExitedWithCode(1),
              "\\[Loading Error\\] Can't load absent.txt...\nProgram will now stop.");
}

TEST_F(FileRegistry, AFullRegistryRefusesNewFilesCleanly) {
  folder.Write("one.txt", "1");
  // The same name is accepted every time: registering does not look for duplicates, and each call
  // uses up a place.
  for (int i = 0; i < kMaxFiles; i++) ASSERT_NE(RegisterFile("x", 0, nullptr, false), nullptr);
  EXPECT_EQ(RegisterFile("x", 0, nullptr, false), nullptr);
  EXPECT_EQ(LoadFile("one.txt", nullptr, false), nullptr);
  char longName[200];
  memset(longName, 'n', sizeof longName - 1);
  longName[sizeof longName - 1] = 0;
  EXPECT_EQ(FindFile(longName), nullptr);
}

TEST_F(FileRegistry, ReadFileIntoStopsAtTheCallersCapacity) {
  folder.Write("settings.dat", std::string(40, 'x'));
  char record[28];
  int32_t size = 0;
  // The file has 40 bytes and the record 28, so 28 are read and reported; the data goes straight
  // to the caller and no entry is made.
  ASSERT_NE(ReadFileInto("settings.dat", record, sizeof record, &size), nullptr);
  EXPECT_EQ(size, 28);
  EXPECT_EQ(g_FileCount, 0);
  EXPECT_EQ(ReadFileInto("none.dat", record, sizeof record, &size), nullptr);
}

TEST_F(FileRegistry, SaveFileReplacesWholeOrLeavesTheOldFile) {
  ASSERT_TRUE(SaveFile("records.dat", "new!", 4));
  EXPECT_EQ(folder.Read("records.dat"), "new!");
  ASSERT_TRUE(SaveFile("records.dat", "newer", 5));
  EXPECT_EQ(folder.Read("records.dat"), "newer");

  // A target that cannot be replaced reports failure and leaves no stray file.
  folder.Write("taken/inside.txt", "kept");
  // The target is a folder with a file in it, which a file cannot replace.
  EXPECT_FALSE(SaveFile("taken", "data", 4));
  EXPECT_EQ(folder.Read("taken/inside.txt"), "kept");
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // records.dat only

  // Root ignores permission bits, so the read-only folder would not stop the save there.
  if (geteuid() != 0) {
    folder.Write("locked/records.dat", "old");
    chmod((folder.Path() + "/locked").c_str(), 0555);
    EXPECT_FALSE(SaveFile("locked/records.dat", "data", 4));
    EXPECT_EQ(folder.Read("locked/records.dat"), "old");
  }
  EXPECT_FALSE(SaveFile("no/such/folder/file.dat", "data", 4));
}

TEST_F(FileRegistry, UpperCaseNameTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"abc.tga", "ABC.TGA"},
      {"\xE0\xFF", "\xC0\xDF"},
      {"\xB8" "09_-", "\xB8" "09_-"},  // small yo and digits stay
  };
  for (const Case& c : cases) {
    char text[32];
    strcpy(text, c.in);
    UpperCaseName(text);
    EXPECT_STREQ(text, c.out);
  }
}

// Damaged packs keep the entries before the damage and never read or write
// outside the pack buffer.
TEST_F(FileRegistry, DamagedPacksAreCutAtTheDamage) {
  Bytes good;
  AppendPackEntry(&good, "good.txt", BytesOf("fine"));
  // Each tail follows one good entry. The lengths given to std::string keep the embedded zeros,
  // which would otherwise end the literal early.
  auto withTail = [&](const std::string& tail) { return TextOf(good) + tail; };
  std::string longName(68, 'n');
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"size field cut short", withTail(std::string("b.txt\0\x05\x00", 8))},
      {"size past the end", withTail(std::string("b.txt\0\xFF\xFF\x00\x00xy", 12))},
      {"huge size", withTail(std::string("b.txt\0\xFF\xFF\xFF\xFFxy", 12))},
      {"name without terminator", withTail("trailing")},
      {"empty name", withTail(std::string("\0\x01\0\0\0x", 6))},
      {"name too long", withTail(longName + std::string("\0\0\0\0\0", 5))},
  };
  for (const Case& c : cases) {
    // The cases share one file name, and a pack still registered under it could answer for the
    // next case.
    ResetFileRegistry();
    folder.Write("damaged.dat", c.bytes);
    PackReport report;
    EXPECT_EQ(MountPack("damaged.dat", &report), PackStatus::Damaged) << c.what;
    EXPECT_EQ(report.entries, 1) << c.what;
    // The offset is where the damaged entry starts, not the field that fails: "good.txt", its
    // zero, four size bytes and "fine" make 17.
    EXPECT_EQ(report.damageOffset, (int32_t)good.size()) << c.what;
    FileEntry* kept = FindFile("good.txt");
    ASSERT_NE(kept, nullptr) << c.what;
    EXPECT_STREQ(kept->data, "fine") << c.what;
    EXPECT_EQ(FindFile("b.txt"), nullptr) << c.what;
  }
  ResetFileRegistry();
  folder.Write("empty.dat", "");
  EXPECT_EQ(MountPack("empty.dat"), PackStatus::Whole);
  EXPECT_EQ(MountPack("missing.dat"), PackStatus::Missing);
}

TEST_F(FileRegistry, APackWithMoreEntriesThanTheRegistryHolds) {
  Bytes pack;
  for (int i = 0; i < kMaxFiles + 1; i++) AppendPackEntry(&pack, "f" + std::to_string(i), BytesOf("x"));
  folder.Write("big.dat", TextOf(pack));
  PackReport report;
  // The bytes are well formed; running out of places is reported as damage too, with the entries
  // that fitted kept.
  EXPECT_EQ(MountPack("big.dat", &report), PackStatus::Damaged);
  EXPECT_EQ(report.entries, kMaxFiles - 1);  // the pack buffer itself takes one place
  EXPECT_EQ(g_FileCount, kMaxFiles);
}

}  // namespace
