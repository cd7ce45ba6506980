// Every loader of data files fed a repeatable series of damaged copies of
// real inputs: cuts at many lengths, flipped bytes, runs of 0x00 and 0xFF,
// extreme values over binary fields, and in text formats extreme numbers,
// overlong values and changed line ends. A loader passes when it loads or
// refuses without a sanitizer report; where the outcome of a damage is
// defined, it is checked too. The damage comes from the game's own seeded
// generator, so a failing case number names the same file on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/particles.h"
#include "engine/files/file_registry.h"
#include "engine/files/key_values.h"
#include "engine/files/resource_pack.h"
#include "engine/image/jpeg_codec.h"
#include "engine/input/direct_input.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/catalog/game_objects.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/gameplay_screen.h"
#include "platform/bass/mixer.h"
#include "platform/bass/stream_decoder.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/d3dx8/image_decode.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"
#include "tools/datagen/text_table_writer.h"

namespace {

// Bytes are held in a std::string, so zero bytes inside a file are kept and c_str() still ends
// with a zero of its own. A parser that takes the c_str() pointer stops at the first zero byte,
// which may be one the damage wrote; a loader that takes data() and size() sees the rest too.
typedef std::string FileBytes;

// Opened in binary mode so that CR and LF reach the tests as they are on the disk. A file that
// cannot be opened gives an empty string, not an error, so callers check for emptiness.
FileBytes ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A missing file is a non-fatal failure: the fatal gtest assertions cannot be used in a function
// that returns a value. The test is marked failed with the file's name and goes on with empty
// bytes.
FileBytes DataFile(const std::string& relative) {
  FileBytes bytes = ReadWhole(std::string(GLIMMER_TEST_DATA) + "/" + relative);
  EXPECT_FALSE(bytes.empty()) << relative;
  return bytes;
}

// The generator's results are 15 bits; two of them reach past any test file.
size_t Pick(size_t n) {
  // Keeps the modulo below from dividing by zero. The 0 returned here is not a valid index into an
  // empty range, so a caller that indexes with the result must check for emptiness itself.
  if (n == 0) return 0;
  size_t wide = ((size_t)NextRandom() << 15) | (size_t)NextRandom();
  return wide % n;
}

// ---- damage ----

// Cut lengths tried first: the empty file, single bytes, odd lengths and
// cuts inside the first headers, then fractions of the whole.
const int kShortCuts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 13, 16, 17, 20, 24, 31, 33, 47, 64, 99, 127};
// Follows the table above, so a length added there moves the later case numbers along. With the 21
// lengths now listed the short cuts are cases 0 to 20.
constexpr int kShortCutCount = sizeof kShortCuts / sizeof kShortCuts[0];
// Six fractions of the size and two random lengths follow the short cuts, which makes 29 cut
// cases, 0 to 28. Tests compare their case number with this bound to tell a pure cut from byte
// damage.
constexpr int kCutCases = kShortCutCount + 8;

// Takes an index from 0 to kCutCases - 1. For a file of 1000 bytes, indexes 21 to 26 keep 250,
// 500, 501, 751, 998 and 999 bytes, and 27 and 28 keep a random length below 1000. Those two draw
// from the generator, so it must be seeded before the call.
FileBytes Cut(const FileBytes& original, int index) {
  size_t size = original.size();
  size_t length = 0;
  if (index < kShortCutCount) {
    length = (size_t)kShortCuts[index];
  } else {
    const size_t fractions[] = {size / 4, size / 2, size / 2 + 1, size * 3 / 4 + 1, size - 2, size - 1};
    int k = index - kShortCutCount;
    length = k < 6 ? fractions[k] : Pick(size);
  }
  // A short cut longer than the file gives the whole file, so a cut case may be an unchanged copy.
  // The same limit catches size - 2 and size - 1, which wrap to huge values for files of under two
  // bytes or under one.
  return original.substr(0, length < size ? length : size);
}

// A place to damage: a third of the time inside the first 64 bytes, a third
// inside the first kilobyte, where the headers and tables are, else anywhere.
size_t DamagePlace(const FileBytes& bytes) {
  // In a file smaller than a region, that region shrinks to the whole file: at 500 bytes two of
  // the three choices cover everything and one stays within the first 64. An empty file gives 0,
  // which callers must not use as an index.
  const size_t regions[] = {64, 1024, bytes.size()};
  size_t region = regions[NextRandom() % 3];
  return Pick(region < bytes.size() ? region : bytes.size());
}

void FlipBytes(FileBytes* bytes) {
  int flips = 1 + NextRandom() % 8;
  // The XOR mask is 1 to 255 and never 0, so each flip changes the byte it hits; two flips on the
  // same byte can still cancel out. The size stays the same.
  for (int i = 0; i < flips && !bytes->empty(); i++) (*bytes)[DamagePlace(*bytes)] ^= (char)(1 + NextRandom() % 255);
}

void SetRun(FileBytes* bytes, char value) {
  if (bytes->empty()) return;
  size_t at = DamagePlace(*bytes);
  // A run is 1 to 16 bytes long and is cut off at the end of the file, so the file never grows.
  // Damage that changes the length comes from the cuts and the text damage instead.
  size_t length = 1 + (size_t)(NextRandom() % 16);
  for (size_t i = at; i < at + length && i < bytes->size(); i++) (*bytes)[i] = value;
}

