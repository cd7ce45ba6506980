/*
 * Writes small UTF-16 files, loads them and reads the resulting table back by key and by index;
 * the last tests cover the byte-to-wide conversions and the wide formatter. The text table and the
 * file registry are globals, so independent inputs need both cleared in between. A file's first
 * two bytes are skipped as the byte order mark, and a key stored twice resolves to its first
 * entry.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/files/file_registry.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kBom = "\xFF\xFE";

class TextTable : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeTexts();
    ResetFileRegistry();
  }
  void TearDown() override { FreeTexts(); }

  int Load(const std::u16string& text, bool withBom = true) {
    folder.Write("t.txt", (withBom ? kBom : "") + Utf16(text));
    return LoadTextFile("t.txt");
  }
  // Turns the null of a missing key into a printable marker, so a case can expect absence with the
  // same string comparison.
  static std::u16string Text(const char16_t* key) {
    const char16_t* text = GetText(key);
    return text ? std::u16string(text) : u"<none>";
  }
  CTempFolder folder;
};

TEST_F(TextTable, GrammarCases) {
  struct Case {
    const char* what;
    std::u16string file;
    const char16_t* key;
    std::u16string expected;
  } cases[] = {
      {"plain line", u"a=one\r\nb=two\r\n", u"b", u"two"},
      {"spaces around the equals sign", u"key = value\r\n", u"key ", u" value"},
      {"last line without a line end is dropped", u"a=1\r\nb=2", u"b", u"<none>"},
      {"block keeps its line ends", u"[credits/]\r\nl1\r\nl2\r\nl3\r\n[/credits]\r\n", u"credits",
       u"l1\r\nl2\r\nl3\r\n"},
      {"block value keeps a leading space", u"[b/]\r\n  x\r\n[/b]\r\n", u"b", u"  x\r\n"},
      {"LF-only lines run on into the next", u"a=1\nb=2\r\n", u"a", u"1\nb=2"},
      {"blank space between entries is skipped", u"\r\n\r\n \ta=1\r\n", u"a", u"1"},
  };
  // The cases share one file name and reuse the keys a and b. Without the two resets an earlier
  // definition would win over the one under test.
  for (const Case& c : cases) {
    FreeTexts();
    ResetFileRegistry();
    Load(c.file);
    EXPECT_EQ(Text(c.key), c.expected) << c.what;
  }
}

TEST_F(TextTable, WithoutAByteOrderMarkTheFirstCharacterIsLost) {
  Load(u"xa=1\r\n", false);
  EXPECT_EQ(Text(u"a"), u"1");
}

TEST_F(TextTable, TheFirstFileToDefineAKeyWins) {
  folder.Write("settings.txt", kBom + Utf16(u"lang=eng\r\ntitle=from settings\r\n"));
  folder.Write("strings.txt", kBom + Utf16(u"title=from strings\r\nother=2\r\n"));
  LoadTextFile("settings.txt");
  LoadTextFile("strings.txt");
  EXPECT_EQ(Text(u"title"), u"from settings");
  EXPECT_EQ(Text(u"other"), u"2");
  EXPECT_EQ(g_FileCount, 0);  // the file buffers went back

  // Entries in load order: lang, title, title, other.
  EXPECT_EQ(FindTextIndex(u"title"), 1);
  EXPECT_EQ(FindTextIndex(u"other"), 3);
  // An absent key gives 0, which is also the index of the first entry, lang.
  EXPECT_EQ(FindTextIndex(u"absent"), 0);
  EXPECT_EQ(std::u16string(GetTextByIndex(2)), u"from strings");
  EXPECT_EQ(GetTextByIndex(4), nullptr);
  EXPECT_EQ(GetTextByIndex(-1), nullptr);
}

TEST_F(TextTable, DamagedFilesStayWithinBounds) {
  struct Case {
    const char* what;
    std::string bytes;
    int added;
  } cases[] = {
      {"empty", "", 0},
      {"one byte", "\xFF", 0},
      {"odd length", kBom + Utf16(u"a=1\r\n") + "z", 1},
      {"unterminated block", kBom + Utf16(u"[open/]\r\nno close"), 0},
      {"key without equals sign", kBom + Utf16(u"no equals here"), 0},
  };
  // The odd-length file still yields its one complete entry; the stray last byte is ignored. A
  // block or key cut off by the end of the file adds nothing.
  for (const Case& c : cases) {
    FreeTexts();
    ResetFileRegistry();
    folder.Write("bad.txt", c.bytes);
    EXPECT_EQ(LoadTextFile("bad.txt"), c.added) << c.what;
  }
}

TEST_F(TextTable, LongKeysAndAFullTableAreDropped) {
  std::u16string keys = u"k123456789012345678=19 units\r\nk1234567890123456789=20 units\r\n";
  folder.Write("keys.txt", kBom + Utf16(keys));
  // A key may have at most 19 units. The longer one is counted in dropped, not in the return
  // value.
  int dropped = 0;
  EXPECT_EQ(LoadTextFile("keys.txt", &dropped), 1);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(Text(u"k123456789012345678"), u"19 units");

  std::u16string many;
  // The keys repeat after 26 lines, and duplicates take up entries of their own. One entry is
  // already stored, so of the kMaxTextEntries + 5 lines six find no room; the count is set afresh
  // by this load, not added to the earlier 1.
  for (int i = 0; i < kMaxTextEntries + 5; i++) many += u"k" + std::u16string(1, (char16_t)(u'A' + i % 26)) + u"=v\r\n";
  folder.Write("many.txt", kBom + Utf16(many));
  LoadTextFile("many.txt", &dropped);
  EXPECT_EQ(g_TextCount, kMaxTextEntries);
  EXPECT_EQ(dropped, 6);
}

TEST_F(TextTable, PackedTextsAtOddOffsetsReadTheSame) {
  // A pack entry can start at any byte; the reader assembles units from bytes.
  std::string bytes = "." + kBom + Utf16(u"odd=yes\r\n");
  char* data = AllocateFileBuffer(bytes.size());
  memcpy(data, bytes.data(), bytes.size());
  // The registered range starts after the leading dot, hence the size less one. The pointer lies
  // inside the allocation, so the test frees data itself.
  RegisterFile("odd.txt", (int32_t)bytes.size() - 1, data + 1, false);
  LoadTextFile("odd.txt");
  EXPECT_EQ(Text(u"odd"), u"yes");
  free(data);
}

TEST_F(TextTable, AnsiAndWideConversionsRoundTrip) {
  // The count leaves out the terminator: converting 2 characters writes 3 units.
  char16_t wide[4];
  AnsiToWide("\xC0\xFF", wide, 2);
  EXPECT_EQ(wide[0], 0x0410);
  EXPECT_EQ(wide[1], 0x044F);
  EXPECT_EQ(wide[2], 0);

  char all[256];
  // Covers the bytes 0x20 to 0xFF, so byte b sits at index b - 0x20. From 0xC0 upwards the wide
  // code is the byte plus 0x350: 0xC0 gives 0x410 and 0xFF gives 0x44F.
  for (int i = 0; i < 224; i++) all[i] = (char)(0x20 + i);
  all[224] = 0;
  char16_t widened[256];
  char back[256];
  AnsiToWide(all, widened, 224);
  EXPECT_EQ(widened[0xBF - 0x20], 0xBF);
  EXPECT_EQ(widened[0xC0 - 0x20], 0x410);
  WideToAnsi(back, widened, 224);
  EXPECT_STREQ(back, all);

  // 0x0401 keeps just its low byte. 0x2014 less 0x350 is 0x1CC4, of which the low byte 0xC4
  // remains.
  const char16_t unmapped[] = {0x0401, 0x2014, 0};
  WideToAnsi(back, unmapped, 2);
  EXPECT_EQ((unsigned char)back[0], 0x01);
  EXPECT_EQ((unsigned char)back[1], 0xC4);

  char16_t empty[1] = {u'x'};
  AnsiToWide("abc", empty, 0);
  EXPECT_EQ(empty[0], 0);
}

TEST(WideText, FormatCoversTheFormsTheGameUses) {
  char16_t out[64];
  WideFormat(out, 64, "%.1f FPS", 46.875);
  EXPECT_EQ(std::u16string(out), u"46.9 FPS");
  WideFormat(out, 64, "%i TRI", 1234);
  EXPECT_EQ(std::u16string(out), u"1234 TRI");
  // %s takes a wide string and %S a byte string, which is widened on the way: 0xC0 becomes 0x410.
  WideFormat(out, 64, "%s: %S %.2i%%", u"Name", "\xC0", 7);
  EXPECT_EQ(std::u16string(out), u"Name: \u0410 07%");
  // The size counts the terminator, so 5 units hold four characters.
  WideFormat(out, 5, "%s", u"truncated");
  EXPECT_EQ(std::u16string(out), u"trun");
}

}  // namespace
