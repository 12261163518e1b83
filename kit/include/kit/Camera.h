#pragma once
// Cameras as projection and view matrices. No OpenGL here: gl::setMatrices
// (kit/gl/Draw.h) loads them.

#include "kit/Matrix44.h"
#include "kit/Vector.h"

namespace kit {

class Camera {
 public:
  // Aims the camera from eye at target, keeping the world up vector, +Y.
  void lookAt(const Vec3f& eye, const Vec3f& target);

  const Vec3f& getEyePoint() const { return mEyePoint; }
  const Vec3f& getViewDirection() const { return mViewDirection; }
  const Vec3f& getWorldUp() const { return mWorldUp; }
  const Matrix44f& getProjectionMatrix() const { return mProjection; }
  // The view matrix: world to eye coordinates.
  const Matrix44f& getModelViewMatrix() const { return mModelView; }

 protected:
  Camera() = default;
  void updateModelView();

  Vec3f mEyePoint = Vec3f::zero();
  Vec3f mViewDirection = Vec3f(0, 0, -1);
  Vec3f mWorldUp = Vec3f(0, 1, 0);
  Matrix44f mProjection;
  Matrix44f mModelView;
};

class CameraPersp : public Camera {
 public:
  // 640 x 480, 35 degrees, near 0.1, far 1000, at the origin looking down -Z.
  CameraPersp();
  // fovDegrees is the vertical field of view; the aspect ratio is
  // pixelWidth / pixelHeight.
  CameraPersp(int pixelWidth, int pixelHeight, float fovDegrees, float nearPlane, float farPlane);

  void setPerspective(float fovDegrees, float aspectRatio, float nearPlane, float farPlane);

  float getAspectRatio() const { return mAspectRatio; }
  float getNearClip() const { return mNearClip; }
  float getFarClip() const { return mFarClip; }

 private:
  float mFovDegrees = 35.0f;
  float mAspectRatio = 640.0f / 480.0f;
  float mNearClip = 0.1f;
  float mFarClip = 1000.0f;
};

}  // namespace kit
