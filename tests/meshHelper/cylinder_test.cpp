#include <gtest/gtest.h>

#include <cmath>

#include "FloatBits.h"
#include "MeshChecks.h"
#include "ParamNames.h"
#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;
using testing_support::corner;
using testing_support::faceNormal;
using testing_support::isEmpty;
using testing_support::isTriangleSoup;
using testing_support::numberName;
using testing_support::sameBits;
using testing_support::sameBitsArray;
using testing_support::sizeName;

namespace {

// Places of a side cell's corners within its six vertices a, c, b, b, c, d.
constexpr std::size_t kA = 0, kC = 1, kB = 2, kD = 5;

void expectNear(const Vec3f& actual, const Vec3f& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-7f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-7f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-7f) << what;
}

TEST(Cylinder, FourByOneWithBothCaps) {
  const TriMesh mesh = MeshHelper::createCylinder({4, 1}, 1.0f, 1.0f, true, true);
  ASSERT_TRUE(isTriangleSoup(mesh, 48));
  const auto& p = mesh.getVertices();
  const auto& n = mesh.getNormals();
  const auto& t = mesh.getTexCoords();

  // First top-cap triangle: centre, next column, this column.
  EXPECT_TRUE(sameBits(p[0], Vec3f(0.0f, 0.5f, 0.0f)));
  expectNear(p[1], Vec3f(0.0f, 0.5f, 1.0f), "top cap corner 1");
  EXPECT_TRUE(sameBits(p[2], Vec3f(1.0f, 0.5f, 0.0f)));
  for (std::size_t k = 0; k < 12; ++k) {
    EXPECT_TRUE(sameBits(n[k], Vec3f(0, 1, 0))) << k;
    EXPECT_TRUE(sameBits(t[k], Vec2f(0, 1))) << k;
  }

  // First side cell.
  EXPECT_TRUE(sameBits(p[12], Vec3f(1.0f, -0.5f, 0.0f)));
  EXPECT_TRUE(sameBits(p[13], Vec3f(1.0f, 0.5f, 0.0f)));
  expectNear(p[14], Vec3f(0.0f, -0.5f, 1.0f), "side b");
  EXPECT_TRUE(sameBits(p[15], p[14]));
  EXPECT_TRUE(sameBits(p[16], Vec3f(1.0f, 0.5f, 0.0f)));
  expectNear(p[17], Vec3f(0.0f, 0.5f, 1.0f), "side d");
  EXPECT_TRUE(sameBits(n[12], Vec3f(1, 0, 0)));
  EXPECT_TRUE(sameBits(n[13], Vec3f(1, 0, 0)));
  expectNear(n[14], Vec3f(0, 0, 1), "side normal b");
  EXPECT_TRUE(sameBitsArray(std::vector<Vec2f>(t.begin() + 12, t.begin() + 18),
                            {{0, 0}, {0, 1}, {0.25f, 0}, {0.25f, 0}, {0, 1}, {0.25f, 1}}));

  // Last side cell wraps u from 0.75 back to 0.
  EXPECT_TRUE(sameBitsArray(std::vector<Vec2f>(t.begin() + 30, t.begin() + 36),
                            {{0.75f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0.75f, 1}, {0, 1}}));

  // Bottom cap.
  EXPECT_TRUE(sameBits(p[36], Vec3f(0.0f, -0.5f, 0.0f)));
  expectNear(p[37], Vec3f(0.0f, -0.5f, 1.0f), "bottom cap corner 1");
  EXPECT_TRUE(sameBits(p[38], Vec3f(1.0f, -0.5f, 0.0f)));
  for (std::size_t k = 36; k < 48; ++k) {
    EXPECT_TRUE(sameBits(n[k], Vec3f(0, -1, 0))) << k;
    EXPECT_TRUE(sameBits(t[k], Vec2f(0, 0))) << k;
  }
}

struct CylinderCount {
  Vec2i segments;
  bool closeTop, closeBase;
  std::size_t vertices;
};

void PrintTo(const CylinderCount& c, std::ostream* os) {
  *os << c.segments.x << "x" << c.segments.y << (c.closeTop ? " top" : "") << (c.closeBase ? " base" : "");
}

class CylinderCounts : public ::testing::TestWithParam<CylinderCount> {};

TEST_P(CylinderCounts, SoupOfSideAndRequestedCaps) {
  const CylinderCount c = GetParam();
  const TriMesh mesh = MeshHelper::createCylinder(c.segments, 0.7f, 1.0f, c.closeTop, c.closeBase);
  EXPECT_TRUE(isTriangleSoup(mesh, c.vertices));
}

