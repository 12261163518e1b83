#pragma once
// Small helpers shared by the GL wrappers' sources; not part of the kit's API.

#include <epoxy/gl.h>

namespace kit::gl {

// The glGet name that reads the texture bound to `target` on the active unit.
inline GLenum textureBindingQuery(GLenum target) {
  switch (target) {
    case GL_TEXTURE_RECTANGLE:
      return GL_TEXTURE_BINDING_RECTANGLE;
    case GL_TEXTURE_1D:
      return GL_TEXTURE_BINDING_1D;
    default:
      return GL_TEXTURE_BINDING_2D;
  }
}

inline GLint getInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

}  // namespace kit::gl
