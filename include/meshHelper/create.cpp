#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec3f;

// Normals and texture coordinates go in as whole ranges, like the indices and
// positions: the mesh is the same as when they are appended one at a time,
// without a capacity check per element.
TriMesh MeshHelper::create(std::vector<std::uint32_t>& indices, const std::vector<Vec3f>& positions,
                           const std::vector<Vec3f>& normals, const std::vector<Vec2f>& texCoords) {
  TriMesh mesh;
  if (!indices.empty()) mesh.appendIndices(indices.data(), indices.size());
  if (!normals.empty()) mesh.getNormals().assign(normals.begin(), normals.end());
  if (!positions.empty()) mesh.appendVertices(positions.data(), positions.size());
  if (!texCoords.empty()) mesh.getTexCoords().assign(texCoords.begin(), texCoords.end());
  return mesh;
}
