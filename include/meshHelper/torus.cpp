// Torus about the z axis whose outer edge lies at radius 0.5; `ratio` is the
// tube radius over the distance from the axis to the tube's centre line.
//
// Column i is the ring around the tube at main angle theta - pi, so ring 0
// lies on the -x side; row j is the place at tube angle phi on every ring.
// All angles and texture parameters are running sums. Neither seam repeats a
// vertex: the index pattern joins the last ring to ring 0 and the last place
// to place 0, so the texture runs backwards across the closing cells.
// Counter-clockwise seen from outside the tube.

#include "meshHelper/MeshArrays.h"

using kit::TriMesh;
using kit::Vec2i;
using kit::Vec3f;
using mesh_arrays::Direction;

namespace {

struct TubeRadii {
  float major;  // axis to the tube's centre line
  float minor;  // the tube's own radius
};

// One ring around the tube: every place's position, its normal and the
// texture coordinate (v, u).
void appendRing(MeshArrays& arrays, const Direction& theta, float u, const TubeRadii& radii,
                const std::vector<Direction>& tube, float stepV) {
  float v = 0.0f;
  for (const Direction& phi : tube) {
    const float d = radii.major + radii.minor * phi.cos;
    arrays.appendVertex(Vec3f(theta.cos * d, theta.sin * d, phi.sin * radii.minor),
                        Vec3f(theta.cos * phi.cos, theta.sin * phi.cos, phi.sin), {v, u});
    v = v + stepV;
  }
}

}  // namespace

TriMesh MeshHelper::createTorus(const Vec2i& segments, float ratio) {
  const int columns = segments.x;
  const int rows = segments.y;
  MeshArrays arrays;
  // No vertex without both counts; skip the rings' trigonometry too.
  if (columns <= 0 || rows <= 0) return arrays.toMesh();
  const std::size_t vertexCount = std::size_t(columns) * std::size_t(rows);
  arrays.reserve(vertexCount, 6 * vertexCount);

  const float pi = kit::kPiF;
  const float stepTheta = (2.0f * pi) / float(columns);
  const float stepPhi = (2.0f * pi) / float(rows);
  const float stepU = 1.0f / float(columns);
  const float stepV = 1.0f / float(rows);
  const float majorRadius = 0.5f / (1.0f + ratio);
  const TubeRadii radii{majorRadius, majorRadius * ratio};

  // Every ring has the same tube angles: their sines and cosines are taken once.
  const std::vector<Direction> rings = mesh_arrays::runningDirections(0.0f, stepTheta, columns, pi);
  const std::vector<Direction> tube = mesh_arrays::runningDirections(0.0f, stepPhi, rows);
  float u = 0.0f;
  for (const Direction& theta : rings) {
    appendRing(arrays, theta, u, radii, tube, stepV);
    u = u + stepU;
  }

  for (int column = 0; column < columns; ++column) {
    mesh_arrays::appendCellIndices(arrays.indices, mesh_arrays::ringStart(column, rows),
                                   mesh_arrays::ringStart(mesh_arrays::nextColumn(column, columns), rows), rows);
  }
  return arrays.toMesh();
}
