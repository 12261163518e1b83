// Cost of one frame of a GPU load like the application's (two 800x800 float
// frame buffers ping-ponged by full-window passes, then a lit, textured mesh
// of 120 x 120 quads from vertex buffers drawn to a multisampled window) on the real window and driver.
// --malloc=tuned (the default, as the application's launch does) or --malloc=default. Needs a display (run
// under Xvfb for llvmpipe).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

#include "MallocFlag.h"
#include "kit/app/AppHarness.h"

using namespace kit;
using namespace kit::app;

namespace {

// Size of the window and of both float buffers, so each pass covers its target one texel per
// pixel.
constexpr int kSize = 800;

// mCurrent indexes the buffer holding the latest result. update ping-pongs four passes through the
// two buffers, and draw shows that buffer and then the grid.
class FloatPassesApp : public AppBasic {
 public:
  void prepareSettings(Settings* settings) override {
    settings->setWindowSize(kSize, kSize);
    settings->setBorderless(true);
    settings->setResizable(false);
  }
  void setup() override {
    // Texture i is the color attachment of framebuffer i; RGBA32F with null data reserves 800 x
    // 800 x 16 = 10,240,000 bytes each, uploading nothing.
    glGenTextures(2, mTextures);
    glGenFramebuffers(2, mFbos);
    for (int i = 0; i < 2; ++i) {
      glBindTexture(GL_TEXTURE_2D, mTextures[i]);
      // GL_LINEAR keeps this single-level texture complete; the default minification filter
      // expects mipmaps.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kSize, kSize, 0, GL_RGBA, GL_FLOAT, nullptr);
      glBindFramebuffer(GL_FRAMEBUFFER, mFbos[i]);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTextures[i], 0);
    }
    // Leaves the window bound once set-up is done.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    uploadGrid();
  }
  ~FloatPassesApp() override {
    glDeleteBuffers(2, mBuffers);
    glDeleteFramebuffers(2, mFbos);
    glDeleteTextures(2, mTextures);
  }
  // Each pass reads mTextures[mCurrent], writes the other one and flips mCurrent. From 0: 0→1,
  // 1→0, 0→1, 1→0, so mCurrent ends at 0, the buffer written last.
  void update() override {
    glEnable(GL_TEXTURE_2D);
    for (int pass = 0; pass < 4; ++pass) {
      // Writing the buffer that is not being sampled avoids a read from the texture being written.
      glBindFramebuffer(GL_FRAMEBUFFER, mFbos[mCurrent ^ 1]);
      glViewport(0, 0, kSize, kSize);
      glBindTexture(GL_TEXTURE_2D, mTextures[mCurrent]);
      fullWindowQuad();
      mCurrent ^= 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // GL_TEXTURE_2D is still enabled from update, so the grid is textured with the same latest
  // buffer bound below.
  void draw() override {
    glViewport(0, 0, kSize, kSize);
    // Depth is cleared too because drawGrid tests depth.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, mTextures[mCurrent]);
    fullWindowQuad();
    drawGrid();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Turns off what update turned on, so each frame starts from the same state.
    glDisable(GL_TEXTURE_2D);
  }

 private:
  // 121 x 121 = 14,641 vertices and 120 x 120 x 6 = 86,400 indices.
  static constexpr int kSegments = 120;

  // Position, normal and texture coordinate per vertex, interleaved.
  void uploadGrid() {
    // Vertex (x, y) lands at index y * 121 + x, spanning -1..1 at z 0 with normal +z: 117,128
    // floats.
    std::vector<GLfloat> vertices;
    for (int y = 0; y <= kSegments; ++y) {
      for (int x = 0; x <= kSegments; ++x) {
        const float u = float(x) / kSegments;
        const float v = float(y) / kSegments;
        vertices.insert(vertices.end(), {u * 2 - 1, v * 2 - 1, 0.0f, 0.0f, 0.0f, 1.0f, u, v});
      }
    }
    std::vector<GLuint> indices;
    for (int y = 0; y < kSegments; ++y) {
      for (int x = 0; x < kSegments; ++x) {
        // a is the cell's lower corner and b the one a row above; x = 0, y = 1 gives a = 121, b =
        // 242, triangles (121, 242, 122) and (122, 242, 243).
        const GLuint a = GLuint(y * (kSegments + 1) + x);
        const GLuint b = a + kSegments + 1;
        indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
      }
    }
    mIndexCount = GLsizei(indices.size());
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GLfloat)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }

  void drawGrid() {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    // 32 bytes per vertex: position at float 0, normal at 3, texcoord at 6. With a buffer bound,
    // the pointer arguments are byte offsets into it.
    const GLsizei stride = 8 * sizeof(GLfloat);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, nullptr);
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(6 * sizeof(GLfloat)));
    glDrawElements(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_INT, nullptr);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // So that next frame's full-window passes are neither lit nor depth-tested.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
  }

  // Identity matrices make the vertices clip coordinates, so -1..1 fills the viewport and 0..1
  // maps the whole source texture onto it.
  static void fullWindowQuad() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
  }

  // Zero until setup generates them.
  GLuint mTextures[2] = {};
  GLuint mFbos[2] = {};
  GLuint mBuffers[2] = {};
  GLsizei mIndexCount = 0;
  int mCurrent = 0;
};

// Minor page faults of the whole process so far; differences give the faults in between.
long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_FloatPassesFrame(benchmark::State& state) {
  // Runs the app in its window with 16-sample multisampling.
  AppHarness harness(new FloatPassesApp, std::make_shared<RendererGl>(RendererGl::AA_MSAA_16));
  // Taken after set-up, so the first counter covers only the warm-up frames.
  const long setupFaults = minorFaults();
  // Ten untimed frames keep first-use costs out of the loop; glFinish completes their GPU work
  // before the baseline.
  for (int warmUp = 0; warmUp < 10; ++warmUp) harness.frame();
  glFinish();
  const long faultsBefore = minorFaults();
  state.counters["first_10_frames_faults"] = benchmark::Counter(static_cast<double>(faultsBefore - setupFaults));
  for (auto _ : state) {
    harness.frame();
    // Without glFinish an iteration could time only command submission.
    glFinish();
  }
  // Average per timed frame: 300 faults over 600 iterations gives 0.5.
  state.counters["faults_per_frame"] =
      benchmark::Counter(static_cast<double>(minorFaults() - faultsBefore) / static_cast<double>(state.iterations()));
}
// Real time, since the GPU work falls outside this thread's CPU time.
BENCHMARK(BM_FloatPassesFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  // Tuned by default, as the application's launch does.
  bench::applyMallocFlag(argc, argv, true);
  // Runs after applyMallocFlag has stripped --malloc=, which Google Benchmark would otherwise see.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
