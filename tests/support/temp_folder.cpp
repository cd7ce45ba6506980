/*
 * Gives a test its own working folder for the life of a CTempFolder, with helpers for file
 * contents and the file registry. The constructor changes the process's current folder and
 * environment, and the destructor puts both back, so nested objects must end in reverse order.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/file_registry.h"

namespace {

// The folder of the CTempFolder alive when a death test's child started: the
// child, which ends without running destructors, makes its folder inside it,
// so that the parent's removes both.
const char kParentVariable[] = "GLIMMER_TEST_TEMP_PARENT";

std::string ParentFolder() {
  const char* parent = getenv(kParentVariable);
  std::error_code error;
  if (!parent || !std::filesystem::is_directory(parent, error)) return "/tmp";
  return parent;
}

}  // namespace

CTempFolder::CTempFolder() {
  std::string pattern = ParentFolder() + "/glimmer-test-XXXXXX";
  // mkdtemp replaces the X's inside pattern itself, hence the writable data().
  m_path = mkdtemp(pattern.data());
  m_previous = std::filesystem::current_path().string();
  const char* parent = getenv(kParentVariable);
  m_previousParent = parent ? parent : "";
  setenv(kParentVariable, m_path.c_str(), 1);
  std::filesystem::current_path(m_path);
}

CTempFolder::~CTempFolder() {
  if (m_previousParent.empty())
    unsetenv(kParentVariable);
  else
    setenv(kParentVariable, m_previousParent.c_str(), 1);
  // Step out before the folder is removed, so the process isn't left in a deleted directory.
  std::filesystem::current_path(m_previous);
  std::error_code error;
  // A test may have taken away the owner's rights, which would stop the removal; the error code
  // keeps both calls from throwing filesystem errors in a destructor.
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

// Releases from the last entry back; the loop ends only because releases bring g_FileCount down.
void ResetFileRegistry() {
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
}

// Low byte first, without byte order mark or terminator: u"A" (0x0041) gives the bytes 41 00.
std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back((char)(unit & 0xFF));
    bytes.push_back((char)(unit >> 8));
  }
  return bytes;
}
