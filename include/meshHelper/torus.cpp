// Torus about the z axis whose outer edge lies at radius 0.5; `ratio` is the
// tube radius over the distance from the axis to the tube's centre line.
//
// Rings start on the -x side (main angle theta - pi). All angles and texture
// parameters are running sums. Neither seam repeats a vertex: the index
// pattern joins the last ring to ring 0 and the last place to place 0, so the
// texture runs backwards across the closing cells. Counter-clockwise seen from
// outside the tube.

#include "kit/KitMath.h"
#include "meshHelper/MeshArrays.h"

using kit::math;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;

TriMesh MeshHelper::createTorus(const Vec2i& segments, float ratio) {
  const int nx = segments.x;
  const int ny = segments.y;
  MeshArrays arrays;
  auto& [indices, positions, normals, texCoords] = arrays;
  // No vertex without both counts; skip the rings' trigonometry too.
  if (nx <= 0 || ny <= 0) return arrays.toMesh();
  const std::size_t vertexCount = std::size_t(nx) * std::size_t(ny);
  arrays.reserve(vertexCount, 6 * vertexCount);

  const float pi = kit::kPiF;
  const float stepTheta = (2.0f * pi) / float(nx);
  const float stepPhi = (2.0f * pi) / float(ny);
  const float stepU = 1.0f / float(nx);
  const float stepV = 1.0f / float(ny);
  const float majorRadius = 0.5f / (1.0f + ratio);
  const float minorRadius = majorRadius * ratio;

  float theta = 0.0f;
  float u = 0.0f;
  for (int i = 0; i < nx; ++i) {
    const float cosT = math<float>::cos(theta - pi);
    const float sinT = math<float>::sin(theta - pi);
    float phi = 0.0f;
    float v = 0.0f;
    for (int j = 0; j < ny; ++j) {
      const float cosP = math<float>::cos(phi);
      const float sinP = math<float>::sin(phi);
      const float d = majorRadius + minorRadius * cosP;
      positions.emplace_back(cosT * d, sinT * d, sinP * minorRadius);
      normals.emplace_back(cosT * cosP, sinT * cosP, sinP);
      texCoords.emplace_back(v, u);
      phi = phi + stepPhi;
      v = v + stepV;
    }
    theta = theta + stepTheta;
    u = u + stepU;
  }

  // Unsigned arithmetic gives the signed 32-bit results without overflow
  // being undefined.
  const auto uy = static_cast<std::uint32_t>(ny);
  for (int i = 0; i < nx; ++i) {
    const std::uint32_t base0 = static_cast<std::uint32_t>(i) * uy;
    const std::uint32_t base1 = static_cast<std::uint32_t>(i + 1 < nx ? i + 1 : 0) * uy;
    for (int j = 0; j < ny; ++j) {
      const auto here = static_cast<std::uint32_t>(j);
      const auto next = static_cast<std::uint32_t>(j + 1 < ny ? j + 1 : 0);
      const std::uint32_t a = base0 + here, b = base0 + next, c = base1 + here, d = base1 + next;
      for (std::uint32_t index : {a, c, b, b, c, d}) indices.push_back(index);
    }
  }
  return arrays.toMesh();
}
