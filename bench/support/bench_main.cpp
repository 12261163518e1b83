// Benchmark entry point shared by our benchmark programs.
//
// --tuned-malloc raises glibc's trim and mmap thresholds the way the
// application does at launch. Without it, every large array a builder
// allocates is a fresh mmap whose pages fault in again on each call, and that
// cost, not the builder's arithmetic, dominates the figures.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
  std::vector<char*> args;
  bool tuned = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tuned-malloc") == 0) {
      tuned = true;
    } else {
      args.push_back(argv[i]);
    }
  }
#if defined(__GLIBC__)
  if (tuned) {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  }
#endif
  benchmark::AddCustomContext("malloc", tuned ? "tuned" : "default");
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