// Writes an extreme 16- or 32-bit value, either byte order, over a field.
void WriteExtremeField(FileBytes* bytes) {
  const uint32_t values[] = {0, 1, 2, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  uint32_t value = values[NextRandom() % (sizeof values / sizeof values[0])];
  // At width 2 the low 16 bits of the value are written, so 0x10000 and 0x80000000 become 0 and
  // 0x7FFFFFFF becomes 0xFFFF.
  size_t width = NextRandom() % 2 ? 4 : 2;
  bool bigEndian = NextRandom() % 2;
  size_t at = DamagePlace(*bytes);
  // The test against the size lets a field hang over the end of the file, and makes an empty file
  // a no-op although DamagePlace then returns 0.
  for (size_t k = 0; k < width && at + k < bytes->size(); k++) {
    // Byte k of the field takes its bits from this shift. For 0x8000 at width 2, big-endian shifts
    // of 8 and 0 write 80 00, and little-endian shifts of 0 and 8 write 00 80.
    size_t shift = 8 * (bigEndian ? width - 1 - k : k);
    (*bytes)[at + k] = (char)(value >> shift);
  }
}

// Must equal the number of cases in DamageBytes, where kind 3 is the default branch. DamageText
// also uses it as the border between byte damage and text damage, so a new kind here shifts which
// damage a case number stands for.
constexpr int kBinaryKinds = 4;

void DamageBytes(FileBytes* bytes, int kind) {
  switch (kind) {
    case 0:
      FlipBytes(bytes);
      break;
    case 1:
      SetRun(bytes, (char)0xFF);
      break;
    case 2:
      SetRun(bytes, 0);
      break;
    default:
      WriteExtremeField(bytes);
      break;
  }
}

// Damaged copy `index` of a binary file: the cuts first, then the byte damage.
FileBytes DamageBinary(const FileBytes& original, int index) {
  // The seed depends on the index alone, so a case can be repeated without running those before
  // it; case 30 starts from 237571 on any file. Seeding comes before the cut because the last two
  // cuts draw a random length.
  SeedRandom(7919u * (uint32_t)index + 1u);
  if (index < kCutCases) return Cut(original, index);
  FileBytes damaged = original;
  // The first byte-damage case is 29, and 29 % 4 = 1, a run of 0xFF. The kinds then take turns
  // from case to case.
  DamageBytes(&damaged, index % kBinaryKinds);
  return damaged;
}

// The values aim at different weak spots of number parsing: 99999999999 does not fit 32 bits,
// 4294967296 is 2^32 and becomes 0 when truncated to 32 bits, -2147483648 has no positive
// counterpart in an int, and nan makes ordered comparisons false, so it can slip past a range
// check.
const char* const kExtremeNumbers[] = {"99999999999", "-1", "nan", "1e30", "-1e30", "inf", "-2147483648",
                                       "4294967296", "0", "-0.000001", "1e-45", ""};

// Turns ASCII into 8-bit or 16-bit text, one unit per character, through the iterator constructor.
// This lets the damage functions below serve both encodings; characters beyond ASCII would not be
// converted properly.
template <typename Text>
Text Widen(const char* ascii) {
  return Text(ascii, ascii + strlen(ascii));
}

// The letter e is not a number unit, so "1e30" counts as two numbers, "1" and "30", which can be
// replaced separately.
template <typename Text>
bool IsNumberUnit(typename Text::value_type c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// Replaces one to four numbers of the text by extreme values.
template <typename Text>
void ReplaceNumbers(Text* text) {
  // Offsets of the digits that begin a number. In "x=3.5,7" they are 2 and 6: the 5 does not count
  // because a point stands before it. Choosing 2 and the value nan gives "x=nan,7".
  std::vector<size_t> starts;
  for (size_t i = 0; i < text->size(); i++)
    if ((*text)[i] >= '0' && (*text)[i] <= '9' && (i == 0 || !IsNumberUnit<Text>((*text)[i - 1]))) starts.push_back(i);
  int count = 1 + NextRandom() % 4;
  for (int n = 0; n < count && !starts.empty(); n++) {
    size_t begin = starts[Pick(starts.size())];
    size_t end = begin;
    while (end < text->size() && IsNumberUnit<Text>((*text)[end])) end++;
    if (begin > 0 && ((*text)[begin - 1] == '-' || (*text)[begin - 1] == '+')) begin--;
    const char* number = kExtremeNumbers[NextRandom() % (sizeof kExtremeNumbers / sizeof kExtremeNumbers[0])];
    text->replace(begin, end - begin, Widen<Text>(number));
    // The replacement may be longer or shorter than the number it took the place of, so the old
    // offsets no longer hold and the text is scanned again. Numbers just written can be chosen
    // next, and a text left without digits ends the loop.
    starts.clear();
    for (size_t i = 0; i < text->size(); i++)
      if ((*text)[i] >= '0' && (*text)[i] <= '9' && (i == 0 || !IsNumberUnit<Text>((*text)[i - 1])))
        starts.push_back(i);
  }
}

// Puts a run of thousands of digits or letters after an equals sign (or
// anywhere when there is none), making one value and its line very long.
template <typename Text>
void LengthenValue(Text* text) {
  // Holds the offset just after each equals sign. One at the very end of the text gives an offset
  // equal to the size, which insert accepts.
  std::vector<size_t> equals;
  for (size_t i = 0; i < text->size(); i++)
    if ((*text)[i] == '=') equals.push_back(i + 1);
  // Adding 1 to the size allows insertion at the end and keeps an empty text working: Pick(1) is
  // 0, the one valid place in it.
  size_t at = equals.empty() ? Pick(text->size() + 1) : equals[Pick(equals.size())];
  // The run is 300 to 5299 units long. It goes in front of the old value, which stays: "size=5"
  // becomes "size=999...95".
  size_t length = 300 + (size_t)(NextRandom() % 5000);
  typename Text::value_type filler = NextRandom() % 2 ? '9' : 'x';
  text->insert(at, length, filler);
}

// 0: no line ends at all; 1: LF only; 2: CR only.
template <typename Text>
void ChangeLineEnds(Text* text, int how) {
  Text changed;
  for (typename Text::value_type c : *text) {
    // For "a\r\nb", how 0 gives "ab" and how 1 gives "a\nb". With how 2 the CR is kept and the LF
    // after it becomes a second CR, "a\r\rb", so each CRLF also leaves an empty line.
    if (c == '\r' && how != 2) continue;
    if (c == '\n' && how == 0) continue;
    changed.push_back(c == '\n' && how == 2 ? (typename Text::value_type)'\r' : c);
  }
  *text = changed;
}

// DamageUnits names three kinds and sends the rest, 3 and 4, to the line ends, so two of the five
// text kinds change line ends. This gives its three variants more cases.
constexpr int kTextKinds = 5;

template <typename Text>
void DamageUnits(Text* text, int kind) {
  switch (kind) {
    case 0:
      ReplaceNumbers(text);
      break;
    case 1:
      // Two passes of one to four replacements each, so up to eight numbers of one file turn
      // extreme together.
      ReplaceNumbers(text);
      ReplaceNumbers(text);
      break;
    case 2:
      LengthenValue(text);
      break;
    default:
      ChangeLineEnds(text, NextRandom() % 3);
      break;
  }
}

// Joins byte pairs, low byte first: 16 04 becomes 0x0416. The unsigned casts matter where char is
// signed, since a byte such as 0xD0 would otherwise fill the upper bits with ones. An odd last
// byte is dropped.
std::u16string UnitsOf(const FileBytes& bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back((char16_t)((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8)));
  return units;
}

// Damaged copy `index` of a text file, 8-bit or UTF-16LE: the cuts, then
// byte damage and text damage in turn.
FileBytes DamageText(const FileBytes& original, int index, bool utf16) {
  // DamageBinary seeds the generator itself for the cuts. On UTF-16 text, the odd cut lengths
  // leave half a unit at the end.
  if (index < kCutCases) return DamageBinary(original, index);
  SeedRandom(7919u * (uint32_t)index + 1u);
  // Kinds run from 0 to 8: 0 to 3 damage bytes, 4 to 8 damage text. Case 29 gives kind 2, a run of
  // zeros, and case 31 gives kind 4, the first text kind.
  int kind = index % (kBinaryKinds + kTextKinds);
  FileBytes damaged = original;
  if (kind < kBinaryKinds) {
    DamageBytes(&damaged, kind);
  } else if (!utf16) {
    DamageUnits(&damaged, kind - kBinaryKinds);
  } else {
    // UTF-16 text is damaged as whole units, because digits and equals signs are found as units
    // and an insertion must not move the rest of the file by half a unit. Byte damage to the same
    // files may still split units.
    std::u16string units = UnitsOf(original);
    DamageUnits(&units, kind - kBinaryKinds);
    damaged = Utf16(units);
  }
  return damaged;
}

// ---- set-up helpers ----

// Registers a copy of the bytes under a name; the registry owns it.
void RegisterCopy(const char* name, const FileBytes& bytes) {
  char* buffer = AllocateFileBuffer(bytes.size());
  memcpy(buffer, bytes.data(), bytes.size());
  // In a helper this ASSERT returns from the helper alone: the test is marked failed, but the
  // calling test goes on to its loader.
  ASSERT_NE(RegisterFile(name, (int32_t)bytes.size(), buffer, true), nullptr);
}

// The entries of a generated pack, read through the game's own mount.
struct PackEntry {
  std::string name;
  FileBytes payload;
  size_t end;  // offset just past the payload in the pack
};

// Needs an empty registry, since a file already in it would be taken for a part of the pack and
// put the offsets wrong. It leaves the registry empty again, so the payloads are copied out before
// the reset.
std::vector<PackEntry> ReadPackEntries(const char* path) {
  std::vector<PackEntry> entries;
  FileBytes pack = ReadWhole(path);
  EXPECT_EQ(MountPack(path), PackStatus::Whole) << path;
  size_t pos = 0;
  // Slot 0 holds no entry of the pack, so the walk starts at 1.
  for (int i = 1; i < g_FileCount; i++) {
    const FileEntry* entry = g_Files[i];
    // A record in the pack is the name, its zero byte, 4 more bytes and then the payload. An
    // 8-letter name with a payload of 100 bytes takes 8 + 1 + 4 + 100 = 113 bytes. The sum is
    // right only while the registry lists entries in pack order.
    pos += strlen(pack.c_str() + pos) + 1 + 4 + (size_t)entry->size;
    entries.push_back({entry->name, FileBytes(entry->data, (size_t)entry->size), pos});
  }
  ResetFileRegistry();
  return entries;
}

// One payload of a generated pack.
FileBytes PackedFile(const char* pack, const char* name) {
  // Mounts and copies the whole pack for a single payload, and empties the registry on the way.
  // Names are compared exactly, upper and lower case included.
  for (const PackEntry& entry : ReadPackEntries((std::string(GLIMMER_TEST_DATA) + "/" + pack).c_str()))
    if (entry.name == name) return entry.payload;
  ADD_FAILURE() << name << " is not in " << pack;
  return FileBytes();
}

// strnlen reads no more than capacity bytes and returns capacity when it meets no zero, so the
// check itself does not overrun an unterminated field.
bool IsTerminated(const char* text, size_t capacity) { return strnlen(text, capacity) < capacity; }

// Gives each test an empty file registry and leaves none of its files behind. Other global tables,
// such as the catalogue, the persons and the sound lists, are not reset here; the tests that fill
// them clear them at their end.
class Loaders : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSqrtTable();
    ResetFileRegistry();
  }
  void TearDown() override { ResetFileRegistry(); }
};

