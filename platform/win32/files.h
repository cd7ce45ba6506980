// The file-system calls of KERNEL32 and the C runtime that the program makes,
// on POSIX. Paths are 8-bit (Windows-1251) and may use "\\" or "/" between
// folders; a folder or file not found in its exact case is matched
// case-insensitively within its parent, as a data folder made on Windows expects.
#pragma once

#include <cstdio>
#include <cstddef>

#include "platform/win32/types.h"

#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_NORMAL 0x80

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  DWORD nFileSizeLow;
  char cFileName[MAX_PATH];
};

BOOL SetCurrentDirectoryA(const char* path);
// The current directory in 8-bit text without a trailing separator; returns its
// length, or the size needed (with the terminator) when the buffer is too small.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL CreateDirectoryA(const char* path, void* securityAttributes);

// Lists the entries of a folder that match a pattern of "*" and "?" (letter
// case ignored), sorted by name; "." and ".." are never listed.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// fopen with the path rules above, of regular files only: a named pipe, a
// device, a socket or a folder is not opened (and never waited for).
FILE* OpenFileA(const char* path, const char* mode);

// Writes a whole file through a temporary file in the same folder, flushed to
// the disk and renamed over the old one, so a failed or killed write leaves
// the old file whole. False when any step fails (the temporary is removed);
// a save that succeeds also removes the temporaries that killed saves of the
// same file left ("<name>.saving-" and six characters).
bool WriteFileReplacing(const char* path, const void* data, size_t size);
