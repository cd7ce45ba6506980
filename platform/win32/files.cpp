#include "platform/win32/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/codepage.h"

namespace {

unsigned char UpperCp1251(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || c >= 0xE0) return (unsigned char)(c - 32);
  return c;
}

bool SameNameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (UpperCp1251((unsigned char)*a) != UpperCp1251((unsigned char)*b)) return false;
  return *a == *b;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` ignoring letter case (both
// compared as Windows-1251), or an empty string. Of several such entries the
// first by name is taken, whatever order the folder lists them in.
std::string FindCaseless(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::string();
  char wanted[MAX_PATH * 2];
  Utf8ToCp1251(name.c_str(), wanted, sizeof wanted);
  std::string found;
  while (dirent* entry = readdir(dir)) {
    char candidate[MAX_PATH * 2];
    Utf8ToCp1251(entry->d_name, candidate, sizeof candidate);
    if (SameNameIgnoringCase(candidate, wanted) && (found.empty() || found > entry->d_name)) found = entry->d_name;
  }
  closedir(dir);
  return found;
}

// The file-system path of an 8-bit path: UTF-8, "/" separators, each name in
// the letter case found on disk.
std::string ResolveToString(const char* path) {
  // Room for the whole path: no Windows-1251 byte takes more than 3 UTF-8 bytes,
  // and a cut path could name another file.
  std::vector<char> utf8(strlen(path) * 3 + 1);
  Cp1251ToUtf8(path, utf8.data(), utf8.size());
  std::string text(utf8.data());
  std::replace(text.begin(), text.end(), '\\', '/');

  bool absolute = !text.empty() && text[0] == '/';
  std::string resolved(absolute ? 1 : 0, '/');
  size_t start = absolute ? 1 : 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      std::string candidate = resolved + part;
      if (part != "." && part != ".." && !Exists(candidate)) {
        std::string folder = resolved.empty() ? std::string(".") : resolved;
        std::string match = FindCaseless(folder, part);
        if (!match.empty()) candidate = resolved + match;
      }
      resolved = candidate;
      if (end < text.size()) resolved += "/";
    }
    start = end + 1;
  }
  return resolved;
}

bool MatchesPattern(const char* pattern, const char* name) {
  if (*pattern == 0) return *name == 0;
  if (*pattern == '*') {
    for (const char* rest = name;; rest++) {
      if (MatchesPattern(pattern + 1, rest)) return true;
      if (*rest == 0) return false;
    }
  }
  if (*name == 0) return false;
  if (*pattern != '?' && UpperCp1251((unsigned char)*pattern) != UpperCp1251((unsigned char)*name))
    return false;
  return MatchesPattern(pattern + 1, name + 1);
}

struct FindResult {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

bool NextFound(FindResult* find, WIN32_FIND_DATAA* data) {
  if (find->next >= find->entries.size()) return false;
  *data = find->entries[find->next++];
  return true;
}

// A temporary file is named after its target with this mark and six random
// characters, so a save can tell the ones an earlier, killed save left.
const char kSavingMark[] = ".saving-";

// Short writes are continued; false on a write error (a full disk, a file
// grown past the size limit).
bool WriteAll(int fd, const char* bytes, size_t size) {
  size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += (size_t)n;
  }
  return true;
}

// Makes a rename in `folder` last through a power cut.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Removes the temporaries of one target that killed saves left in `folder`
// (which ends in "/").
void RemoveStaleTemporaries(const std::string& folder, const std::string& start) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() == start.size() + 6 && name.compare(0, start.size(), start) == 0)
      unlink((folder + name).c_str());
  }
  closedir(dir);
}

}  // namespace

BOOL SetCurrentDirectoryA(const char* path) {
  return chdir(ResolveToString(path).c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
  char utf8[4096];
  if (!getcwd(utf8, sizeof utf8)) return 0;
  char text[4096];
  Utf8ToCp1251(utf8, text, sizeof text);
  size_t length = strlen(text);
  if (length + 1 > size) return (DWORD)(length + 1);
  memcpy(buffer, text, length + 1);
  return (DWORD)length;
}

BOOL CreateDirectoryA(const char* path, void*) {
  return mkdir(ResolveToString(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  std::string text(pattern);
  std::replace(text.begin(), text.end(), '\\', '/');
  size_t slash = text.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : text.substr(0, slash + 1);
  std::string filePattern = slash == std::string::npos ? text : text.substr(slash + 1);
  std::string resolvedFolder = ResolveToString(folder.c_str());

  DIR* dir = opendir(resolvedFolder.c_str());
  if (!dir) return INVALID_HANDLE_VALUE;
  FindResult* find = new FindResult;
  while (dirent* entry = readdir(dir)) {
    if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, "..")) continue;
    WIN32_FIND_DATAA found = {};
    if (!Utf8ToCp1251(entry->d_name, found.cFileName, sizeof found.cFileName)) continue;
    if (!MatchesPattern(filePattern.c_str(), found.cFileName)) continue;
    struct stat info;
    std::string full = resolvedFolder + "/" + entry->d_name;
    if (stat(full.c_str(), &info) != 0) continue;
    found.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    found.nFileSizeLow = (DWORD)info.st_size;
    find->entries.push_back(found);
  }
  closedir(dir);
  std::sort(find->entries.begin(), find->entries.end(),
            [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
              return strcmp(a.cFileName, b.cFileName) < 0;
            });
  if (!NextFound(find, data)) {
    delete find;
    return INVALID_HANDLE_VALUE;
  }
  return find;
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
  if (!find || find == INVALID_HANDLE_VALUE) return FALSE;
  return NextFound((FindResult*)find, data) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE find) {
  if (!find || find == INVALID_HANDLE_VALUE) return FALSE;
  delete (FindResult*)find;
  return TRUE;
}

FILE* OpenFileA(const char* path, const char* mode) {
  int flags = strchr(mode, '+') ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
  if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
  // Opened without blocking, so that a named pipe or a device waits for
  // nobody; only a regular file is handed on.
  int fd = open(ResolveToString(path).c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  FILE* file = fdopen(fd, mode);
  if (!file) close(fd);
  return file;
}

bool WriteFileReplacing(const char* path, const void* data, size_t size) {
  std::string target = ResolveToString(path);
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);
  std::string temporaryStart = target.substr(slash + 1) + kSavingMark;  // npos + 1 is 0
  std::string temporary = folder + temporaryStart + "XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back(0);
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  fchmod(fd, 0644);
  bool ok = WriteAll(fd, (const char*)data, size) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(name.data(), target.c_str()) == 0;
  if (!ok) {
    unlink(name.data());
    return false;
  }
  SyncFolder(folder);
  RemoveStaleTemporaries(folder, temporaryStart);
  return true;
}
