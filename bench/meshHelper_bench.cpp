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

static void setVertexCounter(benchmark::State& state, const kit::TriMesh& mesh) {
  state.counters["vertices"] = double(mesh.getNumVertices());
  state.counters["ns/vertex"] = benchmark::Counter(double(mesh.getNumVertices()) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

static void BM_CreateCube(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kit::TriMesh mesh;
  for (auto _ : state) {
    mesh = MeshHelper::createCube({n, n, n});
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
  setVertexCounter(state, mesh);
}
BENCHMARK(BM_CreateCube)->Arg(10)->Unit(benchmark::kMicrosecond);

static void BM_CreateCylinderWithCaps(benchmark::State& state) {
  const kit::Vec2i segments(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  kit::TriMesh mesh;
  for (auto _ : state) {
    mesh = MeshHelper::createCylinder(segments, 0.5f, 1.0f, true, true);
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
  setVertexCounter(state, mesh);
}
BENCHMARK(BM_CreateCylinderWithCaps)->Args({64, 32})->Unit(benchmark::kMicrosecond);

static void BM_CreateTorus(benchmark::State& state) {
  const kit::Vec2i segments(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  kit::TriMesh mesh;
  for (auto _ : state) {
    mesh = MeshHelper::createTorus(segments, 0.5f);
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
  setVertexCounter(state, mesh);
}
BENCHMARK(BM_CreateTorus)->Args({64, 32})->Unit(benchmark::kMicrosecond);

// The torus's floor at 64 x 32: its X * 2 + X * Y * 2 sine and cosine calls.
static void BM_TorusTrigFloor(benchmark::State& state) {
  const int nx = 64, ny = 32;
  const float stepTheta = kit::kTwoPiF / float(nx);
  const float stepPhi = kit::kTwoPiF / float(ny);
  for (auto _ : state) {
    float acc = 0.0f;
    float theta = 0.0f;
    for (int i = 0; i < nx; ++i) {
      acc += math<float>::cos(theta - kit::kPiF) + math<float>::sin(theta - kit::kPiF);
      float phi = 0.0f;
      for (int j = 0; j < ny; ++j) {
        acc += math<float>::cos(phi) + math<float>::sin(phi);
        phi += stepPhi;
      }
      theta += stepTheta;
    }
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_TorusTrigFloor)->Unit(benchmark::kMicrosecond);

// Each level quadruples the mesh; time per output vertex should stay flat
// across levels.
static void BM_CreateIcosahedron(benchmark::State& state) {
  const auto division = static_cast<std::uint32_t>(state.range(0));
  kit::TriMesh mesh;
  for (auto _ : state) {
    mesh = MeshHelper::createIcosahedron(division);
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
  setVertexCounter(state, mesh);
}
BENCHMARK(BM_CreateIcosahedron)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMicrosecond);

static void BM_SubdivideSquare(benchmark::State& state) {
  const kit::TriMesh square = MeshHelper::createSquare({10, 10});
  const auto division = static_cast<std::uint32_t>(state.range(0));
  kit::TriMesh mesh;
  for (auto _ : state) {
    mesh = MeshHelper::subdivide(square, division, false);
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
  setVertexCounter(state, mesh);
}
BENCHMARK(BM_SubdivideSquare)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond);
