/*
 * Loose files go to disk at once, while pack entries pile up in memory per pack until WritePacks
 * sends each buffer through the same AddDataFile. SetOutputRoot must therefore come before the
 * first write, and WritePacks after the last AddPackedFile. Failures end the process through
 * FailGeneration.
 */
#include "tools/datagen/data_writer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tools/datagen/pack_writer.h"

namespace {

std::filesystem::path g_OutputRoot;
std::map<std::string, Bytes> g_Packs;

}  // namespace

// Resolved at once: some generators work in a folder of their own.
void SetOutputRoot(const char* folder) { g_OutputRoot = std::filesystem::absolute(folder); }

void FailGeneration(const std::string& why) {
  fprintf(stderr, "glimmer-datagen: %s\n", why.c_str());
  exit(1);
}

void AddDataFile(const std::string& relativePath, const Bytes& data) {
  std::filesystem::path path = g_OutputRoot / relativePath;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) FailGeneration("cannot create " + path.string());
  bool ok = fwrite(data.data(), 1, data.size(), file) == data.size();
  // fclose stands first so that it runs even after a short write; its own failure counts too,
  // since buffered bytes may reach the disk only here.
  ok = fclose(file) == 0 && ok;
  if (!ok) FailGeneration("cannot write " + path.string());
}

std::string DataFilePath(const std::string& relativePath) { return (g_OutputRoot / relativePath).string(); }

void AddPackedFile(const std::string& pack, const std::string& name, const Bytes& data) {
  if (!AppendPackEntry(&g_Packs[pack], name, data)) FailGeneration("bad pack entry name: " + name);
}

void WritePacks() {
  for (const auto& [pack, bytes] : g_Packs) AddDataFile(pack, bytes);
}
