/*
 * Checks MeshHelper::createSphere, first through a table of segment counts and expected array
 * sizes, then through one 120 by 120 sphere whose index order, pole ring, sample vertices,
 * normals, texture coordinates and winding are compared with fixed values. The table's rows follow
 * vertices = (y + 1) * x and indices = 6 * x * y + 3 * x, the last 3 * x being a degenerate tail
 * over the final ring. The sphere shared by the later tests is built once and only read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FloatBits.h"
#include "ParamNames.h"
#include "meshHelper/MeshHelper.h"

using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;
using testing_support::sameBits;
using testing_support::sizeName;

namespace {

// One table row: the segment counts and the vertex and index counts they must yield.
struct CountCase {
  Vec2i segments;
  std::size_t vertices;
  std::size_t indices;
};

// Lets gtest print a row as "XxY" instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.segments.x << "x" << c.segments.y; }

class SphereCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(SphereCounts, VertexAndIndexCounts) {
  const CountCase c = GetParam();
  const kit::TriMesh mesh = MeshHelper::createSphere(c.segments);
  EXPECT_EQ(mesh.getNumVertices(), c.vertices);
  EXPECT_EQ(mesh.getNormals().size(), c.vertices);
  EXPECT_EQ(mesh.getTexCoords().size(), c.vertices);
  EXPECT_EQ(mesh.getNumIndices(), c.indices);
  EXPECT_TRUE(mesh.getColorsRgb().empty());
  // ASSERT stops at the first index past the vertex array, so a broken mesh reports once rather
  // than thousands of times.
  for (std::uint32_t index : mesh.getIndices()) ASSERT_LT(index, mesh.getNumVertices());
}

// Worked rows: 4x3 gives 4 * 4 = 16 vertices and 72 + 12 = 84 indices; 3x0 keeps one ring of 3
// vertices with only the 9-index tail; a non-positive x or a negative y yields an empty mesh.
INSTANTIATE_TEST_SUITE_P(Table, SphereCounts,
                         ::testing::Values(CountCase{{120, 120}, 14520, 86760}, CountCase{{4, 3}, 16, 84},
                                           CountCase{{3, 0}, 3, 9}, CountCase{{1, 1}, 2, 9}, CountCase{{0, 5}, 0, 0},
                                           CountCase{{4, -1}, 0, 0}, CountCase{{-3, 4}, 0, 0}, CountCase{{0, 0}, 0, 0}),
                         [](const ::testing::TestParamInfo<CountCase>& param) {
                           return sizeName(param.param.segments);
                         });

// A function-local static, built on first call, so the 86760-index sphere is generated once for
// every test that uses it.
const kit::TriMesh& sphere120() {
  static const kit::TriMesh mesh = MeshHelper::createSphere({120, 120});
  return mesh;
}

TEST(Sphere, IndexArrayBeginsAndEndsAsSpecified) {
  const auto& idx = sphere120().getIndices();
  const std::vector<std::uint32_t> head(idx.begin(), idx.begin() + 9);
  const std::vector<std::uint32_t> tail(idx.end() - 6, idx.end());
  // The first band's cells each give two triangles, such as (0, 120, 1) and (1, 120, 121), joining
  // place j of ring 0 to places j and j + 1 of ring 1.
  EXPECT_EQ(head, (std::vector<std::uint32_t>{0, 120, 1, 1, 120, 121, 1, 121, 2}));
  // The tail ends with degenerate triangles on the last ring, whose first vertex is 120 * 120 =
  // 14400, wrapping from place 119 back to it.
  EXPECT_EQ(tail, (std::vector<std::uint32_t>{14518, 14519, 14519, 14519, 14400, 14400}));
}

TEST(Sphere, SmallCasesKeepTheDegenerateTail) {
  // The indices are copied so they outlive the temporary mesh returned by createSphere.
  const auto four = MeshHelper::createSphere({4, 3}).getIndices();
  EXPECT_EQ(std::vector<std::uint32_t>(four.end() - 12, four.end()),
            (std::vector<std::uint32_t>{12, 13, 13, 13, 14, 14, 14, 15, 15, 15, 12, 12}));

  // With no bands only ring 0 exists, so every vertex is the pole and the indices are nothing but
  // the degenerate tail.
  const kit::TriMesh flat = MeshHelper::createSphere({3, 0});
  EXPECT_EQ(flat.getIndices(), (std::vector<std::uint32_t>{0, 1, 1, 1, 2, 2, 2, 0, 0}));
  for (const Vec3f& p : flat.getVertices()) EXPECT_EQ(p, Vec3f(0, 0, -1));
}

TEST(Sphere, FirstRingIsThePole) {
  const kit::TriMesh& mesh = sphere120();
  for (int i = 0; i < 120; ++i) {
    // All 120 places of ring 0 share the pole's position and normal; the streamed i names the
    // failing place.
    EXPECT_EQ(mesh.getVertices()[i], Vec3f(0, 0, -1)) << i;
    EXPECT_EQ(mesh.getNormals()[i], Vec3f(0, 0, -1)) << i;
    EXPECT_EQ(mesh.getTexCoords()[i], Vec2f(0.5f, 0.5f)) << i;
  }
}

TEST(Sphere, RingOnePlaceZeroIsOneStepFromPoleAndFromX) {
  const kit::TriMesh& mesh = sphere120();
  const Vec3f p = mesh.getVertices()[120];
  const Vec2f t = mesh.getTexCoords()[120];
  // Ring 1, place 0 sits one theta step (pi / 120) from the pole and already one phi step (2 pi /
  // 120) from the x axis; the expected texture coordinates are 0.5 plus half of x and y, e.g. 0.5
  // + 0.0261411 / 2 = 0.5130705.
  EXPECT_NEAR(p.x, 0.0261411, 5e-7);
  EXPECT_NEAR(p.y, 0.0013700, 5e-7);
  EXPECT_NEAR(p.z, -0.9996573, 5e-7);
  EXPECT_NEAR(t.x, 0.5130705, 5e-7);
  EXPECT_NEAR(t.y, 0.5006850, 5e-7);
}

// theta and phi are accumulated by repeated single-precision addition: after
// 120 steps theta is 3.1415949 (past pi) and the last place's phi 6.2831898.
// Values computed as counter x step would differ in the last bits.
TEST(Sphere, AccumulatedAnglesAreBitExact) {
  const float theta = 3.1415949f;
  const float phi = 6.2831898f;
  const float s = std::sin(theta);
  const Vec3f expected(s * std::cos(phi), s * std::sin(phi), -std::cos(theta));
  const kit::TriMesh& mesh = sphere120();
  // Index 120 * 120 + 119 = 14519 is the last vertex: ring 120, place 119, whose phi has been
  // summed 120 times.
  EXPECT_TRUE(sameBits(mesh.getVertices()[120 * 120 + 119], expected));
  EXPECT_TRUE(sameBits(mesh.getNormals()[120 * 120 + 119], expected.normalized()));
  // The last ring lies mirrored through the axis, just past the pole z = +1.
  EXPECT_LT(mesh.getVertices()[120 * 120 + 119].x, 0.0f);
  // The distance from the axis is |sin(theta)|, and theta overshoots pi by about 2.2e-6.
  EXPECT_NEAR(std::hypot(expected.x, expected.y), 2.2e-6, 0.1e-6);
}

TEST(Sphere, NormalsAreUnitAndOutwardTexCoordsInDisc) {
  const kit::TriMesh& mesh = sphere120();
  for (std::size_t k = 0; k < mesh.getNumVertices(); ++k) {
    const Vec3f n = mesh.getNormals()[k];
    const Vec3f p = mesh.getVertices()[k];
    ASSERT_NEAR(n.length(), 1.0f, 2e-7f) << k;
    // Vertices lie on the unit sphere, so an outward unit normal has a dot product with its
    // position close to 1.
    ASSERT_GT(n.dot(p), 0.99f) << k;
    const Vec2f d = mesh.getTexCoords()[k] - Vec2f(0.5f, 0.5f);
    // Texture coordinates must stay within the disc of radius 0.5 around the centre, allowing 1e-6
    // of rounding.
    ASSERT_LE(d.length(), 0.5f + 1e-6f) << k;
  }
}

// Away from the poles both triangles of a cell run clockwise seen from outside.
TEST(Sphere, TrianglesWindClockwiseFromOutside) {
  const kit::TriMesh& mesh = sphere120();
  const auto& idx = mesh.getIndices();
  const auto& v = mesh.getVertices();
  // Each band holds 120 cells of 6 indices; the first and the last ten of the 120 bands are left
  // out.
  const std::size_t firstMidBand = 6 * 120 * 10;  // skip the degenerate first band
  const std::size_t endMidBand = 6 * 120 * 110;
  for (std::size_t t = firstMidBand; t < endMidBand; t += 3) {
    const Vec3f a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
    // A negative dot of the right-hand normal with the centroid direction a + b + c means the
    // triangle turns clockwise as seen from outside.
    const Vec3f rightHandNormal = (b - a).cross(c - a);
    ASSERT_LT(rightHandNormal.dot(a + b + c), 0.0f) << "triangle " << t / 3;
  }
}

}  // namespace
