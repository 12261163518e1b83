/*
 * Checks kit::gl::Fbo against a real context from GlTest. The tests cover the format's defaults
 * and the GL objects the default and float formats actually create, read back through attachment
 * and texture-level queries. They also cover a float round trip through two shader passes, the
 * restoring of bindings during construction, several draw buffers and a depth renderbuffer. A
 * parameterised set of bad specifications must throw and leave the bindings as they were. The
 * query helpers bind the texture they inspect to GL_TEXTURE_2D on the active unit and leave it
 * bound.
 */
#include "kit/gl/Fbo.h"

#include <gtest/gtest.h>

#include "GlTest.h"
#include "kit/gl/Draw.h"
#include "kit/gl/GlslProg.h"

using kit::Area;
using kit::ColorA;
using kit::Vec2i;
using kit::gl::Fbo;
using kit::gl::FboExceptionInvalidSpecification;
using kit::gl::GlslProg;

namespace {

// The simulation buffers' format: one RGBA32F colour texture, no depth.
Fbo::Format floatFormat() {
  // The second argument asks for a depth texture, yet FormatDefaults shows that
  // hasDepthBufferTexture reports false once depth is disabled.
  return Fbo::Format().enableColorBuffer(true, 1).enableDepthBuffer(false, true).setColorInternalFormat(GL_RGBA32F);
}

GLint attachmentParameter(GLenum attachment, GLenum parameter) {
  GLint value = 0;
  // This reads the framebuffer bound to GL_FRAMEBUFFER, so the caller binds the Fbo first.
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, parameter, &value);
  return value;
}

GLint levelParameter(GLuint texture, GLint level, GLenum parameter) {
  // Side effect: the texture stays bound on the active unit.
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
  return value;
}

GLint textureParameter(GLuint texture, GLenum parameter) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
  return value;
}

}  // namespace

using FboTest = GlTest;

TEST_F(FboTest, FormatDefaults) {
  const Fbo::Format format;
  EXPECT_EQ(format.getTarget(), GLenum(GL_TEXTURE_2D));
  EXPECT_EQ(format.getColorInternalFormat(), GL_RGBA8);
  EXPECT_EQ(format.getNumColorBuffers(), 1);
  EXPECT_TRUE(format.hasDepthBuffer());
  EXPECT_TRUE(format.hasDepthBufferTexture());
  EXPECT_EQ(format.getDepthInternalFormat(), GL_DEPTH_COMPONENT24);
  EXPECT_EQ(format.getWrapS(), GLenum(GL_CLAMP_TO_EDGE));
  EXPECT_EQ(format.getWrapT(), GLenum(GL_CLAMP_TO_EDGE));
  EXPECT_EQ(format.getMinFilter(), GLenum(GL_LINEAR));
  EXPECT_EQ(format.getMagFilter(), GLenum(GL_LINEAR));

  const Fbo::Format application = floatFormat();
  EXPECT_EQ(application.getColorInternalFormat(), GL_RGBA32F);
  EXPECT_FALSE(application.hasDepthBuffer());
  EXPECT_FALSE(application.hasDepthBufferTexture());
}

