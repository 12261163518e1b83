// Four-way split of every triangle at its edge midpoints, division - 1 times.
//
// Midpoints are never shared: each triangle appends its own three, so an edge
// used by two triangles gets two coincident vertices. The input's vertices
// keep their places; with projection only the new ones are pushed onto the
// sphere of radius 0.5. New normals are plain averages, not renormalised.
// Each level assembles a mesh and recurses on it.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "meshHelper/MeshArrays.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec3f;

namespace {

// Every index must name an entry that exists in the input: a vertex, and its
// normal and texture coordinate where the mesh has them. Checked up front so
// that an index cannot slip through by naming a midpoint appended earlier in
// the same step.
void checkSplittable(const TriMesh& mesh) {
  const std::vector<std::uint32_t>& indices = mesh.getIndices();
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument("MeshHelper::subdivide: index count " + std::to_string(indices.size()) +
                                " is not a whole number of triangles");
  }
  const std::uint32_t maxIndex = *std::max_element(indices.begin(), indices.end());
  auto check = [maxIndex](std::size_t size, const char* what) {
    if (maxIndex >= size) {
      throw std::out_of_range("MeshHelper::subdivide: index " + std::to_string(maxIndex) + " names no " + what +
                              " (there are " + std::to_string(size) + ")");
    }
  };
  check(mesh.getNumVertices(), "vertex");
  if (mesh.hasNormals()) check(mesh.getNormals().size(), "normal");
  if (mesh.hasTexCoords()) check(mesh.getTexCoords().size(), "texture coordinate");
}

template <typename T>
void appendEdgeMidpoints(std::vector<T>& values, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
  // Read by value: appending may move the array.
  const T a = values[i0], b = values[i1], c = values[i2];
  values.push_back(a.lerp(0.5f, b));
  values.push_back(b.lerp(0.5f, c));
  values.push_back(c.lerp(0.5f, a));
}

// One step: the four children of each triangle, corners first, then the
// middle one, all turning the way their parent turns.
TriMesh splitOnce(const TriMesh& mesh, bool projectToSphere) {
  const std::vector<std::uint32_t>& source = mesh.getIndices();
  const std::size_t triangleCount = source.size() / 3;

  MeshArrays arrays;
  arrays.indices.reserve(12 * triangleCount);
  // Copied with room for the midpoints, so the step appends without regrowth.
  auto copyWithRoom = [triangleCount](auto& to, const auto& from) {
    if (from.empty()) return;
    to.reserve(from.size() + 3 * triangleCount);
    to.assign(from.begin(), from.end());
  };
  copyWithRoom(arrays.positions, mesh.getVertices());
  copyWithRoom(arrays.normals, mesh.getNormals());
  copyWithRoom(arrays.texCoords, mesh.getTexCoords());

  for (std::size_t t = 0; t < source.size(); t += 3) {
    const std::uint32_t i0 = source[t], i1 = source[t + 1], i2 = source[t + 2];
    const auto m01 = static_cast<std::uint32_t>(arrays.positions.size());
    const std::uint32_t m12 = m01 + 1;
    const std::uint32_t m20 = m01 + 2;
    appendEdgeMidpoints(arrays.positions, i0, i1, i2);
    if (projectToSphere) {
      for (std::uint32_t m : {m01, m12, m20}) arrays.positions[m] = arrays.positions[m].normalized() * 0.5f;
    }
    if (!arrays.normals.empty()) appendEdgeMidpoints(arrays.normals, i0, i1, i2);
    if (!arrays.texCoords.empty()) appendEdgeMidpoints(arrays.texCoords, i0, i1, i2);

    for (std::uint32_t index : {i0, m01, m20, m01, i1, m12, m20, m12, i2, m01, m12, m20}) {
      arrays.indices.push_back(index);
    }
  }
  return arrays.toMesh();
}

}  // namespace

TriMesh MeshHelper::subdivide(const TriMesh& triMesh, std::uint32_t division, bool projectToSphere) {
  if (division <= 1 || triMesh.getNumIndices() == 0 || triMesh.getNumVertices() == 0) return triMesh;
  checkSplittable(triMesh);
  return subdivide(splitOnce(triMesh, projectToSphere), division - 1, projectToSphere);
}

TriMesh MeshHelper::subdivide(std::vector<std::uint32_t>& indices, const std::vector<Vec3f>& positions,
                              const std::vector<Vec3f>& normals, const std::vector<Vec2f>& texCoords,
                              std::uint32_t division, bool projectToSphere) {
  return subdivide(create(indices, positions, normals, texCoords), division, projectToSphere);
}
