// The registry of named whole-file buffers behind all content loading. A name
// found in the registry (a pack entry, or a disk file still held) is served in
// place; any other name is read from the disk, relative to the current
// directory, and registered. Every registered buffer is followed by two zero
// bytes, so 8-bit and UTF-16 text in it is always terminated.
#pragma once

#include <cstddef>
#include <cstdint>

struct FileEntry {
  char name[128];  // upper-cased lookup key
  int32_t size;
  char* data;
  bool owned;  // the registry allocated `data` and frees it on release
};

constexpr int kMaxFiles = 2048;
constexpr int kMaxLookupName = 127;

extern FileEntry* g_Files[kMaxFiles];
extern int g_FileCount;

// Called with the size of every registered buffer; the intro screen points it
// at its loading-progress handler.
typedef void (*LoadProgressCallback)(int32_t bytes);
extern LoadProgressCallback g_LoadProgressCallback;

// The whole file; a missing file returns null when not required and is fatal
// ("Can't load %s...") when required. A name the full registry cannot take is
// treated as missing.
char* LoadFile(const char* name, int32_t* size, bool required);

// The "Loading Error" box naming the file, then the end of the program with exit code 1.
[[noreturn]] void StopForMissingFile(const char* name);
// Takes a buffer back; false when no entry holds it.
bool ReleaseFile(const void* data);

// Copies at most `capacity` bytes of a registered or disk file into the
// caller's buffer, registering nothing; `size` gets the bytes copied. Null when
// the file is missing.
char* ReadFileInto(const char* name, void* buffer, size_t capacity, int32_t* size);

// Appends an entry (the name upper-cased) and reports the size; null when the
// table is full or the name does not fit.
FileEntry* RegisterFile(const char* name, int32_t size, char* data, bool owned);

FileEntry* FindFile(const char* name);

// Removes the entry whose stored name equals `name` exactly.
bool UnmountPack(const char* name);

// Writes a whole file, replacing the old one only once the new one is complete.
bool SaveFile(const char* name, const void* data, size_t size);

// a-z and the Windows-1251 small Cyrillic letters (0xE0-0xFF) lose 32.
void UpperCaseName(char* text);

// Allocates `size` bytes followed by two zero bytes; null when out of memory.
char* AllocateFileBuffer(size_t size);
