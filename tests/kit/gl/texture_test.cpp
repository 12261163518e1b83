/*
 * Checks kit::gl::Texture, and the texture side of Fbo, against the state OpenGL reports back.
 * Pictures are built as ImageSource objects from literal bytes and uploaded. The tests then read
 * back texels, texture and level parameters, unit bindings and drawn pixels. Several tests also
 * check what a call leaves behind: the unpack alignment, the 2D binding, the active unit and the
 * enable and client-array flags. Both helpers rebind the texture they query, so binding checks
 * come before them.
 */
#include "kit/gl/Texture.h"

#include <gtest/gtest.h>

#include <memory>

#include "GlTest.h"
#include "kit/Exception.h"
#include "kit/gl/Draw.h"
#include "kit/gl/Fbo.h"

using kit::ImageSource;
using kit::ImageSourceRef;
using kit::Vec2i;
using kit::gl::Fbo;
using kit::gl::Texture;

namespace {

// Rows from the top: red, green / blue, white; alpha 255 and 128 alternating
// in the RGBA form.
ImageSourceRef quadPicture(int channels) {
  // One 2 x 2 picture in row order from the top; with 3 channels only the first three bytes of
  // each entry are kept, dropping the alpha.
  const std::uint8_t rgba[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 128}};
  std::vector<std::uint8_t> pixels;
  for (const auto& p : rgba) pixels.insert(pixels.end(), p, p + channels);
  return std::make_shared<ImageSource>(2, 2, channels, pixels);
}

// Binds the texture on the active unit to query it and leaves it bound.
GLint textureParameter(const Texture& texture, GLenum parameter) {
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
  return value;
}

// Like the helper above, for one mip level; a level that was never allocated reports width 0.
GLint levelParameter(const Texture& texture, GLint level, GLenum parameter) {
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
  return value;
}

}  // namespace

using TextureTest = GlTest;

// Three bytes a row of 3 pixels is not a multiple of 4: the upload must not
// assume aligned rows, and the caller's unpack alignment comes back.
TEST_F(TextureTest, PictureIsUploadedRowByRowFromTheTop) {
  // A row is 9 bytes with 3 channels and 12 with 4, neither a multiple of the alignment 8 set
  // below, so an upload that used the caller's alignment would skip bytes between rows.
  for (const int channels : {3, 4}) {
    std::vector<std::uint8_t> pixels;
    // The distinct bytes 10, 17, 24 up to 10 + 7 x 23 = 171 fit a byte without wrapping, so a
    // shifted or swapped row shows up.
    for (int i = 0; i < 3 * 2 * channels; ++i) pixels.push_back(std::uint8_t(10 + 7 * i));
    const auto picture = std::make_shared<ImageSource>(3, 2, channels, pixels);
    // A non-default value lets the test see that the constructor puts the caller's alignment back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const Texture texture(picture);
    EXPECT_EQ(getInteger(GL_UNPACK_ALIGNMENT), 8);
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), GLint(texture.getId())) << "left bound on the active unit";
    EXPECT_EQ(texture.getSize(), Vec2i(3, 2));
    EXPECT_EQ(texture.getBounds(), kit::Area(0, 0, 3, 2));
    const GLint expectedFormat = channels == 4 ? GL_RGBA8 : GL_RGB8;
    EXPECT_EQ(texture.getInternalFormat(), expectedFormat);
    EXPECT_EQ(levelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), expectedFormat);

    std::vector<std::uint8_t> texels(pixels.size());
    // Pack alignment 1 keeps the read-back rows tight, in the same layout as pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The read format matches the channel count, so the bytes compare one to one.
    glGetTexImage(GL_TEXTURE_2D, 0, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, pixels) << channels << " channels";
  }
}

