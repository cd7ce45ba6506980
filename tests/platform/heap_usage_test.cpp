#include "platform/win32/heap_usage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kBlock = 8 << 20;

// The soak judges growth on this figure, so a block held must show in it and
// a block freed must leave it.
TEST(HeapUsage, FollowsABlockHeldAndFreed) {
  size_t before = HeapBytesInUse();
  char* block = (char*)malloc(kBlock);
  ASSERT_NE(block, nullptr);
  memset(block, 1, kBlock);
  size_t held = HeapBytesInUse();
  free(block);
  size_t after = HeapBytesInUse();
  EXPECT_GE(held, before + kBlock);
  EXPECT_LT(after, held - kBlock / 2);
}

}  // namespace
