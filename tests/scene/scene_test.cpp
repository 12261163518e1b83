// The ripple scene in process: the harness opens the window and runs setup,
// then the tests step frames themselves and read the GPU state back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FloatBits.h"
#include "SceneProbe.h"
#include "kit/app/AppHarness.h"
#include "kit/gl/Draw.h"

using namespace kit;
using namespace kit::app;
using testing_support::sameBits;

namespace {

constexpr int kSize = 800;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    mProbe = new SceneProbe;
    mHarness = std::make_unique<AppHarness>(mProbe, std::make_shared<RendererGl>(5));
    mSetupOutput = testing::internal::GetCapturedStdout();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) mHarness->frame();
  }

  SceneProbe* mProbe = nullptr;
  std::unique_ptr<AppHarness> mHarness;
  std::string mSetupOutput;
};

TEST_F(SceneTest, SetupMakesFourClearedFloatBuffersAndResetsInput) {
  EXPECT_EQ(mSetupOutput, "");
  EXPECT_FALSE(mHarness->quitRequested());
  for (gl::Fbo* fbo : {&mProbe->mFbos[0], &mProbe->mFbos[1], &mProbe->mGlowFbo, &mProbe->mFinalFbo}) {
    const TextureInfo info = textureInfo(fbo->getTexture(0));
    EXPECT_EQ(info.width, kSize);
    EXPECT_EQ(info.height, kSize);
    EXPECT_EQ(info.internalFormat, GL_RGBA32F);
    const std::vector<float> texels = readTexels(fbo->getTexture(0));
    std::size_t notCleared = 0;
    for (std::size_t i = 0; i < texels.size(); i += 4) {
      if (texels[i] != 0.0f || texels[i + 1] != 0.0f || texels[i + 2] != 0.0f || texels[i + 3] != 1.0f) ++notCleared;
    }
    EXPECT_EQ(notCleared, 0u);
  }
  EXPECT_EQ(mProbe->mPingPong, 0);
  EXPECT_EQ(mProbe->mMousePos, Vec2i(400, 400));
  EXPECT_FALSE(mProbe->mMouseDown);
  EXPECT_FALSE(mProbe->mShowBuffer);
}

TEST_F(SceneTest, PingPongAlternatesFrameByFrame) {
  for (int n = 1; n <= 5; ++n) {
    mHarness->frame();
    EXPECT_EQ(mProbe->mPingPong, n % 2) << "after frame " << n;
  }
}

TEST_F(SceneTest, EachDrawTurnsTheSphereOnce) {
  frames(10);
  // The tenth draw applied nine steps and then took the tenth.
  EXPECT_NEAR(mProbe->mRotation.getAngle(), 10 * 0.007f, 1e-5f);
  const Vec3f axis = mProbe->mRotation.getAxis();
  EXPECT_NEAR(axis.y, 1.0f, 1e-6f);
}

TEST_F(SceneTest, WithoutInputTheSurfaceStaysStill) {
  frames(20);
  for (const gl::Fbo* fbo : {&mProbe->mFbos[0], &mProbe->mFbos[1]}) {
    const std::vector<float> texels = readTexels(fbo->getTexture(0));
    std::size_t moved = 0;
    for (std::size_t i = 0; i < texels.size(); i += 4) {
      if (texels[i] != 0.0f || texels[i + 1] != 0.0f || texels[i + 2] != 0.0f || texels[i + 3] != 1.0f) ++moved;
    }
    EXPECT_EQ(moved, 0u);
  }
}

struct UniformCase {
  Vec2i cursor;
  bool held;
  Vec2f center;
  float radius;
};

