// Cube of side 1 centred on the origin, six faces built from three squares.
//
// No vertex is shared between faces, so edges shade hard. Each face is the
// square placed by a matrix: the rotated faces are turned about the origin and
// then moved out along their normal by a translation that goes out, back and
// out again, which leaves them at 0.49999997 rather than 0.5. Back, bottom and
// top run counter-clockwise seen from outside; front, left and right
// clockwise.

#include "kit/KitMath.h"
#include "kit/Matrix44.h"
#include "meshHelper/MeshArrays.h"

using kit::Matrix44f;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec3f;
using kit::Vec3i;

namespace {

struct CubeFace {
  Vec3f normal;
  const TriMesh* square;
  bool rotated;
  Vec3f angles;
};

// The face's square placed by its matrix, the face normal on every vertex and
// the square's texture coordinates unchanged.
void appendFace(MeshArrays& arrays, const CubeFace& face) {
  const Vec3f offset = face.normal * 0.5f;
  Matrix44f placement;
  placement.translate(offset);
  if (face.rotated) {
    placement.rotate(face.angles);
    placement.translate(offset * -1.0f);
    placement.translate(offset);
  }
  for (const Vec3f& p : face.square->getVertices()) {
    arrays.positions.push_back(placement.transformPoint(p));
    arrays.normals.push_back(face.normal);
  }
  const std::vector<Vec2f>& squareTexCoords = face.square->getTexCoords();
  arrays.texCoords.insert(arrays.texCoords.end(), squareTexCoords.begin(), squareTexCoords.end());
}

}  // namespace

TriMesh MeshHelper::createCube(const Vec3i& segments) {
  const TriMesh squareXY = createSquare({segments.x, segments.y});
  const TriMesh squareZY = createSquare({segments.z, segments.y});
  const TriMesh squareXZ = createSquare({segments.x, segments.z});

  const float a = kit::kHalfPiF;
  const CubeFace faces[] = {
      {{0.0f, 0.0f, -1.0f}, &squareXY, false, {}},               // back
      {{0.0f, -1.0f, 0.0f}, &squareXZ, true, {-a, 0.0f, 0.0f}},  // bottom
      {{0.0f, 0.0f, 1.0f}, &squareXY, false, {}},                // front
      {{-1.0f, 0.0f, 0.0f}, &squareZY, true, {0.0f, -a, 0.0f}},  // left
      {{1.0f, 0.0f, 0.0f}, &squareZY, true, {0.0f, a, 0.0f}},    // right
      {{0.0f, 1.0f, 0.0f}, &squareXZ, true, {a, 0.0f, 0.0f}},    // top
  };

  const std::size_t vertexCount =
      2 * (squareXY.getNumVertices() + squareZY.getNumVertices() + squareXZ.getNumVertices());
  MeshArrays arrays;
  arrays.reserve(vertexCount, vertexCount);

  for (const CubeFace& face : faces) appendFace(arrays, face);
  arrays.appendSoupIndices();
  return arrays.toMesh();
}
