// Formatted text appended to a caller's buffer. What does not fit is counted,
// so a first pass without a buffer gives the size to allocate.
#pragma once

#include <cstdarg>
#include <cstdio>

class CTextBuilder {
 public:
  CTextBuilder(char* out, int capacity) : m_out(out), m_capacity(out ? capacity : 0) {}

  void Put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    int room = m_length < m_capacity ? m_capacity - m_length : 0;
    int n = vsnprintf(room ? m_out + m_length : nullptr, (size_t)room, format, args);
    va_end(args);
    if (n > 0) m_length += n;
  }
  // The written length, or -1 when the text did not fit; without a buffer,
  // the length the whole text needs.
  int Result() const {
    if (!m_out) return m_length;
    return m_length < m_capacity ? m_length : -1;
  }

 private:
  char* m_out;
  int m_capacity;
  int m_length = 0;
};

// Builds a text with `build` into a new buffer of the size it needs and
// writes it as the whole file; false when it could not be written.
bool SaveBuiltText(const char* fileName, int (*build)(char* out, int capacity));
