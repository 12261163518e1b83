#pragma once
// A GPU texture held by value: copies share one texture object, which is
// deleted with the last copy. A default-constructed Texture is empty and
// makes no OpenGL call, so it may exist before any context does.

#include <epoxy/gl.h>

#include <memory>

#include "kit/Area.h"
#include "kit/Vector.h"
#include "kit/image/ImageSource.h"

namespace kit::gl {

class Texture {
 public:
  class Format {
   public:
    // Out of line, so that the enclosing class may use Format() as a default argument.
    Format();
    // An internal format of 0 lets the texture choose: GL_RGB8 or GL_RGBA8
    // from a picture's channels, GL_RGBA8 for an empty texture.
    Format& setTarget(GLenum target) {
      mTarget = target;
      return *this;
    }
    Format& setInternalFormat(GLint internalFormat) {
      mInternalFormat = internalFormat;
      return *this;
    }
    Format& setWrap(GLenum s, GLenum t) {
      mWrapS = s;
      mWrapT = t;
      return *this;
    }
    Format& setMinFilter(GLenum filter) {
      mMinFilter = filter;
      return *this;
    }
    Format& setMagFilter(GLenum filter) {
      mMagFilter = filter;
      return *this;
    }
    // Builds the full mipmap chain after the upload.
    Format& enableMipmapping(bool enable = true) {
      mMipmapping = enable;
      return *this;
    }

    GLenum getTarget() const { return mTarget; }
    GLint getInternalFormat() const { return mInternalFormat; }
    GLenum getWrapS() const { return mWrapS; }
    GLenum getWrapT() const { return mWrapT; }
    GLenum getMinFilter() const { return mMinFilter; }
    GLenum getMagFilter() const { return mMagFilter; }
    bool hasMipmapping() const { return mMipmapping; }

   private:
    GLenum mTarget = GL_TEXTURE_2D;
    GLint mInternalFormat = 0;
    GLenum mWrapS = GL_CLAMP_TO_EDGE;
    GLenum mWrapT = GL_CLAMP_TO_EDGE;
    GLenum mMinFilter = GL_LINEAR;
    GLenum mMagFilter = GL_LINEAR;
    bool mMipmapping = false;
  };

  Texture() = default;
  // Storage with undefined contents. Throws kit::Exception for a size that is
  // not positive or exceeds GL_MAX_TEXTURE_SIZE.
  Texture(int width, int height, const Format& format = Format());
  // Uploads a decoded picture; its top row becomes texture row 0, so texture
  // coordinate (0, 0) is the picture's upper-left corner. Throws
  // kit::Exception when the picture's pixel data does not match its size.
  explicit Texture(const ImageSourceRef& image, const Format& format = Format());
  // Both constructors leave the new texture bound to its target on the
  // active texture unit.

  // Bind to / unbind from the target on texture unit `unit`; unit 0 is the
  // active unit afterwards.
  void bind(int unit = 0) const;
  void unbind(int unit = 0) const;

  // Sets the wrap modes of this texture; the binding of the active unit is
  // left as it was.
  void setWrap(GLenum s, GLenum t);

  // 0 for an empty handle.
  GLuint getId() const;
  GLenum getTarget() const;
  GLint getInternalFormat() const;
  int getWidth() const;
  int getHeight() const;
  Vec2i getSize() const { return Vec2i(getWidth(), getHeight()); }
  Area getBounds() const { return Area(0, 0, getWidth(), getHeight()); }

  explicit operator bool() const { return mObj != nullptr; }

 private:
  struct Obj;
  static std::shared_ptr<Obj> create(int width, int height, GLint internalFormat, GLenum dataFormat, GLenum dataType,
                                     const void* data, const Format& format);
  const Obj& obj() const;
  std::shared_ptr<Obj> mObj;
};

}  // namespace kit::gl
