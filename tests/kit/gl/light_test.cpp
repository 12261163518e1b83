/*
 * Checks kit::gl::Light against the light state OpenGL reports back through glGetLightfv. Each
 * test sets up a Light on one slot, calls its setters, enable or disable, and compares the slot's
 * colours, GL_POSITION and enable flag with values worked out by hand. GL_POSITION comes back in
 * eye coordinates, so the modelview matrix current when a setter or enable runs decides the stored
 * value.
 */
#include "kit/gl/Light.h"

#include <gtest/gtest.h>

#include <array>

#include "GlTest.h"
#include "kit/Exception.h"

using kit::Color;
using kit::Vec3f;
using kit::gl::Light;

namespace {

// Reads all four floats of one parameter of a light slot into a zeroed array.
std::array<float, 4> lightParameter(GLenum light, GLenum parameter) {
  std::array<float, 4> value{};
  glGetLightfv(light, parameter, value.data());
  return value;
}

using Rgba = std::array<float, 4>;

// Compares each component with 1e-5 of slack, for positions that pass through glRotatef, where cos
// 90° is not exactly 0.
void expectNear(const Rgba& actual, const Rgba& expected) {
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

}  // namespace

using LightTest = GlTest;

// The application's light under identity matrices: GL_POSITION in eye
// coordinates is (100, 20, 0, 0); setPosition sends nothing.
TEST_F(LightTest, ApplicationLightUnderIdentity) {
  const Color white = kit::ColorA::white();
  Light light(Light::DIRECTIONAL, 0);
  light.setAmbient(white);
  light.setDiffuse(white);
  light.setDirection(Vec3f(100, 20, 0));
  light.setPosition(Vec3f::one() * -1.0f);
  light.setSpecular(white);
  EXPECT_FALSE(isEnabled(GL_LIGHT0));
  light.enable();
  EXPECT_TRUE(isEnabled(GL_LIGHT0));
  // The direction reaches GL_POSITION as given, not normalised, with w 0 marking it directional;
  // the (-1, -1, -1) position leaves no trace.
  EXPECT_EQ(lightParameter(GL_LIGHT0, GL_POSITION), (Rgba{100, 20, 0, 0}));
  EXPECT_EQ(lightParameter(GL_LIGHT0, GL_AMBIENT), (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(lightParameter(GL_LIGHT0, GL_DIFFUSE), (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(lightParameter(GL_LIGHT0, GL_SPECULAR), (Rgba{1, 1, 1, 1}));
  light.disable();
  EXPECT_FALSE(isEnabled(GL_LIGHT0));
}

// Each colour reaches OpenGL as it is set, before any enable.
TEST_F(LightTest, ColoursAreSentAtOnce) {
  Light light(Light::DIRECTIONAL, 3);
  light.setAmbient(Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(lightParameter(GL_LIGHT3, GL_AMBIENT), (Rgba{0.1f, 0.2f, 0.3f, 1}));
  light.setDiffuse(Color(0.4f, 0.5f, 0.6f));
  EXPECT_EQ(lightParameter(GL_LIGHT3, GL_DIFFUSE), (Rgba{0.4f, 0.5f, 0.6f, 1}));
  light.setSpecular(Color(0.7f, 0.8f, 0.9f));
  EXPECT_EQ(lightParameter(GL_LIGHT3, GL_SPECULAR), (Rgba{0.7f, 0.8f, 0.9f, 1}));
  EXPECT_FALSE(isEnabled(GL_LIGHT3));
}

// The direction is transformed by the modelview matrix current when it is
// sent, and stays as sent when the matrix changes.
TEST_F(LightTest, DirectionIsSentUnderTheCurrentModelview) {
  Light light(Light::DIRECTIONAL, 1);
  glMatrixMode(GL_MODELVIEW);
  glRotatef(90, 0, 0, 1);
  glTranslatef(5, 6, 7);  // no effect on a direction
  // Rotating 90° about z takes (1, 0, 0) to (0, 1, 0); with w 0 the translation adds nothing.
  light.setDirection(Vec3f(1, 0, 0));
  glLoadIdentity();
  expectNear(lightParameter(GL_LIGHT1, GL_POSITION), {0, 1, 0, 0});
  EXPECT_EQ(light.getDirection(), Vec3f(1, 0, 0));

  // For a directional light setPosition only records the value, so GL_POSITION keeps the sent
  // direction.
  light.setPosition(Vec3f(-1, -1, -1));
  expectNear(lightParameter(GL_LIGHT1, GL_POSITION), {0, 1, 0, 0});
  EXPECT_EQ(light.getPosition(), Vec3f(-1, -1, -1));
}

// enable sends every parameter again, the direction under the modelview
// matrix current at that moment.
TEST_F(LightTest, EnableSendsEverythingAgain) {
  Light light(Light::DIRECTIONAL, 2);
  light.setAmbient(Color(0.25f, 0.25f, 0.25f));
  light.setDiffuse(Color(0.5f, 0.5f, 0.5f));
  light.setSpecular(Color(0.75f, 0.75f, 0.75f));
  light.setDirection(Vec3f(0, 0, 1));
  // Zeroing the colours directly shows that enable sends them again rather than relying on the
  // earlier setter calls.
  const float zero[4] = {0, 0, 0, 0};
  glLightfv(GL_LIGHT2, GL_AMBIENT, zero);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, zero);
  glLightfv(GL_LIGHT2, GL_SPECULAR, zero);
  glMatrixMode(GL_MODELVIEW);
  // Rotating 90° about x takes (0, 0, 1) to (0, -1, 0), the position expected after enable.
  glRotatef(90, 1, 0, 0);
  light.enable();
  glLoadIdentity();
  EXPECT_TRUE(isEnabled(GL_LIGHT2));
  EXPECT_EQ(lightParameter(GL_LIGHT2, GL_AMBIENT), (Rgba{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_EQ(lightParameter(GL_LIGHT2, GL_DIFFUSE), (Rgba{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(lightParameter(GL_LIGHT2, GL_SPECULAR), (Rgba{0.75f, 0.75f, 0.75f, 1}));
  expectNear(lightParameter(GL_LIGHT2, GL_POSITION), {0, -1, 0, 0});
}

// A light never given a colour sends OpenGL's own defaults for its slot.
TEST_F(LightTest, UnsetColoursKeepOpenGlDefaults) {
  // Slots 0 and 5 have different OpenGL defaults: light 0 starts with white diffuse and specular,
  // the others with black, so any one fixed colour written on enable would fail one of them.
  for (const int id : {0, 5}) {
    const GLenum slot = GLenum(GL_LIGHT0 + id);
    const Rgba ambient = lightParameter(slot, GL_AMBIENT);
    const Rgba diffuse = lightParameter(slot, GL_DIFFUSE);
    const Rgba specular = lightParameter(slot, GL_SPECULAR);
    Light light(Light::DIRECTIONAL, id);
    light.enable();
    EXPECT_EQ(lightParameter(slot, GL_AMBIENT), ambient);
    EXPECT_EQ(lightParameter(slot, GL_DIFFUSE), diffuse);
    EXPECT_EQ(lightParameter(slot, GL_SPECULAR), specular);
    light.disable();
  }
}

TEST_F(LightTest, PointLightSendsItsPosition) {
  Light light(Light::POINT, 4);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(1, 2, 3);
  // For a point light setDirection sends nothing: GL_POSITION stays at OpenGL's default (0, 0, 1,
  // 0).
  light.setDirection(Vec3f(9, 9, 9));
  expectNear(lightParameter(GL_LIGHT4, GL_POSITION), {0, 0, 1, 0});
  // Sent with w 1 under the translation (1, 2, 3): (-1 + 1, -1 + 2, -1 + 3, 1) = (0, 1, 2, 1).
  light.setPosition(Vec3f(-1, -1, -1));
  expectNear(lightParameter(GL_LIGHT4, GL_POSITION), {0, 1, 2, 1});
  glLoadIdentity();
}

// Runs outside the GlTest fixture: type values 2 and -1 and slots -1 and 8 throw, while a point
// light on slot 7 is accepted.
TEST(LightArguments, UnknownTypeOrIdIsRefused) {
  EXPECT_THROW(Light(2, 0), kit::Exception);
  EXPECT_THROW(Light(-1, 0), kit::Exception);
  EXPECT_THROW(Light(Light::DIRECTIONAL, -1), kit::Exception);
  EXPECT_THROW(Light(Light::DIRECTIONAL, 8), kit::Exception);
  EXPECT_NO_THROW(Light(Light::POINT, 7));
}
