#include "platform/win32/heap_usage.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define GLIMMER_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMMER_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(GLIMMER_HEAP_FROM_SANITIZER)
// The sanitizer runtime's count of live bytes (its public interface; GCC
// ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t HeapBytesInUse() {
#if defined(GLIMMER_HEAP_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
