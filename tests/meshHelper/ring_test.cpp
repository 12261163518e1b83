/*
 * Tests MeshHelper::createRing and createCircle. They lay an annulus out to radius 1 in the z = 0
 * plane with normal +z, as a soup of cells holding six vertices each, in the order A, C, B, B, C,
 * D. Cells are stored band by band from the inner radius outward, and segment by segment around
 * the angle. createCircle is checked to equal the ring with inner radius 0. Tests pin corner bits,
 * crack-free joins, accumulated angles and radii, winding, degenerate shapes and empty results for
 * non-positive counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FloatBits.h"
#include "MeshChecks.h"
#include "ParamNames.h"
#include "kit/KitMath.h"
#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;
using testing_support::faceNormal;
using testing_support::isEmpty;
using testing_support::isTriangleSoup;
using testing_support::numberName;
using testing_support::sameBits;
using testing_support::sameMesh;
using testing_support::sizeName;

namespace {

// Places of a cell's corners within its six vertices A, C, B, B, C, D.
constexpr std::size_t kA = 0, kC = 1, kB = 2, kD = 5;

// Cells are stored band-major, so band 1, segment 3 of 4 starts at 6*(1*4+3) = 42.
std::size_t cellStart(const Vec2i& segments, int band, int segment) {
  return 6 * std::size_t(band * segments.x + segment);
}

TEST(Ring, FourByTwoQuarterInner) {
  const Vec2i segments(4, 2);
  const TriMesh mesh = MeshHelper::createRing(segments, 0.25f);
  ASSERT_TRUE(isTriangleSoup(mesh, 48));
  for (const Vec3f& n : mesh.getNormals()) ASSERT_TRUE(sameBits(n, Vec3f(0, 0, 1)));

  const auto& p = mesh.getVertices();
  EXPECT_TRUE(sameBits(p[0], Vec3f(0.25f, 0.0f, 0.0f)));
  EXPECT_TRUE(sameBits(p[1], Vec3f(0.625f, 0.0f, 0.0f)));
  EXPECT_TRUE(sameBits(p[4], p[1]));
  EXPECT_TRUE(sameBits(p[2], p[3]));
  for (const auto& [place, radius] : {std::pair{2, 0.25f}, std::pair{5, 0.625f}}) {
    EXPECT_NEAR(p[place].x, 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(p[place].y, radius);
  }
  EXPECT_TRUE(sameBits(mesh.getTexCoords()[0], Vec2f(0.625f, 0.5f)));
  EXPECT_TRUE(sameBits(mesh.getTexCoords()[1], Vec2f(0.8125f, 0.5f)));

  // The last cell's far corners are moved back to angle 0 exactly.
  const std::size_t last = cellStart(segments, 1, 3);
  EXPECT_TRUE(sameBits(p[last + kB], Vec3f(0.625f, 0.0f, 0.0f)));
  EXPECT_TRUE(sameBits(p[last + kD], Vec3f(1.0f, 0.0f, 0.0f)));
}

// At inner radius 0 each cell's A and B coincide at the centre. The first triangle (A, C, B) then
// has zero area, and only the second, (B, C, D), is a wedge. Every centre copy maps to uv (0.5,
// 0.5).
TEST(Circle, ThreeWedgesAndThreeDegenerateTriangles) {
  const TriMesh mesh = MeshHelper::createCircle({3, 1});
  ASSERT_TRUE(isTriangleSoup(mesh, 18));
  for (std::size_t t = 0; t < 6; ++t) {
    const float area = faceNormal(mesh, t).z;
    if (t % 2 == 0) {
      EXPECT_EQ(area, 0.0f) << t;
    } else {
      EXPECT_GT(area, 0.1f) << t;
    }
  }
  EXPECT_TRUE(sameBits(mesh.getVertices()[kC], Vec3f(1.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(sameBits(mesh.getTexCoords()[kC], Vec2f(1.0f, 0.5f)));
  for (std::size_t cell = 0; cell < 3; ++cell) {
    for (std::size_t centre : {kA, kB, kB + 1}) {
      EXPECT_TRUE(sameBits(mesh.getTexCoords()[6 * cell + centre], Vec2f(0.5f, 0.5f))) << cell << " " << centre;
    }
  }
}

TEST(Circle, IsTheRingWithInnerRadiusZero) {
  // (0, 2) checks that both meshes are empty alike.
  for (const Vec2i& s : {Vec2i(3, 1), Vec2i(7, 3), Vec2i(16, 4), Vec2i(0, 2)}) {
    EXPECT_TRUE(sameMesh(MeshHelper::createCircle(s), MeshHelper::createRing(s, 0.0f))) << s.x << "x" << s.y;
  }
}

// Band radii are running sums; each band's outer radius is the next band's
// inner radius to the bit.
TEST(Circle, ThreeBandsStartAtRunningSums) {
  const Vec2i segments(5, 3);
  const TriMesh mesh = MeshHelper::createCircle(segments);
  const auto& p = mesh.getVertices();
  // Band starts accumulate a float step of one third, so band 2 starts at 0.6666667, yet the last
  // band's outer corner is still exactly 1.
  const float starts[] = {0.0f, 0.33333334f, 0.6666667f};
  for (int band = 0; band < 3; ++band) {
    const std::size_t cell = cellStart(segments, band, 0);
    EXPECT_TRUE(sameBits(p[cell + kA].x, starts[band])) << band;
    const float outer = p[cell + kC].x;
    if (band < 2) {
      EXPECT_TRUE(sameBits(outer, p[cellStart(segments, band + 1, 0) + kA].x)) << band;
    } else {
      EXPECT_TRUE(sameBits(outer, 1.0f));
    }
  }
}

// A segment's far corners are the next segment's near corners, the last
// segment closes onto the first, and a band's outer corners are the next
// band's inner ones, so the soup has no cracks.
TEST(Ring, SegmentsJoinWithoutCracks) {
  const Vec2i segments(7, 3);
  const TriMesh mesh = MeshHelper::createRing(segments, 0.3f);
  const auto& p = mesh.getVertices();
  const auto& t = mesh.getTexCoords();
  for (int band = 0; band < segments.y; ++band) {
    for (int i = 0; i < segments.x; ++i) {
      const std::size_t cell = cellStart(segments, band, i);
      const std::size_t next = cellStart(segments, band, (i + 1) % segments.x);
      ASSERT_TRUE(sameBits(p[cell + kB], p[next + kA])) << band << "," << i;
      ASSERT_TRUE(sameBits(p[cell + kD], p[next + kC])) << band << "," << i;
      ASSERT_TRUE(sameBits(t[cell + kD], t[next + kC])) << band << "," << i;
      if (band + 1 < segments.y) {
        const std::size_t outward = cellStart(segments, band + 1, i);
        ASSERT_TRUE(sameBits(p[cell + kC], p[outward + kA])) << band << "," << i;
        ASSERT_TRUE(sameBits(p[cell + kD], p[outward + kB])) << band << "," << i;
      }
    }
  }
}

// The angle is a running sum: with 12 segments it drifts from i * step, and
// the corners show it.
TEST(Ring, AnglesAccumulate) {
  const Vec2i segments(12, 1);
  const TriMesh mesh = MeshHelper::createRing(segments, 0.5f);
  const float step = kit::kTwoPiF / 12.0f;
  float angle = 0.0f;
  bool productWouldDiffer = false;
  for (int i = 0; i < segments.x; ++i) {
    const Vec3f corner = mesh.getVertices()[cellStart(segments, 0, i) + kC];
    EXPECT_TRUE(sameBits(corner, Vec3f(std::cos(angle), std::sin(angle), 0.0f))) << i;
    const float product = float(i) * step;
    // Records whether computing the angle as i * step gives different bits for some corner. The
    // expectation below requires at least one, so the test tells running sums from products.
    productWouldDiffer |= !sameBits(corner, Vec3f(std::cos(product), std::sin(product), 0.0f));
    angle = angle + step;
  }
  EXPECT_TRUE(productWouldDiffer);
}

struct RingShape {
  Vec2i segments;
  float innerRadius;
  int turning;  // +1 counter-clockwise from +z, -1 clockwise; degenerate triangles allowed
};

class RingWinding : public ::testing::TestWithParam<RingShape> {};

// Triangles whose faceNormal z is exactly 0 are skipped. At least half of all triangles must be
// non-degenerate and turn the stated way.
TEST_P(RingWinding, NonDegenerateTrianglesTurnAsStated) {
  const RingShape c = GetParam();
  const TriMesh mesh = MeshHelper::createRing(c.segments, c.innerRadius);
  ASSERT_TRUE(isTriangleSoup(mesh, 6 * std::size_t(c.segments.x * c.segments.y)));
  std::size_t turning = 0;
  for (std::size_t t = 0; t < mesh.getNumIndices() / 3; ++t) {
    const float z = faceNormal(mesh, t).z;
    if (z == 0.0f) continue;
    ASSERT_EQ(z > 0.0f ? 1 : -1, c.turning) << "triangle " << t;
    ++turning;
  }
  EXPECT_GE(turning, mesh.getNumIndices() / 6);
}

// Inner radius 2 lies beyond the outer radius 1, so the bands step inward and the triangles turn
// clockwise.
INSTANTIATE_TEST_SUITE_P(Table, RingWinding,
                         ::testing::Values(RingShape{{8, 3}, 0.2f, 1}, RingShape{{3, 1}, 0.0f, 1},
                                           RingShape{{6, 2}, 0.0f, 1}, RingShape{{5, 2}, 2.0f, -1}),
                         [](const ::testing::TestParamInfo<RingShape>& param) {
                           return sizeName(param.param.segments) + "inner" + numberName(param.param.innerRadius);
                         });

TEST(Ring, DegenerateShapes) {
  // One segment: its far corners are forced back to angle 0.
  const TriMesh single = MeshHelper::createRing({1, 3}, 0.2f);
  ASSERT_TRUE(isTriangleSoup(single, 18));
  // Near corners already lie at angle 0, so every vertex in every band has y exactly 0.
  for (const Vec3f& p : single.getVertices()) EXPECT_EQ(p.y, 0.0f);
  // Inner radius 1: every band has zero width.
  const TriMesh flat = MeshHelper::createRing({6, 2}, 1.0f);
  for (std::size_t t = 0; t < flat.getNumIndices() / 3; ++t) EXPECT_EQ(faceNormal(flat, t).z, 0.0f) << t;
}

TEST(Ring, NonPositiveCountsGiveEmptyMesh) {
  // A zero or negative count in either place empties both the ring and the circle.
  for (const Vec2i& s : {Vec2i(0, 3), Vec2i(3, 0), Vec2i(-2, 4), Vec2i(4, -2), Vec2i(0, 0)}) {
    EXPECT_TRUE(isEmpty(MeshHelper::createRing(s, 0.25f))) << s.x << "x" << s.y;
    EXPECT_TRUE(isEmpty(MeshHelper::createCircle(s))) << s.x << "x" << s.y;
  }
}

}  // namespace
