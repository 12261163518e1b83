#pragma once
// Thalune: a lit sphere turning on black, textured with a picture that a GPU
// ripple simulation distorts. Holding a mouse button drops into the ripple at
// the cursor; I shows the raw simulation, Q quits.

#include <array>
#include <memory>

#include "kit/Camera.h"
#include "kit/Quaternion.h"
#include "kit/Vector.h"
#include "kit/app/AppBasic.h"
#include "kit/app/Event.h"
#include "kit/gl/Fbo.h"
#include "kit/gl/GlslProg.h"
#include "kit/gl/Light.h"
#include "kit/gl/Texture.h"
#include "kit/gl/VboMesh.h"

class Thalune : public kit::app::AppBasic {
 public:
  ~Thalune() override;

  void setup() override;
  void update() override;
  void draw() override;

  // Input: they only store state; the next frame uses it (interaction.h).
  void mouseDown(kit::app::MouseEvent event) override;
  void mouseUp(kit::app::MouseEvent event) override;
  void mouseMove(kit::app::MouseEvent event) override;
  void mouseDrag(kit::app::MouseEvent event) override;
  void keyDown(kit::app::KeyEvent event) override;

  void prepareSettings(Settings* settings) override;

 protected:
  void setFlags();
  void loadShaders();
  void setUpFBOs();

  void dropPass();
  void ripplePass();
  void glowPass();
  void refractionPass();
  void drawFullScreenRect();

  // The ripple state, in turn read and written; mPingPong names the current one.
  std::array<kit::gl::Fbo, 2> mFbos;
  int mPingPong = 0;
  kit::gl::Fbo mGlowFbo;
  kit::gl::Fbo mFinalFbo;

  kit::gl::GlslProg mDropShader;
  kit::gl::GlslProg mRefractionShader;
  kit::gl::GlslProg mGlowShader;
  kit::gl::GlslProg mRippleShader;

  // Window pixels, origin at the upper left, y downwards, as the kit delivers them.
  kit::Vec2i mMousePos;
  bool mMouseDown = false;
  bool mShowBuffer = false;

  kit::gl::VboMesh mSphere;
  kit::CameraPersp mCamera;
  std::unique_ptr<kit::gl::Light> mLight;
  kit::gl::Texture mTexture;
  kit::Quatf mRotation;
};