// Each pass sets its uniforms on its own program every frame; they stay there
// to be read back after the frame.
TEST_F(SceneTest, PassesHandTheirProgramsTheTabledUniforms) {
  const UniformCase cases[] = {
      {Vec2i(400, 400), false, Vec2f(0.5f, 0.5f), 0.0f},
      {Vec2i(600, 200), true, Vec2f(0.75f, 0.25f), 0.02f},
      {Vec2i(0, 0), true, Vec2f(0.0f, 0.0f), 0.02f},
      {Vec2i(799, 799), false, Vec2f(799.0f / 800.0f, 799.0f / 800.0f), 0.0f},
      // A drag beyond the window is passed on unclamped.
      {Vec2i(-40, 900), true, Vec2f(-40.0f / 800.0f, 900.0f / 800.0f), 0.02f},
  };
  for (const UniformCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor.x << "," << c.cursor.y << " held " << c.held);
    if (c.held) {
      mProbe->mouseDown(mouseAt(c.cursor));
    } else {
      mProbe->mouseUp(mouseAt(c.cursor));
      mProbe->mouseMove(mouseAt(c.cursor));
    }
    mHarness->frame();

    const GLuint drop = mProbe->mDropShader.getHandle();
    EXPECT_EQ(uniformInt(drop, "buffer"), 0);
    EXPECT_TRUE(sameBits(uniformVec2(drop, "center"), c.center));
    EXPECT_TRUE(sameBits(uniformFloat(drop, "radius"), c.radius));
    EXPECT_TRUE(sameBits(uniformFloat(drop, "strength"), 5.0f));

    const GLuint ripple = mProbe->mRippleShader.getHandle();
    EXPECT_EQ(uniformInt(ripple, "buffer"), 0);
    EXPECT_TRUE(sameBits(uniformVec2(ripple, "delta"), Vec2f(2.0f / 800.0f, 2.0f / 800.0f)));

    const GLuint glow = mProbe->mGlowShader.getHandle();
    EXPECT_TRUE(sameBits(uniformVec2(glow, "resolution"), Vec2f(800.0f, 800.0f)));
    EXPECT_TRUE(sameBits(uniformVec2(glow, "mouse"), c.center));

    const GLuint refraction = mProbe->mRefractionShader.getHandle();
    EXPECT_EQ(uniformInt(refraction, "buffer"), 0);
    EXPECT_TRUE(sameBits(uniformVec2(refraction, "pixel"), Vec2f(1.0f / 800.0f, 1.0f / 800.0f)));
    EXPECT_EQ(uniformInt(refraction, "tex"), 1);
  }
}

// Largest change of the final buffer between two readings within `radius`
// texels of (x, y), counted from the buffer's upper-left corner.
float largestChangeNear(const std::vector<float>& before, const std::vector<float>& after, int x, int y, int radius) {
  float largest = 0.0f;
  for (int row = y - radius; row <= y + radius; ++row) {
    for (int column = x - radius; column <= x + radius; ++column) {
      // GL rows count from the bottom.
      const std::size_t at = (static_cast<std::size_t>(kSize - 1 - row) * kSize + static_cast<std::size_t>(column)) * 4;
      for (std::size_t channel = 0; channel < 3; ++channel) {
        largest = std::max(largest, std::abs(after[at + channel] - before[at + channel]));
      }
    }
  }
  return largest;
}

class DropView : public SceneTest, public testing::WithParamInterface<bool> {};

