// Cylinder or cone about the y axis, y from -0.5 to 0.5, with optional caps.
//
// A grid of shared ring vertices is computed first and every triangle copies
// from it, so the soup's side cells, seam and caps meet bit for bit. v, u and
// the angle are running sums. Side triangles run counter-clockwise seen from
// outside; both caps run counter-clockwise seen from +y, so the bottom cap
// faces into the solid while its normals point down. There is no seam column:
// the last segment wraps u back to 0.

#include "meshHelper/MeshArrays.h"

using kit::TriMesh;
using kit::Vec2i;
using kit::Vec3f;
using mesh_arrays::Direction;

namespace {

// The horizontal unit normal of a ring vertex. A vertex on the axis (a cone's
// tip) has no horizontal direction; it takes its column's outward direction,
// the normal the same column has at radius 1.
Vec3f ringNormal(const Vec3f& position, const Direction& angle) {
  Vec3f horizontal(position.x, 0.0f, position.z);
  if (horizontal.lengthSquared() == 0.0f) horizontal = Vec3f(angle.cos, 0.0f, angle.sin);
  Vec3f normal = horizontal.normalized();
  normal.y = 0.0f;
  return normal;
}

// rows + 1 rings of `columns` vertices from the bottom up, then the bottom
// centre and the top centre.
MeshArrays ringGrid(int columns, int rows, float topRadius, float baseRadius) {
  MeshArrays grid;
  grid.reserve((std::size_t(rows) + 1) * std::size_t(columns) + 2, 0);
  const float heightStep = 1.0f / float(rows);
  const float uStep = 1.0f / float(columns);
  // Every ring has the same angles: their sines and cosines are taken once.
  const std::vector<Direction> angles = mesh_arrays::runningDirections(0.0f, kit::kTwoPiF / float(columns), columns);
  float v = 0.0f;
  for (int row = 0; row <= rows; ++row) {
    const float r = kit::lerp<float, float>(baseRadius, topRadius, v);
    float u = 0.0f;
    for (const Direction& angle : angles) {
      const Vec3f position(angle.cos * r, v + -0.5f, angle.sin * r);
      grid.appendVertex(position, ringNormal(position, angle), {u, v});
      u = u + uStep;
    }
    v = v + heightStep;
  }
  grid.appendVertex({0.0f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f});
  grid.appendVertex({0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f});
  return grid;
}

// A cap copies ring positions but carries its centre's normal and texture
// coordinate on all three corners of each triangle (centre, next, i).
void appendCap(MeshArrays& arrays, const MeshArrays& grid, std::uint32_t centre, std::uint32_t ring, int columns) {
  for (int column = 0; column < columns; ++column) {
    const auto next = static_cast<std::uint32_t>(mesh_arrays::nextColumn(column, columns));
    for (std::uint32_t corner : {centre, ring + next, ring + static_cast<std::uint32_t>(column)}) {
      arrays.appendVertex(grid.positions[corner], grid.normals[centre], grid.texCoords[centre]);
    }
  }
}

void appendSide(MeshArrays& arrays, const MeshArrays& grid, int columns, int rows) {
  for (int row = 0; row < rows; ++row) {
    mesh_arrays::forEachCellCorner(mesh_arrays::ringStart(row, columns), mesh_arrays::ringStart(row + 1, columns),
                                   columns, [&](std::uint32_t k) { arrays.appendVertexOf(grid, k); });
  }
}

}  // namespace

TriMesh MeshHelper::createCylinder(const Vec2i& segments, float topRadius, float baseRadius, bool closeTop,
                                   bool closeBase) {
  const int columns = segments.x;
  const int rows = segments.y;
  MeshArrays arrays;
  // Without a ring there is nothing to close: caps are only built on rings
  // that exist, so a negative band count gives an empty mesh.
  if (columns <= 0 || rows < 0) return arrays.toMesh();
  const MeshArrays grid = ringGrid(columns, rows, topRadius, baseRadius);
  const auto bottomCentre = static_cast<std::uint32_t>(grid.positions.size() - 2);
  const std::size_t capVertexCount = 3 * std::size_t(columns);
  arrays.reserve(
      mesh_arrays::soupVertexCount(columns, rows) + (closeTop ? capVertexCount : 0) + (closeBase ? capVertexCount : 0),
      0);

  if (closeTop) appendCap(arrays, grid, bottomCentre + 1, mesh_arrays::ringStart(rows, columns), columns);
  appendSide(arrays, grid, columns, rows);
  if (closeBase) appendCap(arrays, grid, bottomCentre, 0, columns);
  arrays.appendSoupIndices();
  return arrays.toMesh();
}