// A negative band count has no ring for a cap to close: the mesh is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, CylinderCounts,
    ::testing::Values(CylinderCount{{4, 1}, false, false, 24}, CylinderCount{{4, 1}, false, true, 36},
                      CylinderCount{{4, 1}, true, false, 36}, CylinderCount{{3, 2}, true, true, 54},
                      CylinderCount{{4, 0}, true, true, 24}, CylinderCount{{4, 0}, false, false, 0},
                      CylinderCount{{0, 3}, true, true, 0}, CylinderCount{{-2, 3}, true, true, 0},
                      CylinderCount{{4, -1}, true, true, 0}, CylinderCount{{4, -1}, true, false, 0},
                      CylinderCount{{4, -5}, false, true, 0}, CylinderCount{{4, -1}, false, false, 0}),
    [](const ::testing::TestParamInfo<CylinderCount>& param) {
      const CylinderCount& c = param.param;
      const char* caps = c.closeTop && c.closeBase ? "withCaps"
                         : c.closeTop              ? "withTop"
                         : c.closeBase             ? "withBase"
                                                   : "";
      return sizeName(c.segments) + caps;
    });

TEST(Cylinder, BaseCapAloneComesAfterTheSide) {
  const TriMesh withBase = MeshHelper::createCylinder({4, 1}, 1.0f, 1.0f, false, true);
  const TriMesh side = MeshHelper::createCylinder({4, 1}, 1.0f, 1.0f, false, false);
  EXPECT_TRUE(sameBitsArray(std::vector<Vec3f>(withBase.getVertices().begin(), withBase.getVertices().begin() + 24),
                            side.getVertices()));
  EXPECT_TRUE(sameBits(withBase.getVertices()[24], Vec3f(0.0f, -0.5f, 0.0f)));
}

// No bands: the top cap is a cone's mantle down to ring 0, the base cap the
// disc that closes ring 0.
TEST(Cylinder, ZeroBandsLeaveTheCapsOnRingZero) {
  const TriMesh mesh = MeshHelper::createCylinder({4, 0}, 0.7f, 1.0f, true, true);
  ASSERT_TRUE(isTriangleSoup(mesh, 24));
  for (std::size_t k = 0; k < 24; ++k) {
    const Vec3f p = mesh.getVertices()[k];
    if (k < 12 && k % 3 == 0) {
      EXPECT_TRUE(sameBits(p, Vec3f(0.0f, 0.5f, 0.0f))) << k;
      continue;
    }
    EXPECT_EQ(p.y, -0.5f) << k;
    if (k % 3 != 0) {
      EXPECT_NEAR(std::hypot(p.x, p.z), 1.0f, 1e-7f) << k;
    }
  }
}