// ---- the loaders ----

TEST_F(Loaders, ResourcePacks) {
  CTempFolder folder;  // a pack is mounted from the disk, once
  // The case count decides which damage a pack gets: 16 cases of targa.dat are the first short
  // cuts, 0 to 31 bytes, while 400 cases run through the 29 cuts and 371 cases of byte damage.
  const struct {
    const char* pack;
    int cases;
  } packs[] = {{"texts.dat", 400}, {"jpeg.dat", 400}, {"targa.dat", 16}};
  for (const auto& [pack, cases] : packs) {
    std::string path = std::string(GLIMMER_TEST_DATA) + "/" + pack;
    std::vector<PackEntry> entries = ReadPackEntries(path.c_str());
    ASSERT_FALSE(entries.empty()) << pack;
    FileBytes original = ReadWhole(path);
    for (int i = 0; i < cases; i++) {
      SCOPED_TRACE(std::string(pack) + " case " + std::to_string(i));
      FileBytes damaged = DamageBinary(original, i);
      folder.Write("damaged.pak", damaged);
      PackReport report;
      PackStatus status = MountPack("damaged.pak", &report);
      ASSERT_NE(status, PackStatus::Missing);
      // The report and the status must agree for whatever damage was done: a reason is given
      // exactly when the pack is called damaged, and its offset lies within the file, the end
      // included.
      EXPECT_EQ(report.damage != nullptr, status == PackStatus::Damaged);
      EXPECT_GE(report.damageOffset, 0);
      EXPECT_LE((size_t)report.damageOffset, damaged.size());
      EXPECT_EQ(report.entries, g_FileCount - 1);
      for (int f = 1; f < g_FileCount; f++) {
        const FileEntry* entry = g_Files[f];
        // Two zero bytes must follow each payload, so that a text parser without a length stops
        // there: one zero ends 8-bit text, and two form a zero unit behind a UTF-16 text of even
        // size.
        EXPECT_EQ(entry->data[entry->size], 0);
        EXPECT_EQ(entry->data[entry->size + 1], 0);
      }
      if (i < kCutCases) {
        // A cut pack serves exactly the entries before the cut, unchanged.
        int whole = 0;
        for (const PackEntry& entry : entries) {
          // Entry ends rise through the pack, so the first one past the cut means that none after
          // it is whole either.
          if (entry.end > damaged.size()) break;
          const FileEntry* served = FindFile(entry.name.c_str());
          ASSERT_NE(served, nullptr) << entry.name;
          EXPECT_EQ(FileBytes(served->data, (size_t)served->size), entry.payload) << entry.name;
          whole++;
        }
        EXPECT_EQ(report.entries, whole);
        // A cut exactly between two records cannot be told from a shorter pack. With entries
        // ending at 113 and 300, a cut to 113 is Whole with one entry, a cut to 200 is Damaged
        // with one entry, and an empty file is Whole with none.
        bool atBoundary = damaged.empty() || (whole > 0 && entries[(size_t)whole - 1].end == damaged.size());
        EXPECT_EQ(status, atBoundary ? PackStatus::Whole : PackStatus::Damaged);
      }
      ResetFileRegistry();
    }
  }
}

// A table with every kind of entry: short and long keys, numbers, Cyrillic
// text and blocks of several lines.
FileBytes RichTextTable() {
  // The escaped bytes are UTF-8 for the Cyrillic letters. The "help" block puts an equals sign
  // inside a value, which gives LengthenValue a place there, and the numbers in the other entries
  // give ReplaceNumbers something to change.
  CTextTableWriter table;
  table.AddLine("levelname_01_01", "\xD0\x9A\xD1\x83\xD1\x85\xD0\xBD\xD1\x8F 12");
  table.AddLine("score", "9999 points, 3.5 stars");
  table.AddLine("a_key_of_exactly_19", "fits");
  table.AddBlock("tip_01", "first line\nsecond line 42\nthird");
  table.AddLine("empty", "");
  table.AddBlock("help", "=(1,2,3)\n\xD0\xB6");
  table.AddLine("last", "end");
  return FileBytes(table.Data().begin(), table.Data().end());
}

TEST_F(Loaders, TextTables) {
  const std::pair<std::string, FileBytes> tables[] = {{"txt/1/strings.txt", DataFile("txt/1/strings.txt")},
                                                      {"txt/2/strings.txt", DataFile("txt/2/strings.txt")},
                                                      {"rich", RichTextTable()}};
  for (const auto& [file, original] : tables) {
    for (int i = 0; i < 500; i++) {
      SCOPED_TRACE(std::string(file) + " case " + std::to_string(i));
      RegisterCopy("strings.txt", DamageText(original, i, true));
      int dropped = 0;
      int added = LoadTextFile("strings.txt", &dropped);
      // The two counts match because the table is empty before each load; FreeTexts at the end of
      // the round keeps that true.
      EXPECT_EQ(added, g_TextCount);
      EXPECT_GE(dropped, 0);
      for (int t = 0; t < g_TextCount; t++) {
        EXPECT_LE(WideLength(g_Texts[t].key), (size_t)kMaxTextKey);
        ASSERT_NE(GetTextByIndex(t), nullptr);
        // Damage can make two keys equal, so a lookup by the key of entry t need not return entry
        // t. What must hold is that the two ways of looking up by key lead to the same text.
        EXPECT_EQ(GetText(g_Texts[t].key), GetTextByIndex(FindTextIndex(g_Texts[t].key)));
        // The result is not used: walking to the terminator makes a sanitizer report a text that
        // runs past its storage.
        WideLength(GetTextByIndex(t));
      }
      FreeTexts();
      EXPECT_EQ(g_FileCount, 0);  // the file is released once read
    }
  }
}

