#include <gtest/gtest.h>

#include <cmath>

#include "GlTest.h"
#include "kit/Camera.h"
#include "kit/gl/Draw.h"
#include "kit/gl/Fbo.h"

using kit::CameraPersp;
using kit::ColorA;
using kit::Quatf;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;
using kit::gl::Fbo;

namespace {

constexpr int kSize = 64;

std::vector<float> identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

void expectMatrixNear(const std::vector<float>& actual, const std::vector<double>& expected, double tolerance) {
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Pixels of a kSize x kSize target that are not black.
std::vector<Vec2i> litPixels() {
  const std::vector<unsigned char> px = GlTest::readPixelsByte(0, 0, kSize, kSize);
  std::vector<Vec2i> lit;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (px[(std::size_t(y) * kSize + std::size_t(x)) * 4] != 0) lit.emplace_back(x, y);
    }
  }
  return lit;
}

void drawPoint(const Vec3f& p) {
  glColor3f(1, 1, 1);
  glBegin(GL_POINTS);
  glVertex3f(p.x, p.y, p.z);
  glEnd();
}

}  // namespace

// Matrix tests draw into their own frame buffer, cleared to black.
class MatricesTest : public GlTargetTest {
 protected:
  MatricesTest() : GlTargetTest(kSize) {}
};

TEST_F(MatricesTest, ViewportIsTheArea) {
  kit::gl::setViewport(kit::Area(3, 5, 40, 30));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 3);
  EXPECT_EQ(viewport[1], 5);
  EXPECT_EQ(viewport[2], 37);
  EXPECT_EQ(viewport[3], 25);
}

// A depth clear switches depth writes on first, so it always clears; a colour
// clear alone leaves the depth buffer and the mask as they were.
TEST_F(MatricesTest, ClearWithAndWithoutDepth) {
  glClearDepth(0.5);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDepthMask(GL_FALSE);
  kit::gl::clear(ColorA(0.0f, 1.0f, 0.0f, 1.0f), false);
  float depth = 0;
  glReadPixels(7, 7, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 0.5f);
  EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
  EXPECT_EQ(readPixelsByte(7, 7, 1, 1), (std::vector<unsigned char>{0, 255, 0, 255}));

  glClearDepth(1.0);
  kit::gl::clear(ColorA(1.0f, 0.0f, 0.0f, 1.0f), true);
  EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
  glReadPixels(7, 7, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 1.0f);
  EXPECT_EQ(readPixelsByte(7, 7, 1, 1), (std::vector<unsigned char>{255, 0, 0, 255}));
  GLfloat clearColor[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  EXPECT_EQ(clearColor[0], 1.0f);
  EXPECT_EQ(clearColor[3], 1.0f);
}

TEST_F(MatricesTest, DepthAndCapabilitySwitches) {
  kit::gl::enableDepthRead(true);
  EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
  kit::gl::enableDepthRead(false);
  EXPECT_FALSE(isEnabled(GL_DEPTH_TEST));
  kit::gl::enableDepthWrite(false);
  EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
  kit::gl::enableDepthWrite(true);
  EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
  kit::gl::enable(GL_LIGHTING);
  EXPECT_TRUE(isEnabled(GL_LIGHTING));
  kit::gl::disable(GL_LIGHTING);
  EXPECT_FALSE(isEnabled(GL_LIGHTING));
}

// x from 0 to the width, y from 0 at the bottom (false) or the top (true);
// identity modelview left current.
TEST_F(MatricesTest, WindowMatricesPlaceAPointOnItsPixel) {
  struct Case {
    bool originUpperLeft;
    int expectedRowFromBottom;
  };
  for (const Case c : {Case{false, 5}, Case{true, kSize - 1 - 5}}) {
    kit::gl::clear(ColorA::black(), true);
    glMatrixMode(GL_PROJECTION);
    glTranslatef(3, 3, 3);  // whatever was loaded before is replaced
    kit::gl::setMatricesWindow(Vec2i(kSize, kSize), c.originUpperLeft);
    EXPECT_EQ(getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX), identity());
    drawPoint(Vec3f(10.5f, 5.5f, 0.0f));
    EXPECT_EQ(litPixels(), (std::vector<Vec2i>{Vec2i(10, c.expectedRowFromBottom)})) << c.originUpperLeft;
  }
}

// Orthographic depth from -1 to 1: the depth row of the projection is
// (0, 0, -1, 0).
TEST_F(MatricesTest, WindowProjectionIsOrthographic) {
  kit::gl::setMatricesWindow(Vec2i(800, 600), true);
  expectMatrixNear(getMatrix(GL_PROJECTION_MATRIX), {2.0 / 800, 0, 0, 0, 0, -2.0 / 600, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1},
                   1e-7);
  kit::gl::setMatricesWindow(Vec2i(800, 600), false);
  expectMatrixNear(getMatrix(GL_PROJECTION_MATRIX), {2.0 / 800, 0, 0, 0, 0, 2.0 / 600, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1},
                   1e-7);
}

