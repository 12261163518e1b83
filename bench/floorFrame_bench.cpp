// The floor of one ripple-scene frame: four 800 x 800 RGBA32F frame buffers,
// five full-target passes with pass-through shaders (drop, ripple, ripple,
// glow, refraction) and one lit, textured draw of the 120 x 120 sphere, then
// glFinish. Run under a display (Xvfb); pass --malloc-tuning=on to raise
// glibc's trim and mmap thresholds first (64 MiB, 32 MiB) as the application
// does, --malloc-tuning=off (the default) to leave malloc as it is.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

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
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--malloc-tuning=on") == 0) {
      gMallocTuning = true;
    } else if (std::strcmp(argv[i], "--malloc-tuning=off") == 0) {
      gMallocTuning = false;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (gMallocTuning) {
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  }
  int benchArgc = int(args.size());
  benchmark::Initialize(&benchArgc, args.data());
  if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data())) return 1;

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