// Every "key=" that starts a line of the text.
std::vector<std::string> KeysOf(const FileBytes& text) {
  std::vector<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Leading blanks are left out and the equals sign is kept: "  size=4" gives "size=". A line
    // such as "=4" has nothing before the sign and gives no key.
    size_t start = line.find_first_not_of(" \t");
    size_t equals = line.find('=');
    if (start != std::string::npos && equals != std::string::npos && equals > start)
      keys.push_back(line.substr(start, equals - start + 1));
  }
  return keys;
}

TEST_F(Loaders, KeyReaders) {
  const char* const files[] = {"effects/click.par", "effects/effect01.par", "levels/stage01/level_01.lev"};
  for (const char* file : files) {
    FileBytes original = DataFile(file);
    // Keys come from the undamaged file, so the readers are also asked for keys that the damage
    // has cut off or changed.
    std::vector<std::string> keys = KeysOf(original);
    ASSERT_FALSE(keys.empty()) << file;
    for (int i = 0; i < 200; i++) {
      SCOPED_TRACE(std::string(file) + " case " + std::to_string(i));
      FileBytes damaged = DamageText(original, i, false);
      const char* text = damaged.c_str();
      for (const std::string& key : keys) {
        // Capacity 1 has room for the terminator alone, and 8 is short for many values. The buffer
        // has exactly this size, so a write past it is caught. The vector starts out zeroed, so
        // the termination check also holds when nothing is written.
        for (size_t capacity : {(size_t)1, (size_t)8, (size_t)256}) {
          std::vector<char> buffer(capacity);
          char* value = GetKeyValue(buffer.data(), capacity, text, key.c_str());
          EXPECT_TRUE(IsTerminated(buffer.data(), capacity));
          if (value) {
            EXPECT_EQ(value, buffer.data());
          }
        }
        GetKeyFloat(text, key.c_str());
        GetKeyInt(text, key.c_str());
        // Arrays of four and of one element are read under the same key, so a list with more
        // numbers than the array holds must stop at the array's size. The count returned may not
        // exceed it either.
        float list[4];
        EXPECT_LE(GetKeyFloatList(text, list, key.c_str()), 4);
        float one[1];
        EXPECT_LE(GetKeyFloatList(text, one, key.c_str()), 1);
        GetKeyVector(text, key.c_str());
      }
    }
  }
}

// WalkTextLines reports glyphs through a callback; this one drops them, so the walk over the
// damaged metrics runs without any drawing.
void IgnoreGlyph(const CVec3&, float, char16_t) {}

TEST_F(Loaders, FontMetrics) {
  FileBytes original = PackedFile("texts.dat", "FONT.DAT");
  ASSERT_EQ(original.size(), (size_t)kFontMetricsSize);
  static BitmapFont font;
  // The sample holds a backslash followed by the letter n, a real CR LF, a Cyrillic letter and
  // 0xFFFF, the largest 16-bit unit, so that line breaking and glyph lookup both meet their edge
  // cases.
  const char16_t sample[] = u"Fine words \\n and\r\nlines \x0416\xFFFF end";
  for (int i = 0; i < 600; i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    FileBytes damaged = DamageBinary(original, i);
    RegisterCopy("font.dat", damaged);
    int32_t size = 0;
    char* data = LoadFile("font.dat", &size, false);
    bool parsed = ParseFontMetrics(&font, data, size, 1.0f, 1.0f);
    // Metrics that are too short must be refused. At full size either outcome is accepted, because
    // damaged numbers may still form a usable font.
    if (damaged.size() < (size_t)kFontMetricsSize) {
      EXPECT_FALSE(parsed);
    }
    if (parsed) {
      // The damage can write 0 over the counts in the file, yet an accepted font must have at
      // least one column and one row before any text is measured with it.
      EXPECT_GE(font.cols, 1);
      EXPECT_GE(font.rows, 1);
      // Measuring, wrapping and walking take the font, pen and size from these globals, so they
      // are set before the calls. The font pointer is cleared afterwards, since the next case
      // parses into the same object.
      g_CurrentFont = &font;
      g_TextPen.Set(0, 0, kTextDepth);
      g_TextSize = 10;
      GetTextWidth(sample, 10);
      WrapText(200, sample, 10);
      EXPECT_LT(WideLength(g_WrapBuffer), (size_t)kWrapBufferSize);
      WalkTextLines(sample, true, IgnoreGlyph);
      g_CurrentFont = nullptr;
    }
    ResetFileRegistry();
  }
}

TEST_F(Loaders, ParticleDefinitions) {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(std::string(GLIMMER_TEST_DATA) + "/effects"))
    names.push_back(file.path().filename().string());
  ASSERT_FALSE(names.empty());
  // A directory is listed in no fixed order; sorting makes the files run in the same order on
  // every machine.
  std::sort(names.begin(), names.end());
  SetEffectSheetSize(512, 512);
  for (const std::string& name : names) {
    FileBytes original = DataFile("effects/" + name);
    for (int i = 0; i < 120; i++) {
      SCOPED_TRACE(name + " case " + std::to_string(i));
      // Drops the definition of the case before, which is why the checks below can expect exactly
      // one definition and start it by index 0.
      ClearEffects();
      RegisterCopy(name.c_str(), DamageText(original, i, false));
      ParseEffectFile(name.c_str());
      // One definition must come out of any damaged file, even out of the cut to 0 bytes.
      ASSERT_EQ(g_ParticleDefCount, 1);
      EXPECT_TRUE(IsTerminated(g_ParticleDefs[0].name, sizeof g_ParticleDefs[0].name));
      // A burst, or an emitter running through its whole time, then the
      // frames of the particles it left.
      StartEffectByIndex(0, CVec3(10, 20, 0), CVec3(kSameAsStart, kSameAsStart, 0), 1.5f, -1);
      StartEffectByIndex(0, CVec3(0, 0, 0), CVec3(300, -200, 0), 1.0f, 3);
      // The long frames of 1000 and 5000 ms between the short ones make emitters and particles
      // jump far ahead in a single step. Together the frames cover 6104 ms.
      const float frames[] = {16, 16, 40, 1000, 16, 5000, 16};
      for (float ms : frames) {
        // Each frame gathers its sprites from zero; the limit checked below is that of one frame.
        g_ParticleSpriteCount = 0;
        UpdateEmitters(ms);
        UpdateParticles(ms);
        ASSERT_LE(g_ParticleSpriteCount, kMaxParticleSprites);
        for (int s = 0; s < g_ParticleSpriteCount; s++) {
          float left, top, width, height;
          // The rectangle is not checked. The call is there to put a cell number that came from
          // damaged data through the sheet arithmetic.
          GetSheetCellRect(g_ParticleSprites[s].cell, &left, &top, &width, &height);
        }
      }
      ResetFileRegistry();
    }
  }
  ClearEffects();
}

