/*
 * Checks the Win32-style file calls against a real POSIX file system: opening, changing the
 * folder, listing, and turning Windows-1251 names into UTF-8 and back. Each test first makes its
 * own CTempFolder, which the relative names then start from, and fills it under exact names. It
 * then asks for the same files in another case, with backslashes or in Windows-1251 bytes. What
 * counts is the file that answers, so the contents or the listed names are compared as well.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/codepage.h"
#include "platform/win32/files.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Files, NamesNotFoundInTheirCaseAreMatchedIgnoringCase) {
  CTempFolder folder;
  folder.Write("Data/Levels/Stage01/Level_01.lev", "level");
  // Folders and file name all differ in case from those on disk, so every part of the path has to
  // be matched.
  FILE* file = OpenFileA("data\\levels\\STAGE01\\level_01.LEV", "rb");
  ASSERT_NE(file, nullptr);
  char text[8] = {};
  EXPECT_EQ(fread(text, 1, 5, file), 5u);
  fclose(file);
  EXPECT_STREQ(text, "level");

  EXPECT_TRUE(SetCurrentDirectoryA("DATA/levels"));
  char current[512];
  ASSERT_GT(GetCurrentDirectoryA(sizeof current, current), 0u);
  // The folder is reported as it is spelled on disk, not as it was asked for.
  EXPECT_EQ(std::string(current), folder.Path() + "/Data/Levels");
  EXPECT_EQ(OpenFileA("missing.txt", "rb"), nullptr);

  // Two spellings of one name: the first by name answers, on every run.
  folder.Write("Data/Levels/Map.txt", "second");
  // Written second although it sorts first ("A" is 0x41, "a" is 0x61), so an answer in order of
  // creation would read "second". The name asked for equals neither spelling.
  folder.Write("Data/Levels/MAP.TXT", "first");
  file = OpenFileA("map.txt", "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fread(text, 1, 5, file), 5u);
  fclose(file);
  EXPECT_STREQ(text, "first");
}

// Only a regular file opens: a named pipe (here with a writer, so that even
// a blocking open returns), a device, a socket or a folder does not, in any
// mode, and is never waited for.
TEST(Files, OnlyRegularFilesOpen) {
  CTempFolder folder;
  ASSERT_EQ(mkfifo("pipe.lev", 0600), 0);
  int writer = open("pipe.lev", O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  // A link to a device: what it leads to decides, not the link itself.
  ASSERT_EQ(symlink("/dev/zero", "device.lev"), 0);
  int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  strcpy(address.sun_path, "socket.lev");
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(bind(server, (sockaddr*)&address, sizeof address), 0);
  ASSERT_EQ(mkdir("folder.lev", 0700), 0);
  // "PIPE.LEV" takes the way through the matching that ignores case, which must refuse the pipe
  // too. The folder matters most with "rb", since a plain fopen can open a folder for reading on
  // Linux.
  for (const char* name : {"pipe.lev", "PIPE.LEV", "device.lev", "socket.lev", "folder.lev"})
    for (const char* mode : {"rb", "r+b", "wb", "ab"}) {
      FILE* file = OpenFileA(name, mode);
      EXPECT_EQ(file, nullptr) << name << " " << mode;
      if (file) fclose(file);
    }
  close(server);
  close(writer);

  // A regular file still opens in every mode, the writing ones creating it.
  FILE* file = OpenFileA("new.lev", "wb");
  ASSERT_NE(file, nullptr);
  fputs("ab", file);
  fclose(file);
  // Has to find "new.lev" rather than create a second file beside it; the "abc" read back proves
  // it.
  file = OpenFileA("NEW.LEV", "ab");
  ASSERT_NE(file, nullptr);
  fputs("c", file);
  fclose(file);
  EXPECT_EQ(folder.Read("new.lev"), "abc");
  file = OpenFileA("new.lev", "r+b");
  ASSERT_NE(file, nullptr);
  char text[4] = {};
  EXPECT_EQ(fread(text, 1, 3, file), 3u);
  fclose(file);
  EXPECT_STREQ(text, "abc");
}

TEST(Files, CyrillicNamesReachTheDiskAsUtf8AndMatchIgnoringCase) {
  CTempFolder folder;
  folder.Write("\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.txt", "map");  // "Карта.txt" in UTF-8
  FILE* file = OpenFileA("\xEA\xE0\xF0\xF2\xE0.TXT", "rb");              // "карта.TXT" in Windows-1251
  ASSERT_NE(file, nullptr);
  fclose(file);

  char utf8[32];
  EXPECT_TRUE(Cp1251ToUtf8("\xA8\xB9", utf8, sizeof utf8));  // Ё and №
  EXPECT_STREQ(utf8, "\xD0\x81\xE2\x84\x96");
  char back[8];
  EXPECT_TRUE(Utf8ToCp1251(utf8, back, sizeof back));
  EXPECT_STREQ(back, "\xA8\xB9");
  // Three letters need 6 bytes and the terminator. In 4 bytes one letter of 2 and the terminator
  // fit, a second would need 5, so the result is false and the text holds one whole letter.
  EXPECT_FALSE(Cp1251ToUtf8("\xC0\xC0\xC0", utf8, 4));  // cut at a whole character
  EXPECT_STREQ(utf8, "\xD0\x90");
}

TEST(Files, LongCyrillicPathsAreConvertedWhole) {
  // Six folders of 100 Cyrillic letters: over 1200 bytes in UTF-8.
  CTempFolder folder;
  // The same path in both encodings: a letter is one byte in Windows-1251 and two in UTF-8, so 606
  // bytes grow to 1206 before the file name. Each folder name takes 200 bytes, within the usual
  // limit of 255 for one name.
  std::string utf8Path, ansiPath;
  for (int level = 0; level < 6; level++) {
    for (int i = 0; i < 100; i++) {
      utf8Path += "\xD0\xB4";  // д
      ansiPath += "\xE4";
    }
    utf8Path += "/";
    ansiPath += "\\";
  }
  folder.Write(utf8Path + "deep.txt", "deep");
  FILE* file = OpenFileA((ansiPath + "DEEP.TXT").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  fclose(file);
}

TEST(Files, ListingsAreSortedAndMatchThePattern) {
  CTempFolder folder;
  // Written out of order, so that a sorted listing cannot come from the order of creation.
  for (const char* name : {"effects/zeta.par", "effects/Alpha.PAR", "effects/mid.par", "effects/notes.txt"})
    folder.Write(name, "x");
  folder.Write("effects/sub/inner.par", "x");

  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA("Effects\\*.par", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // FindFirstFileA has already filled in the first entry, so it is taken before asking for the
  // next.
  do names.push_back(data.cFileName);
  while (FindNextFileA(find, &data));
  FindClose(find);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha.PAR", "mid.par", "zeta.par"}));

  find = FindFirstFileA("effects/*", &data);
  int folders = 0, count = 0;
  do {
    count++;
    folders += (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  } while (FindNextFileA(find, &data));
  FindClose(find);
  // Four files and the folder "sub"; "inner.par" inside it is not listed.
  EXPECT_EQ(count, 5);  // no "." or ".."
  EXPECT_EQ(folders, 1);
  // A pattern without a match and a folder that does not exist give the same answer, and neither
  // leaves a handle to close.
  EXPECT_EQ(FindFirstFileA("effects/*.none", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA("nowhere/*", &data), INVALID_HANDLE_VALUE);
}

}  // namespace
