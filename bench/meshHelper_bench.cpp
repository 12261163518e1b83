#include <benchmark/benchmark.h>

#include "kit/KitMath.h"
#include "meshHelper/MeshHelper.h"

using kit::math;

static void BM_CreateSphere(benchmark::State& state) {
  const kit::Vec2i segments(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    kit::TriMesh mesh = MeshHelper::createSphere(segments);
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
  state.counters["vertices"] = double((state.range(0) + 1) * state.range(0));
}
BENCHMARK(BM_CreateSphere)->Arg(120)->Arg(512)->Unit(benchmark::kMicrosecond);

// The floor of the sphere at 120 x 120: its (Y + 1) * X * 4 = 58,080
// single-precision sine and cosine calls on the same accumulated angles.
static void BM_SphereTrigFloor120(benchmark::State& state) {
  const int n = 120;
  const float stepTheta = kit::kPiF / float(n);
  const float stepPhi = kit::kTwoPiF / float(n);
  for (auto _ : state) {
    float theta = 0.0f;
    float acc = 0.0f;
    for (int j = 0; j <= n; ++j) {
      float phi = stepPhi;
      for (int i = 0; i < n; ++i) {
        // Launder theta so the compiler cannot hoist its sine and cosine out
        // of the loop: the floor must really make all 58,080 calls.
        benchmark::DoNotOptimize(theta);
        acc += math<float>::sin(theta) + math<float>::cos(phi) + math<float>::sin(phi) + math<float>::cos(theta);
        phi += stepPhi;
      }
      theta += stepTheta;
    }
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_SphereTrigFloor120)->Unit(benchmark::kMicrosecond);
