#include <gtest/gtest.h>

#include <cmath>

#include "FloatBits.h"
#include "kit/Color.h"
#include "kit/KitMath.h"
#include "kit/Matrix44.h"
#include "kit/Quaternion.h"
#include "kit/Vector.h"

using kit::Matrix44f;
using kit::Vec3f;
using testing_support::bits;
using testing_support::sameBits;

TEST(KitMath, ConstantsAreTheSinglePrecisionValues) {
  EXPECT_TRUE(sameBits(kit::kPiF, 3.1415927f));
  EXPECT_TRUE(sameBits(kit::kTwoPiF, 6.2831855f));
  EXPECT_TRUE(sameBits(kit::kHalfPiF, 1.5707964f));
  EXPECT_TRUE(sameBits(kit::lerp(1.0f, 3.0f, 0.25f), 1.5f));
}

// length is sqrt((x*x + y*y) + z*z); the other grouping gives another float.
TEST(KitVector, LengthSumsInTheSpecifiedOrder) {
  const Vec3f v(0.7f, 0.3f, 0.75360024f);
  const float leftFirst = std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
  const float rightFirst = std::sqrt(v.x * v.x + (v.y * v.y + v.z * v.z));
  ASSERT_NE(bits(leftFirst), bits(rightFirst)) << "pick a vector that tells the groupings apart";
  EXPECT_TRUE(sameBits(v.length(), leftFirst));
}

// normalized multiplies by the reciprocal of the length rather than dividing.
TEST(KitVector, NormalizedMultipliesByReciprocal) {
  const Vec3f v(0.1f, 0.7f, 0.3f);
  const float len = v.length();
  const float s = 1.0f / len;
  ASSERT_NE(bits(v.y * s), bits(v.y / len)) << "pick a vector that tells the forms apart";
  EXPECT_TRUE(sameBits(v.normalized(), Vec3f(v.x * s, v.y * s, v.z * s)));
  EXPECT_TRUE(std::isnan(Vec3f().normalized().x));
}

TEST(KitMatrix, TranslateAndTransformPoint) {
  Matrix44f m;
  m.translate(Vec3f(1, 2, 3));
  m.translate(Vec3f(-0.5f, 0, 0));
  EXPECT_TRUE(sameBits(m.transformPoint(Vec3f(1, 1, 1)), Vec3f(1.5f, 3, 4)));
}

// A face of the cube: translate by the offset, turn, undo the offset and redo
// it. The two last translations cancel only up to rounding, which leaves the
// net translation at 0.49999997 rather than 0.5.
TEST(KitMatrix, RotatedFaceKeepsTheRoundedTranslation) {
  const float a = kit::kHalfPiF;
  const Vec3f offset(0, -0.5f, 0);
  Matrix44f m;
  m.translate(offset);
  m.rotate(Vec3f(-a, 0, 0));
  m.translate(offset * -1.0f);
  m.translate(offset);
  EXPECT_TRUE(sameBits(m.at(1, 3), -0.49999997f));
  // (sx, sy) of a square lands at (sx, -0.5, -sy) to within the rotation's rounding.
  const Vec3f p = m.transformPoint(Vec3f(0.5f, 0.5f, 0));
  EXPECT_TRUE(sameBits(p.x, 0.5f));
  EXPECT_TRUE(sameBits(p.z, -0.5f));
  EXPECT_NEAR(p.y, -0.5f, 1e-7f);
}

TEST(KitMatrix, RotationAboutYIsRightHanded) {
  Matrix44f m;
  m.rotate(Vec3f(0, kit::kHalfPiF, 0));
  const Vec3f p = m.transformPoint(Vec3f(1, 0, 0));
  EXPECT_NEAR(p.x, 0.0f, 1e-7f);
  EXPECT_NEAR(p.z, -1.0f, 1e-7f);
}

TEST(KitQuaternion, StepsAboutYAccumulate) {
  kit::Quatf rotation;
  EXPECT_FLOAT_EQ(rotation.getAngle(), 0.0f);
  const kit::Quatf step(0.0f, 0.007f, 0.0f);
  EXPECT_NEAR(step.getAngle(), 0.007f, 1e-6f);
  EXPECT_NEAR(step.getAxis().y, 1.0f, 1e-6f);
  for (int i = 0; i < 100; ++i) rotation *= step;
  EXPECT_NEAR(rotation.getAngle(), 0.7f, 1e-4f);
  const Vec3f axis = rotation.getAxis();
  EXPECT_NEAR(axis.y, 1.0f, 1e-5f);
  EXPECT_NEAR(axis.x, 0.0f, 1e-6f);
}

TEST(KitColor, WhiteAndBlack) {
  EXPECT_EQ(kit::ColorA::black(), kit::ColorA(0, 0, 0, 1));
  EXPECT_EQ(kit::Color(kit::ColorA::white()), kit::Color(1, 1, 1));
}
