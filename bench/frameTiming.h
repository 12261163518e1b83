#pragma once
// Frame timing shared by the frame benchmarks: manual time per frame, with
// the median and 90th percentile as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
  frame();  // the first frame compiles the driver's state-dependent shaders
  std::vector<double> frameMs;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    frameMs.push_back(elapsed.count() * 1000.0);
  }
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  state.counters["p90_ms"] = frameMs[frameMs.size() * 9 / 10];
}