// The top ring's v is the running sum of the height steps.
TEST(Cylinder, TopRingFollowsTheRunningHeight) {
  struct Case {
    int bands;
    float topY, topRadius;
  };
  for (const Case& c : {Case{1, 0.5f, 0.0f}, Case{9, 0.5f, 0.0f}, Case{10, 0.5000001f, -1.1920929e-07f},
                        Case{12, 0.49999988f, 1.1920929e-07f}}) {
    const Vec2i segments(5, c.bands);
    const TriMesh cone = MeshHelper::createCylinder(segments, 0.0f, 1.0f, false, false);
    // Column 0 of the top ring is corner c of the top band's first cell.
    const std::size_t topCell = 6 * std::size_t(5 * (c.bands - 1));
    const Vec3f tip = cone.getVertices()[topCell + kC];
    EXPECT_TRUE(sameBits(tip.y, c.topY)) << c.bands;
    EXPECT_EQ(tip.x, c.topRadius) << c.bands;
    // Column 0 lies at angle 0, where z is sin(0) times the radius: a
    // negative radius gives -0 there, and the normal keeps it.
    const Vec3f expectedNormal = c.topRadius < 0 ? Vec3f(-1.0f, 0.0f, -0.0f) : Vec3f(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(sameBits(cone.getNormals()[topCell + kC], expectedNormal)) << c.bands;
  }
}

// A cone tip has no horizontal direction; its normal is its column's outward
// direction, bit for bit the normal of the base ring where the radius is 1.
TEST(Cylinder, ConeTipNormalIsItsColumnsDirection) {
  for (int bands = 1; bands <= 9; ++bands) {
    const Vec2i segments(6, bands);
    const TriMesh cone = MeshHelper::createCylinder(segments, 0.0f, 1.0f, false, false);
    for (int i = 0; i < segments.x; ++i) {
      const std::size_t baseCell = 6 * std::size_t(i);
      const std::size_t topCell = 6 * std::size_t(segments.x * (bands - 1) + i);
      const Vec3f tip = cone.getVertices()[topCell + kC];
      ASSERT_EQ(tip.x, 0.0f);
      ASSERT_EQ(tip.z, 0.0f);
      const Vec3f normal = cone.getNormals()[topCell + kC];
      ASSERT_TRUE(std::isfinite(normal.x) && std::isfinite(normal.z)) << bands << " " << i;
      EXPECT_TRUE(sameBits(normal, cone.getNormals()[baseCell + kA])) << bands << " " << i;
    }
  }
}

TEST(Cylinder, LastColumnUIsTheRunningSum) {
  for (const auto& [columns, lastU] : {std::pair{10, 0.9000001f}, std::pair{12, 0.91666657f}}) {
    const TriMesh mesh = MeshHelper::createCylinder({columns, 1}, 1.0f, 1.0f, false, false);
    EXPECT_TRUE(sameBits(mesh.getTexCoords()[6 * std::size_t(columns - 1) + kA].x, lastU)) << columns;
  }
}

struct Radii {
  float top, base;
};

class CylinderShape : public ::testing::TestWithParam<Radii> {};

// Every copy of a grid vertex is the same bits: neighbouring cells, the seam,
// the bands and the caps meet without cracks.
TEST_P(CylinderShape, CopiesOfAGridVertexAreBitIdentical) {
  const Radii r = GetParam();
  const Vec2i s(7, 3);
  const TriMesh mesh = MeshHelper::createCylinder(s, r.top, r.base, true, true);
  const std::size_t capSize = 3 * std::size_t(s.x);
  const auto& p = mesh.getVertices();
  auto side = [&](int j, int i) { return capSize + 6 * std::size_t(j * s.x + i); };
  auto sameVertex = [&](std::size_t k, std::size_t l) {
    return sameBits(p[k], p[l]) && sameBits(mesh.getNormals()[k], mesh.getNormals()[l]) &&
           sameBits(mesh.getTexCoords()[k], mesh.getTexCoords()[l]);
  };
  for (int j = 0; j < s.y; ++j) {
    for (int i = 0; i < s.x; ++i) {
      const int next = (i + 1) % s.x;  // the last column wraps to column 0
      ASSERT_TRUE(sameVertex(side(j, i) + kB, side(j, next) + kA)) << j << "," << i;
      ASSERT_TRUE(sameVertex(side(j, i) + kD, side(j, next) + kC)) << j << "," << i;
      if (j + 1 < s.y) {
        ASSERT_TRUE(sameVertex(side(j, i) + kC, side(j + 1, i) + kA)) << j << "," << i;
      }
    }
  }
  const std::size_t bottomCap = capSize + 6 * std::size_t(s.x * s.y);
  for (int i = 0; i < s.x; ++i) {
    const std::size_t k = 3 * std::size_t(i);
    EXPECT_TRUE(sameBits(p[k + 2], p[side(s.y - 1, i) + kC])) << i;
    EXPECT_TRUE(sameBits(p[k + 1], p[side(s.y - 1, i) + kD])) << i;
    EXPECT_TRUE(sameBits(p[bottomCap + k + 2], p[side(0, i) + kA])) << i;
    EXPECT_TRUE(sameBits(p[bottomCap + k + 1], p[side(0, i) + kB])) << i;
  }
}

// Side normals are horizontal unit vectors pointing away from the axis; side
// triangles run counter-clockwise seen from outside, both caps
// counter-clockwise seen from +y.
TEST_P(CylinderShape, NormalsAndWinding) {
  const Radii r = GetParam();
  const Vec2i s(8, 3);
  const TriMesh mesh = MeshHelper::createCylinder(s, r.top, r.base, true, true);
  const std::size_t capTriangles = std::size_t(s.x);
  const std::size_t sideTriangles = 2 * std::size_t(s.x * s.y);
  for (std::size_t t = 0; t < mesh.getNumIndices() / 3; ++t) {
    const Vec3f facing = faceNormal(mesh, t);
    const bool isSide = t >= capTriangles && t < capTriangles + sideTriangles;
    if (!isSide) {
      ASSERT_GT(facing.y, 0.0f) << "cap triangle " << t;
      continue;
    }
    const Vec3f centroid = corner(mesh, t, 0) + corner(mesh, t, 1) + corner(mesh, t, 2);
    ASSERT_GT(facing.dot(Vec3f(centroid.x, 0.0f, centroid.z)), 0.0f) << "side triangle " << t;
    for (std::size_t k = 3 * t; k < 3 * t + 3; ++k) {
      const Vec3f n = mesh.getNormals()[k];
      const Vec3f p = mesh.getVertices()[k];
      ASSERT_TRUE(sameBits(n.y, 0.0f)) << k;
      ASSERT_NEAR(n.length(), 1.0f, 2e-7f) << k;
      ASSERT_GT(n.dot(Vec3f(p.x, 0.0f, p.z)), 0.0f) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CylinderShape,
                         ::testing::Values(Radii{1.0f, 1.0f}, Radii{0.6f, 1.3f}, Radii{-0.5f, -1.0f},
                                           Radii{2.0f, 0.25f}),
                         [](const ::testing::TestParamInfo<Radii>& param) {
                           return "top" + numberName(param.param.top) + "base" + numberName(param.param.base);
                         });

}  // namespace
