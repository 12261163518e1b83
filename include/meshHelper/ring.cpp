// Flat ring in the plane z = 0: outer radius 1, bands from innerRadius out.
//
// Angle and band offset are running sums. A segment's far corners use the
// same angle value the next segment starts from, and a band's outer radius is
// computed exactly as the next band's inner radius, so the soup has no cracks.
// The last segment's far corners are forced back to angle 0 to close the seam
// whatever rounding the running angle gathered. Counter-clockwise seen from
// +z for 0 <= innerRadius < 1.

#include "kit/KitMath.h"
#include "meshHelper/MeshArrays.h"

using kit::math;
using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;

TriMesh MeshHelper::createRing(const Vec2i& segments, float innerRadius) {
  const int sx = segments.x;
  const int sy = segments.y;
  MeshArrays arrays;
  auto& [indices, positions, normals, texCoords] = arrays;
  if (sx > 0 && sy > 0) {
    const std::size_t vertexCount = 6 * std::size_t(sx) * std::size_t(sy);
    arrays.reserve(vertexCount, vertexCount);
  }

  const Vec3f normal(0.0f, 0.0f, 1.0f);
  const float angleStep = kit::kTwoPiF / float(sx);
  const float radialStep = (1.0f - innerRadius) / float(sy);

  float bandOffset = 0.0f;
  for (int j = 0; j < sy; ++j) {
    const float inner = bandOffset + innerRadius;
    const float outer = (bandOffset + radialStep) + innerRadius;
    float angle = 0.0f;
    for (int i = 0; i < sx; ++i) {
      const float farAngle = angle + angleStep;
      const Vec3f nearDir(math<float>::cos(angle), math<float>::sin(angle), 0.0f);
      Vec3f farDir(math<float>::cos(farAngle), math<float>::sin(farAngle), 0.0f);
      if (i >= sx - 1) farDir = Vec3f(math<float>::cos(0.0f), math<float>::sin(0.0f), 0.0f);

      const Vec3f a = nearDir * inner;
      const Vec3f b = farDir * inner;
      const Vec3f c = nearDir * outer;
      const Vec3f d = farDir * outer;
      for (const Vec3f& p : {a, c, b, b, c, d}) {
        positions.push_back(p);
        texCoords.push_back((p.xy() + Vec2f::one()) * 0.5f);
      }
      angle = farAngle;
    }
    bandOffset = bandOffset + radialStep;
  }

  normals.assign(positions.size(), normal);
  arrays.appendSoupIndices();
  return arrays.toMesh();
}

TriMesh MeshHelper::createCircle(const Vec2i& segments) { return createRing(segments, 0.0f); }
