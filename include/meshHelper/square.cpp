// Flat square of side 1 in the plane z = 0, centred on the origin.
//
// Every cell owns its six vertices. Edge coordinates are whole numbers times
// the step, never running sums, so an edge shared by two cells has the same
// bits in both. Triangles run clockwise seen from +z while the normals point
// to +z.

#include "kit/KitMath.h"
#include "meshHelper/MeshArrays.h"

using kit::math;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;

TriMesh MeshHelper::createSquare(const Vec2i& segments) {
  const int columns = segments.x;
  const int rows = segments.y;
  MeshArrays arrays;
  const std::size_t vertexCount = mesh_arrays::soupVertexCount(columns, rows);
  arrays.reserve(vertexCount, vertexCount);

  const Vec3f normal(0.0f, 0.0f, 1.0f);
  // The guard keeps a step finite when its axis has no cells at all.
  const float stepX = 1.0f / math<float>::max(float(columns), 1.0f);
  const float stepY = 1.0f / math<float>::max(float(rows), 1.0f);

  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const float x1 = float(i) * stepX;
      const float y1 = float(j) * stepY;
      const float x2 = float(i + 1) * stepX;
      const float y2 = float(j + 1) * stepY;
      // Texture coordinates are the products themselves: adding 0.5 back to
      // the position could round differently below 0.25.
      const Vec2f lowerLeft(x1, y1), lowerRight(x2, y1), upperLeft(x1, y2), upperRight(x2, y2);

      for (const Vec2f& corner : {upperLeft, lowerRight, lowerLeft, lowerRight, upperLeft, upperRight}) {
        arrays.positions.emplace_back(corner.x - 0.5f, corner.y - 0.5f, 0.0f);
        arrays.texCoords.push_back(corner);
      }
    }
  }
  arrays.normals.assign(arrays.positions.size(), normal);
  arrays.appendSoupIndices();
  return arrays.toMesh();
}
