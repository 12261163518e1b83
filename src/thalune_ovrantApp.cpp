#include "thalune_ovrantApp.h"

#include "interaction.h"
#include "kit/Area.h"
#include "kit/Color.h"
#include "kit/gl/Draw.h"
#include "kit/image/Image.h"
#include "meshHelper/MeshHelper.h"

using namespace kit;
using namespace kit::app;

namespace {

const Vec2i kWindowSize(800, 800);
// One texel of the frame buffers in texture coordinates: from the constant,
// never from the live window.
const Vec2f kPixel = Vec2f::one() / Vec2f(kWindowSize);

// The cursor's place as a fraction of the window, y still downwards.
Vec2f windowFraction(const Vec2i& position, const Vec2i& windowSize) {
  return Vec2f(static_cast<float>(position.x) / static_cast<float>(windowSize.x),
               static_cast<float>(position.y) / static_cast<float>(windowSize.y));
}

}  // namespace

Thalune::~Thalune() = default;

void Thalune::prepareSettings(Settings* settings) {
  settings->setWindowSize(kWindowSize.x, kWindowSize.y);
  settings->setFrameRate(60.0f);
  settings->setResizable(false);
  settings->setBorderless(true);
}

void Thalune::setup() {
  setFlags();
  loadShaders();
  setUpFBOs();

  const Vec3i sphereResolution(120, 120, 120);
  mSphere = gl::VboMesh(MeshHelper::createSphere(Vec2i(Vec3f(sphereResolution).xy())), gl::VboMesh::Layout());

  const CameraPersp camera(getWindowWidth(), getWindowHeight(), 60.0f, 0.0001f, 10.0f);
  mCamera = camera;
  mCamera.lookAt(Vec3f(0.0f, 0.0f, -2.5f), Vec3f::zero());

  // Both matrices are still the identity here, so the light's direction is
  // fixed in eye space: from the viewer's right, whatever the sphere does.
  mLight = std::make_unique<gl::Light>(gl::Light::DIRECTIONAL, 0);
  const Color white = ColorA::white();
  mLight->setAmbient(white);
  mLight->setDiffuse(white);
  mLight->setDirection(Vec3f(100.0f, 20.0f, 0.0f));
  mLight->setPosition(Vec3f::one() * -1.0f);
  mLight->setSpecular(white);
  mLight->enable();

  // Last, so that a missing or broken picture is met with everything else made.
  mTexture = gl::Texture(loadImage(loadResource("planet5.png"), ImageSource::Options(), ""));
}

void Thalune::setFlags() {
  mMousePos = getWindowSize() / 2;
  mMouseDown = false;
  mShowBuffer = false;
}

void Thalune::loadShaders() {
  auto load = [this](gl::GlslProg& program, const char* fragmentName, const char* failureMessage) {
    try {
      // Looked up one after the other: the vertex source always first.
      DataSourceRef vertex = loadResource("thalune_vert.glsl");
      DataSourceRef fragment = loadResource(fragmentName);
      program = gl::GlslProg(vertex, fragment);
    } catch (const gl::GlslProgCompileExc& exc) {
      console() << failureMessage << exc.what() << "\n";
      // A process that cannot show its scene must not report success.
      setExitStatus(1);
      quit();
    }
  };
  load(mDropShader, "drop_frag.glsl", "Unable to compile drop shader:\n");
  load(mRippleShader, "ripple_frag.glsl", "Unable to compile ripple shader:\n");
  load(mRefractionShader, "refraction_frag.glsl", "Unable to compile refraction shader:\n");
  load(mGlowShader, "glow_frag.glsl", "Unable to compile glow shader:\n");
}

