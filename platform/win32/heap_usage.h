// How much heap memory the process holds: the bytes handed out by the
// allocator and not yet freed. Under AddressSanitizer that is its own count,
// which leaves out its quarantine and caches; elsewhere, the C library's.
// Resident memory follows those caches, so growth is judged on this figure.
#pragma once

#include <cstddef>

size_t HeapBytesInUse();
