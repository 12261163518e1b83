/*
 * Builds the camera's two matrices: lookAt and updateModelView turn an eye point and a view
 * direction into a view matrix, and setPerspective turns a field of view, aspect ratio and clip
 * planes into a projection. Both constructors set the projection first and then the view.
 */
#include "kit/Camera.h"

#include <cmath>

#include "kit/KitMath.h"

namespace kit {

void Camera::lookAt(const Vec3f& eye, const Vec3f& target) {
  mEyePoint = eye;
  mViewDirection = (target - eye).normalized();
  updateModelView();
}

// The view basis: side = view x up, up' = side x view, the camera looking
// down its -z axis.
void Camera::updateModelView() {
  const Vec3f forward = mViewDirection;
  const Vec3f side = forward.cross(mWorldUp).normalized();
  const Vec3f up = side.cross(forward);
  Matrix44f m;
  m.at(0, 0) = side.x;
  m.at(0, 1) = side.y;
  m.at(0, 2) = side.z;
  // The translation column is minus each basis axis dotted with the eye, so the eye maps to the
  // origin; the z row is the negated view direction because the camera looks down -z.
  m.at(0, 3) = -side.dot(mEyePoint);
  m.at(1, 0) = up.x;
  m.at(1, 1) = up.y;
  m.at(1, 2) = up.z;
  m.at(1, 3) = -up.dot(mEyePoint);
  m.at(2, 0) = -forward.x;
  m.at(2, 1) = -forward.y;
  m.at(2, 2) = -forward.z;
  m.at(2, 3) = forward.dot(mEyePoint);
  mModelView = m;
}

CameraPersp::CameraPersp() {
  setPerspective(mFovDegrees, mAspectRatio, mNearClip, mFarClip);
  updateModelView();
}

CameraPersp::CameraPersp(int pixelWidth, int pixelHeight, float fovDegrees, float nearPlane, float farPlane) {
  setPerspective(fovDegrees, float(pixelWidth) / float(pixelHeight), nearPlane, farPlane);
  updateModelView();
}

void CameraPersp::setPerspective(float fovDegrees, float aspectRatio, float nearPlane, float farPlane) {
  mFovDegrees = fovDegrees;
  mAspectRatio = aspectRatio;
  mNearClip = nearPlane;
  mFarClip = farPlane;
  // Example: 60 degrees gives halfFov = 0.5236 rad and cot = 1.732, so with aspect 2 the x scale
  // is 0.866 and the y scale 1.732.
  const float halfFov = fovDegrees * (kPiF / 180.0f) * 0.5f;
  const float cot = 1.0f / std::tan(halfFov);
  Matrix44f p;
  p.at(0, 0) = cot / aspectRatio;
  p.at(1, 1) = cot;
  p.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  p.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  p.at(3, 2) = -1.0f;
  p.at(3, 3) = 0.0f;
  mProjection = p;
}

}  // namespace kit
