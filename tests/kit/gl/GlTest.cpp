/*
 * Brings GLFW up once for the whole test program and gives each GlTest a hidden window whose
 * context is current for one test. SetUp makes the window and context, and TearDown checks the GL
 * error flag unless the test called expectGlErrorLeft, then destroys the window. The static
 * helpers query and read back state through whatever context is current. GlTargetTest wraps
 * GlTest: it builds, binds and clears its own Fbo after the base SetUp, and drops it before the
 * base TearDown destroys the window.
 */
#include "GlTest.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>

#include "kit/gl/Draw.h"

namespace {

class GlfwEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    glfwSetErrorCallback([](int code, const char* text) { std::fprintf(stderr, "GLFW error %d: %s\n", code, text); });
    // A failed glfwInit stops here, with a hint that a display is needed.
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no usable X display: run the GL tests through ctest or tools/on_xvfb.sh";
  }
  void TearDown() override { glfwTerminate(); }
};

// The pointer is kept only so that registration runs during static initialisation; GoogleTest owns
// and deletes the environment.
[[maybe_unused]] ::testing::Environment* const kGlfwEnvironment =
    ::testing::AddGlobalTestEnvironment(new GlfwEnvironment);

}  // namespace

void GlTest::SetUp() {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // The kit uses the fixed-function pipeline beside GLSL: any profile
  // version 1.0 gives the newest compatibility context.
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  mWindow = glfwCreateWindow(64, 64, "kit gl test", nullptr, nullptr);
  // A fatal failure ends SetUp early with mWindow still null, which TearDown checks for.
  ASSERT_NE(mWindow, nullptr) << "could not create a hidden OpenGL window";
  glfwMakeContextCurrent(mWindow);
}

void GlTest::TearDown() {
  // No context was made current, so no GL call may run.
  if (mWindow == nullptr) return;
  if (!mGlErrorExpected) {
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the test left an OpenGL error";
  }
  // The context is released before its window is destroyed.
  glfwMakeContextCurrent(nullptr);
  glfwDestroyWindow(mWindow);
  mWindow = nullptr;
}

GLint GlTest::getInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

GLuint GlTest::boundTexture2d(int unit) {
  // Unit 2, for example, selects GL_TEXTURE2. Afterwards unit 0 is active whatever was active
  // before.
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  const GLint id = getInteger(GL_TEXTURE_BINDING_2D);
  glActiveTexture(GL_TEXTURE0);
  return GLuint(id);
}

std::vector<float> GlTest::getMatrix(GLenum name) {
  std::vector<float> m(16);
  glGetFloatv(name, m.data());
  return m;
}

std::vector<float> GlTest::readPixelsFloat(int x, int y, int width, int height) {
  std::vector<float> pixels(std::size_t(width) * std::size_t(height) * 4);
  // Rows are tightly packed, so the buffer size width * height * 4 matches, e.g. 256 floats for 8
  // x 8.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, pixels.data());
  return pixels;
}

std::vector<unsigned char> GlTest::readPixelsByte(int x, int y, int width, int height) {
  std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// The two triangles share the diagonal from (width, 0) to (0, height), and each corner's texture
// coordinate is its position divided by the size.
void GlTest::drawRect(float width, float height) {
  using kit::Vec2f;
  kit::gl::begin(GL_TRIANGLES);
  kit::gl::texCoord(Vec2f(0, 0));
  kit::gl::vertex(Vec2f(0, 0));
  kit::gl::texCoord(Vec2f(0, 1));
  kit::gl::vertex(Vec2f(0, height));
  kit::gl::texCoord(Vec2f(1, 0));
  kit::gl::vertex(Vec2f(width, 0));
  kit::gl::texCoord(Vec2f(1, 0));
  kit::gl::vertex(Vec2f(width, 0));
  kit::gl::texCoord(Vec2f(0, 1));
  kit::gl::vertex(Vec2f(0, height));
  kit::gl::texCoord(Vec2f(1, 1));
  kit::gl::vertex(Vec2f(width, height));
  kit::gl::end();
}

void GlTargetTest::SetUp() {
  GlTest::SetUp();
  mTarget = kit::gl::Fbo(mSize, mSize);
  mTarget.bindFramebuffer();
  // Binding the Fbo does not touch the viewport, so it is set to the Fbo's bounds here.
  kit::gl::setViewport(mTarget.getBounds());
  kit::gl::clear(kit::ColorA::black(), true);
}

void GlTargetTest::TearDown() {
  // The Fbo is unbound and replaced by an empty one while the window's context still exists.
  kit::gl::Fbo::unbindFramebuffer();
  mTarget = kit::gl::Fbo();
  GlTest::TearDown();
}
