/*
 * Builds the GPU objects of one ripple-scene frame once per Scene and replays that frame with
 * them: four 800 x 800 float frame buffers, four shader programs, a 120 x 120 sphere mesh, a
 * camera, a light and a texture. Member initializers compile the programs before the constructor
 * body runs, so a current OpenGL context must exist before a Scene is built. frame() runs three
 * simulation passes between fbos[0] and fbos[1], a glow pass, and a refraction pass into finalFbo.
 * It then draws the sphere to the window, textured with finalFbo, and waits on glFinish.
 */
#pragma once
// The floor of one ripple-scene frame: the scene's GPU objects and passes with
// pass-through shaders, made once as the application makes them. Needs a
// current OpenGL context. Shared by the floor-frame and scene-frame benchmarks.

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/Camera.h"
#include "kit/gl/Draw.h"
#include "kit/gl/Fbo.h"
#include "kit/gl/GlslProg.h"
#include "kit/gl/Light.h"
#include "kit/gl/Texture.h"
#include "kit/gl/VboMesh.h"
#include "meshHelper/MeshHelper.h"

namespace floorScene {

using namespace kit;

constexpr Vec2i kWindowSize(800, 800);

// The vertex stage passes texture coordinate 0 through and applies the fixed-function matrices, so
// whichever matrices are current decide where the rectangle lands.
constexpr const char* kVertex = R"(#version 120
void main() {
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)";
constexpr const char* kCopyFragment = R"(#version 120
uniform sampler2D buffer;
void main() { gl_FragColor = texture2D(buffer, gl_TexCoord[0].st); }
)";
constexpr const char* kGlowFragment = R"(#version 120
uniform vec2 resolution;
uniform vec2 mouse;
void main() { gl_FragColor = vec4(gl_FragCoord.xy / resolution, mouse.x, 1.0); }
)";
// Offsets the picture lookup by the simulation buffer's red and green scaled by pixel; with pixel
// 0.00125 a value of 1 moves the lookup by 1/800, one texel of an 800-wide target.
constexpr const char* kRefractionFragment = R"(#version 120
uniform sampler2D buffer;
uniform sampler2D tex;
uniform vec2 pixel;
void main() {
  gl_FragColor = texture2D(tex, gl_TexCoord[0].st + pixel * texture2D(buffer, gl_TexCoord[0].st).xy);
}
)";

// The temporary ofstream closes at the end of its statement, so the file is complete before
// fromFile opens it; the same name twice overwrites the file.
inline DataSourceRef sourceFile(const std::string& name, const char* text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("thalune_floor_" + name);
  std::ofstream(path, std::ios::binary) << text;
  return DataSource::fromFile(path);
}

// The sources are read while the program is built; the files go right after.
inline gl::GlslProg program(const std::string& name, const char* fragment) {
  // Every call writes and later removes the same vert.glsl file, so programs must be built one
  // after another.
  const DataSourceRef vertexSource = sourceFile("vert.glsl", kVertex);
  const DataSourceRef fragmentSource = sourceFile(name, fragment);
  gl::GlslProg prog(vertexSource, fragmentSource);
  std::filesystem::remove(vertexSource->getFilePath());
  std::filesystem::remove(fragmentSource->getFilePath());
  return prog;
}

