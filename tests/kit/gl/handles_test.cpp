#include <gtest/gtest.h>

#include <utility>

#include "GlTest.h"
#include "kit/Camera.h"
#include "kit/Exception.h"
#include "kit/gl/Draw.h"
#include "kit/gl/Fbo.h"
#include "kit/gl/GlslProg.h"
#include "kit/gl/Light.h"
#include "kit/gl/Texture.h"
#include "kit/gl/VboMesh.h"

using kit::gl::Fbo;
using kit::gl::GlslProg;
using kit::gl::Texture;
using kit::gl::VboMesh;

// No context is current here: a single OpenGL call would abort the process.
// Empty handles, their copies and moves, formats, the light and the camera
// must all get by without one.
TEST(GlHandlesWithoutContext, EmptyHandlesMakeNoOpenGlCall) {
  Texture texture;
  Fbo fbo;
  GlslProg program;
  VboMesh mesh;
  EXPECT_FALSE(texture);
  EXPECT_FALSE(fbo);
  EXPECT_FALSE(program);
  EXPECT_FALSE(mesh);
  EXPECT_EQ(texture.getId(), 0u);
  EXPECT_EQ(fbo.getId(), 0u);
  EXPECT_EQ(program.getHandle(), 0u);
  Texture textureCopy = texture;
  Fbo fboCopy = fbo;
  fbo = std::move(fboCopy);
  program = GlslProg();
  mesh = VboMesh();
  const Fbo::Format fboFormat;
  const Texture::Format textureFormat;
  [[maybe_unused]] const VboMesh::Layout layout;
  const kit::gl::Light light(kit::gl::Light::DIRECTIONAL, 0);
  kit::CameraPersp camera;
  camera = kit::CameraPersp(800, 800, 60.0f, 0.0001f, 10.0f);
  camera.lookAt(kit::Vec3f(0, 0, -2.5f), kit::Vec3f::zero());
  EXPECT_FALSE(textureCopy);
}

using GlHandlesTest = GlTest;

// Operations that need the object refuse an empty handle with an exception
// rather than reaching OpenGL with name 0.
TEST_F(GlHandlesTest, EmptyHandlesRefuseOperations) {
  const Texture texture;
  const Fbo fbo;
  const GlslProg program;
  const VboMesh mesh;
  EXPECT_THROW(texture.bind(), kit::Exception);
  EXPECT_THROW(kit::gl::draw(texture), kit::Exception);
  EXPECT_THROW(fbo.bindFramebuffer(), kit::Exception);
  EXPECT_THROW(fbo.getTexture(), kit::Exception);
  EXPECT_THROW(program.bind(), kit::Exception);
  EXPECT_THROW(program.uniform("x", 1), kit::Exception);
  EXPECT_THROW(kit::gl::draw(mesh), kit::Exception);
}

// Copies share one object, which goes with the last of them; move-assignment
// hands the object over and leaves the source empty.
TEST_F(GlHandlesTest, CopiesShareAndTheLastReleases) {
  auto check = [](auto make, auto id, GLboolean (*isObject)(GLuint), const char* name) {
    decltype(make()) first;
    first = make();  // filled by move-assignment
    ASSERT_TRUE(first) << name;
    const GLuint object = id(first);
    EXPECT_TRUE(isObject(object)) << name;
    auto second = first;
    EXPECT_EQ(id(second), object) << name;
    decltype(make()) third;
    third = std::move(second);
    EXPECT_FALSE(second) << name;
    EXPECT_EQ(id(third), object) << name;
    first = decltype(make())();
    EXPECT_TRUE(isObject(object)) << name << " released while a copy holds it";
    third = decltype(make())();
    EXPECT_FALSE(isObject(object)) << name << " not released with the last handle";
  };
  check([] { return Texture(4, 4); }, [](const Texture& t) { return t.getId(); },
        [](GLuint n) { return glIsTexture(n); }, "texture");
  check([] { return Fbo(4, 4); }, [](const Fbo& f) { return f.getId(); }, [](GLuint n) { return glIsFramebuffer(n); },
        "frame buffer");
  check([] { return GlslProg(sourceFromText(kPassThroughVertex)); },
        [](const GlslProg& p) { return p.getHandle(); }, [](GLuint n) { return glIsProgram(n); }, "program");
}

// A frame buffer's colour texture outlives the frame buffer while a copy of
// its handle is held.
TEST_F(GlHandlesTest, TextureOfAFrameBufferIsShared) {
  Texture texture;
  GLuint framebuffer = 0;
  {
    Fbo fbo(4, 4);
    framebuffer = fbo.getId();
    texture = fbo.getTexture();
  }
  EXPECT_FALSE(glIsFramebuffer(framebuffer));
  EXPECT_TRUE(glIsTexture(texture.getId()));
  EXPECT_EQ(texture.getSize(), kit::Vec2i(4, 4));
}
