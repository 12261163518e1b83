/*
 * Checks MeshHelper::subdivide in its mesh form and its array form. A division of 0 or 1, or input
 * without indices or positions, returns the input as it was. Each step beyond that splits every
 * triangle into four and appends three midpoints per triangle after the existing vertices,
 * interpolating positions, normals and texture coordinates as a + (b - a) * 0.5 and dropping
 * colours. Optional projection moves only the new vertices, and indices that are out of range or
 * do not form whole triangles raise standard exceptions and leave the input unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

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

using Indices = std::vector<std::uint32_t>;

// One counter-clockwise triangle with normals, texture coordinates and
// colours; coordinates chosen so that a + (b - a) / 2 and (a + b) / 2 differ.
TriMesh oneTriangle() {
  // All positions share z = 0.3, so every child stays in one plane and its face normal can be
  // judged by its z alone.
  TriMesh mesh;
  const Vec3f positions[] = {{0.1f, 0.7f, 0.3f}, {2.3f, 0.2f, 0.3f}, {0.4f, 1.9f, 0.3f}};
  mesh.appendVertices(positions, 3);
  for (const Vec3f& n : {Vec3f(0, 0, 1), Vec3f(0.6f, 0, 0.8f), Vec3f(0, 0.6f, 0.8f)}) mesh.appendNormal(n);
  for (const Vec2f& t : {Vec2f(0, 0), Vec2f(1, 0), Vec2f(0.3f, 1)}) mesh.appendTexCoord(t);
  // A single RGB and a single RGBA colour, fewer than the three vertices; copies keep them, splits
  // drop them.
  mesh.appendColorRgb({1, 0, 0});
  mesh.appendColorRgba({0, 1, 0, 1});
  mesh.appendTriangle(0, 1, 2);
  return mesh;
}

// Colour arrays are compared explicitly as well as through sameMesh.
void expectSameInput(const TriMesh& actual, const TriMesh& expected) {
  EXPECT_TRUE(sameMesh(actual, expected));
  EXPECT_EQ(actual.getColorsRgb(), expected.getColorsRgb());
  EXPECT_EQ(actual.getColorsRgba(), expected.getColorsRgba());
}

TEST(Subdivide, NothingToDoReturnsACopyWithColours) {
  const TriMesh input = oneTriangle();
  // getIndices and getVertices hand out mutable arrays, so clearing them on copies builds the
  // empty variants.
  TriMesh noIndices = input;
  noIndices.getIndices().clear();
  TriMesh noPositions = input;
  noPositions.getVertices().clear();

  // Division 0 and division 1 both mean no step, with or without projection.
  expectSameInput(MeshHelper::subdivide(input, 0, false), input);
  expectSameInput(MeshHelper::subdivide(input, 1, true), input);
  expectSameInput(MeshHelper::subdivide(noIndices, 5, false), noIndices);
  // Even the largest uint32 division comes back unchanged when there are no positions.
  expectSameInput(MeshHelper::subdivide(noPositions, std::numeric_limits<std::uint32_t>::max(), true), noPositions);
}

TEST(Subdivide, OneStepSplitsIntoFourWithMidpointsInEdgeOrder) {
  const TriMesh input = oneTriangle();
  // Division 2 performs exactly one step.
  const TriMesh mesh = MeshHelper::subdivide(input, 2, false);

  // New vertices 3, 4 and 5 are the midpoints of edges 0-1, 1-2 and 2-0; the children are the
  // three corner triangles followed by the middle one (3, 4, 5).
  EXPECT_EQ(mesh.getIndices(), (Indices{0, 3, 5, 3, 1, 4, 5, 4, 2, 3, 4, 5}));
  const auto& p = input.getVertices();
  const auto& n = input.getNormals();
  const auto& t = input.getTexCoords();
  EXPECT_TRUE(sameBitsArray(mesh.getVertices(), {p[0], p[1], p[2], p[0] + (p[1] - p[0]) * 0.5f,
                                                 p[1] + (p[2] - p[1]) * 0.5f, p[2] + (p[0] - p[2]) * 0.5f}));
  // The formula matters: the plain average differs in the last bit here.
  EXPECT_FALSE(sameBits(mesh.getVertices()[3], (p[0] + p[1]) * 0.5f));
  // Normals are averaged, not renormalised.
  EXPECT_TRUE(sameBitsArray(mesh.getNormals(), {n[0], n[1], n[2], n[0] + (n[1] - n[0]) * 0.5f,
                                                n[1] + (n[2] - n[1]) * 0.5f, n[2] + (n[0] - n[2]) * 0.5f}));
  // The midpoint of (0.6, 0, 0.8) and (0, 0.6, 0.8) is (0.3, 0.3, 0.8), whose length is
  // sqrt(0.82), about 0.906.
  EXPECT_LT(mesh.getNormals()[4].length(), 0.99f);
  EXPECT_TRUE(sameBitsArray(mesh.getTexCoords(), {t[0], t[1], t[2], t[0] + (t[1] - t[0]) * 0.5f,
                                                  t[1] + (t[2] - t[1]) * 0.5f, t[2] + (t[0] - t[2]) * 0.5f}));
  // The single colours are not carried into the split mesh.
  EXPECT_FALSE(mesh.hasColorsRgb());
  EXPECT_FALSE(mesh.hasColorsRgba());
  // Children turn the way their parent does.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_GT(faceNormal(mesh, k).z, 0.0f) << k;
}

// One table row: the division, and the triangle and vertex counts it must yield from one triangle.
struct StepCount {
  std::uint32_t division;
  std::size_t triangles, vertices;
};

class SubdivideSteps : public ::testing::TestWithParam<StepCount> {};

// Division d takes d - 1 steps, so 4^(d - 1) triangles, and each step adds three vertices per
// triangle it splits: 3, then 3 + 3 = 6, 6 + 12 = 18, 18 + 48 = 66.
TEST_P(SubdivideSteps, FourfoldTrianglesThreeNewVerticesEach) {
  const StepCount c = GetParam();
  const TriMesh mesh = MeshHelper::subdivide(oneTriangle(), c.division, false);
  EXPECT_EQ(mesh.getNumIndices(), 3 * c.triangles);
  EXPECT_EQ(mesh.getNumVertices(), c.vertices);
  EXPECT_EQ(mesh.getNormals().size(), c.vertices);
  EXPECT_EQ(mesh.getTexCoords().size(), c.vertices);
  // Each index must name one of the output vertices.
  for (std::uint32_t index : mesh.getIndices()) ASSERT_LT(index, c.vertices);
}

INSTANTIATE_TEST_SUITE_P(Table, SubdivideSteps,
                         ::testing::Values(StepCount{2, 4, 6}, StepCount{3, 16, 18}, StepCount{4, 64, 66}),
                         [](const ::testing::TestParamInfo<StepCount>& param) {
                           return "division" + std::to_string(param.param.division);
                         });

TEST(Subdivide, MissingNormalsOrTexCoordsStayMissing) {
  TriMesh noNormals = oneTriangle();
  noNormals.getNormals().clear();
  TriMesh noTex = oneTriangle();
  noTex.getTexCoords().clear();

  // Division 3 takes two steps, giving 3 + 3 + 12 = 18 texture coordinates while the normals stay
  // absent.
  const TriMesh a = MeshHelper::subdivide(noNormals, 3, false);
  EXPECT_FALSE(a.hasNormals());
  EXPECT_EQ(a.getTexCoords().size(), 18u);
  const TriMesh b = MeshHelper::subdivide(noTex, 3, false);
  EXPECT_FALSE(b.hasTexCoords());
  EXPECT_EQ(b.getNormals().size(), 18u);
}

// Normals shorter than the positions are used as they are: their midpoints
// are appended after what they hold.
TEST(Subdivide, ShortNormalsAreAppendedToAsTheyAre) {
  TriMesh mesh = oneTriangle();
  mesh.appendVertex({5, 5, 5});  // a fourth position without a normal
  const TriMesh split = MeshHelper::subdivide(mesh, 2, false);
  // Four positions plus three midpoints give 7 vertices, while the three normals gain three
  // midpoints for 6.
  EXPECT_EQ(split.getNumVertices(), 7u);
  EXPECT_EQ(split.getNormals().size(), 6u);
  // The midpoints now start at index 4, after the fourth position.
  EXPECT_EQ(split.getIndices(), (Indices{0, 4, 6, 4, 1, 5, 6, 5, 2, 4, 5, 6}));
}

// An edge used by two triangles gets one midpoint from each.
TEST(Subdivide, MidpointsAreNotShared) {
  // The two triangles share edge 1-2, traversed from 1 to 2 in the first and from 2 to 1 in the
  // second.
  std::vector<std::uint32_t> indices{0, 1, 2, 2, 1, 3};
  const std::vector<Vec3f> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const TriMesh mesh = MeshHelper::subdivide(indices, positions, {}, {}, 2, false);
  // Four input vertices plus three midpoints for each triangle, with no midpoint reused: 4 + 3 + 3
  // = 10.
  ASSERT_EQ(mesh.getNumVertices(), 10u);
  // Edge 1-2 is m12 of the first triangle (place 5) and m01 of the second
  // (place 7), each taken in its own triangle's direction.
  EXPECT_EQ(mesh.getVertices()[5], Vec3f(0.5f, 0.5f, 0.0f));
  EXPECT_EQ(mesh.getVertices()[7], Vec3f(0.5f, 0.5f, 0.0f));
  EXPECT_EQ(mesh.getIndices()[3 * 1 + 2], 5u);  // second child of the first triangle ends at m12
  EXPECT_EQ(mesh.getIndices()[3 * 4 + 1], 7u);  // first child of the second triangle
  // That child starts at the second triangle's first corner, vertex 2.
  EXPECT_EQ(mesh.getIndices()[3 * 4 + 0], 2u);
}

// Only new vertices are projected; the input's stay where they were.
TEST(Subdivide, ProjectionMovesOnlyNewVertices) {
  const TriMesh cube = MeshHelper::createCube({1, 1, 1});
  const TriMesh mesh = MeshHelper::subdivide(cube, 2, true);
  // The cube is held to 36 vertices and 12 triangles, so one step adds 36 midpoints.
  ASSERT_EQ(mesh.getNumVertices(), 36u + 3 * 12);
  // The first 36 vertices are compared bit for bit with the cube's.
  EXPECT_TRUE(sameBitsArray(std::vector<Vec3f>(mesh.getVertices().begin(), mesh.getVertices().begin() + 36),
                            cube.getVertices()));
  for (std::size_t k = 36; k < mesh.getNumVertices(); ++k) {
    // Every projected midpoint must lie at distance 0.5 from the origin, within 1e-7.
    EXPECT_NEAR(mesh.getVertices()[k].length(), 0.5f, 1e-7f) << k;
  }
}

TEST(Subdivide, ProjectingAMidpointAtTheOriginIsNotFinite) {
  std::vector<std::uint32_t> indices{0, 1, 2};
  // Vertices 0 and 1 are opposite, so their midpoint is the origin, which has no direction to
  // project along.
  const std::vector<Vec3f> positions{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}};
  const TriMesh mesh = MeshHelper::subdivide(indices, positions, {}, {}, 2, true);
  const Vec3f m01 = mesh.getVertices()[3];
  // At least one component must be NaN or infinite, and the call itself must not throw.
  EXPECT_FALSE(std::isfinite(m01.x) && std::isfinite(m01.y) && std::isfinite(m01.z));
}

TEST(Subdivide, ArrayFormAssemblesThenSplits) {
  const TriMesh input = oneTriangle();
  std::vector<std::uint32_t> indices = input.getIndices();
  const auto& p = input.getVertices();
  const auto& n = input.getNormals();
  const auto& t = input.getTexCoords();
  // Divisions 1 and 0 in the array form give the same mesh as MeshHelper::create on the same
  // arrays, with projection or without.
  EXPECT_TRUE(sameMesh(MeshHelper::subdivide(indices, p, n, t, 1, false), MeshHelper::create(indices, p, n, t)));
  EXPECT_TRUE(sameMesh(MeshHelper::subdivide(indices, p, n, t, 0, true), MeshHelper::create(indices, p, n, t)));
  // Two steps with projection agree between the array form and the mesh form.
  EXPECT_TRUE(sameMesh(MeshHelper::subdivide(indices, p, n, t, 3, true), MeshHelper::subdivide(input, 3, true)));
  // The array form must leave the index vector it is given unchanged.
  EXPECT_EQ(indices, input.getIndices());
}

// One rejection case: the index array, whether a fourth position without a normal is added, and
// which exception is expected.
struct BadIndices {
  const char* name;
  Indices indices;
  bool shortNormals;
  bool outOfRange;  // else: not whole triangles
};

void PrintTo(const BadIndices& c, std::ostream* os) { *os << c.name; }

class SubdivideRejects : public ::testing::TestWithParam<BadIndices> {};

// Bad input raises a standard exception and leaves the input as it was,
// through both forms.
TEST_P(SubdivideRejects, WithAStandardExceptionAndInputUnchanged) {
  const BadIndices c = GetParam();
  TriMesh input = oneTriangle();
  // The bad indices replace the triangle's on a mutable copy, and the snapshot below records that
  // state for comparison.
  input.getIndices() = c.indices;
  if (c.shortNormals) input.appendVertex({5, 5, 5});
  const TriMesh before = input;

  // The mesh form runs one step with projection and the array form two steps without, so both
  // settings meet the same checks.
  auto meshForm = [&] { return MeshHelper::subdivide(input, 2, true); };
  std::vector<std::uint32_t> indices = input.getIndices();
  auto arrayForm = [&] {
    return MeshHelper::subdivide(indices, input.getVertices(), input.getNormals(), input.getTexCoords(), 3, false);
  };
  // Indices out of range must raise std::out_of_range, and an index count that is not a multiple
  // of three std::invalid_argument.
  if (c.outOfRange) {
    EXPECT_THROW(meshForm(), std::out_of_range);
    EXPECT_THROW(arrayForm(), std::out_of_range);
  } else {
    EXPECT_THROW(meshForm(), std::invalid_argument);
    EXPECT_THROW(arrayForm(), std::invalid_argument);
  }
  // Neither failed call may alter the mesh or the index vector.
  expectSameInput(input, before);
  EXPECT_EQ(indices, before.getIndices());
}

// Index 3 is past the three positions, 0xffffffff far past them, and with a fourth position added
// index 3 is still past the three normals; counts of 4 and 5 indices leave a partial triangle.
INSTANTIATE_TEST_SUITE_P(Table, SubdivideRejects,
                         ::testing::Values(BadIndices{"IndexPastLastVertex", {0, 1, 3}, false, true},
                                           BadIndices{"HugeIndex", {0, 1, 2, 0xffffffffu, 1, 2}, false, true},
                                           // The first triangle's midpoints would make index 3 exist.
                                           BadIndices{"IndexNamingALaterMidpoint", {0, 1, 2, 0, 1, 3}, false, true},
                                           BadIndices{"IndexPastLastNormal", {0, 1, 3}, true, true},
                                           BadIndices{"TrailingIndex", {0, 1, 2, 1}, false, false},
                                           BadIndices{"TrailingPair", {0, 1, 2, 1, 2}, false, false}),
                         [](const ::testing::TestParamInfo<BadIndices>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
