/*
 * Wraps one fixed-function OpenGL light: the object keeps its type, colours, direction and
 * position, and each setter stores the value and sends it straight to GL, so it acts on whichever
 * context is current. enable switches the light on and resends the three colours and the position,
 * so values stored before enabling take effect, with the position transformed by the modelview
 * matrix current at that call.
 */
#include "kit/gl/Light.h"

#include <string>

#include "kit/Exception.h"

namespace kit::gl {

// The fixed-function lights have at least eight slots everywhere.
static constexpr int kMaxLights = 8;

// Throws for a type other than POINT or DIRECTIONAL, and for an id outside the eight slots; e.g.
// id 8 throws.
Light::Light(int type, int id)
    : mType(type),
      mId(id),
      mAmbient(Color::black()),
      // OpenGL starts light 0 white and the others black.
      mDiffuse(id == 0 ? Color::white() : Color::black()),
      mSpecular(id == 0 ? Color::white() : Color::black()),
      mDirection(0, 0, 1),
      mPosition(0, 0, 1) {
  if (type != POINT && type != DIRECTIONAL) throw Exception("gl::Light: unknown type " + std::to_string(type));
  if (id < 0 || id >= kMaxLights) throw Exception("gl::Light: id " + std::to_string(id) + " is outside 0 to 7");
}

void Light::sendColor(GLenum parameter, const Color& color) const {
  // Alpha is sent as 1 whatever the colour.
  const GLfloat rgba[4] = {color.r, color.g, color.b, 1.0f};
  glLightfv(lightEnum(), parameter, rgba);
}

// OpenGL transforms the position by the modelview matrix current now.
void Light::sendPosition() const {
  // A w of 0 makes GL treat the vector as a direction toward a light at infinity; a w of 1 makes
  // it a point at that position.
  if (mType == DIRECTIONAL) {
    const GLfloat position[4] = {mDirection.x, mDirection.y, mDirection.z, 0.0f};
    glLightfv(lightEnum(), GL_POSITION, position);
  } else {
    const GLfloat position[4] = {mPosition.x, mPosition.y, mPosition.z, 1.0f};
    glLightfv(lightEnum(), GL_POSITION, position);
  }
}

void Light::setAmbient(const Color& color) {
  mAmbient = color;
  sendColor(GL_AMBIENT, mAmbient);
}

void Light::setDiffuse(const Color& color) {
  mDiffuse = color;
  sendColor(GL_DIFFUSE, mDiffuse);
}

void Light::setSpecular(const Color& color) {
  mSpecular = color;
  sendColor(GL_SPECULAR, mSpecular);
}

void Light::setDirection(const Vec3f& direction) {
  mDirection = direction;
  // Only the field that matches the type is sent: a point light stores a new direction without
  // sending it.
  if (mType == DIRECTIONAL) sendPosition();
}

void Light::setPosition(const Vec3f& position) {
  mPosition = position;
  if (mType == POINT) sendPosition();
}

void Light::enable() {
  glEnable(lightEnum());
  sendColor(GL_AMBIENT, mAmbient);
  sendColor(GL_DIFFUSE, mDiffuse);
  sendColor(GL_SPECULAR, mSpecular);
  sendPosition();
}

void Light::disable() { glDisable(lightEnum()); }

}  // namespace kit::gl
