/*
 * Turns an "open" request into a detached xdg-open process. The file name is made absolute and
 * checked with stat first, so a missing file is reported before anything is forked. The
 * environment is read at each call, and the value "stderr" swaps the launch for a printed line.
 */
#include "platform/win32/shell_open.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr intptr_t kFileNotFound = 2, kNoAssociation = 31, kStarted = 33;

// The file's path from the root, so the opener finds it from any folder.
bool AbsolutePath(const char* file, char* out, size_t capacity) {
  // snprintf returns the length it wanted, so a path cut short by the buffer counts as a failure.
  if (file[0] == '/') return snprintf(out, capacity, "%s", file) < (int)capacity;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return false;
  return snprintf(out, capacity, "%s/%s", cwd, file) < (int)capacity;
}

// The opener runs in a grandchild, so no finished child is left behind.
bool StartOpener(const char* path) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      char opener[] = "xdg-open";
      char* argv[] = {opener, const_cast<char*>(path), nullptr};
      execvp(opener, argv);
      // _exit skips the exit handlers and stdio buffers copied from the parent, which would
      // otherwise run or flush twice.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

intptr_t ShellExecuteA(HWND window, const char* verb, const char* file, const char* parameters,
                       const char* directory, int show) {
  if (!verb || strcmp(verb, "open") != 0 || !file) return kNoAssociation;
  char path[PATH_MAX];
  struct stat info;
  if (!AbsolutePath(file, path, sizeof path) || stat(path, &info) != 0) return kFileNotFound;
  const char* mode = getenv("GLIMMER_SHELL_OPEN");
  if (mode && strcmp(mode, "stderr") == 0) {
    fprintf(stderr, "[open] %s\n", path);
    return kStarted;
  }
  return StartOpener(path) ? kStarted : kNoAssociation;
}
