/*
 * Structural checks that read a TriMesh's flat arrays. Triangles are found through the index
 * buffer, three indices per triangle. The checks return gtest assertion results that name the
 * first mismatch. The bitwise array and mesh comparisons rest on the sameBits overloads from
 * FloatBits.h for each element type.
 */
#pragma once
// Structural checks shared by the mesh builder tests.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FloatBits.h"
#include "kit/TriMesh.h"

namespace testing_support {

// Corner k (0..2) of triangle t.
inline kit::Vec3f corner(const kit::TriMesh& mesh, std::size_t t, int k) {
  // Triangle t owns indices 3t to 3t+2, e.g. t = 2, k = 1 reads index 7. Nothing is
  // bounds-checked, so t must be below getNumIndices() / 3.
  return mesh.getVertices()[mesh.getIndices()[3 * t + std::size_t(k)]];
}

// Right-hand normal of triangle t over its index order, unnormalised.
inline kit::Vec3f faceNormal(const kit::TriMesh& mesh, std::size_t t) {
  const kit::Vec3f a = corner(mesh, t, 0), b = corner(mesh, t, 1), c = corner(mesh, t, 2);
  // Its length is twice the triangle's area, and it points towards the side from which the corners
  // run counterclockwise.
  return (b - a).cross(c - a);
}

// A triangle soup of `count` vertices: positions, normals and texture
// coordinates all that long, indices 0 .. count - 1 in order, no colours.
inline ::testing::AssertionResult isTriangleSoup(const kit::TriMesh& mesh, std::size_t count) {
  // Sizes are checked first so that the index loop below reads only within count entries.
  if (mesh.getNumVertices() != count || mesh.getNormals().size() != count || mesh.getTexCoords().size() != count ||
      mesh.getNumIndices() != count) {
    return ::testing::AssertionFailure() << "sizes " << mesh.getNumVertices() << "/" << mesh.getNormals().size() << "/"
                                         << mesh.getTexCoords().size() << "/" << mesh.getNumIndices() << ", expected "
                                         << count;
  }
  for (std::size_t k = 0; k < count; ++k) {
    // In a soup every vertex is used exactly once and in order, so index k must equal k.
    if (mesh.getIndices()[k] != k)
      return ::testing::AssertionFailure() << "index " << k << " is " << mesh.getIndices()[k];
  }
  if (mesh.hasColorsRgb() || mesh.hasColorsRgba()) return ::testing::AssertionFailure() << "has colours";
  return ::testing::AssertionSuccess();
}

// True only when all four arrays are empty and the mesh has neither kind of colour.
inline bool isEmpty(const kit::TriMesh& mesh) {
  return mesh.getVertices().empty() && mesh.getNormals().empty() && mesh.getTexCoords().empty() &&
         mesh.getIndices().empty() && !mesh.hasColorsRgb() && !mesh.hasColorsRgba();
}

// Stops at the first element whose bits differ and reports its position together with sameBits'
// message.
template <typename V>
::testing::AssertionResult sameBitsArray(const std::vector<V>& actual, const std::vector<V>& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
  }
  for (std::size_t k = 0; k < actual.size(); ++k) {
    ::testing::AssertionResult same = sameBits(actual[k], expected[k]);
    if (!same) return ::testing::AssertionFailure() << "at " << k << ": " << same.message();
  }
  return ::testing::AssertionSuccess();
}

// Positions, normals, texture coordinates and indices identical to the bit.
inline ::testing::AssertionResult sameMesh(const kit::TriMesh& actual, const kit::TriMesh& expected) {
  // Indices are integers, so plain vector equality is already exact. Colours are not compared, and
  // each later check names the array that failed.
  if (actual.getIndices() != expected.getIndices()) return ::testing::AssertionFailure() << "indices differ";
  if (auto r = sameBitsArray(actual.getVertices(), expected.getVertices()); !r) return r << " (positions)";
  if (auto r = sameBitsArray(actual.getNormals(), expected.getNormals()); !r) return r << " (normals)";
  if (auto r = sameBitsArray(actual.getTexCoords(), expected.getTexCoords()); !r) return r << " (texture coordinates)";
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
