// Flat ring in the plane z = 0: outer radius 1, bands from innerRadius out.
//
// Angle and band offset are running sums. A segment's far corners use the
// same angle value the next segment starts from, and a band's outer radius is
// computed exactly as the next band's inner radius, so the soup has no cracks.
// The last segment's far corners are those of angle 0 to close the seam
// whatever rounding the running angle gathered. Counter-clockwise seen from
// +z for 0 <= innerRadius < 1.

#include "meshHelper/MeshArrays.h"

using kit::TriMesh;
using kit::Vec2i;
using kit::Vec3f;
using mesh_arrays::Direction;

namespace {

// One band between two radii: per segment the corners A and B at the inner
// radius, C and D at the outer, B and D at the far angle.
void appendBand(MeshArrays& arrays, float inner, float outer, const std::vector<Direction>& angles) {
  const int columns = static_cast<int>(angles.size());
  for (int column = 0; column < columns; ++column) {
    const Direction& near = angles[std::size_t(column)];
    const Direction& far = angles[std::size_t(mesh_arrays::nextColumn(column, columns))];
    const Vec3f nearDir(near.cos, near.sin, 0.0f);
    const Vec3f farDir(far.cos, far.sin, 0.0f);
    mesh_arrays::forEachTriangleCorner(nearDir * inner, farDir * inner, nearDir * outer, farDir * outer,
                                       [&arrays](const Vec3f& p) {
                                         arrays.positions.push_back(p);
                                         arrays.texCoords.push_back(mesh_arrays::discTexCoord(p));
                                       });
  }
}

}  // namespace

TriMesh MeshHelper::createRing(const Vec2i& segments, float innerRadius) {
  const int columns = segments.x;
  const int rows = segments.y;
  MeshArrays arrays;
  const std::size_t vertexCount = mesh_arrays::soupVertexCount(columns, rows);
  arrays.reserve(vertexCount, vertexCount);

  const float angleStep = kit::kTwoPiF / float(columns);
  const float radialStep = (1.0f - innerRadius) / float(rows);
  // Every band has the same angles: their sines and cosines are taken once.
  const std::vector<Direction> angles = mesh_arrays::runningDirections(0.0f, angleStep, rows > 0 ? columns : 0);

  float bandOffset = 0.0f;
  for (int row = 0; row < rows; ++row) {
    appendBand(arrays, bandOffset + innerRadius, (bandOffset + radialStep) + innerRadius, angles);
    bandOffset = bandOffset + radialStep;
  }

  arrays.normals.assign(arrays.positions.size(), Vec3f(0.0f, 0.0f, 1.0f));
  arrays.appendSoupIndices();
  return arrays.toMesh();
}

TriMesh MeshHelper::createCircle(const Vec2i& segments) { return createRing(segments, 0.0f); }
