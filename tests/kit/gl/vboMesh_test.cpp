#include "kit/gl/VboMesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "GlTest.h"
#include "kit/Exception.h"
#include "kit/gl/Draw.h"
#include "kit/gl/Fbo.h"
#include "kit/gl/Light.h"
#include "kit/gl/Texture.h"
#include "meshHelper/MeshHelper.h"

using kit::Color;
using kit::ColorA;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec3f;
using kit::gl::Fbo;
using kit::gl::Light;
using kit::gl::Texture;
using kit::gl::VboMesh;

namespace {

constexpr int kSize = 32;

// A square filling clip space, (-1, -1) to (1, 1), as two triangles.
TriMesh square() {
  TriMesh mesh;
  for (const Vec2f& p : {Vec2f(-1, -1), Vec2f(1, -1), Vec2f(1, 1), Vec2f(-1, 1)}) {
    mesh.appendVertex(Vec3f(p.x, p.y, 0));
  }
  mesh.appendTriangle(0, 1, 2);
  mesh.appendTriangle(0, 2, 3);
  return mesh;
}

// Red on the left half of the texture, green on the right.
Texture halfAndHalf() {
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 0, 255, 0};
  return Texture(std::make_shared<kit::ImageSource>(2, 1, 3, pixels));
}

std::vector<int> pixelAt(int x, int y) {
  const std::vector<unsigned char> px = GlTest::readPixelsByte(x, y, 1, 1);
  return {px[0], px[1], px[2]};
}

}  // namespace

// Draws into an RGBA8 frame buffer with depth under identity matrices.
class VboMeshTest : public GlTargetTest {
 protected:
  VboMeshTest() : GlTargetTest(kSize) {}
  static void expectNoArrayOrBufferLeft() {
    for (const GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY}) {
      EXPECT_FALSE(isEnabled(array)) << "client array 0x" << std::hex << array;
    }
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(getInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  }
};

// The normals point along +x. With the light from +x the square is lit fully
// (OpenGL's default material: 0.2 x 0.2 ambient + 0.8 diffuse = 0.84), with
// the light from +z it gets the ambient part alone (0.04): so the normals
// come from the mesh, not from OpenGL's current normal (0, 0, 1). The texture
// modulates the lit colour: red on the left, green on the right.
TEST_F(VboMeshTest, DrawLightsAndTexturesThePixels) {
  TriMesh mesh = square();
  for (int i = 0; i < 4; ++i) mesh.appendNormal(Vec3f(1, 0, 0));
  for (const Vec2f& t : {Vec2f(0, 0), Vec2f(1, 0), Vec2f(1, 1), Vec2f(0, 1)}) mesh.appendTexCoord(t);
  const VboMesh vbo(mesh);
  EXPECT_TRUE(vbo.hasNormals());
  EXPECT_TRUE(vbo.hasTexCoords());
  EXPECT_FALSE(vbo.hasColors());
  const Texture texture = halfAndHalf();

  struct Case {
    Vec3f direction;
    int lit;  // 0.84 or 0.04 of 255
  };
  for (const Case c : {Case{Vec3f(1, 0, 0), 214}, Case{Vec3f(0, 0, 1), 10}}) {
    kit::gl::clear(ColorA::black(), true);
    Light light(Light::DIRECTIONAL, 0);
    light.setAmbient(Color::black());
    light.setDirection(c.direction);
    light.enable();
    kit::gl::enable(GL_LIGHTING);
    kit::gl::enable(GL_TEXTURE_2D);
    texture.bind(0);
    kit::gl::draw(vbo);
    texture.unbind(0);
    kit::gl::disable(GL_TEXTURE_2D);
    kit::gl::disable(GL_LIGHTING);
    expectNoArrayOrBufferLeft();

    const std::vector<int> left = pixelAt(4, kSize / 2);
    const std::vector<int> right = pixelAt(kSize - 5, kSize / 2);
    EXPECT_NEAR(left[0], c.lit, 1);
    EXPECT_EQ(left[1], 0);
    EXPECT_EQ(right[0], 0);
    EXPECT_NEAR(right[1], c.lit, 1);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[2], 0);
  }
}

