// glimmer-fuzz-seeds DATA OUT PATTERN...: copies the demo data files that a
// fuzz target starts from into OUT. A pattern is a path below DATA with
// shell wildcards ("effects/*.par"), or a pack and an entry pattern
// ("texts.dat:FONT.DAT"; entry names are upper case). Files larger than a
// fuzzer input should be are left out, and at most kMaxSeeds are kept per
// pattern, the first by name.
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"

namespace {

constexpr int kMaxSeeds = 24;
constexpr size_t kMaxSeedBytes = 512 * 1024;

namespace fs = std::filesystem;

bool WriteSeed(const fs::path& out, const std::string& name, const char* data, size_t size) {
  if (size > kMaxSeedBytes) return true;
  std::string file = name;
  std::replace(file.begin(), file.end(), '/', '_');
  std::ofstream(out / file, std::ios::binary).write(data, (std::streamsize)size);
  return true;
}

int CopyFiles(const fs::path& data, const fs::path& out, const std::string& pattern) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    std::string relative = fs::relative(entry.path(), data).string();
    if (entry.is_regular_file() && fnmatch(pattern.c_str(), relative.c_str(), FNM_PATHNAME) == 0)
      names.push_back(relative);
  }
  std::sort(names.begin(), names.end());
  int copied = 0;
  for (const std::string& name : names) {
    if (copied == kMaxSeeds) break;
    std::ifstream in(data / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > kMaxSeedBytes) continue;
    WriteSeed(out, name, bytes.data(), bytes.size());
    copied++;
  }
  return copied;
}

int CopyPackEntries(const fs::path& data, const fs::path& out, const std::string& pack, const std::string& pattern) {
  if (MountPack((data / pack).c_str()) == PackStatus::Missing) return 0;
  int copied = 0;
  for (int f = 0; f < g_FileCount && copied < kMaxSeeds; f++) {
    const FileEntry* entry = g_Files[f];
    if (fnmatch(pattern.c_str(), entry->name, 0) != 0 || (size_t)entry->size > kMaxSeedBytes) continue;
    WriteSeed(out, pack + "_" + entry->name, entry->data, (size_t)entry->size);
    copied++;
  }
  while (g_FileCount > 0) ReleaseFile(g_Files[g_FileCount - 1]->data);
  return copied;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: glimmer-fuzz-seeds DATA OUT PATTERN...\n");
    return 2;
  }
  fs::path data = fs::absolute(argv[1]), out = argv[2];
  fs::create_directories(out);
  for (int i = 3; i < argc; i++) {
    std::string pattern = argv[i];
    size_t colon = pattern.find(':');
    int copied = colon == std::string::npos ? CopyFiles(data, out, pattern)
                                            : CopyPackEntries(data, out, pattern.substr(0, colon), pattern.substr(colon + 1));
    if (copied == 0) {
      fprintf(stderr, "glimmer-fuzz-seeds: nothing in %s matches %s\n", data.c_str(), argv[i]);
      return 1;
    }
  }
  return 0;
}
