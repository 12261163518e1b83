// Thalune's frame (update, draw, glFinish) beside the floor frame, the same
// passes and sphere with pass-through shaders, in one process under the same
// conditions: each on a hidden window of the application's own settings and
// surface, malloc tuned as the application's launch tunes it (--malloc=default to
// compare), no swap. Run under a display (Xvfb).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "MallocFlag.h"
#include "floorScene.h"
#include "frameTiming.h"
#include "kit/app/AppHarness.h"
#include "thalune_ovrantApp.h"

using namespace kit;
using namespace kit::app;

namespace {

// Only the window: the floor scene brings its own GPU objects.
class FloorHost : public AppBasic {
 public:
  void prepareSettings(Settings* settings) override {
    settings->setWindowSize(800, 800);
    settings->setFrameRate(60.0f);
    settings->setResizable(false);
    settings->setBorderless(true);
  }
};

void BM_FloorFrame(benchmark::State& state) {
  AppHarness harness(new FloorHost, std::make_shared<RendererGl>(5));
  floorScene::Scene scene;
  timeFrames(state, [&] { scene.frame(); });
}
BENCHMARK(BM_FloorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SceneFrame(benchmark::State& state) {
  AppHarness harness(new Thalune, std::make_shared<RendererGl>(5));
  AppBasic& app = harness.app();
  timeFrames(state, [&] {
    app.update();
    app.draw();
    glFinish();
  });
}
BENCHMARK(BM_SceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  // Tuned by default, as the application runs.
  bench::applyMallocFlag(argc, argv, true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
