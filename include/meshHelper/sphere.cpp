// UV sphere of radius 1, poles on the z axis (ring 0 at z = -1).
//
// theta and phi are accumulated by repeated addition, phi starting one step
// past +x in every ring; the seam reuses each ring's first vertex, so there is
// no duplicate column. Triangles run clockwise seen from outside.

#include "meshHelper/MeshArrays.h"

using kit::TriMesh;
using kit::Vec2i;
using kit::Vec3f;
using mesh_arrays::Direction;

namespace {

// One ring: every longitude's position, its normal and the normal's disc
// texture coordinate.
void appendRing(MeshArrays& arrays, const Direction& theta, const std::vector<Direction>& longitudes) {
  for (const Direction& phi : longitudes) {
    const Vec3f position(theta.sin * phi.cos, theta.sin * phi.sin, -theta.cos);
    const Vec3f normal = position.normalized();
    arrays.appendVertex(position, normal, mesh_arrays::discTexCoord(normal));
  }
}

// The last ring's cells reach for a ring that does not exist. Only their
// corners on the last ring are kept, three a cell: (i, next, next).
void appendLastRingRemnant(std::vector<std::uint32_t>& indices, std::uint32_t ring, int columns) {
  for (int column = 0; column < columns; ++column) {
    const std::uint32_t next = ring + static_cast<std::uint32_t>(mesh_arrays::nextColumn(column, columns));
    for (std::uint32_t k : {ring + static_cast<std::uint32_t>(column), next, next}) indices.push_back(k);
  }
}

}  // namespace

TriMesh MeshHelper::createSphere(const Vec2i& segments) {
  const int columns = segments.x;
  const int rows = segments.y;
  MeshArrays arrays;
  if (columns <= 0 || rows < 0) return arrays.toMesh();
  const std::size_t vertexCount = (std::size_t(rows) + 1) * std::size_t(columns);
  arrays.reserve(vertexCount, 6 * vertexCount - 3 * std::size_t(columns));

  // Every ring has the same longitudes: their sines and cosines are taken once.
  const float stepTheta = kit::kPiF / float(rows);
  const float stepPhi = kit::kTwoPiF / float(columns);
  const std::vector<Direction> latitudes = mesh_arrays::runningDirections(0.0f, stepTheta, rows + 1);
  const std::vector<Direction> longitudes = mesh_arrays::runningDirections(stepPhi, stepPhi, columns);
  for (const Direction& theta : latitudes) appendRing(arrays, theta, longitudes);

  for (int ring = 0; ring < rows; ++ring) {
    mesh_arrays::appendCellIndices(arrays.indices, mesh_arrays::ringStart(ring, columns),
                                   mesh_arrays::ringStart(ring + 1, columns), columns);
  }
  appendLastRingRemnant(arrays.indices, mesh_arrays::ringStart(rows, columns), columns);
  return arrays.toMesh();
}