// Unlit vertex colours of either kind reach the pixels; the arrays are
// switched off again afterwards.
TEST_F(VboMeshTest, DrawUsesVertexColours) {
  for (const bool rgba : {false, true}) {
    TriMesh mesh = square();
    const Color colors[] = {Color(1, 0, 0), Color(1, 0, 0), Color(0, 0, 1), Color(0, 0, 1)};
    for (const Color& c : colors) {
      if (rgba) {
        mesh.appendColorRgba(ColorA(c.r, c.g, c.b, 1));
      } else {
        mesh.appendColorRgb(c);
      }
    }
    const VboMesh vbo(mesh);
    EXPECT_TRUE(vbo.hasColors());
    kit::gl::clear(ColorA::black(), true);
    kit::gl::draw(vbo);
    expectNoArrayOrBufferLeft();
    // Rows half a pixel from the edges: 1/64 of the way to the other colour.
    const std::vector<int> bottom = pixelAt(kSize / 2, 0);
    const std::vector<int> top = pixelAt(kSize / 2, kSize - 1);
    EXPECT_NEAR(bottom[0], 251, 1) << "bottom edge red, rgba " << rgba;
    EXPECT_NEAR(bottom[2], 4, 1) << "rgba " << rgba;
    EXPECT_NEAR(top[0], 4, 1) << "top edge blue, rgba " << rgba;
    EXPECT_NEAR(top[2], 251, 1) << "rgba " << rgba;
  }
}

// Building leaves the caller's buffer bindings alone; a draw unbinds them.
TEST_F(VboMeshTest, BuffersAreStaticAndBindingsPutBack) {
  GLuint callerBuffer = 0;
  glGenBuffers(1, &callerBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, callerBuffer);
  const VboMesh vbo(square());
  EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), GLint(callerBuffer));
  EXPECT_EQ(getInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  vbo.enableClientArrays();
  GLint usage = 0;
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
  EXPECT_EQ(usage, GL_STATIC_DRAW);
  glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
  EXPECT_EQ(usage, GL_STATIC_DRAW);
  GLint indexBytes = 0;
  glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
  EXPECT_EQ(indexBytes, 6 * 4);
  vbo.disableClientArrays();
  expectNoArrayOrBufferLeft();
  glDeleteBuffers(1, &callerBuffer);
}

// The application's sphere: every index and attribute goes up.
TEST_F(VboMeshTest, SphereUploadsWhole) {
  const TriMesh sphere = MeshHelper::createSphere(kit::Vec2i(120, 120));
  const VboMesh vbo(sphere, VboMesh::Layout());
  EXPECT_EQ(vbo.getNumVertices(), sphere.getNumVertices());
  EXPECT_EQ(vbo.getNumIndices(), sphere.getNumIndices());
  EXPECT_TRUE(vbo.hasNormals());
  EXPECT_TRUE(vbo.hasTexCoords());
  kit::gl::draw(vbo);
  expectNoArrayOrBufferLeft();
}

// Meshes that would let the GPU read past their buffers are refused with a
// message that says why.
TEST_F(VboMeshTest, MalformedMeshesAreRefused) {
  struct Case {
    const char* name;
    void (*spoil)(TriMesh&);
    const char* message;
  };
  const Case cases[] = {
      {"index past the end", [](TriMesh& m) { m.appendTriangle(0, 1, 4); }, "names vertex 4"},
      {"huge index", [](TriMesh& m) { m.appendTriangle(0xFFFFFFFFu, 1, 2); }, "names vertex 4294967295"},
      {"short normals", [](TriMesh& m) { m.appendNormal(Vec3f(0, 0, 1)); }, "1 normals for 4 positions"},
      {"long texture coordinates",
       [](TriMesh& m) {
         for (int i = 0; i < 5; ++i) m.appendTexCoord(Vec2f(0, 0));
       },
       "5 texture coordinates"},
      {"short RGB colours", [](TriMesh& m) { m.appendColorRgb(Color(1, 1, 1)); }, "RGB colours"},
      {"short RGBA colours", [](TriMesh& m) { m.appendColorRgba(ColorA(1, 1, 1, 1)); }, "RGBA colours"},
      {"indices without positions", [](TriMesh& m) { m.getVertices().clear(); }, "of a mesh with 0 vertices"},
  };
  for (const Case& c : cases) {
    TriMesh mesh = square();
    c.spoil(mesh);
    try {
      const VboMesh vbo(mesh);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const kit::Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
  EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), 0);
}
