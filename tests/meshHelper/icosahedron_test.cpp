/*
 * Tests MeshHelper::createIcosahedron. Division 0 and 1 give the plain solid of 12 vertices and 20
 * triangles, whose indices, normals, positions and texture coordinates are pinned to tables.
 * Higher divisions append vertices that lie on the sphere of radius 0.5. Other tests check that
 * the plain solid is closed and outward facing, that counts grow per level as listed, and how u
 * and v behave at the seam and at the extremes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "FloatBits.h"
#include "MeshChecks.h"
#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec3f;
using testing_support::faceNormal;
using testing_support::sameBits;
using testing_support::sameBitsArray;
using testing_support::sameMesh;

namespace {

constexpr float kA = 0.525731087f;
constexpr float kB = 0.850650787f;

// Twenty index triples compared with operator==, so both triangle order and the rotation within
// each triple must match exactly.
const std::vector<std::uint32_t> kTriangleTable = {
    0, 8,  3, 0, 3, 9,  1, 2, 11, 1,  10, 2, 4, 0, 7, 4, 7, 1,  6, 3, 5, 6, 5, 2,  8, 4, 11, 8, 11, 5,
    9, 10, 7, 9, 6, 10, 8, 0, 4,  11, 4,  1, 0, 9, 7, 1, 7, 10, 3, 8, 5, 2, 5, 11, 3, 6, 9,  2, 10, 6,
};

TEST(Icosahedron, LevelsZeroAndOneArePlain) {
  const TriMesh plain = MeshHelper::createIcosahedron(1);
  // Division 0 gives the same mesh as division 1; neither refines.
  EXPECT_TRUE(sameMesh(MeshHelper::createIcosahedron(0), plain));
  EXPECT_EQ(plain.getIndices(), kTriangleTable);

  const std::vector<Vec3f> directions = {
      {kA, 0, kB},   {kA, 0, -kB}, {-kA, 0, -kB}, {-kA, 0, kB}, {kB, kA, 0},   {-kB, kA, 0},
      {-kB, -kA, 0}, {kB, -kA, 0}, {0, kB, kA},   {0, -kB, kA}, {0, -kB, -kA}, {0, kB, -kA},
  };
  // Normals equal the direction table bit for bit, and each position is its direction times 0.5,
  // so a vertex lies half as far out as its normal.
  EXPECT_TRUE(sameBitsArray(plain.getNormals(), directions));
  std::vector<Vec3f> halves;
  for (const Vec3f& d : directions) halves.push_back(d * 0.5f);
  EXPECT_TRUE(sameBitsArray(plain.getVertices(), halves));
  EXPECT_TRUE(sameBits(plain.getVertices()[0], Vec3f(0.262865543f, 0.0f, 0.425325394f)));

  // v depends only on y here: the four directions with y 0 get 0.5, and larger y gives smaller v.
  const Vec2f uv[] = {{0.588104f, 0.5f},  {0.911896f, 0.5f},  {0.088104f, 0.5f},  {0.411896f, 0.5f},
                      {0.75f, 0.323792f}, {0.25f, 0.323792f}, {0.25f, 0.676208f}, {0.75f, 0.676208f},
                      {0.5f, 0.176208f},  {0.5f, 0.823792f},  {1.0f, 0.823792f},  {1.0f, 0.176208f}};
  ASSERT_EQ(plain.getTexCoords().size(), 12u);
  for (std::size_t k = 0; k < 12; ++k) {
    EXPECT_NEAR(plain.getTexCoords()[k].x, uv[k].x, 6e-7f) << k;
    EXPECT_NEAR(plain.getTexCoords()[k].y, uv[k].y, 6e-7f) << k;
  }
  // atan2 of +0 over a negative z is +pi: u is exactly 1 on the -z meridian.
  EXPECT_TRUE(sameBits(plain.getTexCoords()[10].x, 1.0f));
  EXPECT_TRUE(sameBits(plain.getTexCoords()[11].x, 1.0f));
}

// Counter-clockwise seen from outside, and every edge run once each way: the
// surface is closed and consistently oriented.
TEST(Icosahedron, ClosedAndOutwardFacing) {
  const TriMesh mesh = MeshHelper::createIcosahedron(1);
  // Counts directed edges. A closed, consistently oriented 20-triangle surface has 60, each seen
  // once with its reverse also present.
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  const auto& idx = mesh.getIndices();
  for (std::size_t t = 0; t < 20; ++t) {
    const Vec3f centroid =
        testing_support::corner(mesh, t, 0) + testing_support::corner(mesh, t, 1) + testing_support::corner(mesh, t, 2);
    // The sum of the three corners is three times the centroid, which keeps the sign of the dot
    // product.
    EXPECT_GT(faceNormal(mesh, t).dot(centroid), 0.0f) << t;
    for (int k = 0; k < 3; ++k) ++edges[{idx[3 * t + k], idx[3 * t + (k + 1) % 3]}];
  }
  EXPECT_EQ(edges.size(), 60u);
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
  }
}

struct LevelCount {
  std::uint32_t division;
  std::size_t triangles, vertices;
};

class IcosahedronLevels : public ::testing::TestWithParam<LevelCount> {};

// New vertices lie on the sphere of radius 0.5 with averaged normals that
// point their way, and every triangle still faces outward.
TEST_P(IcosahedronLevels, RefinesTowardsTheSphere) {
  const LevelCount c = GetParam();
  const TriMesh mesh = MeshHelper::createIcosahedron(c.division);
  ASSERT_EQ(mesh.getNumIndices(), 3 * c.triangles);
  ASSERT_EQ(mesh.getNumVertices(), c.vertices);
  ASSERT_EQ(mesh.getNormals().size(), c.vertices);
  ASSERT_EQ(mesh.getTexCoords().size(), c.vertices);
  // Indices below 12 are the original vertices; refinement only appends.
  for (std::size_t k = 12; k < c.vertices; ++k) {
    const Vec3f p = mesh.getVertices()[k];
    const Vec3f n = mesh.getNormals()[k];
    ASSERT_NEAR(p.length(), 0.5f, 1e-7f) << k;
    ASSERT_GT(n.dot(p), 0.0f) << k;
    // One step averages two unit normals: parallel to the projected point.
    // Later steps average normals of unequal length, which only lean its way.
    if (c.division == 2) {
      ASSERT_NEAR(n.cross(p).length(), 0.0f, 1e-7f) << k;
      ASSERT_NEAR(n.length(), 0.8507f, 1e-4f) << k;
    }
  }
  for (std::size_t t = 0; t < c.triangles; ++t) {
    const Vec3f centroid =
        testing_support::corner(mesh, t, 0) + testing_support::corner(mesh, t, 1) + testing_support::corner(mesh, t, 2);
    ASSERT_GT(faceNormal(mesh, t).dot(centroid), 0.0f) << t;
  }
}

// Each step splits every triangle into four and appends three unshared midpoints per old triangle.
// Division 2 gives 12 + 3*20 = 72, division 3 gives 72 + 3*80 = 312.
INSTANTIATE_TEST_SUITE_P(Table, IcosahedronLevels,
                         ::testing::Values(LevelCount{2, 80, 72}, LevelCount{3, 320, 312}, LevelCount{5, 5120, 5112}),
                         [](const ::testing::TestParamInfo<LevelCount>& param) {
                           return "division" + std::to_string(param.param.division);
                         });

TEST(Icosahedron, MidpointAcrossTheSeamAveragesU) {
  const TriMesh mesh = MeshHelper::createIcosahedron(2);
  // Triangle 2 is (1, 2, 11); its first new vertex is the midpoint of 1-2.
  const std::size_t midpoint = 12 + 3 * 2;
  // Vertices 1 and 2 have u near 0.912 and 0.088, so plain averaging gives 0.5, not a value near
  // the seam. Their x are opposite, so the midpoint's x is exactly 0.
  EXPECT_NEAR(mesh.getTexCoords()[midpoint].x, 0.5f, 1e-6f);
  EXPECT_EQ(mesh.getVertices()[midpoint].x, 0.0f);
}

// No vertex sits on a pole, so on the plain solid v stays within about 0.176 to 0.824.
TEST(Icosahedron, NoVertexOnTheYAxis) {
  const TriMesh mesh = MeshHelper::createIcosahedron(1);
  const auto [lowest, highest] = std::minmax_element(mesh.getTexCoords().begin(), mesh.getTexCoords().end(),
                                                     [](const Vec2f& a, const Vec2f& b) { return a.y < b.y; });
  EXPECT_NEAR(lowest->y, 0.176208f, 6e-7f);
  EXPECT_NEAR(highest->y, 0.823792f, 6e-7f);
}

}  // namespace
