/*
 * Creates an OpenGL frame buffer with some number of colour textures and an optional depth texture
 * or depth render buffer, checks that it is complete, and holds the result in a shared Obj. The
 * constructor checks the size and the colour count against driver limits before touching GL, then
 * builds everything on a local Obj and stores it only once complete, so a throw drops that Obj
 * while the binding restorer puts the caller's frame buffers back. Accessors reach the Obj through
 * obj(), which throws on an empty handle; getId alone returns 0 instead.
 */
#include "kit/gl/Fbo.h"

#include <algorithm>
#include <string>

#include "GlState.h"

namespace kit::gl {

Fbo::Format::Format() = default;

// Generates the frame-buffer name when made and deletes it, along with any depth render buffer,
// when destroyed; copying is forbidden so that each name is deleted once.
struct Fbo::Obj {
  GLuint id = 0;
  GLuint depthRenderbuffer = 0;
  int width = 0;
  int height = 0;
  Format format;
  std::vector<Texture> colorTextures;
  Texture depthTexture;

  Obj() { glGenFramebuffers(1, &id); }
  ~Obj() {
    glDeleteFramebuffers(1, &id);
    // 0 means no render buffer was made, as with a depth texture or no depth at all.
    if (depthRenderbuffer != 0) glDeleteRenderbuffers(1, &depthRenderbuffer);
  }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
};

namespace {

// Puts back the draw and read frame-buffer bindings on every way out of the
// constructor, the throwing one included.
class FramebufferBindingRestorer {
 public:
  FramebufferBindingRestorer()
      : mDraw(getInteger(GL_DRAW_FRAMEBUFFER_BINDING)), mRead(getInteger(GL_READ_FRAMEBUFFER_BINDING)) {}
  ~FramebufferBindingRestorer() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(mDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(mRead));
  }
  FramebufferBindingRestorer(const FramebufferBindingRestorer&) = delete;
  FramebufferBindingRestorer& operator=(const FramebufferBindingRestorer&) = delete;

 private:
  GLint mDraw;
  GLint mRead;
};

// Turns a glCheckFramebufferStatus result into words for the exception; an unlisted value is shown
// as its decimal number.
std::string statusText(GLenum status) {
  switch (status) {
    case GL_FRAMEBUFFER_UNDEFINED:
      return "undefined";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
      return "an attachment is incomplete";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
      return "it has no attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
      return "a draw buffer has no attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
      return "the read buffer has no attachment";
    case GL_FRAMEBUFFER_UNSUPPORTED:
      return "the combination of formats is unsupported";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
      return "the attachments' sample counts differ";
    case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS:
      return "the attachments' layers differ";
    default:
      return "status " + std::to_string(status);
  }
}

}  // namespace

