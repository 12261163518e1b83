// Regular icosahedron of radius 0.5: 12 shared vertices, 20 triangles, all
// counter-clockwise seen from outside. Levels above 1 are refined towards the
// sphere by subdivide() with projection.
//
// Texture coordinates are spherical and there are no duplicated seam
// vertices, so the triangles touching the -z meridian from the -x side span
// most of the texture's width.

#include <array>

#include "kit/KitMath.h"
#include "meshHelper/MeshArrays.h"

using kit::math;
using kit::TriMesh;
using kit::Vec3f;

namespace {

constexpr std::array<std::uint32_t, 60> kTriangles = {
    0, 8,  3, 0, 3, 9,  1, 2, 11, 1,  10, 2, 4, 0, 7, 4, 7, 1,  6, 3, 5, 6, 5, 2,  8, 4, 11, 8, 11, 5,
    9, 10, 7, 9, 6, 10, 8, 0, 4,  11, 4,  1, 0, 9, 7, 1, 7, 10, 3, 8, 5, 2, 5, 11, 3, 6, 9,  2, 10, 6,
};

}  // namespace

TriMesh MeshHelper::createIcosahedron(std::uint32_t division) {
  const float phi = math<float>::sqrt(5.0f) * 0.5f + 0.5f;
  const float length = math<float>::sqrt(phi * phi + 1.0f);
  const float a = 1.0f / length;
  const float b = phi * a;

  MeshArrays arrays;
  arrays.normals = {
      {a, 0.0f, b},   {a, 0.0f, -b}, {-a, 0.0f, -b}, {-a, 0.0f, b}, {b, a, 0.0f},   {-b, a, 0.0f},
      {-b, -a, 0.0f}, {b, -a, 0.0f}, {0.0f, b, a},   {0.0f, -b, a}, {0.0f, -b, -a}, {0.0f, b, -a},
  };
  arrays.positions.reserve(arrays.normals.size());
  for (const Vec3f& n : arrays.normals) arrays.positions.push_back(n * 0.5f);

  arrays.indices.assign(kTriangles.begin(), kTriangles.end());

  const float pi = kit::kPiF;
  arrays.texCoords.reserve(arrays.normals.size());
  for (const Vec3f& n : arrays.normals) {
    const float u = math<float>::atan2(n.x, n.z) * 0.5f / pi + 0.5f;
    const float v = math<float>::asin(n.y) / -pi + 0.5f;
    arrays.texCoords.emplace_back(u, v);
  }

  TriMesh mesh = arrays.toMesh();
  if (division > 1) mesh = subdivide(mesh, division, true);
  return mesh;
}
