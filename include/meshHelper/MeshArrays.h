#pragma once
// The four arrays a builder fills, in its own order, before handing them to
// MeshHelper::create. Shared by the builders' sources; not part of the API.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "meshHelper/MeshHelper.h"

struct MeshArrays {
  std::vector<std::uint32_t> indices;
  std::vector<kit::Vec3f> positions;
  std::vector<kit::Vec3f> normals;
  std::vector<kit::Vec2f> texCoords;

  void reserve(std::size_t vertexCount, std::size_t indexCount) {
    indices.reserve(indexCount);
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    texCoords.reserve(vertexCount);
  }

  // A triangle soup's indices: 0, 1, ..., one less than the position count.
  void appendSoupIndices() {
    const auto count = static_cast<std::uint32_t>(positions.size());
    indices.reserve(indices.size() + count);
    for (std::uint32_t k = 0; k < count; ++k) indices.push_back(k);
  }

  kit::TriMesh toMesh() { return MeshHelper::create(indices, positions, normals, texCoords); }
};