Fbo::Fbo(int width, int height, const Format& format) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  // The smaller of the two limits applies, because colour goes to textures and depth may go to a
  // render buffer; e.g. limits of 16384 and 8192 allow at most 8192 x 8192.
  const GLint maxSize = std::min(getInteger(GL_MAX_TEXTURE_SIZE), getInteger(GL_MAX_RENDERBUFFER_SIZE));
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    throw FboExceptionInvalidSpecification("gl::Fbo: size " + size + " is outside 1 to " + std::to_string(maxSize));
  }
  // Each colour buffer needs both an attachment point and a draw-buffer slot, hence the smaller
  // limit; zero colour buffers are allowed.
  const GLint maxColor = std::min(getInteger(GL_MAX_COLOR_ATTACHMENTS), getInteger(GL_MAX_DRAW_BUFFERS));
  if (format.getNumColorBuffers() < 0 || format.getNumColorBuffers() > maxColor) {
    throw FboExceptionInvalidSpecification("gl::Fbo: " + std::to_string(format.getNumColorBuffers()) +
                                           " colour buffers; at most " + std::to_string(maxColor) + " are possible");
  }

  // Declared before any binding, so that its destructor, which runs on return or on a throw,
  // rebinds the caller's draw and read frame buffers.
  FramebufferBindingRestorer restorer;
  auto obj = std::make_shared<Obj>();
  obj->width = width;
  obj->height = height;
  obj->format = format;
  // GL_FRAMEBUFFER binds both draw and read, which the restorer undoes.
  glBindFramebuffer(GL_FRAMEBUFFER, obj->id);

  std::vector<GLenum> drawBuffers;
  for (int i = 0; i < format.getNumColorBuffers(); ++i) {
    Texture& texture = obj->colorTextures.emplace_back(width, height, format.getColorTextureFormat());
    // Attachment i goes to GL_COLOR_ATTACHMENT0 + i and to draw buffer i in order, so
    // getTexture(i) receives fragment output i.
    const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, texture.getTarget(), texture.getId(), 0);
    drawBuffers.push_back(attachment);
  }
  // With no colour textures the draw and read buffers are set to GL_NONE, so neither names an
  // absent attachment in the completeness check.
  if (drawBuffers.empty()) {
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  } else {
    glDrawBuffers(GLsizei(drawBuffers.size()), drawBuffers.data());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  }

  // A depth texture takes precedence over a render buffer when both are asked for; it is sampled
  // with nearest filtering.
  if (format.hasDepthBufferTexture()) {
    const Texture::Format depthFormat = Texture::Format()
                                            .setTarget(format.getTarget())
                                            .setInternalFormat(format.getDepthInternalFormat())
                                            .setMinFilter(GL_NEAREST)
                                            .setMagFilter(GL_NEAREST);
    obj->depthTexture = Texture(width, height, depthFormat);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, obj->depthTexture.getTarget(),
                           obj->depthTexture.getId(), 0);
  } else if (format.hasDepthBuffer()) {
    glGenRenderbuffers(1, &obj->depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, obj->depthRenderbuffer);
    // The render buffer gets the same size and depth internal format a depth texture would.
    glRenderbufferStorage(GL_RENDERBUFFER, GLenum(format.getDepthInternalFormat()), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, obj->depthRenderbuffer);
  }
  // Creating the depth texture bound it; the colour texture is the one left bound.
  if (!obj->colorTextures.empty()) glBindTexture(format.getTarget(), obj->colorTextures.front().getId());

  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw FboExceptionInvalidSpecification("gl::Fbo: a " + size +
                                           " frame buffer is not complete: " + statusText(status));
  }
  // Stored only once complete, so a failed constructor never leaves a half-made Obj in an Fbo.
  mObj = std::move(obj);
}

Fbo::Obj& Fbo::obj() const {
  if (!mObj) throw Exception("gl::Fbo: the handle is empty");
  return *mObj;
}

void Fbo::bindFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, obj().id); }

void Fbo::unbindFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void Fbo::bindTexture(int unit, int attachment) const { getTexture(attachment).bind(unit); }

void Fbo::unbindTexture() const { glBindTexture(obj().format.getTarget(), 0); }

Texture& Fbo::getTexture(int attachment) { return colorTexture(attachment); }
const Texture& Fbo::getTexture(int attachment) const { return colorTexture(attachment); }

// Bounds are checked against the textures actually made; e.g. with two colour buffers, attachment
// 2 throws with "no colour attachment 2; the frame buffer has 2".
Texture& Fbo::colorTexture(int attachment) const {
  Obj& o = obj();
  if (attachment < 0 || std::size_t(attachment) >= o.colorTextures.size()) {
    throw Exception("gl::Fbo: no colour attachment " + std::to_string(attachment) + "; the frame buffer has " +
                    std::to_string(o.colorTextures.size()));
  }
  return o.colorTextures[std::size_t(attachment)];
}

// When depth is a render buffer or absent, this is the default Texture the Obj was made with.
const Texture& Fbo::getDepthTexture() const { return obj().depthTexture; }

// Unlike the other getters, returns 0 for an empty handle instead of throwing.
GLuint Fbo::getId() const { return mObj ? mObj->id : 0; }
const Fbo::Format& Fbo::getFormat() const { return obj().format; }
int Fbo::getWidth() const { return obj().width; }
int Fbo::getHeight() const { return obj().height; }

}  // namespace kit::gl