// JPEGs of the demo data and one grey JPEG made by the game's own encoder.
std::vector<std::pair<std::string, FileBytes>> JpegSources() {
  std::vector<std::pair<std::string, FileBytes>> sources;
  for (const char* name : {"WHITE.JPG", "PODSVET.JPG", "FLARE.JPG"}) sources.push_back({name, PackedFile("jpeg.dat", name)});
  sources.push_back({"backs/garden.jpg", DataFile("backs/garden.jpg")});
  std::vector<uint8_t> grey(48 * 40);
  // Multiplying by 7 and keeping the low byte gives a ramp that wraps: pixel 36 is 252 and pixel
  // 37 is 3. The grey picture thus has both smooth stretches and hard edges.
  for (size_t p = 0; p < grey.size(); p++) grey[p] = (uint8_t)(p * 7);
  std::vector<uint8_t> encoded(65536);
  int32_t encodedSize = 0;
  EXPECT_EQ(EncodeJpegToMemory(grey.data(), 48, 40, (int32_t)encoded.size(), encoded.data(), &encodedSize,
                               kJpegFormatGrey, kJpegKindGrey, kJpegAccurate, 80),
            1);
  // The buffer is larger than the result, so only the size the encoder reported is kept; trailing
  // zeros would make the late cuts miss the JPEG data.
  sources.push_back({"grey", FileBytes((const char*)encoded.data(), (size_t)encodedSize)});
  return sources;
}

TEST_F(Loaders, JpegCodec) {
  const int32_t formats[] = {kJpegFormatArgb, kJpegFormatGrey, kJpegFormatAlpha};
  const uint32_t options[] = {kJpegAccurate, kJpegFloat, kJpegFast};
  for (const auto& [name, original] : JpegSources()) {
    // The 24 cases of the garden picture all lie below kCutCases, so it is cut but gets no byte
    // damage. The other sources run through both.
    int cases = name == "backs/garden.jpg" ? 24 : 120;
    for (int i = 0; i < cases; i++) {
      SCOPED_TRACE(name + " case " + std::to_string(i));
      FileBytes damaged = DamageBinary(original, i);
      const uint8_t* data = (const uint8_t*)damaged.data();
      int32_t width = 0, height = 0, kind = 0;
      // With no output buffer the decoder just reports the size and kind. A file refused at this
      // point has passed, and the case ends.
      if (!DecodeJpegFromMemory(data, (int32_t)damaged.size(), nullptr, 0, &width, &height, &kind, 0, 0)) continue;
      // A damaged header can claim a side of up to 65535 pixels. Pictures above 16,777,216 pixels
      // are skipped so the test does not allocate gigabytes, and the 64-bit product is needed
      // because 65535 * 65535 does not fit an int.
      if (width <= 0 || height <= 0 || (int64_t)width * height > 4096 * 4096) continue;
      // The format changes with each case and the option with every third, so nine cases in a row
      // pair each format with each option: case 4 is format 1 with option 1.
      int32_t format = formats[i % 3];
      size_t needed = (size_t)width * height * (format == kJpegFormatGrey ? 1 : 4);
      // The exact size, then a capacity one byte short, which must be
      // refused with nothing written.
      std::vector<uint8_t> pixels(needed);
      DecodeJpegFromMemory(data, (int32_t)damaged.size(), pixels.data(), pixels.size(), &width, &height, &kind,
                           format, options[(i / 3) % 3]);
      // The buffer really has the full size and only the stated capacity is one less. A write
      // therefore shows as a changed 0xA5 byte in the count below, even where a sanitizer would
      // see nothing wrong.
      std::vector<uint8_t> tooSmall(needed, 0xA5);
      EXPECT_EQ(DecodeJpegFromMemory(data, (int32_t)damaged.size(), tooSmall.data(), needed - 1, &width, &height,
                                     &kind, format, kJpegFast),
                0);
      EXPECT_EQ(std::count(tooSmall.begin(), tooSmall.end(), (uint8_t)0xA5), (long)tooSmall.size());
    }
  }
}

// The image writer may hand over a file in many pieces, so each call appends to the string that
// context points to; the string must start out empty.
void AppendBytes(void* context, void* data, int size) { ((FileBytes*)context)->append((const char*)data, (size_t)size); }

// Images in every format the image loaders read: the demo data's TGAs and a
// JPEG, and a picture written as RLE TGA, PNG and BMP.
std::vector<std::pair<std::string, FileBytes>> ImageSources() {
  std::vector<std::pair<std::string, FileBytes>> sources;
  sources.push_back({"objects/apple.tga", DataFile("objects/apple.tga")});
  sources.push_back({"PODSVET.JPG", PackedFile("jpeg.dat", "PODSVET.JPG")});
  const int w = 40, h = 24;
  std::vector<unsigned char> rgba((size_t)w * h * 4);
  // Without the p / 97 term the pattern would repeat after 256 bytes, that is after 64 pixels.
  // With it byte 0 is 0 and byte 256 is 2.
  for (size_t p = 0; p < rgba.size(); p++) rgba[p] = (unsigned char)(p * 13 + p / 97);
  FileBytes tga, png, bmp;
  stbi_write_tga_to_func(AppendBytes, &tga, w, h, 4, rgba.data());
  stbi_write_png_to_func(AppendBytes, &png, w, h, 4, rgba.data(), w * 4);
  // Reads the same buffer as three bytes per pixel, 2880 of its 3840 bytes, so the colours differ
  // from the other two pictures. That does not matter, as no test compares the pictures with each
  // other.
  stbi_write_bmp_to_func(AppendBytes, &bmp, w, h, 3, rgba.data());
  sources.push_back({"rle.tga", tga});
  sources.push_back({"picture.png", png});
  sources.push_back({"picture.bmp", bmp});
  return sources;
}

TEST_F(Loaders, ImageDecoding) {
  for (const auto& [name, original] : ImageSources()) {
    DecodedImage whole;
    // The undamaged file must decode first; otherwise a decoder that refuses everything would pass
    // the cases below.
    ASSERT_TRUE(DecodeImage(original.data(), original.size(), &whole)) << name;
    for (int i = 0; i < 400; i++) {
      SCOPED_TRACE(name + " case " + std::to_string(i));
      FileBytes damaged = DamageBinary(original, i);
      DecodedImage image;
      bool decoded = DecodeImage(damaged.data(), damaged.size(), &image);
      if (i < kCutCases && name == "objects/apple.tga") {
        EXPECT_FALSE(decoded);  // an uncompressed picture without all its pixels
      }
      if (decoded) {
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        // Damage may change the size a picture claims, but the pixel array must match whatever
        // size is reported, at one element per pixel.
        EXPECT_EQ(image.argb.size(), (size_t)image.width * image.height);
      }
    }
  }
}

