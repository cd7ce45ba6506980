// An inotify watch over the folders a save writes into, which tells a test
// when a save begins (a file created or changed) and ends (a file closed or
// renamed into place), so that it can kill the saving process in between.
#pragma once

#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

inline long long NowUs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

class CFolderWatch {
 public:
  explicit CFolderWatch(const std::vector<std::string>& folders) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const std::string& folder : folders)
      inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
  }
  ~CFolderWatch() { close(m_fd); }
  CFolderWatch(const CFolderWatch&) = delete;
  CFolderWatch& operator=(const CFolderWatch&) = delete;

  int Fd() const { return m_fd; }
  // Reads what happened since the last call.
  void Drain() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const inotify_event* event = (const inotify_event*)at;
        if ((event->mask & (IN_CREATE | IN_MODIFY)) && firstWriteUs < 0) firstWriteUs = NowUs();
        if (event->mask & IN_CREATE) created++;
        if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) lastDoneUs = NowUs();
        at += sizeof(inotify_event) + event->len;
      }
    }
  }

  long long firstWriteUs = -1;  // the first file created or changed
  long long lastDoneUs = -1;    // the last file closed after writing or renamed into place
  int created = 0;              // files created so far

 private:
  int m_fd;
};
