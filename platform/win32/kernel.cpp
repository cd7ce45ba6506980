#include "platform/win32/kernel.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

DWORD g_LastError;
TimeSource g_TimeSource;

// Handles are the lock file's descriptor plus one, so that descriptor 0 is not null.
HANDLE HandleFromFd(int fd) { return (HANDLE)(intptr_t)(fd + 1); }
int FdFromHandle(HANDLE handle) { return (int)(intptr_t)handle - 1; }

// "mkdir -p" of an absolute path.
bool MakeFolders(const char* path) {
  char partial[MAX_PATH];
  size_t length = strlen(path);
  if (length >= sizeof partial) return false;
  // Starting at 1 skips the root slash, and the terminator ends the last folder: "/a/b" makes
  // "/a", then "/a/b".
  for (size_t i = 1; i <= length; i++) {
    if (path[i] != '/' && path[i] != 0) continue;
    memcpy(partial, path, i);
    partial[i] = 0;
    if (mkdir(partial, 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what a plain file of that name gives, so the result is checked to be a folder.
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// GLIMMER_TIME_SCALE (a whole number, 1 to 16) makes the clock run that many
// times faster than real time, so that long scripted runs take less time;
// anything else is 1.
uint64_t ReadTimeScale() {
  const char* text = getenv("GLIMMER_TIME_SCALE");
  long scale = text ? strtol(text, nullptr, 10) : 1;
  return scale >= 1 && scale <= 16 ? (uint64_t)scale : 1;
}

// The lock file "<folder>/<name>.lock" (a "/" in the name made "_"), opened
// or created; -1 without an absolute folder, or where it cannot be made.
int OpenLockFile(const char* folder, const char* name) {
  if (!folder || folder[0] != '/') return -1;
  char path[MAX_PATH * 2];
  int written = snprintf(path, sizeof path, "%s/%s.lock", folder, name);
  if (written < 0 || (size_t)written >= sizeof path) return -1;
  for (char* c = path + strlen(folder) + 1; *c; c++)
    if (*c == '/') *c = '_';
  return open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// The lock in `folder`: its handle, with ERROR_ALREADY_EXISTS when another
// process holds it; null where it cannot be made.
HANDLE LockIn(const char* folder, const char* name) {
  int fd = OpenLockFile(folder, name);
  if (fd < 0) return nullptr;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return HandleFromFd(fd);
  if (errno == EWOULDBLOCK) {
    g_LastError = ERROR_ALREADY_EXISTS;
    return HandleFromFd(fd);
  }
  close(fd);
  return nullptr;
}

}  // namespace

HANDLE CreateMutexA(void*, BOOL, const char* name) {
  g_LastError = 0;
  // The session's runtime folder, else the application-data folder: both
  // the user's own, so that another user's copy never holds this one's lock.
  if (HANDLE lock = LockIn(getenv("XDG_RUNTIME_DIR"), name)) return lock;
  char appData[MAX_PATH];
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData))) return nullptr;
  return LockIn(appData, name);
}

BOOL CloseHandle(HANDLE handle) {
  return handle && close(FdFromHandle(handle)) == 0;
}

DWORD GetLastError() { return g_LastError; }

DWORD timeGetTime() {
  if (g_TimeSource) return g_TimeSource();
  static const uint64_t scale = ReadTimeScale();
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
  static const uint64_t first = ms;
  // Only time since the first reading is scaled: at scale 4, a first reading of 1000 and a later
  // 1250 give 1000 + 250 * 4 = 2000.
  return (DWORD)(first + (ms - first) * scale);
}

void SetTimeSourceForTest(TimeSource source) { g_TimeSource = source; }

void Sleep(DWORD milliseconds) {
  timespec wait = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
  // A signal leaves the remaining time in `wait`, so the loop sleeps only the rest.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, char* path) {
  // The low byte drops the create flag: 0x801A becomes 0x1A.
  if ((folder & 0xFF) != CSIDL_APPDATA) return E_FAIL;
  char found[MAX_PATH];
  const char* dataHome = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  if (!home || home[0] != '/') {
    // Without a usable HOME (a service, a bare environment), the password
    // database's home folder.
    const passwd* account = getpwuid(getuid());
    home = account ? account->pw_dir : nullptr;
  }
  int written;
  if (dataHome && dataHome[0] == '/')
    written = snprintf(found, sizeof found, "%s", dataHome);
  else if (home && home[0] == '/')
    written = snprintf(found, sizeof found, "%s/.local/share", home);
  else
    return E_FAIL;
  if (written < 0 || (size_t)written >= sizeof found) return E_FAIL;
  if ((folder & CSIDL_FLAG_CREATE) && !MakeFolders(found)) return E_FAIL;
  memcpy(path, found, (size_t)written + 1);
  return S_OK;
}
