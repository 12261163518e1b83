#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec3f;

TriMesh MeshHelper::create(std::vector<std::uint32_t>& indices, const std::vector<Vec3f>& positions,
                           const std::vector<Vec3f>& normals, const std::vector<Vec2f>& texCoords) {
  TriMesh mesh;
  if (!indices.empty()) mesh.appendIndices(indices.data(), indices.size());
  if (!normals.empty()) {
    mesh.getNormals().reserve(normals.size());
    for (const Vec3f& n : normals) mesh.appendNormal(n);
  }
  if (!positions.empty()) mesh.appendVertices(positions.data(), positions.size());
  if (!texCoords.empty()) {
    mesh.getTexCoords().reserve(texCoords.size());
    for (const Vec2f& t : texCoords) mesh.appendTexCoord(t);
  }
  return mesh;
}
