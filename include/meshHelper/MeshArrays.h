#pragma once
// What the builders share: the four arrays each fills before handing them to
// MeshHelper::create, and the steps several builders take alike. Every
// builder reads its `segments` as columns (x) and rows (y). Not part of the
// API; the builders' benchmark floors take their angles through it too.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/KitMath.h"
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

  void appendVertex(const kit::Vec3f& position, const kit::Vec3f& normal, const kit::Vec2f& texCoord) {
    positions.push_back(position);
    normals.push_back(normal);
    texCoords.push_back(texCoord);
  }

  // A copy of vertex `k` of `grid`, for the soups that are cut from a grid of
  // shared vertices.
  void appendVertexOf(const MeshArrays& grid, std::uint32_t k) {
    appendVertex(grid.positions[k], grid.normals[k], grid.texCoords[k]);
  }

  // A triangle soup's indices: 0, 1, ..., one less than the position count.
  void appendSoupIndices() {
    const auto count = static_cast<std::uint32_t>(positions.size());
    indices.reserve(indices.size() + count);
    for (std::uint32_t k = 0; k < count; ++k) indices.push_back(k);
  }

  kit::TriMesh toMesh() { return MeshHelper::create(indices, positions, normals, texCoords); }
};

namespace mesh_arrays {

// Six vertices a cell for a soup of columns x rows cells; none without both.
inline std::size_t soupVertexCount(int columns, int rows) {
  return columns > 0 && rows > 0 ? 6 * std::size_t(columns) * std::size_t(rows) : 0;
}

// The column after `column`. No builder repeats a vertex at its seam: the
// last column is joined back to the first.
inline int nextColumn(int column, int columns) { return column + 1 < columns ? column + 1 : 0; }

// The index of the first vertex of ring `ring`, rings being `ringSize` long.
// Unsigned arithmetic gives the bits of the signed 32-bit product without
// overflow being undefined.
inline std::uint32_t ringStart(int ring, int ringSize) {
  return static_cast<std::uint32_t>(ring) * static_cast<std::uint32_t>(ringSize);
}

// The two triangles (a, c, b) and (b, c, d) of a cell whose corners a and b
// lie on one ring, c and d on the next, b and d one column on; `emit` takes
// the six corners in that order.
template <typename T, typename Emit>
void forEachTriangleCorner(const T& a, const T& b, const T& c, const T& d, Emit&& emit) {
  emit(a);
  emit(c);
  emit(b);
  emit(b);
  emit(c);
  emit(d);
}

// Every cell between two rings of `columns` vertices, column by column, the
// last cell wrapping to the first column; `emit` takes the index of each
// triangle corner in turn.
template <typename Emit>
void forEachCellCorner(std::uint32_t ring0, std::uint32_t ring1, int columns, Emit&& emit) {
  for (int column = 0; column < columns; ++column) {
    const auto here = static_cast<std::uint32_t>(column);
    const auto next = static_cast<std::uint32_t>(nextColumn(column, columns));
    forEachTriangleCorner(ring0 + here, ring0 + next, ring1 + here, ring1 + next, emit);
  }
}

// The indices of every cell between two rings, written in place: one size
// check per ring instead of one per index.
inline void appendCellIndices(std::vector<std::uint32_t>& indices, std::uint32_t ring0, std::uint32_t ring1,
                              int columns) {
  if (columns <= 0) return;
  const std::size_t start = indices.size();
  indices.resize(start + 6 * std::size_t(columns));
  std::uint32_t* out = indices.data() + start;
  forEachCellCorner(ring0, ring1, columns, [&out](std::uint32_t k) { *out++ = k; });
}

// The cosine and sine of one angle.
struct Direction {
  float cos;
  float sin;
};

// The directions of `count` angles that start at `first` and grow by `step`
// in a running sum, each taken less `offset` (x - 0 keeps a zero's sign).
// Builders whose rings share their angles take them once.
inline std::vector<Direction> runningDirections(float first, float step, int count, float offset = 0.0f) {
  std::vector<Direction> directions;
  directions.reserve(count > 0 ? std::size_t(count) : 0);
  float angle = first;
  for (int k = 0; k < count; ++k) {
    const float taken = angle - offset;
    directions.push_back({kit::math<float>::cos(taken), kit::math<float>::sin(taken)});
    angle = angle + step;
  }
  return directions;
}

// The unit disc mapped onto the unit texture square: (p.x + 1, p.y + 1) / 2.
inline kit::Vec2f discTexCoord(const kit::Vec3f& p) { return (p.xy() + kit::Vec2f::one()) * 0.5f; }

}  // namespace mesh_arrays
