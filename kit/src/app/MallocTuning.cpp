#include "kit/app/MallocTuning.h"

// Any C library header defines __GLIBC__ on glibc; test it only after one.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kit::app {

void keepLargeBlocksInHeap() {
#ifdef __GLIBC__
  // 32 MiB is the largest mmap threshold glibc accepts on 64-bit; the trim
  // threshold above it keeps a freed top of heap from being handed back.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace kit::app
