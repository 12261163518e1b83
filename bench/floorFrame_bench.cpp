// The floor of one ripple-scene frame: four 800 x 800 RGBA32F frame buffers,
// five full-target passes with pass-through shaders (drop, ripple, ripple,
// glow, refraction) and one lit, textured draw of the 120 x 120 sphere, then
// glFinish. Run under a display (Xvfb); --malloc=tuned|default (default:
// default) chooses whether malloc keeps large blocks as the application does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "MallocFlag.h"
#include "floorScene.h"
#include "frameTiming.h"

using namespace kit;

namespace {

using floorScene::kWindowSize;
using floorScene::Scene;

bool gMallocTuning = false;

void BM_FloorFrame(benchmark::State& state) {
  Scene scene;
  timeFrames(state, [&] { scene.frame(); });
  state.counters["malloc_tuning"] = gMallocTuning ? 1 : 0;
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  state.counters["window_samples"] = samples;
}
BENCHMARK(BM_FloorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  gMallocTuning = bench::applyMallocFlag(argc, argv, false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  if (glfwInit() != GLFW_TRUE) {
    std::fprintf(stderr, "floor frame: no display (run under Xvfb)\n");
    return 1;
  }
  // The application's window surface: 800 x 800, 24-bit depth, 16 samples.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_SAMPLES, 16);
  GLFWwindow* window = glfwCreateWindow(kWindowSize.x, kWindowSize.y, "floor frame", nullptr, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "floor frame: could not create an OpenGL window\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
