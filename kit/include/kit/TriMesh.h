/*
 * Collects an indexed triangle mesh in six separate growable arrays: positions, normals, RGB
 * colours, RGBA colours, texture coordinates and 32-bit indices. They are filled by appending or
 * through the mutable getters. Each run of three indices forms one triangle.
 */
#pragma once
// An indexed triangle mesh held as plain arrays. Nothing here checks the
// contents: the arrays may differ in length and indices may name missing
// vertices. Consumers that upload or walk a mesh validate what they need.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/Color.h"
#include "kit/Vector.h"

namespace kit {

class TriMesh {
 public:
  void appendVertex(const Vec3f& v) { mVertices.push_back(v); }
  // Copies num positions starting at verts onto the end; a num of zero leaves the array unchanged.
  void appendVertices(const Vec3f* verts, std::size_t num) { mVertices.insert(mVertices.end(), verts, verts + num); }
  void appendNormal(const Vec3f& n) { mNormals.push_back(n); }
  void appendTexCoord(const Vec2f& t) { mTexCoords.push_back(t); }
  void appendColorRgb(const Color& c) { mColorsRgb.push_back(c); }
  void appendColorRgba(const ColorA& c) { mColorsRgba.push_back(c); }
  void appendIndices(const std::uint32_t* indices, std::size_t num) {
    mIndices.insert(mIndices.end(), indices, indices + num);
  }
  // Pushes the three indices in the order given, so the triangle's winding follows a, b, c.
  void appendTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mIndices.push_back(a);
    mIndices.push_back(b);
    mIndices.push_back(c);
  }
  void clear();

  std::size_t getNumVertices() const { return mVertices.size(); }
  std::size_t getNumIndices() const { return mIndices.size(); }
  // Integer division drops a trailing partial triangle: 7 indices give 2 triangles.
  std::size_t getNumTriangles() const { return mIndices.size() / 3; }

  // True once a single element exists, so one normal beside four vertices still reports true.
  bool hasNormals() const { return !mNormals.empty(); }
  bool hasTexCoords() const { return !mTexCoords.empty(); }
  bool hasColorsRgb() const { return !mColorsRgb.empty(); }
  bool hasColorsRgba() const { return !mColorsRgba.empty(); }

  // Returns the stored vector itself, so a caller may edit or resize it in place.
  std::vector<Vec3f>& getVertices() { return mVertices; }
  const std::vector<Vec3f>& getVertices() const { return mVertices; }
  std::vector<Vec3f>& getNormals() { return mNormals; }
  const std::vector<Vec3f>& getNormals() const { return mNormals; }
  std::vector<Vec2f>& getTexCoords() { return mTexCoords; }
  const std::vector<Vec2f>& getTexCoords() const { return mTexCoords; }
  std::vector<Color>& getColorsRgb() { return mColorsRgb; }
  const std::vector<Color>& getColorsRgb() const { return mColorsRgb; }
  std::vector<ColorA>& getColorsRgba() { return mColorsRgba; }
  const std::vector<ColorA>& getColorsRgba() const { return mColorsRgba; }
  std::vector<std::uint32_t>& getIndices() { return mIndices; }
  const std::vector<std::uint32_t>& getIndices() const { return mIndices; }

 private:
  std::vector<Vec3f> mVertices;
  std::vector<Vec3f> mNormals;
  std::vector<Color> mColorsRgb;
  std::vector<ColorA> mColorsRgba;
  std::vector<Vec2f> mTexCoords;
  std::vector<std::uint32_t> mIndices;
};

}  // namespace kit
