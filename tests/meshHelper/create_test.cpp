/*
 * Checks that MeshHelper::create puts the given indices, positions, normals and texture
 * coordinates into a kit::TriMesh as they are. Empty input gives a mesh with every array empty,
 * positions alone leave the other arrays empty, and arrays of unequal length, a partial triangle
 * or an out-of-range index go through unchanged while the caller's own arrays stay as they were.
 */
#include <gtest/gtest.h>

#include "meshHelper/MeshHelper.h"

using kit::Vec2f;
using kit::Vec3f;

TEST(Create, EmptyArraysGiveEmptyMesh) {
  // Indices are passed as a named non-const vector in every test, unlike the other arrays.
  std::vector<std::uint32_t> indices;
  const kit::TriMesh mesh = MeshHelper::create(indices, {}, {}, {});
  EXPECT_TRUE(mesh.getVertices().empty());
  EXPECT_TRUE(mesh.getNormals().empty());
  EXPECT_TRUE(mesh.getTexCoords().empty());
  EXPECT_TRUE(mesh.getIndices().empty());
  // The colour arrays, which create is never given, stay empty too.
  EXPECT_TRUE(mesh.getColorsRgb().empty());
  EXPECT_TRUE(mesh.getColorsRgba().empty());
}

TEST(Create, PositionsOnlyAndNoIndices) {
  std::vector<std::uint32_t> indices;
  const std::vector<Vec3f> positions{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  const kit::TriMesh mesh = MeshHelper::create(indices, positions, {}, {});
  EXPECT_EQ(mesh.getVertices(), positions);
  EXPECT_TRUE(mesh.getNormals().empty());
  EXPECT_TRUE(mesh.getTexCoords().empty());
  EXPECT_TRUE(mesh.getIndices().empty());
}

// Nothing is validated: unequal lengths, a partial triangle and an index past
// the last vertex all go into the mesh as given, and the inputs stay as they were.
TEST(Create, PassesMismatchedArraysThroughUnchanged) {
  std::vector<std::uint32_t> indices{0, 1, 7, 2};
  const std::vector<Vec3f> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<Vec3f> normals{{0, 0, 1}};
  const std::vector<Vec2f> texCoords{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}};
  const auto indicesBefore = indices;
  const auto positionsBefore = positions;
  const auto normalsBefore = normals;
  const auto texBefore = texCoords;

  const kit::TriMesh mesh = MeshHelper::create(indices, positions, normals, texCoords);

  EXPECT_EQ(mesh.getIndices(), indicesBefore);
  EXPECT_EQ(mesh.getVertices(), positionsBefore);
  EXPECT_EQ(mesh.getNormals(), normalsBefore);
  EXPECT_EQ(mesh.getTexCoords(), texBefore);
  // Four indices are counted even though they make no whole triangle and 7 lies past the three
  // vertices.
  EXPECT_EQ(mesh.getNumIndices(), 4u);
  EXPECT_EQ(mesh.getNumVertices(), 3u);

  // The caller's arrays are compared after the call as well, showing create left them as they
  // were.
  EXPECT_EQ(indices, indicesBefore);
  EXPECT_EQ(positions, positionsBefore);
  EXPECT_EQ(normals, normalsBefore);
  EXPECT_EQ(texCoords, texBefore);
}