// The final buffer holds the simulation turned over, so a drop made at the
// cursor shows at the cursor's place counted from the upper-left corner, in
// both views.
TEST_P(DropView, DropShowsInTheFinalBufferAtTheCursor) {
  mProbe->mShowBuffer = GetParam();
  frames(2);
  const std::vector<float> before = readTexels(mProbe->mFinalFbo.getTexture(0));

  mProbe->mouseDown(mouseAt(Vec2i(600, 200)));
  frames(3);
  const std::vector<float> after = readTexels(mProbe->mFinalFbo.getTexture(0));

  EXPECT_GT(largestChangeNear(before, after, 600, 200, 12), 0.05f);
  // Three frames of waves have not travelled far: the mirrored and the
  // turned-over places are untouched.
  EXPECT_EQ(largestChangeNear(before, after, 600, 600, 40), 0.0f);
  EXPECT_EQ(largestChangeNear(before, after, 200, 200, 40), 0.0f);
  EXPECT_EQ(largestChangeNear(before, after, 200, 600, 40), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothViews, DropView, testing::Bool(), [](const testing::TestParamInfo<bool>& param) {
  return param.param ? "BufferView" : "RefractionView";
});

struct Extremes {
  float largestHeight = 0.0f;
  float largestVelocity = 0.0f;
  std::size_t notFinite = 0;
};

Extremes extremes(const gl::Fbo& fbo) {
  Extremes e;
  const std::vector<float> texels = readTexels(fbo.getTexture(0));
  for (std::size_t i = 0; i < texels.size(); i += 4) {
    for (std::size_t channel = 0; channel < 4; ++channel) {
      if (!std::isfinite(texels[i + channel])) ++e.notFinite;
    }
    e.largestHeight = std::max(e.largestHeight, std::abs(texels[i]));
    e.largestVelocity = std::max(e.largestVelocity, std::abs(texels[i + 1]));
  }
  return e;
}

// Two ripple steps a frame with a drop of strength 5 held for thousands of
// frames, the cursor circling and resting: the surface must stay finite and
// bounded, and calm down once the button is released. Only update runs each
// frame; the sphere's draw adds nothing to the surface.
TEST_F(SceneTest, HeldDropStaysBoundedAndFadesAfterRelease) {
  constexpr int kHeldFrames = 2000;
  constexpr float kBound = 50.0f;
  mProbe->mouseDown(mouseAt(Vec2i(400, 400)));
  float largestVelocityHeld = 0.0f;
  for (int frame = 1; frame <= kHeldFrames; ++frame) {
    const bool resting = (frame / 500) % 2 == 0;
    const float angle = static_cast<float>(frame) * 0.02f;
    const Vec2i cursor = resting ? Vec2i(560, 240)
                                 : Vec2i(400 + static_cast<int>(250.0f * std::cos(angle)),
                                         400 + static_cast<int>(250.0f * std::sin(angle)));
    mProbe->mouseDrag(mouseAt(cursor));
    mProbe->update();
    if (frame % 250 == 0) {
      const Extremes e = extremes(mProbe->mFbos[mProbe->mPingPong]);
      ASSERT_EQ(e.notFinite, 0u) << "frame " << frame;
      ASSERT_LT(e.largestHeight, kBound) << "frame " << frame;
      ASSERT_LT(e.largestVelocity, kBound) << "frame " << frame;
      largestVelocityHeld = std::max(largestVelocityHeld, e.largestVelocity);
      mHarness->frame();
    }
  }
  EXPECT_GT(largestVelocityHeld, 0.01f);

  mProbe->mouseUp(mouseAt(Vec2i(400, 400)));
  for (int frame = 0; frame < 400; ++frame) mProbe->update();
  const Extremes calm = extremes(mProbe->mFbos[mProbe->mPingPong]);
  EXPECT_EQ(calm.notFinite, 0u);
  EXPECT_LT(calm.largestVelocity, 0.05f * largestVelocityHeld);
}

// Ripple state whose height and velocity jump from texel to texel
// everywhere, the edges included: a pseudo-random field, fixed by its seed.
// Heights of a few hundredths give slopes that both bend the picture and
// swing the highlight.
std::vector<float> noiseState() {
  std::vector<float> texels(static_cast<std::size_t>(kSize) * kSize * 4);
  std::uint32_t bits = 2463534242u;
  const auto next = [&bits] {  // xorshift32, in [-1, 1)
    bits ^= bits << 13;
    bits ^= bits >> 17;
    bits ^= bits << 5;
    return static_cast<float>(bits >> 8) / 8388608.0f - 1.0f;
  };
  for (std::size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = 0.02f * next();
    texels[i + 1] = 0.02f * next();
    texels[i + 2] = 0.0f;
    texels[i + 3] = 1.0f;
  }
  return texels;
}

// Records the largest and the mean difference between two readings under
// `what` and expects them below the bounds.
void expectAlike(const std::string& what, const std::vector<float>& shipped, const std::vector<float>& reference,
                 float largestBound, double meanBound) {
  ASSERT_EQ(shipped.size(), reference.size()) << what;
  float largest = 0.0f;
  double sum = 0.0;
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    const float difference = std::abs(shipped[i] - reference[i]);
    largest = std::max(largest, difference);
    sum += difference;
  }
  const double mean = sum / static_cast<double>(shipped.size());
  const auto figure = [](double value) {
    std::ostringstream text;
    text << std::setprecision(3) << value;
    return text.str();
  };
  testing::Test::RecordProperty(what + "LargestDifference", figure(largest));
  testing::Test::RecordProperty(what + "MeanDifference", figure(mean));
  EXPECT_LT(largest, largestBound) << what;
  EXPECT_LT(mean, meanBound) << what;
}

