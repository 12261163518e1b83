#pragma once
// A fixed-function light, GL_LIGHT0 + id. Colours are sent as they are set;
// the position is sent under the modelview matrix current at that moment.

#include <epoxy/gl.h>

#include "kit/Color.h"
#include "kit/Vector.h"

namespace kit::gl {

class Light {
 public:
  static constexpr int POINT = 0;
  static constexpr int DIRECTIONAL = 1;

  // type POINT or DIRECTIONAL, id 0 to 7; anything else throws
  // kit::Exception. Makes no OpenGL call. The stored parameters start at
  // OpenGL's defaults for that light.
  Light(int type, int id);

  void setAmbient(const Color& color);
  void setDiffuse(const Color& color);
  void setSpecular(const Color& color);
  // Stores the direction; a directional light also sends GL_POSITION
  // (direction, 0).
  void setDirection(const Vec3f& direction);
  // Stores the position; a point light also sends GL_POSITION (position, 1).
  void setPosition(const Vec3f& position);

  // Enables the light and sends every parameter again.
  void enable();
  void disable();

  int getType() const { return mType; }
  int getId() const { return mId; }
  const Vec3f& getDirection() const { return mDirection; }
  const Vec3f& getPosition() const { return mPosition; }

 private:
  GLenum lightEnum() const { return GLenum(GL_LIGHT0 + mId); }
  void sendColor(GLenum parameter, const Color& color) const;
  void sendPosition() const;

  int mType;
  int mId;
  Color mAmbient;
  Color mDiffuse;
  Color mSpecular;
  Vec3f mDirection;
  Vec3f mPosition;
};

}  // namespace kit::gl
