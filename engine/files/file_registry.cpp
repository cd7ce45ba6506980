/*
 * Keeps whole files in memory in one flat table of pointers, looked up by upper-cased name.
 * LoadFile searches the table first and goes to the disk only on a miss, then hands the new buffer
 * to RegisterFile. Searches scan the first g_FileCount slots in order, so RemoveEntry closes the
 * gap it leaves. An entry either owns its buffer or points into memory held elsewhere, and only
 * owned buffers are freed with it.
 */
#include "engine/files/file_registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/folders.h"
#include "platform/win32/files.h"
#include "platform/win32/messagebox.h"
#include "platform/win32/process.h"

FileEntry* g_Files[kMaxFiles];
int g_FileCount;
LoadProgressCallback g_LoadProgressCallback;

namespace {

// Reads a whole disk file into a new buffer; null when it cannot be read.
char* ReadDiskFile(const char* name, int32_t* size) {
  FILE* file = OpenFileA(name, "rb");
  if (!file) return nullptr;
  char* buffer = nullptr;
  long length = -1;
  if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  // A failed ftell gives -1 and is rejected here. The upper bound keeps the length plus its two
  // zero bytes within an int32_t. An empty file passes and yields a non-null buffer of size 0.
  if (length >= 0 && length <= INT32_MAX - 2 && fseek(file, 0, SEEK_SET) == 0) {
    buffer = AllocateFileBuffer((size_t)length);
    // A short read counts as a failure, so a partly filled buffer is never returned.
    if (buffer && fread(buffer, 1, (size_t)length, file) != (size_t)length) {
      free(buffer);
      buffer = nullptr;
    }
  }
  fclose(file);
  if (buffer) *size = (int32_t)length;
  return buffer;
}


int IndexOfData(const void* data) {
  for (int i = 0; i < g_FileCount; i++)
    if (g_Files[i]->data == data) return i;
  return -1;
}

void RemoveEntry(int index) {
  FileEntry* entry = g_Files[index];
  // A pack's payloads lie inside the pack's own buffer, so freeing one of them would pass free a
  // pointer that malloc never returned.
  if (entry->owned) free(entry->data);
  delete entry;
  // Moves the later pointers down one slot and keeps their order. Removing index 1 of 5 moves 3
  // pointers, so indexes above the removed one change.
  memmove(&g_Files[index], &g_Files[index + 1], sizeof(FileEntry*) * (size_t)(g_FileCount - index - 1));
  g_FileCount--;
}

}  // namespace

void StopForMissingFile(const char* name) {
  char text[512];
  snprintf(text, sizeof text, "Can't load %s...\nProgram will now stop.", name);
  MessageBoxA(g_Window, text, "Loading Error", MB_ICONERROR);
  ExitProcess(1);
}

char* AllocateFileBuffer(size_t size) {
  char* buffer = (char*)malloc(size + 2);
  if (!buffer) return nullptr;
  buffer[size] = 0;
  buffer[size + 1] = 0;
  return buffer;
}

void UpperCaseName(char* text) {
  // Bytes are compared unsigned; as signed chars, 0xE0 and above would be negative and fail the
  // test. For example 0xE0 becomes 0xC0.
  for (unsigned char* p = (unsigned char*)text; *p; p++)
    if ((*p >= 'a' && *p <= 'z') || *p >= 0xE0) *p = (unsigned char)(*p - 32);
}

FileEntry* FindFile(const char* name) {
  char key[128];
  if (strlen(name) >= sizeof key) return nullptr;
  strcpy(key, name);
  UpperCaseName(key);
  // With duplicate names the entry registered first wins.
  for (int i = 0; i < g_FileCount; i++)
    if (!strcmp(g_Files[i]->name, key)) return g_Files[i];
  return nullptr;
}

FileEntry* RegisterFile(const char* name, int32_t size, char* data, bool owned) {
  if (g_FileCount >= kMaxFiles || strlen(name) > (size_t)kMaxLookupName) return nullptr;
  FileEntry* entry = new FileEntry;
  strcpy(entry->name, name);
  UpperCaseName(entry->name);
  entry->size = size;
  entry->data = data;
  entry->owned = owned;
  g_Files[g_FileCount++] = entry;
  if (g_LoadProgressCallback) g_LoadProgressCallback(size);
  return entry;
}

char* LoadFile(const char* name, int32_t* size, bool required) {
  // Repeated loads of a name share one buffer. There is no reference count, so a single
  // ReleaseFile ends it for all of them.
  if (FileEntry* entry = FindFile(name)) {
    if (size) *size = entry->size;
    return entry->data;
  }
  int32_t length = 0;
  char* buffer = g_FileCount < kMaxFiles ? ReadDiskFile(name, &length) : nullptr;
  // Until registration succeeds the buffer belongs to this function, so a name too long for the
  // table means freeing it here.
  if (buffer && !RegisterFile(name, length, buffer, true)) {
    free(buffer);
    buffer = nullptr;
  }
  if (!buffer) {
    if (required) StopForMissingFile(name);
    return nullptr;
  }
  if (size) *size = length;
  return buffer;
}

bool ReleaseFile(const void* data) {
  int index = IndexOfData(data);
  if (index < 0) return false;
  RemoveEntry(index);
  return true;
}

char* ReadFileInto(const char* name, void* buffer, size_t capacity, int32_t* size) {
  size_t copied = 0;
  if (FileEntry* entry = FindFile(name)) {
    // A 100-byte entry with a capacity of 64 copies 64 bytes. No terminator is added to the copy.
    copied = (size_t)entry->size < capacity ? (size_t)entry->size : capacity;
    memcpy(buffer, entry->data, copied);
  } else {
    FILE* file = OpenFileA(name, "rb");
    if (!file) return nullptr;
    copied = fread(buffer, 1, capacity, file);
    fclose(file);
  }
  if (size) *size = (int32_t)copied;
  return (char*)buffer;
}

bool UnmountPack(const char* name) {
  for (int i = 0; i < g_FileCount; i++) {
    if (!strcmp(g_Files[i]->name, name)) {
      RemoveEntry(i);
      return true;
    }
  }
  return false;
}

bool SaveFile(const char* name, const void* data, size_t size) {
  return WriteFileReplacing(name, data, size);
}