TEST_F(Loaders, ObjectCatalogue) {
  CTempFolder folder;  // no pictures here: the catalogue is read without them
  FileBytes tree = DataFile("tree.txt");
  FileBytes objects = DataFile("gameobjs.txt");
  for (int i = 0; i < 300; i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    // One of the two files is damaged at a time, so the other is known to be good. Halving the
    // case number gives both files the damage indexes 0 to 149: case 6 damages the tree and case 7
    // the objects, each with index 3.
    bool damageTree = i % 2 == 0;
    FileBytes damagedTree = damageTree ? DamageText(tree, i / 2, false) : tree;
    FileBytes damagedObjects = damageTree ? objects : DamageText(objects, i / 2, false);
    ParseObjectTree(damagedTree.c_str());
    ParseGameObjects(damagedObjects.c_str());
    ASSERT_LE(g_ObjectGroupCount, kMaxObjectGroups);
    ASSERT_LE(g_GameObjectCount, kMaxGameObjects);
    // Every child count is added and one is taken off for each group that has a parent, so a
    // consistent tree ends at zero. A root with two children gives 2 - 1 - 1 = 0.
    int children = 0;
    for (int g = 0; g < g_ObjectGroupCount; g++) {
      const GameObjectGroup& group = g_ObjectGroups[g];
      EXPECT_TRUE(IsTerminated(group.name, sizeof group.name));
      // Parents are numbered from 1, with 0 for none, so the highest valid value equals the group
      // count. The group of an object, checked further down, is numbered from 0 with -1 for none.
      EXPECT_GE(group.parent, 0);
      EXPECT_LE(group.parent, g_ObjectGroupCount);
      children += group.childCount;
      if (group.parent > 0) children--;
    }
    EXPECT_EQ(children, 0);
    for (int o = 0; o < g_GameObjectCount; o++) {
      const GameObjectInfo& entry = g_GameObjects[o];
      EXPECT_TRUE(IsTerminated(entry.name, sizeof entry.name));
      EXPECT_TRUE(IsTerminated(entry.fileName, sizeof entry.fileName));
      EXPECT_GE(entry.group, -1);
      EXPECT_LT(entry.group, g_ObjectGroupCount);
    }
    // Each builder is called twice: with no buffer it measures the length, then it writes into a
    // buffer with one byte more for the terminator. Both calls must return the same length, and
    // the exact size lets a sanitizer catch a write past it.
    for (int (*build)(char*, int) : {BuildTreeList, BuildObjectList}) {
      int length = build(nullptr, 0);
      ASSERT_GE(length, 0);
      std::vector<char> list((size_t)length + 1);
      EXPECT_EQ(build(list.data(), (int)list.size()), length);
    }
  }
  g_ObjectGroupCount = 0;
  g_GameObjectCount = 0;
}

TEST_F(Loaders, LevelFiles) {
  CTempFolder folder;
  // The catalogue is read from undamaged files before any level, so that what goes wrong in a case
  // comes from the level file alone.
  ParseObjectTree(DataFile("tree.txt").c_str());
  ParseGameObjects(DataFile("gameobjs.txt").c_str());
  ASSERT_GT(g_GameObjectCount, 0);
  // Pictures without a device behind them: only their sizes are read.
  static TextureEntry picture;
  picture.width = 64;
  picture.height = 48;
  for (int o = 0; o < g_GameObjectCount; o++) g_GameObjects[o].image = &picture;
  const char* const levels[] = {"levels/stage01/level_01.lev", "levels/stage01/level_05.lev"};
  for (const char* level : levels) {
    FileBytes original = DataFile(level);
    for (int i = 0; i < 150; i++) {
      SCOPED_TRACE(std::string(level) + " case " + std::to_string(i));
      folder.Write("damaged.lev", DamageText(original, i, false));
      // Loading must succeed for every damaged copy, even the empty one; bad values are to be
      // dropped or bounded, which the checks below verify.
      ASSERT_TRUE(g_Level.Load("damaged.lev"));
      ASSERT_LE(g_Level.objectCount, kMaxLevelObjects);
      ASSERT_GE(g_Level.numselect, 0);
      ASSERT_LE(g_Level.numselect, kMaxSelect);
      EXPECT_TRUE(IsTerminated(g_Level.levelname, sizeof g_Level.levelname));
      EXPECT_TRUE(IsTerminated(g_Level.targetstring, sizeof g_Level.targetstring));
      EXPECT_TRUE(IsTerminated(g_Level.levelbackname, sizeof g_Level.levelbackname));
      for (int s = 0; s < g_Level.numselect; s++) {
        EXPECT_TRUE(IsTerminated(g_Level.select[s], sizeof g_Level.select[s]));
        EXPECT_LT(WideLength(g_Level.caption[s]), (size_t)128);
      }
      // The choices run on the damaged level just read, before it is saved, so they have to cope
      // with whatever objects and targets are left in it.
      g_Level.ChooseDifferences();
      g_Level.ChooseRandomTargets();
      // What was read can be written and read back.
      int count = g_Level.objectCount;
      ASSERT_TRUE(g_Level.Save("saved.lev"));
      ASSERT_TRUE(g_Level.Load("saved.lev"));
      EXPECT_EQ(g_Level.objectCount, count);
      ResetFileRegistry();
    }
  }
  g_Level.Clear();
  g_ObjectGroupCount = 0;
  g_GameObjectCount = 0;
}

TEST_F(Loaders, Recordings) {
  CTempFolder folder;
  // The folder names are copied before they are overwritten, since the globals are the only place
  // that holds them. They are put back at the end for the tests that follow.
  std::string dataDir = g_DataDir, levelsDir = g_LevelsDir;
  snprintf(g_DataDir, sizeof g_DataDir, "%s/", folder.Path().c_str());
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/", folder.Path().c_str());
  FileBytes original;
  // Writes 500 words, low byte first, that mostly differ from each other: word 100 is the bytes
  // 116 and 12, read back as 12 * 256 + 116 = 3188.
  for (int w = 0; w < 500; w++) original.append({(char)(w * 37), (char)(w >> 3)});
  // One file longer than the recording holds, the rest damaged copies.
  for (int i = -1; i < 120; i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    // Case -1 exceeds the recording by 1001 bytes, an odd number, so the reader has to stop at its
    // capacity and not at the end of the file.
    FileBytes damaged = i < 0 ? FileBytes((size_t)kRecordingWords * 2 + 1001, 'r') : DamageBinary(original, i);
    folder.Write("damaged.rec", damaged);
    // Clears the words and length of the case before, so that they cannot satisfy the checks if
    // the load does nothing.
    memset(&g_InputRecording, 0, sizeof g_InputRecording);
    LoadRecording("damaged");
    size_t kept = damaged.size() < (size_t)kRecordingWords * 2 ? damaged.size() : (size_t)kRecordingWords * 2;
    // An odd last byte makes no word: 7 bytes give 3 words.
    ASSERT_EQ(g_InputRecording.length, (int32_t)(kept / 2));
    // Samples every 97th word instead of comparing all of them; on an uncut file of 500 words that
    // is six, from word 0 to word 485.
    for (int32_t w = 0; w < g_InputRecording.length; w += 97)
      EXPECT_EQ(g_InputRecording.words[w],
                (InputWord)((unsigned char)damaged[(size_t)w * 2] | ((unsigned char)damaged[(size_t)w * 2 + 1] << 8)));
  }
  memset(&g_InputRecording, 0, sizeof g_InputRecording);
  snprintf(g_DataDir, sizeof g_DataDir, "%s", dataDir.c_str());
  snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s", levelsDir.c_str());
}

