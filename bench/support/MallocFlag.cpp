/*
 * Removes every --malloc= argument from argv, keeping the others in order, then applies the last
 * value given and records it. For example, --malloc=default --malloc=tuned ends tuned.
 */
#include "MallocFlag.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/app/MallocTuning.h"

namespace bench {

bool applyMallocFlag(int& argc, char** argv, bool tunedByDefault) {
  static constexpr char kPrefix[] = "--malloc=";
  bool tuned = tunedByDefault;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    // sizeof kPrefix - 1 is 9, the prefix without its terminating zero.
    if (std::strncmp(argv[i], kPrefix, sizeof kPrefix - 1) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    const char* value = argv[i] + sizeof kPrefix - 1;
    if (std::strcmp(value, "tuned") == 0) {
      tuned = true;
    } else if (std::strcmp(value, "default") == 0) {
      tuned = false;
    } else {
      std::fprintf(stderr, "%s: --malloc takes \"tuned\" or \"default\", not \"%s\"\n", argv[0], value);
      std::exit(2);
    }
  }
  argc = kept;
  if (tuned) kit::app::keepLargeBlocksInHeap();
  benchmark::AddCustomContext("malloc", tuned ? "tuned" : "default");
  return tuned;
}

}  // namespace bench
