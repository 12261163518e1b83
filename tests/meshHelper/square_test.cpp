/*
 * Checks MeshHelper::createSquare, which lays a unit square centred on the origin in the z = 0
 * plane as cells of six unshared vertices, stored row by row with x varying fastest. The tests
 * compare one cell bit for bit with a table, size the output for several counts, check that far
 * edges, texture coordinates and edges shared by neighbours come from the same float products, and
 * check that every triangle turns clockwise seen from +Z.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FloatBits.h"
#include "MeshChecks.h"
#include "ParamNames.h"
#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;
using testing_support::faceNormal;
using testing_support::isTriangleSoup;
using testing_support::sameBits;
using testing_support::sameBitsArray;
using testing_support::sizeName;

namespace {

// Places of a cell's corners within its six vertices.
constexpr std::size_t kUpperLeft = 0, kLowerRight = 1, kUpperRight = 5;

// The two triangles are (upper left, lower right, lower left) and (lower right, upper left, upper
// right); for a single cell each texture coordinate is its position plus 0.5.
TEST(Square, SingleCellMatchesTable) {
  const TriMesh mesh = MeshHelper::createSquare({1, 1});
  ASSERT_TRUE(isTriangleSoup(mesh, 6));
  EXPECT_TRUE(sameBitsArray(mesh.getVertices(), {{-0.5f, 0.5f, 0.0f},
                                                 {0.5f, -0.5f, 0.0f},
                                                 {-0.5f, -0.5f, 0.0f},
                                                 {0.5f, -0.5f, 0.0f},
                                                 {-0.5f, 0.5f, 0.0f},
                                                 {0.5f, 0.5f, 0.0f}}));
  EXPECT_TRUE(sameBitsArray(mesh.getTexCoords(), {{0, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(sameBitsArray(mesh.getNormals(), std::vector<Vec3f>(6, Vec3f(0, 0, 1))));
}

// One table row: segment counts and the vertex count expected, six per cell.
struct SquareCount {
  Vec2i segments;
  std::size_t vertices;
};

class SquareCounts : public ::testing::TestWithParam<SquareCount> {};

TEST_P(SquareCounts, SixVerticesPerCellOrEmpty) {
  const SquareCount c = GetParam();
  const TriMesh mesh = MeshHelper::createSquare(c.segments);
  EXPECT_TRUE(isTriangleSoup(mesh, c.vertices));
  // Every normal must be exactly +Z, whatever the cell count.
  for (const Vec3f& n : mesh.getNormals()) ASSERT_TRUE(sameBits(n, Vec3f(0, 0, 1)));
}

// 3x4 gives 12 cells and 72 vertices; any count of zero or below, INT_MIN in both included, must
// give an empty mesh.
INSTANTIATE_TEST_SUITE_P(Table, SquareCounts,
                         ::testing::Values(SquareCount{{1, 1}, 6}, SquareCount{{2, 1}, 12}, SquareCount{{3, 4}, 72},
                                           SquareCount{{0, 5}, 0}, SquareCount{{5, 0}, 0}, SquareCount{{-1, 3}, 0},
                                           SquareCount{{3, -1}, 0}, SquareCount{{INT_MIN, INT_MIN}, 0}),
                         [](const ::testing::TestParamInfo<SquareCount>& param) {
                           return sizeName(param.param.segments);
                         });

TEST(Square, SecondCellStartsAtItsUpperLeftCorner) {
  const TriMesh mesh = MeshHelper::createSquare({2, 1});
  // With two columns the step is 0.5, so the second cell's u is 1 * 0.5 and its left edge that
  // minus 0.5, which is 0.
  EXPECT_TRUE(sameBits(mesh.getVertices()[6], Vec3f(0.0f, 0.5f, 0.0f)));
  EXPECT_TRUE(sameBits(mesh.getTexCoords()[6], Vec2f(0.5f, 1.0f)));
}

// float(n) * (1 / n) is exactly 1 for n up to 40 and one unit short at 41.
TEST(Square, FarEdgeIsCountTimesStep) {
  for (int n = 1; n <= 41; ++n) {
    // The edge is the product minus 0.5 and the texture coordinate the product itself, so n = 41
    // gives 0.99999994 - 0.5 = 0.49999994.
    const float edge = n == 41 ? 0.49999994f : 0.5f;
    const float tex = n == 41 ? 0.99999994f : 1.0f;
    // The last cell starts at vertex 6 * (n - 1), and its upper right corner is place 5 within it.
    const std::size_t last = 6 * std::size_t(n - 1) + kUpperRight;

    const TriMesh wide = MeshHelper::createSquare({n, 1});
    EXPECT_TRUE(sameBits(wide.getVertices()[last].x, edge)) << n << " columns";
    EXPECT_TRUE(sameBits(wide.getTexCoords()[last].x, tex)) << n << " columns";

    const TriMesh tall = MeshHelper::createSquare({1, n});
    // A single column with n rows checks the same rounding along y.
    EXPECT_TRUE(sameBits(tall.getVertices()[last].y, edge)) << n << " rows";
    EXPECT_TRUE(sameBits(tall.getTexCoords()[last].y, tex)) << n << " rows";
  }
}

// u is the product itself: the position plus 0.5 would give 0.099999994.
TEST(Square, TexCoordIsTheProductNotThePositionPlusHalf) {
  const TriMesh mesh = MeshHelper::createSquare({10, 1});
  const std::size_t secondCell = 6;
  // In ten columns the second cell's u is 1 * 0.1; its x is 0.1 - 0.5, which rounds to -0.4, and
  // adding 0.5 back gives 0.099999994, so u cannot have been derived from x.
  EXPECT_TRUE(sameBits(mesh.getTexCoords()[secondCell + kUpperLeft].x, 0.1f));
  EXPECT_TRUE(sameBits(mesh.getVertices()[secondCell + kUpperLeft].x, -0.4f));
  EXPECT_TRUE(sameBits(mesh.getVertices()[secondCell + kUpperLeft].x + 0.5f, 0.099999994f));
}

// Neighbouring cells compute a shared edge from the same whole number, so
// both hold the same bits.
TEST(Square, SharedEdgesAreBitIdentical) {
  const int columns = 7, rows = 5;
  const TriMesh mesh = MeshHelper::createSquare({columns, rows});
  const auto& p = mesh.getVertices();
  const auto& t = mesh.getTexCoords();
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      // Cells are numbered row by row, so cell (i, j) starts at vertex 6 * (j * columns + i).
      const std::size_t cell = 6 * std::size_t(j * columns + i);
      if (i + 1 < columns) {
        const std::size_t right = cell + 6;
        // The right neighbour's upper left corner must equal this cell's upper right corner in
        // every component.
        ASSERT_TRUE(sameBits(p[cell + kUpperRight], p[right + kUpperLeft])) << i << "," << j;
        ASSERT_TRUE(sameBits(t[cell + kUpperRight], t[right + kUpperLeft])) << i << "," << j;
      }
      if (j + 1 < rows) {
        const std::size_t above = cell + 6 * std::size_t(columns);
        // Going up a row only y is compared: the upper edge of this cell against the lower edge of
        // the cell above.
        ASSERT_TRUE(sameBits(p[cell + kUpperRight].y, p[above + kLowerRight].y)) << i << "," << j;
        ASSERT_TRUE(sameBits(t[cell + kUpperRight].y, t[above + kLowerRight].y)) << i << "," << j;
      }
    }
  }
}

TEST(Square, EveryTriangleIsClockwiseFromPlusZ) {
  const TriMesh mesh = MeshHelper::createSquare({6, 4});
  // A face normal with negative z means the triangle turns clockwise seen from +Z, opposite to the
  // stored +Z normals.
  for (std::size_t t = 0; t < mesh.getNumIndices() / 3; ++t) ASSERT_LT(faceNormal(mesh, t).z, 0.0f) << t;
}

}  // namespace
