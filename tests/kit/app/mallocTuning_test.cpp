#include "kit/app/MallocTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>

// After tuning, a block far above glibc's default 128 KiB mmap threshold
// comes from the heap rather than from a mapping of its own.
TEST(MallocTuning, LargeBlocksComeFromTheHeap) {
  constexpr std::size_t kBlock = 4u << 20;
  kit::app::keepLargeBlocksInHeap();
  const std::size_t mappedBefore = mallinfo2().hblks;
  void* block = std::malloc(kBlock);
  ASSERT_NE(block, nullptr);
  const std::size_t mappedDuring = mallinfo2().hblks;
  std::free(block);
  EXPECT_EQ(mappedDuring, mappedBefore);
}
#endif
