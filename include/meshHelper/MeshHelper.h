#pragma once
// Static builders of triangle meshes, exact in single precision.
//
// Every builder fills four local arrays (indices, positions, normals, texture
// coordinates) in a fixed order and hands them to create(). Nothing is
// validated: a zero or negative count gives the (possibly empty) mesh that the
// loops produce. Each builder's source file documents its winding and seams.

#include <cstdint>
#include <vector>

#include "kit/TriMesh.h"
#include "kit/Vector.h"

class MeshHelper {
 public:
  MeshHelper() = delete;

  // The mesh holding exactly the given arrays; empty arrays are skipped.
  // `indices` is taken by modifiable reference but never changed.
  static kit::TriMesh create(std::vector<std::uint32_t>& indices, const std::vector<kit::Vec3f>& positions,
                             const std::vector<kit::Vec3f>& normals, const std::vector<kit::Vec2f>& texCoords);

  static kit::TriMesh createSphere(const kit::Vec2i& segments);
  static kit::TriMesh createSquare(const kit::Vec2i& segments);
  static kit::TriMesh createCube(const kit::Vec3i& segments);
  static kit::TriMesh createRing(const kit::Vec2i& segments, float innerRadius);
  static kit::TriMesh createCircle(const kit::Vec2i& segments);
  // A ring vertex on the axis (a cone's tip) takes its column's outward
  // direction as normal. With a negative band count there is no ring to cap,
  // so the result is empty whatever the caps.
  static kit::TriMesh createCylinder(const kit::Vec2i& segments, float topRadius, float baseRadius, bool closeTop,
                                     bool closeBase);
  static kit::TriMesh createTorus(const kit::Vec2i& segments, float ratio);
  static kit::TriMesh createIcosahedron(std::uint32_t division);

  // Splits every triangle into four, division - 1 times. Throws
  // std::invalid_argument when the index count is not a whole number of
  // triangles and std::out_of_range when an index names no vertex (or no
  // normal or texture coordinate, where the mesh has them); the input is never
  // changed.
  static kit::TriMesh subdivide(const kit::TriMesh& triMesh, std::uint32_t division, bool projectToSphere);
  static kit::TriMesh subdivide(std::vector<std::uint32_t>& indices, const std::vector<kit::Vec3f>& positions,
                                const std::vector<kit::Vec3f>& normals, const std::vector<kit::Vec2f>& texCoords,
                                std::uint32_t division, bool projectToSphere);
};