// The shipped drop, ripple and refraction programs are tuned forms of the
// plain ones in reference/ (beside the shipped vertex and glow stages), which
// read the buffers through the linear filter at texture coordinates. That
// filter mixes a trace of the neighbours into reads at texel centres, which
// the shipped programs' exact reads don't, so after many frames the two
// pictures part by a few levels of 255 here and there. The simulation's
// edges reflect, so its last rows and columns hold nearly the same heights
// and hide a misread there; the same passes on a field of noise do not: a
// texel misread anywhere, the edges included, parts them by far more.
//
// The shipped refraction program reads its heights with one texture gather
// where the context has it and texel by texel where not. ctest tells each
// run which path it must take (tests/CMakeLists.txt): this run on the test
// display, which has texture gather, and again on contexts that Mesa's
// overrides strip of it, naming the OpenGL version they ask for, so that an
// override that did not take fails rather than leaves a path untested.
TEST_F(SceneTest, ShippedProgramsLookLikeTheReference) {
  const bool gather = epoxy_has_gl_extension("GL_ARB_texture_gather");
  RecordProperty("textureGather", gather ? "yes" : "no");
  if (const char* expected = std::getenv("THALUNE_TEST_TEXTURE_GATHER")) {
    ASSERT_STREQ(gather ? "yes" : "no", expected) << "texture gather on this context";
  }
  if (const char* version = std::getenv("THALUNE_TEST_GL_VERSION")) {
    ASSERT_EQ(epoxy_gl_version(), std::atoi(version));
  }
  const ScenePrograms shipped = mProbe->programs();
  const ScenePrograms reference = mProbe->programsIn(THALUNE_REFERENCE_SHADERS);

  const auto picture = [this](const ScenePrograms& programs) {
    mProbe->usePrograms(programs);
    mProbe->setUpFBOs();
    mProbe->mouseDown(mouseAt(Vec2i(600, 200)));
    frames(10);
    for (int x = -20; x <= 820; x += 20) {  // along the bottom edge, out at both sides
      mProbe->mouseDrag(mouseAt(Vec2i(x, 795)));
      frames(1);
    }
    mProbe->mouseDrag(mouseAt(Vec2i(0, 0)));
    frames(10);
    mProbe->mouseUp(mouseAt(Vec2i(0, 0)));
    frames(60);
    EXPECT_GT(extremes(mProbe->mFbos[mProbe->mPingPong]).largestHeight, 0.05f);
    return readTexels(mProbe->mFinalFbo.getTexture(0));
  };
  expectAlike("simulation", picture(shipped), picture(reference), 0.05f, 2e-4);

  // From the noise: the state after one frame's drop, held in a corner, and
  // two ripple steps; and the picture refracted through the noise itself.
  const std::vector<float> noise = noiseState();
  struct Readings {
    std::vector<float> state;
    std::vector<float> picture;
  };
  const auto onNoise = [this, &noise](const ScenePrograms& programs) {
    mProbe->usePrograms(programs);
    mProbe->setUpFBOs();
    writeTexels(mProbe->mFbos[mProbe->mPingPong].getTexture(0), noise);
    mProbe->mouseDown(mouseAt(Vec2i(795, 5)));
    mProbe->update();
    Readings readings{readTexels(mProbe->mFbos[mProbe->mPingPong].getTexture(0)), {}};
    writeTexels(mProbe->mFbos[mProbe->mPingPong].getTexture(0), noise);
    mProbe->mFinalFbo.bindFramebuffer();
    gl::setViewport(mProbe->mFinalFbo.getBounds());
    mProbe->refractionPass();
    gl::Fbo::unbindFramebuffer();
    readings.picture = readTexels(mProbe->mFinalFbo.getTexture(0));
    return readings;
  };
  const Readings shippedOnNoise = onNoise(shipped);
  const Readings referenceOnNoise = onNoise(reference);
  // Here the two part by 2e-5 in the state and 0.008 in the picture at
  // most; one misread edge texel parts them by 0.03 and 0.4 or more.
  expectAlike("noiseState", shippedOnNoise.state, referenceOnNoise.state, 1e-3f, 2e-6);
  expectAlike("noisePicture", shippedOnNoise.picture, referenceOnNoise.picture, 0.05f, 2e-5);
}

}  // namespace
