#pragma once
// Test fixture: a hidden window whose compatibility-profile context is
// current for the length of one test, so every test starts from OpenGL's
// initial state. Needs an X display (ctest runs each test on its own Xvfb).

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gl/Fbo.h"
#include "kit/image/DataSource.h"

struct GLFWwindow;

// Fixed-function inputs in, texture coordinate set 0 passed on.
inline constexpr const char* kPassThroughVertex = R"(#version 120
void main() {
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)";

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Also fails the test if it left an OpenGL error behind, unless it said so.
  void TearDown() override;

  // A test that provokes a GL error on purpose clears it and says so here.
  void expectGlErrorLeft() { mGlErrorExpected = true; }

 public:
  static GLint getInteger(GLenum name);
  static bool isEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }
  // The texture bound to GL_TEXTURE_2D on `unit`; unit 0 is active afterwards.
  static GLuint boundTexture2d(int unit);
  // The matrix of GL_MODELVIEW_MATRIX or GL_PROJECTION_MATRIX, column by column.
  static std::vector<float> getMatrix(GLenum name);
  // RGBA of the read frame buffer, rows from the bottom.
  static std::vector<float> readPixelsFloat(int x, int y, int width, int height);
  static std::vector<unsigned char> readPixelsByte(int x, int y, int width, int height);
  // Two immediate-mode triangles from (0, 0) to (width, height) with texture
  // coordinates from (0, 0) to (1, 1), drawn with the kit's calls.
  static void drawRect(float width, float height);

 protected:
  // A shader source the kit reads as it reads a file.
  static kit::DataSourceRef sourceFromText(const std::string& text) {
    return kit::DataSource::fromText("test.glsl", text);
  }

 private:
  GLFWwindow* mWindow = nullptr;
  bool mGlErrorExpected = false;
};

// A GlTest that draws into its own square RGBA8 frame buffer (with depth),
// bound and cleared to black for each test.
class GlTargetTest : public GlTest {
 protected:
  explicit GlTargetTest(int size) : mSize(size) {}
  void SetUp() override;
  void TearDown() override;
  kit::gl::Fbo mTarget;

 private:
  int mSize;
};