// 1024 x 512 x 3 = 1,572,864 bytes from a fixed formula of the index, so every run gets the same
// picture without reading a file.
inline ImageSourceRef picture() {
  const int w = 1024, h = 512;
  std::vector<std::uint8_t> pixels(std::size_t(w) * h * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t((i * 7) ^ (i >> 9));
  return std::make_shared<ImageSource>(w, h, 3, std::move(pixels));
}

// Two triangles covering 0..800 in x and y, with texcoord (0,0) at the origin and (1,1) at
// (800,800); they fill the target only under window-style matrices for 800 x 800.
inline void drawFullScreenRect() {
  const float w = float(kWindowSize.x), h = float(kWindowSize.y);
  gl::begin(GL_TRIANGLES);
  gl::texCoord(Vec2f(0, 0));
  gl::vertex(Vec2f(0, 0));
  gl::texCoord(Vec2f(0, 1));
  gl::vertex(Vec2f(0, h));
  gl::texCoord(Vec2f(1, 0));
  gl::vertex(Vec2f(w, 0));
  gl::texCoord(Vec2f(1, 0));
  gl::vertex(Vec2f(w, 0));
  gl::texCoord(Vec2f(0, 1));
  gl::vertex(Vec2f(0, h));
  gl::texCoord(Vec2f(1, 1));
  gl::vertex(Vec2f(w, h));
  gl::end();
}

// The scene's GPU objects, made once as the application makes them.
struct Scene {
  // The simulation pair; pingPong is the index of the one holding the latest result, and it
  // carries over from frame to frame.
  gl::Fbo fbos[2];
  int pingPong = 0;
  gl::Fbo glowFbo;
  gl::Fbo finalFbo;
  // Members initialize in declaration order, so these compile before the constructor body makes
  // the buffers.
  gl::GlslProg drop = program("drop_frag.glsl", kCopyFragment);
  gl::GlslProg ripple = program("ripple_frag.glsl", kCopyFragment);
  gl::GlslProg refraction = program("refraction_frag.glsl", kRefractionFragment);
  gl::GlslProg glow = program("glow_frag.glsl", kGlowFragment);
  gl::VboMesh sphere;
  CameraPersp camera;
  std::unique_ptr<gl::Light> light;
  gl::Texture texture;
  Quatf rotation;

  Scene() {
    // Each target gets one RGBA32F color attachment: 800 x 800 x 16 = 10,240,000 bytes.
    const gl::Fbo::Format format =
        gl::Fbo::Format().enableColorBuffer(true, 1).enableDepthBuffer(false, true).setColorInternalFormat(GL_RGBA32F);
    for (gl::Fbo* fbo : {&fbos[0], &fbos[1], &glowFbo, &finalFbo}) {
      *fbo = gl::Fbo(kWindowSize.x, kWindowSize.y, format);
      fbo->bindFramebuffer();
      gl::setViewport(fbo->getBounds());
      // Cleared to black once, so the first frame reads zeros.
      gl::clear(ColorA::black(), true);
      gl::Fbo::unbindFramebuffer();
    }
    sphere = gl::VboMesh(MeshHelper::createSphere(Vec2i(120, 120)), gl::VboMesh::Layout());
    camera = CameraPersp(kWindowSize.x, kWindowSize.y, 60.0f, 0.0001f, 10.0f);
    camera.lookAt(Vec3f(0, 0, -2.5f), Vec3f::zero());
    light = std::make_unique<gl::Light>(gl::Light::DIRECTIONAL, 0);
    light->setAmbient(ColorA::white());
    light->setDiffuse(ColorA::white());
    light->setDirection(Vec3f(100, 20, 0));
    light->setSpecular(ColorA::white());
    light->enable();
    texture = gl::Texture(picture());
  }

  void simulationPass(const gl::GlslProg& prog, bool setMatrices) {
    // The other buffer of the pair: (0 + 1) & 1 = 1 and (1 + 1) & 1 = 0.
    const int next = (pingPong + 1) & 1;
    fbos[next].bindFramebuffer();
    // Only the drop pass sets viewport and matrices. The ripple and glow passes draw under what it
    // left, which fits because every target is 800 x 800.
    if (setMatrices) {
      gl::setViewport(fbos[pingPong].getBounds());
      gl::setMatricesWindow(fbos[pingPong].getSize(), false);
    }
    fbos[pingPong].bindTexture(0);
    prog.bind();
    prog.uniform("buffer", 0);
    prog.uniform("delta", Vec2f(0.0025f, 0.0025f));
    drawFullScreenRect();
    gl::GlslProg::unbind();
    fbos[pingPong].unbindTexture();
    gl::Fbo::unbindFramebuffer();
    // Three passes from 0 go 0 to 1, 1 to 0, 0 to 1, so the refraction reads fbos[1] and the next
    // frame starts from 1.
    pingPong = next;
  }

  void frame() {
    simulationPass(drop, true);
    simulationPass(ripple, false);
    simulationPass(ripple, false);

    glowFbo.bindFramebuffer();
    glow.bind();
    glow.uniform("resolution", Vec2f(800, 800));
    glow.uniform("mouse", Vec2f(0.5f, 0.5f));
    drawFullScreenRect();
    gl::GlslProg::unbind();
    gl::Fbo::unbindFramebuffer();

    finalFbo.bindFramebuffer();
    gl::setViewport(finalFbo.getBounds());
    gl::clear(ColorA::black(), true);
    gl::setMatricesWindow(kWindowSize, true);
    // Unit 0 holds the latest simulation buffer and unit 1 the picture, matching buffer = 0 and
    // tex = 1 below.
    fbos[pingPong].bindTexture(0);
    texture.bind(1);
    refraction.bind();
    refraction.uniform("buffer", 0);
    refraction.uniform("pixel", Vec2f(0.00125f, 0.00125f));
    refraction.uniform("tex", 1);
    drawFullScreenRect();
    gl::GlslProg::unbind();
    texture.unbind(1);
    fbos[pingPong].unbindTexture();
    gl::Fbo::unbindFramebuffer();

    // Back in the window: the viewport and camera matrices are now set for the sphere.
    gl::setViewport(Area(0, 0, kWindowSize.x, kWindowSize.y));
    camera.lookAt(Vec3f(0, 0, -2.5f), Vec3f::zero());
    gl::setMatrices(camera);
    gl::rotate(rotation);
    // Applied after gl::rotate, so each frame draws the rotation built up by all earlier frames.
    rotation *= Quatf(0.0f, 0.007f, 0.0f);
    gl::scale(Vec2f(-1, 1));
    gl::clear(ColorA::black(), true);
    gl::enableDepthRead(true);
    gl::enableDepthWrite(true);
    gl::enable(GL_LIGHTING);
    gl::enable(GL_TEXTURE_2D);
    // Textures the sphere with the refraction result on unit 0.
    finalFbo.getTexture(0).bind(0);
    gl::draw(sphere);
    finalFbo.getTexture(0).unbind(0);
    gl::disable(GL_TEXTURE_2D);
    // Waits for the GPU, so a timed frame includes its GPU work.
    glFinish();
  }
};

}  // namespace floorScene
