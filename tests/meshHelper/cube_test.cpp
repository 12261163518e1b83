/*
 * Checks MeshHelper::createCube, which emits six faces as one triangle soup in the order back,
 * bottom, front, left, right, top. Each face is the mesh createSquare builds for that face's two
 * segment counts, placed on the cube with the face's outward normal. A literal table pins the bits
 * of the 1x1x1 cube. A parametrised suite uses kFaces to map every face block back onto its square
 * for several segment counts. Further tests cover depth rounding on the rotated faces, empty
 * output when too few counts are positive, and winding per face.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FloatBits.h"
#include "MeshChecks.h"
#include "ParamNames.h"
#include "meshHelper/MeshHelper.h"

using kit::TriMesh;
using kit::Vec2f;
using kit::Vec2i;
using kit::Vec3f;
using kit::Vec3i;
using testing_support::faceNormal;
using testing_support::isEmpty;
using testing_support::isTriangleSoup;
using testing_support::sameBits;
using testing_support::sameBitsArray;
using testing_support::sizeName;

namespace {

// The rotated faces may land on this depth, or on 0.49999997f, instead of 0.5 along their normal,
// so tests accept all three but nothing beyond 0.5.
constexpr float kNear = 0.49999994f;  // 0.5 less 2^-24

// 36 vertices, six per face. Bottom, left, right and top carry kNear instead of 0.5 in some
// coordinates along their normal, so the table is compared bit for bit, not within a tolerance.
TEST(Cube, UnitSegmentsMatchTable) {
  const TriMesh mesh = MeshHelper::createCube({1, 1, 1});
  ASSERT_TRUE(isTriangleSoup(mesh, 36));
  const float h = 0.5f, n = kNear;
  const std::vector<Vec3f> expected = {
      // back
      {-h, h, -h},
      {h, -h, -h},
      {-h, -h, -h},
      {h, -h, -h},
      {-h, h, -h},
      {h, h, -h},
      // bottom
      {-h, -h, -h},
      {h, -n, h},
      {-h, -n, h},
      {h, -n, h},
      {-h, -h, -h},
      {h, -h, -h},
      // front
      {-h, h, h},
      {h, -h, h},
      {-h, -h, h},
      {h, -h, h},
      {-h, h, h},
      {h, h, h},
      // left
      {-n, h, -h},
      {-h, -h, h},
      {-n, -h, -h},
      {-h, -h, h},
      {-n, h, -h},
      {-h, h, h},
      // right
      {h, h, h},
      {n, -h, -h},
      {h, -h, h},
      {n, -h, -h},
      {h, h, h},
      {n, h, -h},
      // top
      {-h, n, h},
      {h, h, -h},
      {-h, h, -h},
      {h, h, -h},
      {-h, n, h},
      {h, n, h},
  };
  EXPECT_TRUE(sameBitsArray(mesh.getVertices(), expected));

  // Every face repeats the same six texture coordinates, so the expected list is this block
  // appended once per face.
  const std::vector<Vec2f> faceTex = {{0, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}};
  std::vector<Vec2f> expectedTex;
  for (int face = 0; face < 6; ++face) expectedTex.insert(expectedTex.end(), faceTex.begin(), faceTex.end());
  EXPECT_TRUE(sameBitsArray(mesh.getTexCoords(), expectedTex));
}

// How each face places the square's (sx, sy): which cube axis carries each
// square coordinate (with sign), and the outward normal.
struct FacePlacement {
  const char* name;
  Vec3f normal;
  // Axis index (0 x, 1 y, 2 z) that carries the square's x or y, and the factor -1 or 1 applied to
  // it. For example, right uses z with -1, so a square x of 0.25 becomes z -0.25.
  int axisOfSx, signOfSx;
  int axisOfSy, signOfSy;
  bool counterClockwise;  // seen from outside
};

// Rows must stay in the mesh's face order: the layout test pairs row f with squares[f] and with
// the f-th vertex block.
const FacePlacement kFaces[] = {
    {"back", {0, 0, -1}, 0, 1, 1, 1, true},   {"bottom", {0, -1, 0}, 0, 1, 2, -1, true},
    {"front", {0, 0, 1}, 0, 1, 1, 1, false},  {"left", {-1, 0, 0}, 2, 1, 1, 1, false},
    {"right", {1, 0, 0}, 2, -1, 1, 1, false}, {"top", {0, 1, 0}, 0, 1, 2, 1, true},
};

// Any axis value other than 0 or 1 reads z.
float component(const Vec3f& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// Returns the first nonzero axis, so it only suits axis-aligned normals like those in kFaces.
int normalAxis(const Vec3f& n) { return n.x != 0 ? 0 : n.y != 0 ? 1 : 2; }

struct CubeLayout {
  Vec3i segments;
  // Expected vertex count per face, six per cell of its square. For 2x3x4, left uses z by y: 4*3*6
  // = 72.
  std::size_t faceVertices[6];  // back, bottom, front, left, right, top
};

void PrintTo(const CubeLayout& c, std::ostream* os) {
  *os << c.segments.x << "x" << c.segments.y << "x" << c.segments.z;
}

class CubeLayouts : public ::testing::TestWithParam<CubeLayout> {};

// Faces come in table order as blocks; each block is its square placed on
// the face, with the face's normal and the square's texture coordinates.
TEST_P(CubeLayouts, FacesAreSquaresPlacedInOrder) {
  const CubeLayout c = GetParam();
  const TriMesh mesh = MeshHelper::createCube(c.segments);
  const Vec3i s = c.segments;
  // Each square takes the counts of its face's in-plane axes, matching kFaces: left and right use
  // (z, y) because their x runs along z, and bottom and top use (x, z).
  const TriMesh squares[6] = {MeshHelper::createSquare({s.x, s.y}), MeshHelper::createSquare({s.x, s.z}),
                              MeshHelper::createSquare({s.x, s.y}), MeshHelper::createSquare({s.z, s.y}),
                              MeshHelper::createSquare({s.z, s.y}), MeshHelper::createSquare({s.x, s.z})};
  std::size_t total = 0;
  for (std::size_t count : c.faceVertices) total += count;
  // A face whose square has a zero count contributes no vertices; for 3x3x0 only back and front
  // remain, 54 each.
  ASSERT_TRUE(isTriangleSoup(mesh, total));

  // Start of the current face's block in the cube mesh, advanced by that face's square size after
  // it is checked.
  std::size_t begin = 0;
  for (int f = 0; f < 6; ++f) {
    const FacePlacement& face = kFaces[f];
    const TriMesh& square = squares[f];
    ASSERT_EQ(square.getNumVertices(), c.faceVertices[f]) << face.name;
    // outward is -1 or 1, so depth measures the coordinate away from the centre. Bottom's y of
    // -0.5 gives depth 0.5.
    const int along = normalAxis(face.normal);
    const float outward = component(face.normal, along);
    for (std::size_t k = 0; k < square.getNumVertices(); ++k) {
      const Vec3f p = mesh.getVertices()[begin + k];
      const Vec3f q = square.getVertices()[k];
      ASSERT_TRUE(sameBits(mesh.getNormals()[begin + k], face.normal)) << face.name << " " << k;
      ASSERT_TRUE(sameBits(mesh.getTexCoords()[begin + k], square.getTexCoords()[k])) << face.name << " " << k;
      // In-plane coordinates are exact (a zero may carry either sign).
      ASSERT_EQ(component(p, face.axisOfSx), float(face.signOfSx) * q.x) << face.name << " " << k;
      ASSERT_EQ(component(p, face.axisOfSy), float(face.signOfSy) * q.y) << face.name << " " << k;
      // Along the normal: 0.5 on back and front, within 2^-24 below it on the
      // rotated faces, never beyond.
      const float depth = component(p, along) * outward;
      if (f == 0 || f == 2) {
        ASSERT_EQ(depth, 0.5f) << face.name << " " << k;
      } else {
        ASSERT_TRUE(depth == 0.5f || depth == 0.49999997f || depth == kNear) << face.name << " " << k << ": " << depth;
      }
    }
    begin += square.getNumVertices();
  }
}

// Counts are 6*a*b for each face's pair. For 7x5x9, back is 7*5*6 = 210, bottom 7*9*6 = 378 and
// left 9*5*6 = 270.
INSTANTIATE_TEST_SUITE_P(Table, CubeLayouts,
                         ::testing::Values(CubeLayout{{1, 1, 1}, {6, 6, 6, 6, 6, 6}},
                                           CubeLayout{{2, 3, 4}, {36, 48, 36, 72, 72, 48}},
                                           CubeLayout{{3, 3, 0}, {54, 0, 54, 0, 0, 0}},
                                           CubeLayout{{7, 5, 9}, {210, 378, 210, 270, 270, 378}}),
                         [](const ::testing::TestParamInfo<CubeLayout>& param) {
                           return sizeName(param.param.segments);
                         });

// Each 4x4x4 face has 96 vertices, so back is 0..95 and front 192..287. The loop visits only the
// four rotated faces. depth is dot(p, n) because each normal is a signed unit axis. All three
// accepted depths must occur.
TEST(Cube, LargerSegmentsReachEveryDepthMagnitude) {
  const TriMesh mesh = MeshHelper::createCube({4, 4, 4});
  bool seen[3] = {};
  // bottom, left, right, top: 96 vertices each after the back face.
  for (std::size_t k = 96; k < mesh.getNumVertices(); ++k) {
    if (k >= 192 && k < 288) continue;  // front
    const Vec3f p = mesh.getVertices()[k];
    const Vec3f n = mesh.getNormals()[k];
    const float depth = p.x * n.x + p.y * n.y + p.z * n.z;
    seen[0] |= depth == 0.5f;
    seen[1] |= depth == 0.49999997f;
    seen[2] |= depth == kNear;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Every face square here has a non-positive count, so all six faces are empty; (-1, 5, -2) shows
// that negatives behave like zero.
TEST(Cube, EmptyWhenAtMostOneCountIsPositive) {
  for (const Vec3i& s : {Vec3i(0, 0, 0), Vec3i(3, 0, 0), Vec3i(0, 3, 0), Vec3i(0, 0, 3), Vec3i(-1, 5, -2)}) {
    EXPECT_TRUE(isEmpty(MeshHelper::createCube(s))) << s.x << "," << s.y << "," << s.z;
  }
}

// Each triangle's face is found by matching its first corner's normal against kFaces, and every
// normal must match one. The dot of faceNormal with the outward normal must be positive for faces
// marked counterClockwise and negative for the others.
TEST(Cube, WindingPerFaceSeenFromOutside) {
  const TriMesh mesh = MeshHelper::createCube({2, 3, 4});
  for (std::size_t t = 0; t < mesh.getNumIndices() / 3; ++t) {
    const Vec3f outward = mesh.getNormals()[3 * t];
    const FacePlacement* face = nullptr;
    for (const FacePlacement& f : kFaces) {
      if (f.normal == outward) face = &f;
    }
    ASSERT_NE(face, nullptr);
    const float facing = faceNormal(mesh, t).dot(outward);
    if (face->counterClockwise) {
      ASSERT_GT(facing, 0.0f) << face->name << " triangle " << t;
    } else {
      ASSERT_LT(facing, 0.0f) << face->name << " triangle " << t;
    }
  }
}

}  // namespace
