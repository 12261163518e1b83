#include <benchmark/benchmark.h>

#include <initializer_list>

#include "meshHelper/MeshArrays.h"
#include "meshHelper/MeshHelper.h"

namespace {

// Builds the mesh every iteration and lets it go, as the application does once.
template <typename Build>
void runBuilder(benchmark::State& state, Build build) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    const kit::TriMesh mesh = build();
    benchmark::DoNotOptimize(mesh.getVertices().data());
    vertices = mesh.getNumVertices();
  }
  state.counters["vertices"] = double(vertices);
  state.counters["ns/vertex"] = benchmark::Counter(double(vertices) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Angles that start at `first` and grow by `step`, each taken less `offset`.
struct AngleRun {
  float first;
  float step;
  int count;
  float offset = 0.0f;
};

// A builder's floor, the work it cannot avoid: the sine and cosine of each of
// its distinct angles, taken by the builders' own code, and writing arrays the
// size of its mesh. Measured beside the builder, the ratio is what the builder
// spends beyond that (its arithmetic, its local arrays and their copy).
void runFloor(benchmark::State& state, const kit::TriMesh& shape, std::initializer_list<AngleRun> runs) {
  for (auto _ : state) {
    float seed = 0.0f;
    for (const AngleRun& run : runs) {
      const auto directions = mesh_arrays::runningDirections(run.first, run.step, run.count, run.offset);
      benchmark::DoNotOptimize(directions.data());
      seed += directions.back().cos;
    }
    kit::TriMesh mesh;
    mesh.getIndices().assign(shape.getNumIndices(), static_cast<std::uint32_t>(seed));
    mesh.getVertices().assign(shape.getNumVertices(), kit::Vec3f(seed, seed, seed));
    mesh.getNormals().assign(shape.getNormals().size(), kit::Vec3f(seed, seed, seed));
    mesh.getTexCoords().assign(shape.getTexCoords().size(), kit::Vec2f(seed, seed));
    benchmark::DoNotOptimize(mesh.getVertices().data());
  }
}

kit::Vec2i segmentsArg(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

void BM_CreateSphere(benchmark::State& state) {
  runBuilder(state, [s = segmentsArg(state)] { return MeshHelper::createSphere(s); });
}
// Ring angles from 0 by pi / rows, longitudes from one step by two pi / columns.
void BM_SphereFloor(benchmark::State& state) {
  const kit::Vec2i s = segmentsArg(state);
  const float stepPhi = kit::kTwoPiF / float(s.x);
  runFloor(state, MeshHelper::createSphere(s), {{0.0f, kit::kPiF / float(s.y), s.y + 1}, {stepPhi, stepPhi, s.x}});
}
BENCHMARK(BM_CreateSphere)->Args({120, 120})->Args({512, 512})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereFloor)->Args({120, 120})->Args({512, 512})->Unit(benchmark::kMicrosecond);

void BM_CreateTorus(benchmark::State& state) {
  runBuilder(state, [s = segmentsArg(state)] { return MeshHelper::createTorus(s, 0.5f); });
}
// Ring angles less pi, tube angles from 0.
void BM_TorusFloor(benchmark::State& state) {
  const kit::Vec2i s = segmentsArg(state);
  runFloor(state, MeshHelper::createTorus(s, 0.5f),
           {{0.0f, kit::kTwoPiF / float(s.x), s.x, kit::kPiF}, {0.0f, kit::kTwoPiF / float(s.y), s.y}});
}
BENCHMARK(BM_CreateTorus)->Args({64, 32})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorusFloor)->Args({64, 32})->Unit(benchmark::kMicrosecond);

void BM_CreateCylinderWithCaps(benchmark::State& state) {
  runBuilder(state, [s = segmentsArg(state)] { return MeshHelper::createCylinder(s, 0.5f, 1.0f, true, true); });
}
// One run of column angles, shared by every ring.
void BM_CylinderFloor(benchmark::State& state) {
  const kit::Vec2i s = segmentsArg(state);
  runFloor(state, MeshHelper::createCylinder(s, 0.5f, 1.0f, true, true), {{0.0f, kit::kTwoPiF / float(s.x), s.x}});
}
BENCHMARK(BM_CreateCylinderWithCaps)->Args({64, 32})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CylinderFloor)->Args({64, 32})->Unit(benchmark::kMicrosecond);

void BM_CreateCube(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  runBuilder(state, [n] { return MeshHelper::createCube({n, n, n}); });
}
BENCHMARK(BM_CreateCube)->Arg(10)->Unit(benchmark::kMicrosecond);

// Each level quadruples the mesh; time per output vertex should stay flat
// across levels.
void BM_CreateIcosahedron(benchmark::State& state) {
  const auto division = static_cast<std::uint32_t>(state.range(0));
  runBuilder(state, [division] { return MeshHelper::createIcosahedron(division); });
}
BENCHMARK(BM_CreateIcosahedron)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_SubdivideSquare(benchmark::State& state) {
  const auto division = static_cast<std::uint32_t>(state.range(0));
  runBuilder(state, [square = MeshHelper::createSquare({10, 10}), division] {
    return MeshHelper::subdivide(square, division, false);
  });
}
BENCHMARK(BM_SubdivideSquare)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
