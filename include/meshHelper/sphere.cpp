// UV sphere of radius 1, poles on the z axis (ring 0 at z = -1).
//
// theta and phi are accumulated by repeated addition, phi starting one step
// past +x in every ring; the seam reuses each ring's first vertex, so there is
// no duplicate column. Triangles run clockwise seen from outside.

#include <algorithm>

#include "kit/KitMath.h"
#include "meshHelper/MeshArrays.h"

using kit::math;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;

TriMesh MeshHelper::createSphere(const Vec2i& segments) {
  const int nx = segments.x;
  const int ny = segments.y;
  MeshArrays arrays;
  auto& [indices, positions, normals, texCoords] = arrays;

  // Sized up front and filled through pointers: this loop is otherwise
  // dominated by growth checks rather than by its trigonometry.
  if (nx > 0 && ny >= 0) {
    const std::size_t vertexCount = std::size_t(ny + 1) * std::size_t(nx);
    positions.resize(vertexCount);
    normals.resize(vertexCount);
    texCoords.resize(vertexCount);
    indices.resize(vertexCount * 6);
  }
  Vec3f* position = positions.data();
  Vec3f* normal = normals.data();
  Vec2f* texCoord = texCoords.data();
  std::uint32_t* index = indices.data();

  const float stepTheta = kit::kPiF / float(ny);
  const float stepPhi = kit::kTwoPiF / float(nx);
  // Unsigned arithmetic gives the same bits as the signed 32-bit form without
  // overflow being undefined.
  const auto ux = static_cast<std::uint32_t>(nx);

  float theta = 0.0f;
  for (int j = 0; j <= ny; ++j) {
    const std::uint32_t base0 = static_cast<std::uint32_t>(j) * ux;
    const std::uint32_t base1 = static_cast<std::uint32_t>(j + 1) * ux;
    float phi = stepPhi;
    for (int i = 0; i < nx; ++i) {
      const float s = math<float>::sin(theta);
      const float x = s * math<float>::cos(phi);
      const float y = s * math<float>::sin(phi);
      const float z = -math<float>::cos(theta);

      const Vec3f n = Vec3f(x, y, z).normalized();
      *normal++ = n;
      *position++ = Vec3f(x, y, z);
      *texCoord++ = (n.xy() + Vec2f::one()) * 0.5f;

      const int next = i + 1 < nx ? i + 1 : 0;
      const auto ui = static_cast<std::uint32_t>(i);
      const auto un = static_cast<std::uint32_t>(next);
      index[0] = base0 + ui;
      index[1] = base1 + ui;
      index[2] = base0 + un;
      index[3] = base0 + un;
      index[4] = base1 + ui;
      index[5] = base1 + un;
      index += 6;
      phi += stepPhi;
    }
    theta += stepTheta;
  }

  // The last ring's cells point past the last vertex; drop those indices,
  // keeping the order of the rest.
  const std::size_t vertexCount = positions.size();
  std::erase_if(indices, [vertexCount](std::uint32_t i) { return i >= vertexCount; });

  return arrays.toMesh();
}
