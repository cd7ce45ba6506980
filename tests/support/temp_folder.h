// A fresh temporary folder made current for one test, and put back and
// removed afterwards; one made while another lives (as in a death test's
// child) goes inside it.
#pragma once

#include <string>
#include <vector>

class CTempFolder {
 public:
  CTempFolder();
  ~CTempFolder();
  const std::string& Path() const { return m_path; }
  // Writes a file relative to the folder, creating its parent folders.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string m_path;
  std::string m_previous;
  std::string m_previousParent;
};

// Empties the file registry.
void ResetFileRegistry();

// UTF-16LE bytes of UTF-8 text (no byte-order mark is added).
std::string Utf16(const std::u16string& text);
