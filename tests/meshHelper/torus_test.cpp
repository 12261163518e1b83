/*
 * Checks MeshHelper::createTorus, whose vertices form segments.x rings of segments.y places with
 * no seam duplicates, at index ring * segments.y + place, and whose indices wrap around in both
 * directions. The tests fix the index pattern and some listed vertices, show that both angles and
 * both texture parameters are running float sums, check normals, outer size and winding for
 * several ratios, and expect an empty mesh for non-positive counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
using testing_support::numberName;
using testing_support::sameBits;

namespace {

using Indices = std::vector<std::uint32_t>;

TEST(Torus, FourByThreeIndexPattern) {
  // Four rings of three places give 12 vertices, and 4 * 3 cells of six indices give 72.
  const TriMesh mesh = MeshHelper::createTorus({4, 3}, 0.5f);
  EXPECT_EQ(mesh.getNumVertices(), 12u);
  EXPECT_EQ(mesh.getNormals().size(), 12u);
  EXPECT_EQ(mesh.getTexCoords().size(), 12u);
  const Indices& idx = mesh.getIndices();
  ASSERT_EQ(idx.size(), 72u);
  // Each cell is (a, a + 3, a + 1) and (a + 1, a + 3, a + 4) with places wrapping, so the cell at
  // place 2 uses 2, 5, 0 and 0, 5, 3.
  EXPECT_EQ(Indices(idx.begin(), idx.begin() + 18), (Indices{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5, 2, 5, 0, 0, 5, 3}));
  // The last ring, vertices 9 to 11, closes back onto ring 0.
  EXPECT_EQ(Indices(idx.end() - 6, idx.end()), (Indices{11, 2, 9, 9, 2, 0}));
}

TEST(Torus, ThirtyTwoBySixteenListedVertices) {
  // Ratio 0.25 gives a major radius of 0.5 / 1.25 = 0.4 and a tube radius of 0.4 * 0.25 = 0.1.
  const TriMesh mesh = MeshHelper::createTorus({32, 16}, 0.25f);
  ASSERT_EQ(mesh.getNumVertices(), 512u);
  ASSERT_EQ(mesh.getNumIndices(), 3072u);
  const Indices& idx = mesh.getIndices();
  // Ring 31 starts at 31 * 16 = 496, and its last cell wraps in both directions: place 15 back to
  // place 0 and ring 31 back to ring 0.
  EXPECT_EQ(Indices(idx.end() - 6, idx.end()), (Indices{511, 15, 496, 496, 15, 0}));

  struct Listed {
    std::size_t vertex;
    Vec3f position, normal;
    Vec2f texCoord;
  };
  // Vertex 0 lies at -(0.4 + 0.1) on x; vertex 1 is one tube step, 2 pi / 16, around the tube with
  // u = 1 / 16; vertex 16 is one ring step, 2 pi / 32, around the axis with v = 1 / 32.
  const Listed listed[] = {
      {0, {-0.5f, 0, 0}, {-1, 0, 0}, {0, 0}},
      {1, {-0.4923880f, 0, 0.0382683f}, {-0.9238795f, 0, 0.3826835f}, {0.0625f, 0}},
      {16, {-0.4903927f, -0.0975452f, 0}, {-0.9807853f, -0.1950903f, 0}, {0, 0.03125f}},
  };
  for (const Listed& v : listed) {
    const Vec3f p = mesh.getVertices()[v.vertex];
    const Vec3f n = mesh.getNormals()[v.vertex];
    // Positions and normals are matched to within 3e-7, texture coordinates bit for bit.
    EXPECT_NEAR((p - v.position).length(), 0.0f, 3e-7f) << v.vertex;
    EXPECT_NEAR((n - v.normal).length(), 0.0f, 3e-7f) << v.vertex;
    EXPECT_TRUE(sameBits(mesh.getTexCoords()[v.vertex], v.texCoord)) << v.vertex;
  }
}

// Texture parameters are running sums: ten steps of 0.1 drift from i * 0.1.
TEST(Torus, TexCoordsAccumulate) {
  const int n = 10;
  const TriMesh mesh = MeshHelper::createTorus({n, n}, 0.5f);
  const float step = 1.0f / float(n);
  float sum = 0.0f;
  bool sumDiffersFromProduct = false;
  for (int k = 0; k < n; ++k) {
    // Records whether any running sum departs from k * step, so the test shows that the two really
    // differ.
    sumDiffersFromProduct |= sum != float(k) * step;
    // Place k of ring 0 has u equal to the sum of k steps, and the first vertex of ring k has v
    // equal to that same sum.
    EXPECT_TRUE(sameBits(mesh.getTexCoords()[std::size_t(k)], Vec2f(sum, 0.0f))) << "place " << k;
    EXPECT_TRUE(sameBits(mesh.getTexCoords()[std::size_t(k * n)], Vec2f(0.0f, sum))) << "ring " << k;
    sum = sum + step;
  }
  EXPECT_TRUE(sumDiffersFromProduct);
}

// Both angles are running sums; with 12 steps they drift from i * step, and
// the vertices show it. Ring i, place j from the stated formulas:
TEST(Torus, AnglesAccumulate) {
  const int n = 12;
  const float ratio = 0.5f;
  const TriMesh mesh = MeshHelper::createTorus({n, n}, ratio);
  const float pi = kit::kPiF;
  const float step = (2.0f * pi) / float(n);
  // With ratio 0.5 the major radius is 1 / 3 and the tube radius 1 / 6, so the outer edge reaches
  // 0.5.
  const float majorRadius = 0.5f / (1.0f + ratio);
  const float minorRadius = majorRadius * ratio;
  auto vertexAt = [&](float theta, float phi) {
    const float d = majorRadius + minorRadius * std::cos(phi);
    // Subtracting pi from theta puts ring 0 on the negative x axis.
    return Vec3f(std::cos(theta - pi) * d, std::sin(theta - pi) * d, std::sin(phi) * minorRadius);
  };
  bool productWouldDiffer = false;
  float theta = 0.0f;
  for (int i = 0; i < n; ++i) {
    float phi = 0.0f;
    for (int j = 0; j < n; ++j) {
      const Vec3f p = mesh.getVertices()[std::size_t(i * n + j)];
      ASSERT_TRUE(sameBits(p, vertexAt(theta, phi))) << i << "," << j;
      // The same vertex computed from counter * step must differ for at least one vertex.
      productWouldDiffer |= !sameBits(p, vertexAt(float(i) * step, float(j) * step));
      phi = phi + step;
    }
    theta = theta + step;
  }
  EXPECT_TRUE(productWouldDiffer);
}

class TorusRatio : public ::testing::TestWithParam<float> {};

// Unit normals pointing from the tube's centre line to the vertex, outer
// edge at 0.5, and triangles whose right-hand normals agree with the stored
// ones.
TEST_P(TorusRatio, SurfaceProperties) {
  const float ratio = GetParam();
  const TriMesh mesh = MeshHelper::createTorus({24, 12}, ratio);
  const float majorRadius = 0.5f / (1.0f + ratio);
  float farthest = 0.0f;
  for (std::size_t k = 0; k < mesh.getNumVertices(); ++k) {
    const Vec3f p = mesh.getVertices()[k];
    const Vec3f n = mesh.getNormals()[k];
    // farthest tracks the largest distance from the z axis, which must reach major plus tube
    // radius, 0.5.
    const float axisDistance = std::hypot(p.x, p.y);
    farthest = std::max(farthest, axisDistance);
    // The point of the tube's centre circle nearest the vertex, found by scaling its xy projection
    // to the major radius.
    const Vec3f centreLine = Vec3f(p.x, p.y, 0.0f) * (majorRadius / axisDistance);
    ASSERT_NEAR(n.length(), 1.0f, 2e-7f) << k;
    ASSERT_GT(n.dot(p - centreLine), 0.0f) << k;
  }
  EXPECT_NEAR(farthest, 0.5f, 1e-7f);

  for (std::size_t t = 0; t < mesh.getNumIndices() / 3; ++t) {
    const auto& idx = mesh.getIndices();
    const Vec3f stored =
        mesh.getNormals()[idx[3 * t]] + mesh.getNormals()[idx[3 * t + 1]] + mesh.getNormals()[idx[3 * t + 2]];
    // The sum of the three stored normals stands for the direction the triangle should face.
    ASSERT_GT(faceNormal(mesh, t).dot(stored), 0.0f) << "triangle " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, TorusRatio, ::testing::Values(0.25f, 0.5f, 0.9f),
                         [](const ::testing::TestParamInfo<float>& param) {
                           return "ratio" + numberName(param.param);
                         });

// A negative ratio traces the tube from its inner equator: the winding stays
// counter-clockwise seen from outside, so it now opposes the stored normals,
// which point into the tube.
TEST(Torus, NegativeRatioNormalsPointIntoTheTube) {
  const TriMesh mesh = MeshHelper::createTorus({24, 12}, -0.5f);
  for (std::size_t t = 0; t < mesh.getNumIndices() / 3; ++t) {
    // Only the first corner's stored normal is compared with each triangle's face normal.
    const Vec3f stored = mesh.getNormals()[mesh.getIndices()[3 * t]];
    ASSERT_LT(faceNormal(mesh, t).dot(stored), 0.0f) << "triangle " << t;
  }
}

TEST(Torus, NonPositiveCountsGiveEmptyMesh) {
  for (const Vec2i& s : {Vec2i(0, 3), Vec2i(3, 0), Vec2i(-2, 4), Vec2i(4, -2)}) {
    // Zero or a negative value in either count must give an empty mesh.
    EXPECT_TRUE(isEmpty(MeshHelper::createTorus(s, 0.5f))) << s.x << "x" << s.y;
  }
}

}  // namespace
