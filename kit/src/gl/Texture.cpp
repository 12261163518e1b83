/*
 * Wraps one OpenGL texture in a shared Obj that generates its name when made and deletes it when
 * the last handle lets go. Both constructors check the size against GL_MAX_TEXTURE_SIZE and pick
 * an internal format with a matching upload format. They then call create under TightUnpack, which
 * binds the texture, sets wrap and filter parameters and uploads level 0. bind and unbind work on
 * a given unit and always leave unit 0 active afterwards. Every accessor but getId throws on an
 * empty handle.
 */
#include "kit/gl/Texture.h"

#include <string>

#include "GlState.h"
#include "kit/Exception.h"

namespace kit::gl {

Texture::Format::Format() = default;

// Keeps the target, format and size given at creation, so the getters answer without querying GL.
struct Texture::Obj {
  GLuint id = 0;
  GLenum target = GL_TEXTURE_2D;
  GLint internalFormat = 0;
  int width = 0;
  int height = 0;

  Obj() { glGenTextures(1, &id); }
  ~Obj() { glDeleteTextures(1, &id); }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
};

namespace {

// Chooses GL_DEPTH_COMPONENT as the upload format in the size-only constructor.
bool isDepthFormat(GLint internalFormat) {
  switch (internalFormat) {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32:
    case GL_DEPTH_COMPONENT32F:
      return true;
    default:
      return false;
  }
}

// Depth-stencil formats need both a matching upload format and a packed type.
bool isDepthStencilFormat(GLint internalFormat) {
  return internalFormat == GL_DEPTH_STENCIL || internalFormat == GL_DEPTH24_STENCIL8 ||
         internalFormat == GL_DEPTH32F_STENCIL8;
}

// Zero and negative sides fail as well as oversized ones, for example 0 x 512 or 20000 x 20000
// when the context allows 16384.
void checkSize(int width, int height) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    throw Exception("gl::Texture: size " + std::to_string(width) + " x " + std::to_string(height) +
                    " is outside 1 to " + std::to_string(maxSize));
  }
}

// Tightly packed rows from client memory, whatever unpack state the caller
// had; that state is put back afterwards.
class TightUnpack {
 public:
  // Each parameter and the unpack buffer are saved before anything changes, so the destructor can
  // restore them. Alignment 1 matters for RGB rows: three RGB pixels are 9 bytes, and the default
  // alignment of 4 would make GL expect 12.
  TightUnpack() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &mAlignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &mRowLength);
    glGetIntegerv(GL_UNPACK_SKIP_ROWS, &mSkipRows);
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &mSkipPixels);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &mBuffer);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  }
  ~TightUnpack() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, mAlignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, mRowLength);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, mSkipRows);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, mSkipPixels);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(mBuffer));
  }
  TightUnpack(const TightUnpack&) = delete;
  TightUnpack& operator=(const TightUnpack&) = delete;

 private:
  // These initial values are overwritten by the queries in the constructor.
  GLint mAlignment = 4, mRowLength = 0, mSkipRows = 0, mSkipPixels = 0, mBuffer = 0;
};

}  // namespace

// Binds the new texture on the active unit and leaves it there.
std::shared_ptr<Texture::Obj> Texture::create(int width, int height, GLint internalFormat, GLenum dataFormat,
                                              GLenum dataType, const void* data, const Format& format) {
  // The caller must have checked the size; create only records it.
  auto obj = std::make_shared<Obj>();
  obj->target = format.getTarget();
  obj->internalFormat = internalFormat;
  obj->width = width;
  obj->height = height;
  glBindTexture(obj->target, obj->id);
  glTexParameteri(obj->target, GL_TEXTURE_WRAP_S, GLint(format.getWrapS()));
  glTexParameteri(obj->target, GL_TEXTURE_WRAP_T, GLint(format.getWrapT()));
  glTexParameteri(obj->target, GL_TEXTURE_MIN_FILTER, GLint(format.getMinFilter()));
  glTexParameteri(obj->target, GL_TEXTURE_MAG_FILTER, GLint(format.getMagFilter()));
  // Level 0 with no border; a null data pointer allocates storage without filling it.
  glTexImage2D(obj->target, 0, internalFormat, width, height, 0, dataFormat, dataType, data);
  // Mipmaps are built from level 0 as it is now, so for a texture with no data their contents mean
  // nothing until they are built again.
  if (format.hasMipmapping()) glGenerateMipmap(obj->target);
  return obj;
}