// What the default format builds on the GPU: RGBA8 colour, a 24-bit depth
// texture, clamp-to-edge, linear, a single level.
TEST_F(FboTest, DefaultFormatBuildsWhatItSays) {
  Fbo fbo(16, 8);
  fbo.bindFramebuffer();
  // Completeness and attachments can only be queried while the Fbo is bound.
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_TEXTURE);
  // The depth attachment's object name must be the Fbo's own depth texture.
  const GLuint depth = GLuint(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME));
  EXPECT_EQ(depth, fbo.getDepthTexture().getId());
  EXPECT_EQ(levelParameter(depth, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH_COMPONENT24);
  // The texture queries below do not need the framebuffer bound.
  Fbo::unbindFramebuffer();

  const GLuint color = fbo.getTexture().getId();
  EXPECT_EQ(levelParameter(color, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  EXPECT_EQ(levelParameter(color, 0, GL_TEXTURE_WIDTH), 16);
  EXPECT_EQ(levelParameter(color, 0, GL_TEXTURE_HEIGHT), 8);
  // A width of 0 at level 1 means no level beyond the base was allocated.
  EXPECT_EQ(levelParameter(color, 1, GL_TEXTURE_WIDTH), 0) << "no mipmap levels";
  EXPECT_EQ(textureParameter(color, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(textureParameter(color, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(textureParameter(color, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(textureParameter(color, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// The application's buffers: complete, 800 x 800, RGBA32F at attachment 0
// as the draw buffer, no depth, every texel (0, 0, 0, 1) after a clear.
TEST_F(FboTest, FloatBufferAsTheApplicationBuildsIt) {
  Fbo fbo(800, 800, floatFormat());
  EXPECT_EQ(fbo.getSize(), Vec2i(800, 800));
  EXPECT_EQ(fbo.getBounds(), Area(0, 0, 800, 800));
  // With one colour buffer, index 1 is out of range and throws.
  EXPECT_THROW(fbo.getTexture(1), kit::Exception);

  fbo.bindFramebuffer();
  EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), GLint(fbo.getId()));
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  // Attachment 0 is the target of draw buffer 0.
  EXPECT_EQ(getInteger(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0);
  EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
            GLint(fbo.getTexture(0).getId()));
  // Type GL_NONE means nothing is attached at the depth point.
  EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_NONE);
  EXPECT_EQ(fbo.getTexture().getInternalFormat(), GL_RGBA32F);

  kit::gl::setViewport(fbo.getBounds());
  kit::gl::clear(ColorA::black(), true);
  // This reads 800 * 800 * 4 = 2,560,000 floats. Counting the mismatches gives one failure message
  // instead of one per texel.
  const std::vector<float> texels = readPixelsFloat(0, 0, 800, 800);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < texels.size(); i += 4) {
    if (texels[i] != 0.0f || texels[i + 1] != 0.0f || texels[i + 2] != 0.0f || texels[i + 3] != 1.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0u) << "texels not (0, 0, 0, 1)";
  Fbo::unbindFramebuffer();
  EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), 0);
}

// A shader pass writes values outside 0..1, a second pass copies them through
// the texture into another buffer: nothing is clamped on the way.
TEST_F(FboTest, FloatValuesSurviveAPassUnclamped) {
  // Small enough to check each of the 64 texels one by one.
  const int size = 8;
  Fbo source(size, size, floatFormat());
  Fbo target(size, size, floatFormat());
  GlslProg write(sourceFromText(kPassThroughVertex),
                 sourceFromText("#version 120\nvoid main() { gl_FragColor = vec4(-2.5, 3.75, 1.0e6, -0.5); }\n"));
  GlslProg copy(sourceFromText(kPassThroughVertex),
                sourceFromText("#version 120\nuniform sampler2D buffer;\n"
                               "void main() { gl_FragColor = texture2D(buffer, gl_TexCoord[0].st); }\n"));

  kit::gl::setViewport(source.getBounds());
  // The check of every texel relies on drawRect(size, size) covering the whole viewport under this
  // projection.
  kit::gl::setMatricesWindow(source.getSize(), false);
  source.bindFramebuffer();
  write.bind();
  drawRect(size, size);
  // The target is bound before the source is sampled, so the source texture is not attached to the
  // framebuffer being drawn.
  target.bindFramebuffer();
  source.bindTexture(0);
  copy.bind();
  copy.uniform("buffer", 0);
  drawRect(size, size);
  GlslProg::unbind();
  source.unbindTexture();

  // Reading here relies on bindFramebuffer having bound the target for reading as well as for
  // drawing.
  const std::vector<float> texels = readPixelsFloat(0, 0, size, size);
  Fbo::unbindFramebuffer();
  for (std::size_t i = 0; i < texels.size(); i += 4) {
    // ASSERT stops at the first bad texel instead of failing once per texel.
    ASSERT_EQ(texels[i], -2.5f) << "texel " << i / 4;
    ASSERT_EQ(texels[i + 1], 3.75f);
    ASSERT_EQ(texels[i + 2], 1.0e6f);
    ASSERT_EQ(texels[i + 3], -0.5f);
  }
}

// The draw and read bindings current before construction come back, and the
// new colour texture is bound on the unit that was active.
TEST_F(FboTest, ConstructionRestoresBindingsAndLeavesColourTextureBound) {
  // Different draw and read bindings, plus a unit other than 0, make each restored value
  // distinguishable.
  Fbo drawTarget(4, 4);
  Fbo readTarget(4, 4);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawTarget.getId());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readTarget.getId());
  glActiveTexture(GL_TEXTURE2);

  Fbo fbo(32, 32);  // the default format makes a depth texture after the colour one

  EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), GLint(drawTarget.getId()));
  EXPECT_EQ(getInteger(GL_READ_FRAMEBUFFER_BINDING), GLint(readTarget.getId()));
  EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
  // The colour texture, not the depth texture made after it, is left bound on unit 2.
  EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), GLint(fbo.getTexture().getId()));
  // Puts unit 0 back for the rest of the test.
  glActiveTexture(GL_TEXTURE0);

  Fbo::unbindFramebuffer();
  // When the window framebuffer is current, construction leaves both bindings at 0.
  const Fbo fromWindow(4, 4, floatFormat());
  EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), 0);
  EXPECT_EQ(getInteger(GL_READ_FRAMEBUFFER_BINDING), 0);
}

