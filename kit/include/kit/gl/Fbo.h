#pragma once
// An off-screen frame buffer with colour textures and an optional depth
// attachment, held by value: copies share one frame-buffer object.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Area.h"
#include "kit/Exception.h"
#include "kit/Vector.h"
#include "kit/gl/Texture.h"

namespace kit::gl {

// The frame buffer could not be completed; the text names the reason.
class FboExceptionInvalidSpecification : public Exception {
 public:
  using Exception::Exception;
};

class Fbo {
 public:
  // Defaults: one GL_RGBA8 colour texture, a GL_DEPTH_COMPONENT24 depth
  // texture, GL_TEXTURE_2D, clamp-to-edge, linear filtering; no mipmaps, no
  // multisampling and no stencil (none of the three is offered).
  class Format {
   public:
    // Out of line, so that the enclosing class may use Format() as a default argument.
    Format();
    Format& setTarget(GLenum target) {
      mColorTexture.setTarget(target);
      return *this;
    }
    Format& setColorInternalFormat(GLint internalFormat) {
      mColorTexture.setInternalFormat(internalFormat);
      return *this;
    }
    Format& setDepthInternalFormat(GLint internalFormat) {
      mDepthInternalFormat = internalFormat;
      return *this;
    }
    Format& enableColorBuffer(bool enable, int numBuffers = 1) {
      mNumColorBuffers = enable ? numBuffers : 0;
      return *this;
    }
    // asTexture false gives a render buffer, which cannot be sampled.
    Format& enableDepthBuffer(bool enable, bool asTexture = true) {
      mDepthBuffer = enable;
      mDepthBufferAsTexture = asTexture;
      return *this;
    }
    Format& setWrap(GLenum s, GLenum t) {
      mColorTexture.setWrap(s, t);
      return *this;
    }
    Format& setMinFilter(GLenum filter) {
      mColorTexture.setMinFilter(filter);
      return *this;
    }
    Format& setMagFilter(GLenum filter) {
      mColorTexture.setMagFilter(filter);
      return *this;
    }

    // The format each colour texture is made with.
    const Texture::Format& getColorTextureFormat() const { return mColorTexture; }
    GLenum getTarget() const { return mColorTexture.getTarget(); }
    GLint getColorInternalFormat() const { return mColorTexture.getInternalFormat(); }
    GLint getDepthInternalFormat() const { return mDepthInternalFormat; }
    int getNumColorBuffers() const { return mNumColorBuffers; }
    bool hasColorBuffer() const { return mNumColorBuffers > 0; }
    bool hasDepthBuffer() const { return mDepthBuffer; }
    bool hasDepthBufferTexture() const { return mDepthBuffer && mDepthBufferAsTexture; }
    GLenum getWrapS() const { return mColorTexture.getWrapS(); }
    GLenum getWrapT() const { return mColorTexture.getWrapT(); }
    GLenum getMinFilter() const { return mColorTexture.getMinFilter(); }
    GLenum getMagFilter() const { return mColorTexture.getMagFilter(); }

   private:
    Texture::Format mColorTexture = Texture::Format().setInternalFormat(GL_RGBA8);
    GLint mDepthInternalFormat = GL_DEPTH_COMPONENT24;
    int mNumColorBuffers = 1;
    bool mDepthBuffer = true;
    bool mDepthBufferAsTexture = true;
  };

  Fbo() = default;
  // Builds a complete frame buffer; the colour textures' contents are
  // undefined and all colour attachments are draw buffers. Restores the
  // frame-buffer bindings that were current and leaves colour texture 0
  // bound to its target on the active unit. Throws
  // FboExceptionInvalidSpecification when the frame buffer is not complete.
  Fbo(int width, int height, const Format& format = Format());

  // Make this frame buffer, or the window's, the draw and read target. The
  // viewport is not touched.
  void bindFramebuffer() const;
  static void unbindFramebuffer();

  // Binds colour texture `attachment` on texture unit `unit`; unit 0 is
  // active afterwards.
  void bindTexture(int unit = 0, int attachment = 0) const;
  // Unbinds the colour target on the active unit.
  void unbindTexture() const;
  // Throws kit::Exception for an attachment the frame buffer does not have.
  Texture& getTexture(int attachment = 0);
  const Texture& getTexture(int attachment = 0) const;
  // Empty unless the format asked for a depth texture.
  const Texture& getDepthTexture() const;

  GLuint getId() const;
  const Format& getFormat() const;
  int getWidth() const;
  int getHeight() const;
  Vec2i getSize() const { return Vec2i(getWidth(), getHeight()); }
  Area getBounds() const { return Area(0, 0, getWidth(), getHeight()); }

  explicit operator bool() const { return mObj != nullptr; }

 private:
  struct Obj;
  Obj& obj() const;
  Texture& colorTexture(int attachment) const;
  std::shared_ptr<Obj> mObj;
};

}  // namespace kit::gl