// setMatrices loads both matrices and leaves the modelview current; points
// in front of the application's camera land where the projection puts them.
TEST_F(MatricesTest, CameraPlacesPointsOnTheirPixels) {
  CameraPersp camera(kSize, kSize, 60.0f, 0.0001f, 10.0f);
  camera.lookAt(Vec3f(0, 0, -2.5f), Vec3f::zero());
  kit::gl::setMatrices(camera);
  EXPECT_EQ(getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  const std::vector<float> projection = getMatrix(GL_PROJECTION_MATRIX);
  const std::vector<float> view = getMatrix(GL_MODELVIEW_MATRIX);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(projection[i], camera.getProjectionMatrix().data()[i]);
    EXPECT_EQ(view[i], camera.getModelViewMatrix().data()[i]);
  }

  const double cot = 1.0 / std::tan(30.0 * M_PI / 180.0);
  for (const Vec3f& world : {Vec3f(0.4f, 0.3f, 0.0f), Vec3f(-0.5f, -0.2f, 0.5f), Vec3f(0.1f, -0.55f, -1.0f)}) {
    // The viewer looks along +Z, so world x runs to the left.
    const double depth = double(world.z) + 2.5;
    const double px = (1.0 - cot * world.x / depth) * kSize / 2;
    const double py = (1.0 + cot * world.y / depth) * kSize / 2;
    ASSERT_LT(std::abs(px - std::floor(px) - 0.5), 0.4) << "point too close to a pixel edge";
    ASSERT_LT(std::abs(py - std::floor(py) - 0.5), 0.4) << "point too close to a pixel edge";
    kit::gl::clear(ColorA::black(), true);
    drawPoint(world);
    EXPECT_EQ(litPixels(), (std::vector<Vec2i>{Vec2i(int(px), int(py))}))
        << world.x << ", " << world.y << ", " << world.z;
  }
}

// Rotations of at most 4.37114e-05 radians leave the matrix untouched; a
// larger one is applied about the quaternion's axis by its angle.
TEST_F(MatricesTest, RotateByQuaternion) {
  struct Case {
    float angle;
    bool applied;
  };
  const Vec3f axis = Vec3f(1, 2, 2) / 3.0f;
  for (const Case c : {Case{0.0f, false}, Case{4.0e-5f, false}, Case{-4.3e-5f, false}, Case{4.5e-5f, true},
                       Case{-1.0e-4f, true}, Case{1.0f, true}}) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const Quatf q(std::cos(c.angle / 2), axis.x * std::sin(c.angle / 2), axis.y * std::sin(c.angle / 2),
                  axis.z * std::sin(c.angle / 2));
    kit::gl::rotate(q);
    const std::vector<float> m = getMatrix(GL_MODELVIEW_MATRIX);
    if (!c.applied) {
      EXPECT_EQ(m, identity()) << c.angle;
      continue;
    }
    // Rodrigues' rotation matrix, column by column.
    const double a = std::abs(double(c.angle)), s = std::sin(a), k = 1 - std::cos(a);
    const double x = axis.x, y = axis.y, z = axis.z;
    const double sign = c.angle < 0 ? -1 : 1;  // a negative angle turns the axis round
    const double sx = sign * x, sy = sign * y, sz = sign * z;
    const std::vector<double> expected = {1 - k * (y * y + z * z),
                                          k * x * y + s * sz,
                                          k * x * z - s * sy,
                                          0,
                                          k * x * y - s * sz,
                                          1 - k * (x * x + z * z),
                                          k * y * z + s * sx,
                                          0,
                                          k * x * z + s * sy,
                                          k * y * z - s * sx,
                                          1 - k * (x * x + y * y),
                                          0,
                                          0,
                                          0,
                                          0,
                                          1};
    expectMatrixNear(m, expected, 2e-6);
    EXPECT_NE(m, identity()) << c.angle;
  }
}

TEST_F(MatricesTest, ScaleMultipliesTheCurrentMatrix) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  kit::gl::scale(Vec2f(-1, 1));
  EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX), (std::vector<float>{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
}

// Immediate-mode calls: texCoord applies to the vertices after it, vertex is
// (x, y, 0, 1).
TEST_F(MatricesTest, ImmediateModeTriangles) {
  kit::gl::setMatricesWindow(Vec2i(kSize, kSize), false);
  kit::gl::begin(GL_TRIANGLES);
  kit::gl::texCoord(Vec2f(0.25f, 0.75f));
  kit::gl::vertex(Vec2f(0, 0));
  kit::gl::vertex(Vec2f(kSize, 0));
  kit::gl::vertex(Vec2f(0, kSize));
  kit::gl::end();
  GLfloat current[4];
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
  EXPECT_EQ(current[0], 0.25f);
  EXPECT_EQ(current[1], 0.75f);
  const std::vector<Vec2i> lit = litPixels();
  EXPECT_EQ(lit.size(), std::size_t(kSize * (kSize - 1) / 2)) << "the lower-left half, diagonal excluded";
  EXPECT_EQ(lit.front(), Vec2i(0, 0));
}
