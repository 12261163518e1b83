// Thalune's passes and frame (update, draw) against their floor: the same
// application with pass-through programs in place of its four, each reading
// what its pass reads. The turns alternate within each iteration on one hidden
// window of the application's surface, malloc tuned as at launch. A third turn,
// THALUNE_BENCH_REFERENCE=DIR, runs the drop, ripple and refraction programs
// of the sources in DIR, with the vertex and glow stages that have no plain
// form from the shipped resources (SceneProbe::kShippedStages); a missing
// folder or source stops the run, naming it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>

#include "SceneProbe.h"
#include "kit/app/AppHarness.h"
#include "kit/app/MallocTuning.h"

using namespace kit;

namespace {

constexpr const char* kCopy = R"(#version 120
uniform sampler2D buffer; void main() { gl_FragColor = texture2D(buffer, gl_TexCoord[0].st); })";
constexpr const char* kGlow = R"(#version 120
uniform vec2 resolution, mouse; void main() { gl_FragColor = vec4(gl_FragCoord.xy / resolution, mouse.x, 1.0); })";
constexpr const char* kRefraction = R"(#version 120
uniform sampler2D buffer, tex; uniform vec2 pixel;
void main() { vec2 uv = gl_TexCoord[0].st; gl_FragColor = texture2D(tex, uv + pixel * texture2D(buffer, uv).xy); })";

SceneProbe* gScene = nullptr;
std::vector<std::pair<std::string, ScenePrograms>> gTurns;  // the floor's first

// Milliseconds until the GPU has done the work.
double timed(void (*work)()) {
  const auto start = std::chrono::steady_clock::now();
  work();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each pass in the frame's order, so that it runs under the state it finds there.
std::map<std::string, double> passesThenFrame() {
  std::map<std::string, double> parts{{"drop", timed([] { gScene->dropPass(); })}};
  parts["ripple"] = timed([] { gScene->ripplePass(); });
  parts["glow"] = timed([] { gScene->glowPass(); });
  gScene->mFinalFbo.bindFramebuffer();
  parts["refraction"] = timed([] { gScene->refractionPass(); });
  gl::Fbo::unbindFramebuffer();
  parts["frame"] = timed([] {
    gScene->update();
    gScene->draw();
  });
  return parts;
}

// Counts each part's median per turn and its ratio to the floor's; "held"
// holds the mouse button, so that the drop pass drops.
void BM_Turns(benchmark::State& state) {
  gScene->mMouseDown = state.range(0) != 0;
  std::map<std::string, std::vector<double>> times;  // by part and turn, "ripple_scene"
  for (std::size_t round = 0; auto _ : state) {
    double total = 0.0;
    for (std::size_t i = 0; i < gTurns.size(); ++i) {
      const auto& [turn, programs] = gTurns[(round + i) % gTurns.size()];
      gScene->usePrograms(programs);
      for (const auto& [part, ms] : passesThenFrame()) total += times[part + "_" + turn].emplace_back(ms);
    }
    state.SetIterationTime(total / 1000.0);
    ++round;
  }
  for (auto& [name, ms] : times) {  // each part's floor comes first
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters[name + "_ms"] = ms[ms.size() / 2];
    const double floor = state.counters[name.substr(0, name.find('_')) + "_floor_ms"];
    if (!name.ends_with("_floor")) state.counters[name + "/floor"] = ms[ms.size() / 2] / floor;
  }
}
BENCHMARK(BM_Turns)->ArgName("held")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  app::keepLargeBlocksInHeap();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  app::AppHarness harness(gScene = new SceneProbe, std::make_shared<app::RendererGl>(5));
  const auto floor = [](const char* name, const char* fragment) {
    return gl::GlslProg(gScene->loadResource("thalune_vert.glsl"), DataSource::fromText(name, fragment));
  };
  gTurns = {
      {"floor", {floor("drop", kCopy), floor("ripple", kCopy), floor("refraction", kRefraction), floor("glow", kGlow)}},
      {"scene", gScene->programs()}};
  if (const char* folder = std::getenv("THALUNE_BENCH_REFERENCE")) {
    try {
      gTurns.emplace_back("reference", gScene->programsIn(folder));
    } catch (const std::exception& exc) {
      std::cerr << "THALUNE_BENCH_REFERENCE: " << exc.what() << "\n";
      gTurns.clear();
      return 1;
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gTurns.clear();  // while the context lasts
  return 0;
}