void Thalune::setUpFBOs() {
  gl::Fbo::Format format;
  format.enableColorBuffer(true, 1);
  format.enableDepthBuffer(false, true);
  format.setColorInternalFormat(GL_RGBA32F);

  mPingPong = 0;
  for (gl::Fbo* fbo : {&mFbos[0], &mFbos[1], &mGlowFbo, &mFinalFbo}) {
    *fbo = gl::Fbo(kWindowSize.x, kWindowSize.y, format);
    fbo->bindFramebuffer();
    gl::setViewport(fbo->getBounds());
    gl::clear(ColorA::black(), true);
    gl::Fbo::unbindFramebuffer();
    fbo->getTexture(0).setWrap(GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
  }
}

void Thalune::update() {
  dropPass();
  ripplePass();
  ripplePass();
  glowPass();

  mFinalFbo.bindFramebuffer();
  gl::setViewport(mFinalFbo.getBounds());
  gl::clear(ColorA::black(), true);
  refractionPass();
  gl::Fbo::unbindFramebuffer();
}

void Thalune::draw() {
  gl::setViewport(getWindowBounds());
  mCamera.lookAt(Vec3f(0.0f, 0.0f, -2.5f), Vec3f::zero());
  gl::setMatrices(mCamera);
  // This frame shows the turn accumulated so far; the step is for the next.
  gl::rotate(mRotation);
  mRotation *= Quatf(0.0f, 0.007f, 0.0f);
  gl::scale(Vec2f(-1.0f, 1.0f));

  gl::clear(ColorA::black(), true);
  gl::enableDepthRead(true);
  gl::enableDepthWrite(true);
  gl::enable(GL_LIGHTING);
  gl::enable(GL_TEXTURE_2D);
  mFinalFbo.getTexture(0).bind(0);
  gl::draw(mSphere);
  mFinalFbo.getTexture(0).unbind(0);
  gl::disable(GL_TEXTURE_2D);
}

void Thalune::dropPass() {
  const int next = (mPingPong + 1) & 1;
  mFbos[next].bindFramebuffer();
  gl::setViewport(mFbos[mPingPong].getBounds());
  gl::setMatricesWindow(mFbos[mPingPong].getSize(), false);
  mFbos[mPingPong].bindTexture(0);

  mDropShader.bind();
  mDropShader.uniform("buffer", 0);
  mDropShader.uniform("center", windowFraction(mMousePos, getWindowSize()));
  mDropShader.uniform("radius", mMouseDown ? 0.02f : 0.0f);
  mDropShader.uniform("strength", 5.0f);
  drawFullScreenRect();
  gl::GlslProg::unbind();

  mFbos[mPingPong].unbindTexture();
  gl::Fbo::unbindFramebuffer();
  mPingPong = next;
}

// Runs under the viewport and matrices that the drop pass set this frame.
void Thalune::ripplePass() {
  const int next = (mPingPong + 1) & 1;
  mFbos[next].bindFramebuffer();
  mFbos[mPingPong].bindTexture(0);

  mRippleShader.bind();
  mRippleShader.uniform("buffer", 0);
  mRippleShader.uniform(
      "delta", Vec2f(2.0f / static_cast<float>(getWindowWidth()), 2.0f / static_cast<float>(getWindowHeight())));
  drawFullScreenRect();
  gl::GlslProg::unbind();

  mFbos[mPingPong].unbindTexture();
  gl::Fbo::unbindFramebuffer();
  mPingPong = next;
}

// Nothing displays the glow buffer; the pass still runs every frame.
void Thalune::glowPass() {
  mGlowFbo.bindFramebuffer();
  mGlowShader.bind();
  mGlowShader.uniform("resolution", Vec2f(getWindowSize()));
  mGlowShader.uniform("mouse", windowFraction(mMousePos, getWindowSize()));
  drawFullScreenRect();
  gl::GlslProg::unbind();
  gl::Fbo::unbindFramebuffer();
}

// Origin at the upper left: the final buffer holds the simulation turned over,
// which puts a drop at the cursor's place in the window.
void Thalune::refractionPass() {
  gl::setMatricesWindow(getWindowSize(), true);
  if (mShowBuffer) {
    gl::draw(mFbos[mPingPong].getTexture(0));
    return;
  }
  mFbos[mPingPong].bindTexture(0);
  mTexture.bind(1);
  mRefractionShader.bind();
  mRefractionShader.uniform("buffer", 0);
  mRefractionShader.uniform("pixel", kPixel);
  mRefractionShader.uniform("tex", 1);
  drawFullScreenRect();
  gl::GlslProg::unbind();
  mTexture.unbind(1);
  mFbos[mPingPong].unbindTexture();
}

void Thalune::drawFullScreenRect() {
  gl::begin(GL_TRIANGLES);
  const Area bounds = getWindowBounds();
  const float x1 = static_cast<float>(bounds.x1), y1 = static_cast<float>(bounds.y1);
  const float x2 = static_cast<float>(bounds.x2), y2 = static_cast<float>(bounds.y2);
  gl::texCoord(Vec2f(0.0f, 0.0f));
  gl::vertex(Vec2f(x1, y1));
  gl::texCoord(Vec2f(0.0f, 1.0f));
  gl::vertex(Vec2f(x1, y2));
  gl::texCoord(Vec2f(1.0f, 0.0f));
  gl::vertex(Vec2f(x2, y1));
  gl::texCoord(Vec2f(1.0f, 0.0f));
  gl::vertex(Vec2f(x2, y1));
  gl::texCoord(Vec2f(0.0f, 1.0f));
  gl::vertex(Vec2f(x1, y2));
  gl::texCoord(Vec2f(1.0f, 1.0f));
  gl::vertex(Vec2f(x2, y2));
  gl::end();
}

#ifndef THALUNE_NO_MAIN
int main(int argc, char* argv[]) {
  AppBasic::prepareLaunch();
  AppBasic* app = new Thalune;
  RendererRef renderer(new RendererGl(5));
  AppBasic::executeLaunch(app, renderer, "Thalune", argc, argv);
  AppBasic::cleanupLaunch();
  return 0;
}
#endif
