// Entry point of the benchmark programs that need no set-up of their own:
// Google Benchmark's flags plus --malloc=tuned|default (default: default).

#include <benchmark/benchmark.h>

#include "MallocFlag.h"

int main(int argc, char** argv) {
  bench::applyMallocFlag(argc, argv, false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