TEST_F(FboTest, BindingTheFramebufferLeavesTheViewportAlone) {
  Fbo fbo(32, 16, floatFormat());
  // Arbitrary, distinct values that must survive both binding and unbinding.
  glViewport(1, 2, 3, 4);
  fbo.bindFramebuffer();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 1);
  EXPECT_EQ(viewport[3], 4);
  Fbo::unbindFramebuffer();
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 3);
}

TEST_F(FboTest, SeveralColourBuffersAreAllDrawBuffers) {
  Fbo fbo(4, 4, Fbo::Format().enableColorBuffer(true, 3).enableDepthBuffer(false));
  fbo.bindFramebuffer();
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  for (int i = 0; i < 3; ++i) {
    // Draw buffer i must map to colour attachment i, for each of the three.
    EXPECT_EQ(getInteger(GLenum(GL_DRAW_BUFFER0 + i)), GL_COLOR_ATTACHMENT0 + i);
    EXPECT_EQ(attachmentParameter(GLenum(GL_COLOR_ATTACHMENT0 + i), GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              GLint(fbo.getTexture(i).getId()));
  }
  Fbo::unbindFramebuffer();
}

TEST_F(FboTest, DepthAsRenderbuffer) {
  Fbo fbo(4, 4, Fbo::Format().enableDepthBuffer(true, false));
  // An empty texture tests false: depth went to a renderbuffer instead.
  EXPECT_FALSE(fbo.getDepthTexture());
  fbo.bindFramebuffer();
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_RENDERBUFFER);
  Fbo::unbindFramebuffer();
}

// One construction that must fail, with the substring its message must contain.
struct IncompleteCase {
  const char* name;
  int width;
  int height;
  Fbo::Format format;
  const char* reason;  // part of the exception's text
};

// GoogleTest prints the case's name instead of the struct's bytes.
void PrintTo(const IncompleteCase& c, std::ostream* os) { *os << c.name; }

class FboIncompleteTest : public GlTest, public ::testing::WithParamInterface<IncompleteCase> {};

// Each case throws FboExceptionInvalidSpecification and leaves the bindings
// as they were.
TEST_P(FboIncompleteTest, ThrowsAndRestoresBindings) {
  const IncompleteCase& c = GetParam();
  // Binding a real Fbo makes the restored bindings differ from 0.
  Fbo current(4, 4);
  current.bindFramebuffer();
  try {
    Fbo fbo(c.width, c.height, c.format);
    // Reached only when the constructor returned. Any exception of another type escapes and fails
    // the test.
    ADD_FAILURE() << "no exception";
  } catch (const FboExceptionInvalidSpecification& e) {
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
  // Both the draw binding and the read binding must be back on the Fbo bound before.
  EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), GLint(current.getId()));
  EXPECT_EQ(getInteger(GL_READ_FRAMEBUFFER_BINDING), GLint(current.getId()));
  Fbo::unbindFramebuffer();
}

// Zero and negative sizes are rejected with the size in the text. GL_RGB9_E5 is not a
// colour-renderable format in OpenGL, so that case fails the completeness check. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FboIncompleteTest,
    ::testing::Values(IncompleteCase{"ZeroSize", 0, 0, Fbo::Format(), "size 0 x 0"},
                      IncompleteCase{"NegativeWidth", -4, 4, Fbo::Format(), "size -4 x 4"},
                      IncompleteCase{"NoAttachment", 4, 4,
                                     Fbo::Format().enableColorBuffer(false).enableDepthBuffer(false),
                                     "it has no attachment"},
                      IncompleteCase{"ColourFormatNotRenderable", 4, 4,
                                     Fbo::Format().setColorInternalFormat(GL_RGB9_E5).enableDepthBuffer(false),
                                     "not complete"}),
    [](const ::testing::TestParamInfo<IncompleteCase>& param) { return std::string(param.param.name); });