// Persons and the comic script through the game's parsers; the steps of
// every scene are then walked as the interpreter moves through them,
// following each goto, so that damaged labels and scene markers are met.
TEST_F(Loaders, ComicsScripts) {
  const FileBytes persons = DataFile("pers.txt"), script = DataFile("txt/2/comics.txt");
  // Whole, the script has the scene the walk below starts in.
  ReadComicsLines(script.data(), (int32_t)script.size());
  ParseComicsLines();
  g_ComicsScene = g_ComicsPart = 0;
  EXPECT_GE(FindComicsPartStart(), 0);
  for (int i = 0; i < 150; i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    FileBytes damagedPersons = DamageText(persons, i, true);
    ASSERT_EQ(ParsePersons(damagedPersons.data(), (int32_t)damagedPersons.size()), g_PersonCount);
    ASSERT_GE(g_PersonCount, 0);
    ASSERT_LE(g_PersonCount, kMaxPersons);
    for (int p = 0; p < g_PersonCount; p++) {
      EXPECT_LE(WideLength(g_Persons[p].name), (size_t)kMaxPersonName);
      EXPECT_LE(WideLength(g_Persons[p].file), (size_t)kMaxPersonName);
    }

    FileBytes damagedScript = DamageText(script, i, true);
    ASSERT_EQ(ReadComicsLines(damagedScript.data(), (int32_t)damagedScript.size()), g_ComicsLineCount);
    ASSERT_GE(g_ComicsLineCount, 0);
    ASSERT_LE(g_ComicsLineCount, kMaxComicsLines);
    for (int l = 0; l < g_ComicsLineCount; l++) ASSERT_LE(WideLength(g_ComicsLines[l]), (size_t)kMaxComicsLineLength);
    ASSERT_EQ(ParseComicsLines(), g_ComicsStepCount);
    ASSERT_GE(g_ComicsStepCount, 0);
    ASSERT_LE(g_ComicsStepCount, kMaxComicsSteps);
    for (int s = 0; s < g_ComicsStepCount; s++) {
      const ComicsStep& step = g_ComicsSteps[s];
      EXPECT_GE((int)step.type, (int)ComicsStepType::Title);
      EXPECT_LE((int)step.type, (int)ComicsStepType::Light);
      // Not every step carries a text, so a null pointer is allowed here.
      if (step.text) {
        EXPECT_LE(WideLength(step.text), (size_t)kMaxComicsLineLength);
      }
    }
    for (int scene = 0; scene < 3; scene++) {
      for (int part = 0; part < 12; part++) {
        g_ComicsScene = scene;
        g_ComicsPart = part;
        // The search takes its scene and part from the two globals set just above. It gives -1
        // when the script has no such part, and the walk is then skipped.
        g_ComicsStep = FindComicsPartStart();
        ASSERT_GE(g_ComicsStep, -1);
        ASSERT_LT(g_ComicsStep, g_ComicsStepCount);
        // A goto back to its own label loops; the walk stops after a bound.
        for (int moves = 0; moves < 2 * kMaxComicsSteps && g_ComicsStep >= 0; moves++) {
          // Moves g_ComicsStep itself. A negative step means the scene is over and ends the loop;
          // any other result must still be a step that exists, even after a goto with a damaged
          // label.
          AdvanceComicsStep();
          ASSERT_GE(g_ComicsStep, -1);
          ASSERT_LT(g_ComicsStep, g_ComicsStepCount);
        }
      }
    }
  }
  FreeComicsSteps();
  FreeComicsLines();
  g_PersonCount = 0;
  g_ComicsStep = g_ComicsMark = -1;
}

// The demo's mini-game levels, one per kind, damaged, through the level
// reader and the board's set-up, then a few frames with a click on every cell.
TEST_F(Loaders, MiniGameKeys) {
  CTempFolder folder;
  std::string dataDir = g_DataDir;
  snprintf(g_DataDir, sizeof g_DataDir, "%s/", folder.Path().c_str());
  const char* const levels[] = {"levels/stage01/level_05.lev", "levels/stage01/level_09.lev",
                                "levels/stage01/level_10.lev", "levels/stage21/level_07.lev"};
  for (const char* level : levels) {
    FileBytes original = DataFile(level);
    for (int i = 0; i < 150; i++) {
      SCOPED_TRACE(std::string(level) + " case " + std::to_string(i));
      // Puts back the defaults, so that a key lost to the damage does not keep its value from the
      // case before.
      g_MiniGame = MiniGameSettings();
      folder.Write("damaged.lev", DamageText(original, i, false));
      ASSERT_TRUE(g_Level.Load("damaged.lev"));
      // Comes after the load, which may have stored any number from the file, and before
      // InitMiniGame, which builds the board from these sizes.
      BoundMiniGameSettings();
      const MiniGameSettings& mg = g_MiniGame;
      ASSERT_GE(mg.mg_sizex, kBoardMinCells);
      ASSERT_LE(mg.mg_sizex, kBoardMaxCells);
      ASSERT_GE(mg.mg_sizey, kBoardMinCells);
      ASSERT_LE(mg.mg_sizey, kBoardMaxCells);
      ASSERT_GE(mg.mg_numfigures, 0);
      ASSERT_LE(mg.mg_numfigures, kMaxFigures);
      ASSERT_TRUE(IsTerminated(mg.mg_tex, sizeof mg.mg_tex));
      for (const char* figure : mg.mg_figure) ASSERT_TRUE(IsTerminated(figure, sizeof mg.mg_figure[0]));
      ASSERT_LT(WideLength(mg.mg_str), (size_t)256);
      // The pictures are found by name: records without textures.
      std::vector<const char*> pictures = {"field0.tga", "field1.tga", "mgtile.jpg", mg.mg_tex};
      // The figure count was checked against kMaxFigures above, so this does not read past the
      // array of names.
      for (int f = 0; f < mg.mg_numfigures; f++) pictures.push_back(mg.mg_figure[f]);
      for (const char* name : pictures)
        if (name[0] && !g_TextureHost.FindTexture(name)) g_TextureHost.AddEntry(name);
      // Seeded again so that what follows does not depend on how many random numbers the damage
      // drew. The board of a case number stays the same even if a damage function changes.
      SeedRandom((uint32_t)i + 1);
      InitMiniGame();
      ASSERT_EQ(BoardColumns(), mg.mg_sizex);
      ASSERT_EQ(BoardRows(), mg.mg_sizey);
      // Each update stands for half a second, so moves and animations started by one click get
      // ahead before the next click.
      g_FrameTimeMs = 500;
      for (int c = 0; c < BoardColumns(); c++) {
        for (int r = 0; r < BoardRows(); r++) {
          CVec2 centre = CellCentre(c, r);
          // The mouse is given in scene coordinates, where the board is shifted by kBoardDrop, so
          // the shift is taken off the cell's centre for the click to land on that cell.
          g_MouseScenePos = CVec2(centre.x, centre.y - kBoardDrop);
          MiniGameClick();
          UpdateMiniGame();
        }
      }
      // The records were added under names from this case's level, so they are removed before the
      // next level brings its own.
      g_TextureHost.ReleaseAll();
      ResetFileRegistry();
    }
  }
  g_Level.Clear();
  g_MiniGame = MiniGameSettings();
  snprintf(g_DataDir, sizeof g_DataDir, "%s", dataDir.c_str());
}

// Sets the tables back to their empty state but closes nothing, so it belongs where no output is
// open: before InitSound or after ShutdownAudio. A track of -1 means none.
void ResetSoundTables() {
  g_SoundSampleCount = 0;
  g_MusicStreamCount = 0;
  g_RequestedTrack = g_PlayingTrack = -1;
  g_MusicFadeTimer = 0;
  for (SoundVoice& voice : g_SoundVoices) voice = SoundVoice();
}

