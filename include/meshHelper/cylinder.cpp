// Cylinder or cone about the y axis, y from -0.5 to 0.5, with optional caps.
//
// A grid of shared ring vertices is computed first and every triangle copies
// from it, so the soup's side cells, seam and caps meet bit for bit. v, u and
// the angle are running sums. Side triangles run counter-clockwise seen from
// outside; both caps run counter-clockwise seen from +y, so the bottom cap
// faces into the solid while its normals point down. There is no seam column:
// the last segment wraps u back to 0.

#include "kit/KitMath.h"
#include "meshHelper/MeshArrays.h"

using kit::math;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;

namespace {

// The horizontal unit normal of a ring vertex. A vertex on the axis (a cone's
// tip) has no horizontal direction; it takes its column's outward direction,
// the normal the same column has at radius 1.
Vec3f ringNormal(const Vec3f& position, float cosAngle, float sinAngle) {
  Vec3f horizontal(position.x, 0.0f, position.z);
  if (horizontal.lengthSquared() == 0.0f) horizontal = Vec3f(cosAngle, 0.0f, sinAngle);
  Vec3f normal = horizontal.normalized();
  normal.y = 0.0f;
  return normal;
}

}  // namespace

TriMesh MeshHelper::createCylinder(const Vec2i& segments, float topRadius, float baseRadius, bool closeTop,
                                   bool closeBase) {
  const int sx = segments.x;
  const int sy = segments.y;
  // Without a ring there is nothing to close: caps are only built on rings
  // that exist, so a negative band count gives an empty mesh.
  const bool hasRings = sx > 0 && sy >= 0;
  const bool top = closeTop && hasRings;
  const bool base = closeBase && hasRings;

  const float angleStep = kit::kTwoPiF / float(sx);
  const float heightStep = 1.0f / float(sy);
  const float uStep = 1.0f / float(sx);

  std::vector<Vec3f> gridPositions;
  std::vector<Vec3f> gridNormals;
  std::vector<Vec2f> gridTexCoords;
  const std::size_t ringVertexCount = hasRings ? (std::size_t(sy) + 1) * std::size_t(sx) : 0;
  gridPositions.reserve(ringVertexCount + 2);
  gridNormals.reserve(ringVertexCount + 2);
  gridTexCoords.reserve(ringVertexCount + 2);

  if (hasRings) {
    float v = 0.0f;
    for (int j = 0; j <= sy; ++j) {
      float u = 0.0f;
      float angle = 0.0f;
      for (int i = 0; i < sx; ++i) {
        const float r = kit::lerp<float, float>(baseRadius, topRadius, v);
        const float cosAngle = math<float>::cos(angle);
        const float sinAngle = math<float>::sin(angle);
        const Vec3f position(cosAngle * r, v + -0.5f, sinAngle * r);
        gridPositions.push_back(position);
        gridNormals.push_back(ringNormal(position, cosAngle, sinAngle));
        gridTexCoords.emplace_back(u, v);
        u = u + uStep;
        angle = angle + angleStep;
      }
      v = v + heightStep;
    }
  }
  // Bottom centre at place G, top centre at G + 1.
  const auto bottomCentre = static_cast<std::uint32_t>(gridPositions.size());
  const std::uint32_t topCentre = bottomCentre + 1;
  gridPositions.emplace_back(0.0f, -0.5f, 0.0f);
  gridNormals.emplace_back(0.0f, -1.0f, 0.0f);
  gridTexCoords.emplace_back(0.0f, 0.0f);
  gridPositions.emplace_back(0.0f, 0.5f, 0.0f);
  gridNormals.emplace_back(0.0f, 1.0f, 0.0f);
  gridTexCoords.emplace_back(0.0f, 1.0f);

  MeshArrays arrays;
  auto& [indices, positions, normals, texCoords] = arrays;
  const std::size_t capVertexCount = hasRings ? 3 * std::size_t(sx) : 0;
  const std::size_t vertexCount =
      (hasRings ? 6 * std::size_t(sx) * std::size_t(sy) : 0) + (top ? capVertexCount : 0) + (base ? capVertexCount : 0);
  arrays.reserve(vertexCount, vertexCount);

  // Unsigned arithmetic gives the signed 32-bit results without overflow
  // being undefined.
  const auto ux = static_cast<std::uint32_t>(sx);
  const auto uy = static_cast<std::uint32_t>(sy);
  auto nextColumn = [sx](int i) { return static_cast<std::uint32_t>(i + 1 < sx ? i + 1 : 0); };

  // A cap copies ring positions but carries its centre's normal and texture
  // coordinate on all three corners. It names the arrays through `arrays`:
  // clang 14 cannot capture structured bindings.
  auto appendCap = [&](std::uint32_t centre, std::uint32_t ringStart) {
    for (int i = 0; i < sx; ++i) {
      const std::uint32_t corners[] = {centre, ringStart + nextColumn(i), ringStart + static_cast<std::uint32_t>(i)};
      for (std::uint32_t corner : corners) {
        arrays.positions.push_back(gridPositions[corner]);
        arrays.normals.push_back(gridNormals[centre]);
        arrays.texCoords.push_back(gridTexCoords[centre]);
      }
    }
  };

  if (top) appendCap(topCentre, ux * uy);
  if (hasRings) {
    for (int j = 0; j < sy; ++j) {
      const std::uint32_t row0 = static_cast<std::uint32_t>(j) * ux;
      const std::uint32_t row1 = static_cast<std::uint32_t>(j + 1) * ux;
      for (int i = 0; i < sx; ++i) {
        const std::uint32_t a = row0 + static_cast<std::uint32_t>(i);
        const std::uint32_t b = row0 + nextColumn(i);
        const std::uint32_t c = row1 + static_cast<std::uint32_t>(i);
        const std::uint32_t d = row1 + nextColumn(i);
        for (std::uint32_t corner : {a, c, b, b, c, d}) {
          positions.push_back(gridPositions[corner]);
          normals.push_back(gridNormals[corner]);
          texCoords.push_back(gridTexCoords[corner]);
        }
      }
    }
  }
  if (base) appendCap(bottomCentre, 0);

  arrays.appendSoupIndices();
  return arrays.toMesh();
}
