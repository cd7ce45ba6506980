// The KERNEL32, WINMM and SHELL32 calls of the shell: the single-instance
// mutex, the millisecond clock, sleeping and the application-data folder.
#pragma once

#include "platform/win32/types.h"

#define ERROR_ALREADY_EXISTS 183L

// A named mutex, owned by the caller, held as an advisory lock on a file in
// $XDG_RUNTIME_DIR, or where none can be made there (unset, missing, not
// writable) in the CSIDL_APPDATA folder, so that it is the user's own; the
// lock goes with the process. When another process holds it, a handle is
// still returned and GetLastError gives ERROR_ALREADY_EXISTS. Null when no
// lock file can be made in either folder.
HANDLE CreateMutexA(void* securityAttributes, BOOL initialOwner, const char* name);
BOOL CloseHandle(HANDLE handle);
DWORD GetLastError();

// Milliseconds of a monotonic clock, wrapping at 2^32; GLIMMER_TIME_SCALE=N
// (1 to 16) makes it run N times as fast from its first reading on.
DWORD timeGetTime();
void Sleep(DWORD milliseconds);

// Replaces the clock for tests (null restores the real one).
typedef DWORD (*TimeSource)();
void SetTimeSourceForTest(TimeSource source);

#define CSIDL_APPDATA 0x001A
#define CSIDL_FLAG_CREATE 0x8000

// CSIDL_APPDATA is $XDG_DATA_HOME, else ~/.local/share, with ~ from $HOME or
// else the password database; with
// CSIDL_FLAG_CREATE the folder is created when missing. The path (at most
// MAX_PATH bytes with the terminator) goes to `path`; E_FAIL when it cannot be
// found, created or does not fit.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path);
