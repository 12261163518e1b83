// Cameras as matrices, with no OpenGL: the projection and view that
// gl::setMatrices loads (its test is in the GL tests).

#include "kit/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

using kit::CameraPersp;
using kit::Vec3f;

// The application's camera, written out from the definitions of a vertical
// field-of-view perspective and a look-at with up +Y.
TEST(CameraMatrices, ApplicationCamera) {
  CameraPersp camera(800, 800, 60.0f, 0.0001f, 10.0f);
  camera.lookAt(Vec3f(0, 0, -2.5f), Vec3f::zero());
  const double cot = 1.0 / std::tan(30.0 * M_PI / 180.0);
  const double n = 0.0001, f = 10.0;
  const float* p = camera.getProjectionMatrix().data();
  const double expectedProjection[16] = {
      cot, 0, 0, 0, 0, cot, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(p[i], expectedProjection[i], 1e-6) << i;
  // Looking along +Z with +Y up puts world +X on the viewer's left.
  const float* v = camera.getModelViewMatrix().data();
  const double expectedView[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -2.5, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(v[i], expectedView[i], 1e-7) << i;
  EXPECT_EQ(camera.getWorldUp(), Vec3f(0, 1, 0));
  EXPECT_EQ(camera.getEyePoint(), Vec3f(0, 0, -2.5f));
  EXPECT_FLOAT_EQ(camera.getAspectRatio(), 1.0f);
}

TEST(CameraMatrices, DefaultCameraIsUsable) {
  const CameraPersp camera;
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(camera.getProjectionMatrix().data()[i]));
  EXPECT_EQ(camera.getModelViewMatrix().data()[0], 1.0f);
  EXPECT_EQ(camera.getProjectionMatrix().data()[11], -1.0f);
}