// The default format: clamp-to-edge in s and t, linear both ways, one level.
TEST_F(TextureTest, DefaultFormatParameters) {
  const Texture texture(quadPicture(4));
  EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  // No level 1 storage: the default format makes no mipmaps.
  EXPECT_EQ(levelParameter(texture, 1, GL_TEXTURE_WIDTH), 0);

  const Texture mipmapped(
      quadPicture(3),
      Texture::Format().enableMipmapping().setMinFilter(GL_LINEAR_MIPMAP_LINEAR).setWrap(GL_REPEAT, GL_REPEAT));
  // Mipmapping a 2 x 2 picture gives a 1 x 1 level 1.
  EXPECT_EQ(levelParameter(mipmapped, 1, GL_TEXTURE_WIDTH), 1);
  EXPECT_EQ(textureParameter(mipmapped, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(textureParameter(mipmapped, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(TextureTest, EmptyStorageOfAGivenFormat) {
  const Texture texture(5, 3, Texture::Format().setInternalFormat(GL_RGBA32F));
  EXPECT_EQ(levelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA32F);
  EXPECT_EQ(levelParameter(texture, 0, GL_TEXTURE_WIDTH), 5);
  EXPECT_EQ(levelParameter(texture, 0, GL_TEXTURE_HEIGHT), 3);
}

// Pixel data that does not match the picture's size would make OpenGL read
// past the buffer: it is refused before anything is uploaded.
TEST_F(TextureTest, MalformedPicturesAreRefused) {
  struct Case {
    const char* name;
    ImageSourceRef picture;
  };
  // The byte counts are checked exactly: 4 x 4 x 3 = 48 are needed where 47 are given, 4 x 4 x 4 =
  // 64 where 65 are given.
  const Case cases[] = {
      {"no picture", nullptr},
      {"too few bytes", std::make_shared<ImageSource>(4, 4, 3, std::vector<std::uint8_t>(47))},
      {"too many bytes", std::make_shared<ImageSource>(4, 4, 4, std::vector<std::uint8_t>(65))},
      {"two channels", std::make_shared<ImageSource>(2, 2, 2, std::vector<std::uint8_t>(8))},
      {"zero size", std::make_shared<ImageSource>(0, 0, 4, std::vector<std::uint8_t>())},
      {"negative size", std::make_shared<ImageSource>(-2, -2, 4, std::vector<std::uint8_t>(16))},
  };
  // Comparing the 2D binding around all the failures shows nothing was bound before each refusal.
  const GLint before = getInteger(GL_TEXTURE_BINDING_2D);
  for (const Case& c : cases) EXPECT_THROW(Texture texture(c.picture), kit::Exception) << c.name;
  EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), before);
  EXPECT_THROW(Texture(0, 8), kit::Exception);
}

// Whatever unit was active before, every bind or unbind on a unit leaves
// unit 0 active.
TEST_F(TextureTest, BindAndUnbindByUnitLeaveUnitZeroActive) {
  const Texture texture(quadPicture(3));
  // Each bind starts with unit 3 active and each unbind with unit 2, so for most units the call
  // has to switch to its own unit and then back to unit 0.
  for (int unit = 0; unit < 4; ++unit) {
    glActiveTexture(GL_TEXTURE3);
    texture.bind(unit);
    EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0) << "bind " << unit;
    EXPECT_EQ(boundTexture2d(unit), texture.getId()) << unit;
    glActiveTexture(GL_TEXTURE2);
    texture.unbind(unit);
    EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0) << "unbind " << unit;
    EXPECT_EQ(boundTexture2d(unit), 0u) << unit;
  }
}

TEST_F(TextureTest, FboBindTextureByUnitAndUnbindOnTheActiveUnit) {
  // Two colour textures and no depth buffer; getTexture(1) names the second.
  Fbo fbo(4, 4, Fbo::Format().enableColorBuffer(true, 2).enableDepthBuffer(false));
  glActiveTexture(GL_TEXTURE2);
  fbo.bindTexture(1, 1);
  EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  EXPECT_EQ(boundTexture2d(1), fbo.getTexture(1).getId());
  // With one argument, colour texture 0 goes on unit 0.
  fbo.bindTexture(0);
  EXPECT_EQ(boundTexture2d(0), fbo.getTexture(0).getId());
  // unbindTexture clears only the active unit, unit 0, leaving unit 1 bound.
  fbo.unbindTexture();
  EXPECT_EQ(boundTexture2d(0), 0u);
  EXPECT_EQ(boundTexture2d(1), fbo.getTexture(1).getId()) << "only the active unit is released";
  EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

// setWrap changes this texture, not whichever one is bound, and leaves the
// binding as it was.
TEST_F(TextureTest, SetWrapChangesThisTextureOnly) {
  Texture texture(quadPicture(4));
  const Texture other(quadPicture(4));
  // Another texture bound beforehand shows that setWrap reaches its own texture and then puts this
  // binding back.
  glBindTexture(GL_TEXTURE_2D, other.getId());
  texture.setWrap(GL_REPEAT, GL_MIRRORED_REPEAT);
  EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), GLint(other.getId()));
  EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
  EXPECT_EQ(textureParameter(other, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(textureParameter(other, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

// The rectangle covers (0, 0) to the texture's size with (0, 0) at (0, 0):
// with the origin at the upper left the picture shows upright.
TEST_F(TextureTest, DrawTextureCoversItsSizeAndRestoresState) {
  const Texture picture(quadPicture(4));
  const Texture other(quadPicture(3));
  // A 4 x 4 target without depth for the 2 x 2 picture, so the picture covers one quarter.
  Fbo target(4, 4, Fbo::Format().enableDepthBuffer(false));
  struct Case {
    bool textureEnabled;
    bool arraysEnabled;
  };
  // Three combinations of the texture enable and the two client arrays, each of which draw must
  // leave as it found them.
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    target.bindFramebuffer();
    kit::gl::setViewport(target.getBounds());
    kit::gl::clear(kit::ColorA(0, 0, 0, 0), false);
    kit::gl::setMatricesWindow(target.getSize(), true);
    // The draw must bind the picture for itself and then leave this other texture bound again.
    glBindTexture(GL_TEXTURE_2D, other.getId());
    c.textureEnabled ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    c.arraysEnabled ? glEnableClientState(GL_VERTEX_ARRAY) : glDisableClientState(GL_VERTEX_ARRAY);
    c.arraysEnabled ? glEnableClientState(GL_TEXTURE_COORD_ARRAY) : glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    kit::gl::draw(picture);

    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), GLint(other.getId()));
    EXPECT_EQ(isEnabled(GL_TEXTURE_2D), c.textureEnabled);
    EXPECT_EQ(isEnabled(GL_VERTEX_ARRAY), c.arraysEnabled);
    EXPECT_EQ(isEnabled(GL_TEXTURE_COORD_ARRAY), c.arraysEnabled);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);

    // Rows from the bottom of a 4 x 4 target; the 2 x 2 picture sits in the
    // upper-left quarter, the rest stays clear.
    const std::vector<unsigned char> px = readPixelsByte(0, 0, 4, 4);
    // Rows come back from the bottom, so y 3 is the top row of the target.
    auto at = [&](int x, int y) {
      const std::size_t i = (std::size_t(y) * 4 + std::size_t(x)) * 4;
      return std::vector<int>{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    EXPECT_EQ(at(0, 3), (std::vector<int>{255, 0, 0, 255})) << "red at the upper left";
    // Alpha 128 reads back as 128 over the transparent clear colour.
    EXPECT_EQ(at(1, 3), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(at(0, 2), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(1, 2), (std::vector<int>{255, 255, 255, 128}));
    EXPECT_EQ(at(2, 3), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(at(0, 1), (std::vector<int>{0, 0, 0, 0}));
    // Unbinds the target before the next case binds it again.
    Fbo::unbindFramebuffer();
  }
}
