#include "engine/files/resource_pack.h"

#include <cstring>
#include <vector>

#include "engine/files/file_registry.h"

void ScramblePackPayload(char* data, size_t size, const char* name, size_t nameLength) {
  if (nameLength == 0) return;
  // The name repeated over a stretch of at least 64 bytes, a whole number of
  // names long, laid over the data a stretch at a time: the compiler does
  // that many bytes at once.
  size_t stretch = (64 + nameLength - 1) / nameLength * nameLength;
  std::vector<char> key(stretch);
  for (size_t k = 0; k < stretch; k++) key[k] = name[k % nameLength];
  size_t i = 0;
  for (; size - i >= stretch; i += stretch)
    for (size_t k = 0; k < stretch; k++) data[i + k] ^= key[k];
  for (size_t k = 0; i < size; i++, k++) data[i] ^= key[k];
}

namespace {

uint32_t ReadLittleEndian32(const char* p) {
  const unsigned char* b = (const unsigned char*)p;
  return (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
}

// Reads the entry at `pos`; returns the reason it is damaged, or null.
const char* ReadEntryHeader(const char* pack, size_t size, size_t* pos, char* name, size_t* nameLength,
                            uint32_t* payloadSize) {
  size_t room = size - *pos;
  size_t limit = room < (size_t)kMaxPackName + 1 ? room : (size_t)kMaxPackName + 1;
  size_t length = strnlen(pack + *pos, limit);
  if (length == 0) return "an entry has an empty name";
  if (length == limit) return "an entry name is unterminated or longer than 67 bytes";
  memcpy(name, pack + *pos, length + 1);
  *pos += length + 1;
  if (size - *pos < 4) return "an entry size runs past the end of the file";
  *payloadSize = ReadLittleEndian32(pack + *pos);
  *pos += 4;
  if (*payloadSize > size - *pos) return "an entry runs past the end of the file";
  *nameLength = length;
  return nullptr;
}

}  // namespace

PackStatus MountPack(const char* path, PackReport* report) {
  PackReport result = {0, 0, nullptr};
  // A pack already mounted is unscrambled in place; reading it again would
  // scramble its entries a second time.
  if (FindFile(path)) {
    if (report) *report = result;
    return PackStatus::Whole;
  }
  int32_t packSize = 0;
  char* pack = LoadFile(path, &packSize, false);
  if (!pack) {
    if (report) *report = result;
    return PackStatus::Missing;
  }
  size_t size = (size_t)packSize;
  size_t pos = 0;
  // Each payload gets two zero bytes after it, written over the start of the
  // next entry once that entry's header has been read; the last one uses the
  // buffer's own terminator.
  char* previousEnd = nullptr;
  while (pos < size && !result.damage) {
    size_t start = pos;
    char name[kMaxPackName + 1];
    size_t nameLength = 0;
    uint32_t payloadSize = 0;
    result.damage = ReadEntryHeader(pack, size, &pos, name, &nameLength, &payloadSize);
    if (result.damage) {
      result.damageOffset = (int32_t)start;
      break;
    }
    if (previousEnd) previousEnd[0] = previousEnd[1] = 0;
    char* payload = pack + pos;
    ScramblePackPayload(payload, payloadSize, name, nameLength);
    if (!RegisterFile(name, (int32_t)payloadSize, payload, false)) {
      result.damage = "the file registry is full";
      result.damageOffset = (int32_t)start;
      break;
    }
    pos += payloadSize;
    previousEnd = payload + payloadSize;
    result.entries++;
  }
  if (previousEnd) previousEnd[0] = previousEnd[1] = 0;
  if (report) *report = result;
  return result.damage ? PackStatus::Damaged : PackStatus::Whole;
}
