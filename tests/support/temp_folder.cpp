/*
 * Gives a test a folder of its own by switching the process's current folder, and holds helpers
 * for files and bytes. The current folder is shared by the whole process, so nested objects must
 * end in reverse order.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/file_registry.h"

CTempFolder::CTempFolder() {
  // mkdtemp writes the unique name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/glimmer-test-XXXXXX";
  m_path = mkdtemp(pattern);
  m_previous = std::filesystem::current_path().string();
  std::filesystem::current_path(m_path);
}

CTempFolder::~CTempFolder() {
  std::filesystem::current_path(m_previous);
  std::error_code error;
  // Owner rights come back first, so a folder the test locked can still be removed; the error code
  // keeps the destructor from throwing.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, error);
  std::filesystem::remove_all(m_path, error);
}

void CTempFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path path = std::filesystem::path(m_path) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string CTempFolder::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(m_path) / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ResetFileRegistry() {
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
}

std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    // Low byte first: 0x0416 becomes 16 04.
    bytes.push_back((char)(unit & 0xFF));
    bytes.push_back((char)(unit >> 8));
  }
  return bytes;
}