Texture::Texture(int width, int height, const Format& format) {
  checkSize(width, height);
  // An internal format of 0 means none was chosen, and RGBA8 is used.
  const GLint internalFormat = format.getInternalFormat() != 0 ? format.getInternalFormat() : GL_RGBA8;
  GLenum dataFormat = GL_RGBA;
  // Nothing is uploaded, but the format and type must still be a valid pair for the internal
  // format, hence GL_UNSIGNED_INT_24_8 for depth-stencil.
  GLenum dataType = GL_FLOAT;
  if (isDepthFormat(internalFormat)) {
    dataFormat = GL_DEPTH_COMPONENT;
  } else if (isDepthStencilFormat(internalFormat)) {
    dataFormat = GL_DEPTH_STENCIL;
    dataType = GL_UNSIGNED_INT_24_8;
  }
  TightUnpack unpack;  // a bound unpack buffer would turn the null pointer into an offset
  mObj = create(width, height, internalFormat, dataFormat, dataType, nullptr, format);
}

Texture::Texture(const ImageSourceRef& image, const Format& format) {
  if (!image) throw Exception("gl::Texture: no picture");
  const int channels = image->getChannels();
  if (channels != 3 && channels != 4) {
    throw Exception("gl::Texture: a picture of " + std::to_string(channels) + " channels; 3 or 4 are supported");
  }
  checkSize(image->getWidth(), image->getHeight());
  // The product is taken in size_t, because 16384 x 16384 x 4 would overflow int.
  const std::size_t expected = std::size_t(image->getWidth()) * std::size_t(image->getHeight()) * std::size_t(channels);
  if (image->getPixels().size() != expected) {
    throw Exception("gl::Texture: the picture holds " + std::to_string(image->getPixels().size()) +
                    " bytes where its size needs " + std::to_string(expected));
  }
  const bool alpha = channels == 4;
  const GLint internalFormat =
      format.getInternalFormat() != 0 ? format.getInternalFormat() : (alpha ? GL_RGBA8 : GL_RGB8);
  TightUnpack unpack;
  // RGB rows of odd width are only read correctly because TightUnpack set alignment 1.
  mObj = create(image->getWidth(), image->getHeight(), internalFormat, alpha ? GLenum(GL_RGBA) : GLenum(GL_RGB),
                GL_UNSIGNED_BYTE, image->getPixels().data(), format);
}

const Texture::Obj& Texture::obj() const {
  if (!mObj) throw Exception("gl::Texture: the handle is empty");
  return *mObj;
}

// The previously active unit is not restored; unit 0 is active afterwards.
void Texture::bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(obj().target, obj().id);
  glActiveTexture(GL_TEXTURE0);
}

void Texture::unbind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(obj().target, 0);
  glActiveTexture(GL_TEXTURE0);
}

// Puts back whichever texture the binding query reported for this target, so the caller's binding
// is unchanged.
void Texture::setWrap(GLenum s, GLenum t) {
  const Obj& o = obj();
  GLint previous = 0;
  glGetIntegerv(textureBindingQuery(o.target), &previous);
  glBindTexture(o.target, o.id);
  glTexParameteri(o.target, GL_TEXTURE_WRAP_S, GLint(s));
  glTexParameteri(o.target, GL_TEXTURE_WRAP_T, GLint(t));
  glBindTexture(o.target, GLuint(previous));
}

// Unlike the other getters, this returns 0 for an empty handle instead of throwing.
GLuint Texture::getId() const { return mObj ? mObj->id : 0; }
GLenum Texture::getTarget() const { return obj().target; }
GLint Texture::getInternalFormat() const { return obj().internalFormat; }
int Texture::getWidth() const { return obj().width; }
int Texture::getHeight() const { return obj().height; }

}  // namespace kit::gl