TEST_F(Loaders, Sounds) {
  CTempFolder folder;
  const char* const files[] = {"Sounds/find.ogg", "Sounds/chpok1.ogg", "music/dialog1.ogg"};
  // The output is opened once for as many cases as the music list holds.
  constexpr int kCasesPerOutput = kMaxMusicStreams;
  std::vector<int16_t> mixed(2 * 2048);
  for (const char* file : files) {
    FileBytes original = DataFile(file);
    // The undamaged file has to load first, as otherwise the refusals below would prove nothing.
    folder.Write("whole.ogg", original);
    ASSERT_TRUE(InitSound());
    EXPECT_NE(BASS_SampleLoad(FALSE, "whole.ogg", 0, 0, 1, 0), 0u);
    ShutdownAudio();
    // A music file gets one output's worth of cases and a sound effect three, so ResetSoundTables
    // and InitSound run once or three times per file.
    int cases = strstr(file, "music") ? kCasesPerOutput : 3 * kCasesPerOutput;
    for (int i = 0; i < cases; i++) {
      SCOPED_TRACE(std::string(file) + " case " + std::to_string(i));
      if (i % kCasesPerOutput == 0) {
        ResetSoundTables();
        ASSERT_TRUE(InitSound());
      }
      // A name of its own: the streams of earlier cases still read theirs.
      std::string name = "damaged" + std::to_string(i) + ".ogg";
      folder.Write(name, DamageBinary(original, i));
      LoadSample(name.c_str());
      LoadMusicFile(name.c_str());
      // Each case takes one place in the music list even when its file is refused; the entry then
      // has handle 0. That is why the output must be renewed after kMaxMusicStreams cases.
      ASSERT_EQ(g_MusicStreamCount, i % kCasesPerOutput + 1);
      if (i < kShortCutCount) {
        EXPECT_EQ(g_SoundSamples[g_SoundSampleCount - 1].handle, 0u);  // cut inside the headers
        EXPECT_EQ(g_MusicStreams[g_MusicStreamCount - 1], 0u);
      }
      // Sound and music are started even when the load failed, so playing a handle of 0 is tested
      // as well.
      PlaySoundEffect(name.c_str(), CVec3(0, 0, 0), true, 22050, 0, 1.0f);
      PlayMusic(g_MusicStreamCount - 1);
      g_FrameTimeMs = 16;
      UpdateSound();
      for (int block = 0; block < 4; block++) {
        // Decoding comes before mixing, so that the mixer finds fresh data in the streams. Four
        // blocks of 2048 stereo frames are mixed per case.
        DecodeStreamsAhead();
        MixOutput(mixed.data(), 2048);
      }
      if (i % kCasesPerOutput == kCasesPerOutput - 1 || i == cases - 1) ShutdownAudio();
    }
  }
  ResetSoundTables();
}

// ---- loaders that need the device ----

class DeviceLoaders : public Loaders {
 protected:
  void SetUp() override {
    Loaders::SetUp();
    // A fatal failure inside OpenTestDevice would otherwise end just that helper. Passed on from
    // SetUp, it makes gtest skip the test body, which uses the device.
    ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
  }
  // Undoes SetUp in reverse: the device is closed first, then the base class empties the registry.
  void TearDown() override {
    CloseTestDevice();
    Loaders::TearDown();
  }
  static void ReleaseTexturesAndFiles() {
    g_TextureHost.ReleaseAll();
    ResetFileRegistry();
  }
};

TEST_F(DeviceLoaders, ImageTexturesAndSurfaces) {
  IDirect3DTexture8* target = nullptr;
  ASSERT_EQ(g_Device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &target), D3D_OK);
  IDirect3DSurface8* surface = nullptr;
  // The surface comes with a reference of its own, so it is released separately at the end of the
  // test, along with the texture it belongs to.
  target->GetSurfaceLevel(0, &surface);
  for (const auto& [name, original] : ImageSources()) {
    for (int i = 0; i < 120; i++) {
      SCOPED_TRACE(name + " case " + std::to_string(i));
      FileBytes damaged = DamageBinary(original, i);
      IDirect3DTexture8* texture = nullptr;
      D3DXIMAGE_INFO info;
      HRESULT created = D3DXCreateTextureFromFileInMemoryEx(
          g_Device, damaged.data(), (UINT)damaged.size(), 0, 0, i % 2 ? 1 : D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
          D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, &texture);
      // A texture exists only on success, and info is read only then. A refusal of the damaged
      // file is just as good a result.
      if (SUCCEEDED(created)) {
        EXPECT_GT(info.Width, 0u);
        texture->Release();
      }
      // Odd cases load into this 57 by 45 rectangle, which starts at uneven offsets inside the 64
      // by 64 surface; even cases use the whole surface. The result is not checked, because either
      // outcome is allowed.
      RECT dest = {3, 5, 60, 50};
      D3DXLoadSurfaceFromFileInMemory(surface, nullptr, i % 2 ? &dest : nullptr, damaged.data(), (UINT)damaged.size(),
                                      nullptr, D3DX_FILTER_NONE, 0, &info);
    }
  }
  surface->Release();
  target->Release();
}

TEST_F(DeviceLoaders, AlphaPlaneJpegs) {
  FileBytes original = DataFile("_a_sample.jpg");
  AlphaJpegParts parts = SplitAlphaJpeg(original.data(), (int32_t)original.size());
  // The sample must really have a plane behind its JPEG, or the damage to the plane below would
  // have nothing to work on.
  ASSERT_GT(parts.planeSize, 0);
  int32_t width = 0, height = 0, kind = 0;
  // Takes the true size from the undamaged JPEG; the two Pow2 loads below ask for it and for a
  // size that differs from it.
  ASSERT_EQ(DecodeJpegFromMemory(parts.jpeg, parts.jpegSize, nullptr, 0, &width, &height, &kind, 0, 0), 1);
  for (int i = 0; i < 150; i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    // The JPEG part and the plane after it are both damaged in turn.
    FileBytes damaged = DamageBinary(original, i);
    // From case 29 on, odd cases leave the JPEG whole and damage the plane alone, so the loader
    // gets past the JPEG and reaches the damaged plane. Odd indexes select kinds 1 and 3, so the
    // plane gets runs of 0xFF and extreme fields.
    if (i >= kCutCases && i % 2) {
      FileBytes plane = DamageBinary(original.substr((size_t)parts.jpegSize), i);
      damaged = original.substr(0, (size_t)parts.jpegSize) + plane;
    }
    // Each way in gets its own copy, as each releases the file it read.
    const std::function<void()> waysIn[] = {
        [] {
          // A null result means the damaged file was refused, which is accepted. A texture that is
          // returned must have its alpha channel and the 32-bit format.
          if (TextureEntry* entry = g_TextureHost.LoadAlphaJpegTexture("_a_damaged.jpg", false)) {
            EXPECT_TRUE(entry->hasAlpha);
            EXPECT_EQ(entry->format, D3DFMT_A8R8G8B8);
          }
        },
        [] { g_TextureHost.GetTexture("damaged.tga", false, 1); },
        [&] { g_TextureHost.LoadAlphaJpegTexturePow2("_a_damaged.jpg", width, height); },
        [&] { g_TextureHost.LoadAlphaJpegTexturePow2("_a_damaged.jpg", width * 2 + 3, height + 7); },
    };
    for (const std::function<void()>& load : waysIn) {
      RegisterCopy("_a_damaged.jpg", damaged);
      load();
      // Clears the texture as well as the file, so the next way in has to load the damaged copy
      // itself instead of finding the texture made by the one before.
      ReleaseTexturesAndFiles();
    }
  }
}

}  // namespace
